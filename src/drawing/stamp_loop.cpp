// The stamping loop: corner marks and the cursor blink, the keys and clicks that stamp,
// turn pages and fetch or store frames, and the stamp itself.
#include "drawing/stamp_loop.h"

#include <cstdint>
#include <string>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "drawing/block_corners.h"
#include "drawing/tool_steps.h"
#include "editwin/cursor.h"
#include "platform/bios/keyboard.h"
#include "platform/ega/screen.h"
#include "storage/blocks.h"
#include "storage/pages.h"
#include "storage/transfer.h"

namespace {

enum class Next { Stay, Prompt, End };

void ShowMarksAndBlink(const StampSource& source) {
  const auto w = static_cast<int16_t>(source.w), h = static_cast<int16_t>(source.h);
  ShowBlockCorners(w, h);
  DrawCursor();
  ShortDelay();
  HideBlockCorners(w, h);
  BlinkCursor();
  ShowCursorPosition();
}

Next HandleStampKey(const StampSource& source, const std::string& key) {
  // Every key wraps a cursor that a click left beyond the frame, and Enter on a key
  // that wrapped it does not stamp.
  const bool wrapped = MoveCursorByKey(key);
  if (key == "G" || key == "g") {
    GetFrame();
    return Next::Prompt;
  }
  if (key == "P" || key == "p") {
    PutFrame();
    return Next::Prompt;
  }
  if (key == kKeyTab) NextPage();
  if (key == kKeyEnter && !wrapped) StampAtCursor(source);
  return key == kKeyEsc ? Next::End : Next::Stay;
}

Next HandleStampLeftClick(const StampSource& source, int mx, int my) {
  if (IsInStampCellsPx(mx, my)) {
    MoveCursorToCell(mx, my);
    if (CursorX <= FrameWidth && CursorY <= FrameHeight) StampAtCursor(source);
    return Next::Stay;
  }
  if (IsOnNextPageTextPx(mx, my)) {
    NextPage();
    return Next::Stay;
  }
  if (IsInPreviewBoxPx(mx, my)) {
    PutFrame();
    return Next::Prompt;
  }
  if (my < kStorageY1) {
    AbortFlag = 1;
    return Next::End;
  }
  if (IsInStorageAreaPx(mx, my)) {
    GetFrame();
    return Next::Prompt;
  }
  return Next::Stay;
}

Next HandleStampInput(const StampSource& source) {
  const std::string key = KeyboardRead();
  if (!key.empty()) {
    const Next next = HandleStampKey(source, key);
    if (next != Next::Stay) return next;
  }
  int count = 0, mx = 0, my = 0;
  // The right button moves the cursor without stamping, even beyond the frame.
  MouseButtonPress(1, count, mx, my);
  if (count != 0 && IsInStampCellsPx(mx, my)) MoveCursorToCell(mx, my);
  MouseButtonPress(0, count, mx, my);
  if (count == 0) return Next::Stay;
  return HandleStampLeftClick(source, mx, my);
}

}  // namespace

void RunStampLoop(const StampSource& source) {
  for (;;) {
    source.showPrompt();
    Next next = Next::Stay;
    while (next == Next::Stay) {
      ShowMarksAndBlink(source);
      next = HandleStampInput(source);
    }
    if (next == Next::End) return;
  }
}

void StampAtCursor(const StampSource& source) {
  HideMouse();
  for (int j = 0; j <= source.h; ++j) {
    for (int i = 0; i <= source.w; ++i) {
      const int k = ScreenGetPixel(source.x + i, source.y + j);
      if (k <= 0 || CursorX + i > FrameWidth || CursorY + j > FrameHeight) continue;
      ScreenSetPixel(kPreviewOriginX + CursorX + i, kPreviewOriginY + CursorY + j, k);
    }
  }
  ShowMouse();
  RebuildEditWindow();
}
