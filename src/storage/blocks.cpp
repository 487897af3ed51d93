// The rectangles of the storage commands and their shared block copies.
#include "storage/blocks.h"

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/plot.h"
#include "platform/ega/image_block.h"
#include "storage/pages.h"

namespace {

// A slot number that cannot come from the picker is kept on the grid all the same,
// so that a wrong caller never reaches outside the storage area.
FramePoint SlotOrigin(int slot) {
  if (slot < 1) slot = 1;
  if (slot > kSlotsPerPage) slot = kSlotsPerPage;
  return FrameSlots[slot];
}

}  // namespace

ScreenRect ActiveFrameRect() {
  return {kActiveFrameX, kActiveFrameY, kPreviewOriginX + FrameWidth, kPreviewOriginY + FrameHeight};
}

ScreenRect EditAreaRect() {
  return {1, 1, kCellSizePx * FrameWidth, kCellSizePx * FrameHeight};
}

ScreenRect SlotFrameRect(int slot) {
  FramePoint p = SlotOrigin(slot);
  return {p.x, p.y, p.x + FrameWidth - 1, p.y + FrameHeight - 1};
}

ScreenRect SlotCopyRect(int slot) {
  FramePoint p = SlotOrigin(slot);
  return {p.x, p.y, p.x + FrameWidth, p.y + FrameHeight};
}

ScreenRect SlotAreaRect(int slot) {
  FramePoint p = SlotOrigin(slot);
  return {p.x, p.y, p.x + kMaxFrameWidth, p.y + kMaxFrameHeight};
}

std::optional<std::vector<uint16_t>> GrabBlock(ScreenRect rect) {
  if (rect.IsEmpty()) return std::nullopt;
  std::vector<uint16_t> block = MakeBlockBuffer(rect.x2 - rect.x1 + 1, rect.y2 - rect.y1 + 1);
  if (!ScreenGetBlock(rect.x1, rect.y1, rect.x2, rect.y2, block)) return std::nullopt;
  return block;
}

bool PutBlockXor(int x, int y, const std::vector<uint16_t>& block) {
  return ScreenPutBlock(x, y, block, PutAction::Xor);
}

void ClearRect(ScreenRect rect) {
  ScreenFillRect(rect.x1, rect.y1, rect.x2, rect.y2, 0);
}

void RebuildEditWindow() {
  HideMouse();
  ClearRect(EditAreaRect());
  ShowMouse();
  RedrawEditWindow();
}
