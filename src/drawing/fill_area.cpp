// Fill Area: the fill colour, the stop colour and the start point are picked, then the
// platform's run fill paints the active frame in the preview box.
#include "drawing/fill_area.h"

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "drawing/tool_steps.h"
#include "editwin/draw_modes.h"
#include "platform/ega/fill.h"
#include "storage/blocks.h"
#include "ui/popup.h"

void FillArea() {
  int fillColor = 0, stopColor = 0;
  ShowMessageLines("Fill: Select color to fill with.");
  if (!PickToolColor(fillColor)) return ShowDrawMode();
  // The stop colour stays the current colour afterwards.
  ShowMessageLines("Fill: Select color to stop fill at.");
  if (!PickToolColor(stopColor)) return ShowDrawMode();
  ShowMessageLines("Fill: Select area to fill.");
  if (!PickToolPoint()) return ShowDrawMode();
  HideMouse();
  ScreenBoundaryFill(kPreviewOriginX + CursorX, kPreviewOriginY + CursorY, fillColor, stopColor,
                     ActiveFrameRect());
  ClearMessageLines();
  ShowMouse();
  RebuildEditWindow();
  ShowDrawMode();
}
