// The small image blocks made at start-up: the cursor cell and the colour marker.
#include "core/cursor_images.h"

#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"

std::vector<uint16_t> CursorBlockImage;
std::vector<uint16_t> UnderCursorSave;
std::vector<uint16_t> ColorMarkerImage;

void AllocateCursorImages() {
  CursorBlockImage.assign(kCursorImageWords, 0);
  UnderCursorSave.assign(kCursorImageWords, 0);
  ColorMarkerImage.assign(kCursorImageWords, 0);
}

void MakeCursorImages() {
  // Both images are drawn on the still empty screen, copied, and erased again.
  for (int i = 0; i <= 5; ++i) ScreenLine(0, i, 5, i, 15);
  if (!ScreenGetBlock(0, 0, 5, 5, CursorBlockImage)) return;
  ScreenClear();
  TextSetColor(15);
  TextLocate(1, 1);
  TextPrint("\x19");  // the down arrow of code page 437
  if (!ScreenGetBlock(0, 0, 7, 7, ColorMarkerImage)) return;
  ScreenClear();
}
