// The flips and the quarter-turn rotation of the active frame.
#include "storage/transforms.h"

#include <algorithm>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "editwin/plot.h"
#include "storage/blocks.h"
#include "ui/popup.h"

namespace {

// Swaps two equal strips of the active area. Each strip is XORed away before the other
// goes in, so a strip swapped with itself comes back unchanged.
[[nodiscard]] bool SwapStrips(ScreenRect first, ScreenRect second) {
  auto a = GrabBlock(first);
  if (!a || !PutBlockXor(first.x1, first.y1, *a)) return false;
  auto b = GrabBlock(second);
  if (!b || !PutBlockXor(second.x1, second.y1, *b)) return false;
  return PutBlockXor(first.x1, first.y1, *b) && PutBlockXor(second.x1, second.y1, *a);
}

[[nodiscard]] bool AskRotate() {
  static constexpr const char* kLines[] = {
      kPopupDashes, "         * WARNING *          ",
      kPopupDashes, nullptr,
      "   The routine to rotate an   ", " image works best with images ",
      " that are square (i.e. Frame  ", "   Size = 32 x 32). If the    ",
      "    image to be rotated is    ", "  wider than it is tall, or   ",
      " taller than it is wide, the  ", "   image will be cropped to   ",
      " make it square. For example, ", "   an image that is 48 x 32   ",
      " will be cropped to 32 x 32.  ", nullptr,
      "    Proceed with Rotation?    ",
  };
  OpenPopup();
  PopupLines(kLines);
  const bool yes = AskYes();
  ClosePopup();
  return yes;
}

// Turns the largest top-left square a quarter clockwise: frame pixel (x,y) goes to
// (s+1-y, x). A scratch copy of the active area lies at actual size in the edit
// window's corner meanwhile, so scratch pixel (x,y) is screen pixel (x,y).
[[nodiscard]] bool RotateSquare() {
  ClearRect(EditAreaRect());
  auto scratch = GrabBlock(kActiveArea);
  if (!scratch || !PutBlockXor(1, 1, *scratch)) return false;
  ClearRect(kActiveArea);
  const int s = std::min(FrameWidth, FrameHeight);
  for (int i = 1; i <= s; ++i) {
    for (int j = 1; j <= s; ++j) ScreenSetPixel(kPreviewOriginX + s + 1 - i, kPreviewOriginY + j, ScreenGetPixel(j, i));
  }
  // XORing the scratch copy again takes it away also where it lay beyond a small
  // frame's cells, over the boundary lines and the empty window.
  return PutBlockXor(1, 1, *scratch);
}

}  // namespace

void HorizontalFlip() {
  const int w = FrameWidth;
  HideMouse();
  for (int c = 0; c <= (w - 1) / 2; ++c) {
    const int left = kActiveFrameX + c, right = kPreviewOriginX + w - c;
    if (!SwapStrips({left, kActiveArea.y1, left, kActiveArea.y2}, {right, kActiveArea.y1, right, kActiveArea.y2})) break;
  }
  ShowMouse();
  RebuildEditWindow();
}

void VerticalFlip() {
  const int h = FrameHeight;
  HideMouse();
  for (int c = 0; c <= (h - 1) / 2; ++c) {
    const int top = kActiveFrameY + c, bottom = kPreviewOriginY + h - c;
    if (!SwapStrips({kActiveArea.x1, top, kActiveArea.x2, top}, {kActiveArea.x1, bottom, kActiveArea.x2, bottom})) break;
  }
  ShowMouse();
  RebuildEditWindow();
}

void RotateImage() {
  if (!AskRotate()) return;
  HideMouse();
  bool rotated = RotateSquare();
  ShowMouse();
  if (rotated) RebuildEditWindow();
  ShowDrawMode();
}
