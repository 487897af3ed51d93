// The mouse dispatcher of the main loop: clicks in the edit window, on the colour bar,
// the preview box, the storage area and the command list.
#include "app/mouse_dispatch.h"

#include "app/commands.h"
#include "app/open_files.h"
#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/colors.h"
#include "editwin/cursor.h"
#include "editwin/draw_modes.h"
#include "editwin/stroke.h"
#include "history/undo.h"
#include "storage/onion_reference.h"
#include "storage/transfer.h"

namespace {

// Any click below the storage grid's top line goes to the storage area.
bool IsBelowStorageGridTopPx(int my) { return my > kStorageGridY1; }
bool IsInCommandList(int mx, int my) {
  return mx > kCommandListLeftPx && my > kCommandListTopPx && my < kCommandListBottomPx;
}

// Each band of the list starts one pixel line above its text row. The name of the
// command that ran, for the undo history.
std::string_view RunCommandListEntry(int mx, int my) {
  const int k = (my - kCommandListTopPx) / kCommandBandPx + 1;
  if (mx < kLeftCommandEndPx) {
    RunCommand(LeftCommand(k));
    return CommandStepName(LeftCommand(k));
  }
  if (mx > kRightCommandStartPx) {
    RunCommand(RightCommand(k));
    return CommandStepName(RightCommand(k));
  }
  return "Change";
}

// A left click; false when it left the cursor outside the frame, which ends the pass.
// `step` names what the click did, for the undo history.
bool HandleLeftClick(int mx, int my, std::string_view& step) {
  step = "Change";
  if (IsInEditWindowPx(mx, my) && DrawMode != 0) {
    MoveCursorToCell(mx, my);
    if (CursorX > FrameWidth || CursorY > FrameHeight) return false;
    PlotAtCursor();
    step = PlotStepName();
  } else if (IsInEditWindowPx(mx, my)) {
    // In dot mode a press is a click or a stroke; the whole stroke is one step.
    step = PlotStepName();
    return FollowPress(mx, my);
  } else if (IsInColorBarPx(mx, my)) {
    SelectColor(ColorBarColorAt(mx));
  } else if (IsInPreviewBoxPx(mx, my)) {
    PutFrame();
    step = "Put Frame";
  } else if (IsBelowStorageGridTopPx(my)) {
    GetFrame();
    step = "Get Frame";
  } else if (IsInCommandList(mx, my)) {
    step = RunCommandListEntry(mx, my);
  } else if (DrawMode == 0 && mx < kCommandListLeftPx) {
    // Beside the edit window, where a click does nothing, a stroke may start.
    step = PlotStepName();
    return FollowPress(mx, my);
  }
  return true;
}

}  // namespace

void HandleMouse() {
  int count = 0, mx = 0, my = 0;
  MouseButtonPress(0, count, mx, my);
  if (count != 0) {
    ClearHistoryNote();
    ClearOnionNote();
    ClearOpenNote();
    std::string_view step;
    const bool inFrame = HandleLeftClick(mx, my, step);
    // Whatever the click changed is one step of the undo history.
    RecordStep(step);
    if (!inFrame) return;
  }
  // The right button only moves the cursor, even outside a smaller frame.
  MouseButtonPress(1, count, mx, my);
  if (count != 0 && IsInEditWindowPx(mx, my)) MoveCursorToCell(mx, my);
  // The middle button is the eyedropper: the cell's colour, and the cursor stays.
  MouseButtonPress(2, count, mx, my);
  if (count != 0 && IsInEditWindowPx(mx, my)) TakeColorOfPixel(CellAtPx(mx), CellAtPx(my));
}
