// Frame Boundaries: asks for a new frame size, crops the active frame to it and moves
// the boundary lines of the edit window.
#include "storage/frame_boundaries.h"


#include <string>

#include "core/layout.h"
#include "core/main_screen.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "editwin/plot.h"
#include "platform/cannot_fail.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"
#include "storage/blocks.h"
#include "ui/entry.h"
#include "ui/popup.h"

namespace {

[[nodiscard]] bool AskResize() {
  static constexpr const char* kLines[] = {
      kPopupDashes, "|      FRAME BOUNDARIES      |",
      "|       (RESIZE FRAMES)      |", kPopupDashes,
      " This option allows you to   ",  " change the height and width  ",
      " of your frames. Any image in ", " the active frame will be     ",
      " cropped to fit the new       ", " dimensions.                  ",
      "                              ", " Resize Frames?               ",
  };
  OpenPopup();
  PopupLines(kLines);
  if (AskYes()) return true;
  ClosePopup();
  return false;
}

// Asks on pop-up line k until the number typed lies in 1..limit.
int AskDimension(int k, const char* question, int limit) {
  const int row = kPopupRow + k;
  int32_t value = 0;
  do {
    HideMouse();
    PrintAt(row, kPopupCol, std::string(30, ' '));
    PrintAt(row, kPopupCol, question);
    EnterNumber(row, TextCursorCol(), 2, value);
    ShowMouse();
  } while (value > limit || value < 1);
  return value;
}

// Keeps the top-left newWidth x newHeight pixels of the active area; when the frame
// grows, the added pixels are whatever the active area held there.
void CropActiveFrame(int newWidth, int newHeight) {
  auto block = GrabBlock({kActiveFrameX, kActiveFrameY, kPreviewOriginX + newWidth, kPreviewOriginY + newHeight});
  if (!block) return;
  ClearRect(kActiveArea);
  ClearRect(kEditInterior);
  CannotFail(PutBlockXor(kActiveFrameX, kActiveFrameY, *block));
}

}  // namespace

void FrameBoundaries() {
  if (!AskResize()) return;
  HideMouse();
  PrintAt(kPromptRow, kPromptCol, std::string(29, ' '));
  ShowMouse();
  const int newWidth = AskDimension(13, " New Width?", kMaxFrameWidth);
  const int newHeight = AskDimension(15, " New Height?", kMaxFrameHeight);
  ClosePopup();
  HideMouse();
  CropActiveFrame(newWidth, newHeight);
  DrawFrameBoundaryLines(0);
  FrameWidth = newWidth;
  FrameHeight = newHeight;
  DrawFrameBoundaryLines(15);
  ScreenBox(kEditWindowBox, 15);
  ShowMouse();
  RedrawEditWindow();
  ShowStatusLine();
  KeepStoredPointsInFrame();
}
