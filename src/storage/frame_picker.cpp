// The frame picker: a blinking selection box moved over the 48 slots of the page on
// screen by the arrow keys, [Tab] or clicks.
#include "storage/frame_picker.h"

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/cursor.h"
#include "platform/bios/keyboard.h"
#include "platform/ega/screen.h"
#include "storage/pages.h"

#include <algorithm>

namespace {


struct Selection {
  int column = 1;  // 1..12
  int row = 1;     // 1..4
};

enum class PickStep { KeepPicking, Accept, TurnPage };

// The box lies one pixel outside a 48x32 frame, inside the grid cell, so drawing it
// over and erasing it to colour 0 never touches a frame's pixels.
void DrawSelectionBox(const Selection& sel, int color) {
  const int x0 = kSlotWidthPx * (sel.column - 1) + 2;
  const int y0 = kStorageGridY1 + kSlotHeightPx * (sel.row - 1) + 2;
  const PointerHidden hidden;
  ScreenBox({x0, y0, x0 + kMaxFrameWidth + 1, y0 + kMaxFrameHeight + 1}, color);
}

void BlinkSelectionBox(const Selection& sel) {
  DrawSelectionBox(sel, 15);
  ShortDelay();
  ShortDelay();
  DrawSelectionBox(sel, 0);
  ShortDelay();
  ShortDelay();
}

struct ArrowMove {
  const std::string* key;
  int dColumn;
  int dRow;
};

// Arrows move the selection and stop at the grid's edges (no wrap-around).
bool MoveByArrow(const std::string& key, Selection& sel) {
  static const ArrowMove kMoves[] = {
      {&kKeyUp, 0, -1}, {&kKeyRight, 1, 0}, {&kKeyDown, 0, 1}, {&kKeyLeft, -1, 0}};
  for (const ArrowMove& move : kMoves) {
    if (key != *move.key) continue;
    sel.column = std::clamp(sel.column + move.dColumn, 1, kSlotColumns);
    sel.row = std::clamp(sel.row + move.dRow, 1, kSlotRows);
    return true;
  }
  return false;
}

PickStep HandlePickKey(const std::string& key, Selection& sel) {
  if (MoveByArrow(key, sel)) return PickStep::KeepPicking;
  if (key == kKeyEnter) return PickStep::Accept;
  AbortFlag = 0;
  if (key == kKeyEsc) {
    AbortFlag = 1;
    return PickStep::Accept;
  }
  if (key == kKeyTab) return PickStep::TurnPage;
  return PickStep::KeepPicking;
}

PickStep HandlePickClick(int mx, int my, Selection& sel) {
  if (IsOnNextPageTextPx(mx, my)) return PickStep::TurnPage;
  AbortFlag = 0;
  if (my < kStorageY1) {
    AbortFlag = 1;
    return PickStep::Accept;
  }
  if (mx >= kStorageX1 && mx <= kStorageX2 && my <= kStorageGridY2) {
    sel.column = mx / kSlotWidthPx + 1;
    sel.row = (my - kStorageY1) / kSlotHeightPx + 1;
    return PickStep::Accept;
  }
  return PickStep::KeepPicking;
}

// One look at the keyboard and, when no key decided, at the left button.
PickStep ReadPickInput(Selection& sel) {
  const std::string key = KeyboardRead();
  if (!key.empty()) {
    PickStep step = HandlePickKey(key, sel);
    if (step != PickStep::KeepPicking) return step;
  }
  int count = 0, mx = 0, my = 0;
  MouseButtonPress(0, count, mx, my);
  if (count == 0) return PickStep::KeepPicking;
  return HandlePickClick(mx, my, sel);
}

}  // namespace

// Every pick starts at slot 1. The slot is returned also after an abort, so callers
// look at AbortFlag first.
void PickFrame(int& slot) {
  Selection sel;
  for (;;) {
    BlinkSelectionBox(sel);
    PickStep step = ReadPickInput(sel);
    if (step == PickStep::Accept) break;
    if (step == PickStep::TurnPage) NextPage();
  }
  slot = (sel.row - 1) * kSlotColumns + sel.column;
}

bool PickSlot(int& slot) {
  AbortFlag = 0;
  PickFrame(slot);
  return AbortFlag != 1;
}
