// The current colour: the colour marker over the colour bar and the colour picker.
#include "editwin/colors.h"

#include <string>

#include "core/cursor_images.h"
#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "platform/bios/keyboard.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"

namespace {

void XorMarker(int color) {
  CannotFail(ScreenPutBlock(ColorMarkerX(color), kColorMarkerY, ColorMarkerImage, PutAction::Xor));
}

}  // namespace

int StepColorByKey(std::string_view key) {
  if (key == ">" || key == ".") return +1;
  if (key == "<" || key == ",") return -1;
  return 0;
}

// The current colour one up or down, where there is one.
void StepColor(int delta) {
  const int wanted = CurrentColor + delta;
  if (wanted >= 0 && wanted <= 15) SelectColor(wanted);
}

void SelectColor(int newColor) {
  HideMouse();
  XorMarker(CurrentColor);  // removes the old marker
  XorMarker(newColor);
  ShowMouse();
  CurrentColor = newColor;
}

void TakeColorOfPixel(int x, int y) {
  if (x < 1 || y < 1 || x > FrameWidth || y > FrameHeight) return;
  // The preview box holds the frame at actual size; the pointer is never in the picture.
  const int color = ScreenGetPixel(kPreviewOriginX + x, kPreviewOriginY + y);
  if (color >= 0 && color <= 15) SelectColor(color);
}

void PickColor(int& result) {
  for (;;) {
    const std::string key = KeyboardRead();
    if (!key.empty()) {
      if (const int step = StepColorByKey(key); step != 0) StepColor(step);
      AbortFlag = 0;
      if (key == kKeyEsc) {
        AbortFlag = 1;
        return;
      }
      if (key == kKeyEnter || key == kKeyInsert) {
        result = CurrentColor;
        return;
      }
    }
    int count = 0, mx = 0, my = 0;
    MouseButtonPress(0, count, mx, my);
    if (count == 0) continue;
    // A press anywhere but inside the colour bar backs out.
    if (!IsInColorBarPx(mx, my)) {
      AbortFlag = 1;
      return;
    }
    SelectColor(ColorBarColorAt(mx));
    result = CurrentColor;
    return;
  }
}
