// The frames of a loaded set drawn into the storage slots and the preview box.
#include "storage/set_frames.h"

#include <algorithm>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"
#include "storage/pages.h"
#include "ui/disk_checks.h"

namespace {

// The whole place of a slot: one pixel more than the largest frame each way.
void ClearSlotArea(int x, int y) { ScreenFillRect(x, y, x + kMaxFrameWidth, y + kMaxFrameHeight, 0); }

}  // namespace

bool PutSetBlock(std::span<const uint16_t> set, int arraySize, int frame, int x, int y) {
  const long start = static_cast<long>(frame - 1) * arraySize;
  if (frame < 1 || arraySize < 0 || start >= static_cast<long>(set.size())) return false;
  // A frame is drawn from its own words only: a block that claims more fails.
  const size_t words = std::min(static_cast<size_t>(arraySize), set.size() - static_cast<size_t>(start));
  return ScreenPutBlock(x, y, set.subspan(static_cast<size_t>(start), words), PutAction::Copy);
}

void ShowSetFrame(std::span<const uint16_t> set, int arraySize, int frame, int x, int y) {
  ErrorFlag = 0;
  const PointerHidden hidden;
  ClearSlotArea(x, y);
  if (!PutSetBlock(set, arraySize, frame, x, y)) ShowTransferCorruptDialog();
}

void PlaceSetFrames(std::span<const uint16_t> set, int arraySize, int frameCount, int& slot) {
  ErrorFlag = 0;
  const PointerHidden hidden;
  for (int i = 1; i <= frameCount; ++i) {
    // A slot off the grid has no place to draw in: it fails like a block that does not fit.
    if (slot < 1 || slot > kSlotsPerPage) {
      ShowTransferCorruptDialog();
      break;
    }
    const FramePoint at = FrameSlots[static_cast<size_t>(slot)];
    ClearSlotArea(at.x, at.y);
    if (!PutSetBlock(set, arraySize, i, at.x, at.y)) ShowTransferCorruptDialog();
    if (ErrorFlag == 1) break;
    ++slot;
    if (slot > kSlotsPerPage && i < frameCount) {
      slot = 1;
      NextPage();
    }
  }
}
