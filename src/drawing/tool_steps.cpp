// Prompts, picks and the edit-window rebuild shared by the drawing tools.
#include "drawing/tool_steps.h"

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/colors.h"
#include "editwin/draw_modes.h"
#include "editwin/plot.h"
#include "storage/blocks.h"

bool PickToolPoint() {
  AbortFlag = 0;
  PickPoint();
  return AbortFlag != 1;
}

bool PickToolColor(int& color) {
  AbortFlag = 0;
  PickColor(color);
  return AbortFlag != 1;
}

