// Image-block buffers, the six storage pages with the one-slot-shrunk scheme, and the
// page commands Next Page, Clear Active Page and Wipe All Pages.
#include "storage/pages.h"

#include "core/layout.h"
#include "core/main_screen.h"
#include "core/mouse.h"
#include "core/state.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"
#include "storage/blocks.h"
#include "ui/popup.h"

std::array<std::vector<uint16_t>, kStoragePages + 1> StorageSlots;

namespace {

std::array<uint32_t, kStoragePages + 1> gSlotWrites{};

// The slot of the page on screen keeps only this many words.
constexpr size_t kShrunkSlotWords = 2;

void ShrinkSlot(int page) {
  NoteSlotWritten(page);
  ShrinkToShownSlot(StorageSlots[page]);
}

// Copies the storage area into the slot of `page`, enlarging it first.
[[nodiscard]] bool StorePage(int page) {
  NoteSlotWritten(page);
  StorageSlots[page] = MakePageSlot();
  return ScreenGetBlock(kStorageX1, kStorageY1, kStorageX2, kStorageY2, StorageSlots[page]);
}

// The empty page: the storage area cleared, with the grid lines over it.
void DrawEmptyGrid() {
  ClearRect(kStorageArea);
  DrawStorageGrid();
}

// Every page but the one on screen gets a copy of the storage area.
void FillOtherSlotsFromScreen() {
  for (int page = 1; page <= kStoragePages; ++page) {
    if (page == CurrentPage) {
      ShrinkSlot(page);
      continue;
    }
    if (!StorePage(page)) ShrinkSlot(page);
  }
}

}  // namespace

bool HoldsPage(const std::vector<uint16_t>& slot) { return slot.size() > static_cast<size_t>(kStorageBlockWords); }

std::vector<uint16_t> MakePageSlot() { return MakeBlockBuffer(kStorageWidthPx, kStorageHeightPx); }

void ShrinkToShownSlot(std::vector<uint16_t>& slot) {
  slot.assign(kShrunkSlotWords, 0);
  slot.shrink_to_fit();
}

uint32_t StorageSlotWrites(int page) { return page >= 1 && page <= kStoragePages ? gSlotWrites[page] : 0; }

void NoteSlotWritten(int page) {
  if (page >= 1 && page <= kStoragePages) ++gSlotWrites[page];
}

// The screen's own count of a block's words, so that the two never disagree.
int ArrayDim(int w, int h) { return ImageBlockWords(w, h); }

std::vector<uint16_t> MakeBlockBuffer(int w, int h) {
  return std::vector<uint16_t>(static_cast<size_t>(ArrayDim(w, h)) + 1, 0);
}

void InitStoragePages() {
  const PointerHidden hidden;
  FillOtherSlotsFromScreen();
}

void NextPage() {
  const int oldPage = CurrentPage;
  const int newPage = oldPage % kStoragePages + 1;
  // A page that was never stored cannot be shown; the page on screen stays.
  if (!HoldsPage(StorageSlots[newPage])) return;
  HideMouse();
  if (!StorePage(oldPage)) {
    ShrinkSlot(oldPage);
    ShowMouse();
    return;
  }
  if (!ScreenPutBlock(kStorageX1, kStorageY1, StorageSlots[newPage], PutAction::Copy)) {
    ShrinkSlot(oldPage);
    ShowMouse();
    return;
  }
  ShrinkSlot(newPage);
  CurrentPage = static_cast<int16_t>(newPage);
  ShowMouse();
  ShowStatusLine();
}

void ClearActivePage() {
  if (!AskAreYouSure("      Clear Active Page ")) return;
  const PointerHidden hidden;
  DrawEmptyGrid();
}

void WipeAllPages() {
  static constexpr const char* kLines[] = {
      kPopupDashes, "|     ***  WARNING  ***      |",
      kPopupDashes, "  This option will erase all  ",
      "   graphics on all storage    ", "   pages.                     ",
  };
  OpenPopup();
  PopupLines(kLines);
  PopupLine(7, "  Erase all storages frames?  ");
  const bool yes = AskYes();
  ClosePopup();
  if (!yes) return;
  CurrentPage = 1;
  HideMouse();
  DrawEmptyGrid();
  FillOtherSlotsFromScreen();
  ShowMouse();
  ShowStatusLine();
}

bool DrawOnPage(int page, const std::function<bool()>& step) {
  if (page == CurrentPage) return step();
  if (page < 1 || page > kStoragePages || !HoldsPage(StorageSlots[page])) return false;
  std::vector<uint16_t> shown = MakePageSlot();
  HideMouse();
  if (!ScreenGetBlock(kStorageX1, kStorageY1, kStorageX2, kStorageY2, shown) ||
      !ScreenPutBlock(kStorageX1, kStorageY1, StorageSlots[page], PutAction::Copy)) {
    ShowMouse();
    return false;
  }
  NoteSlotWritten(page);
  const bool done = step() && ScreenGetBlock(kStorageX1, kStorageY1, kStorageX2, kStorageY2,
                                             StorageSlots[page]);
  // A full page image always fits the storage area, so the page on screen comes back.
  CannotFail(ScreenPutBlock(kStorageX1, kStorageY1, shown, PutAction::Copy));
  ShowMouse();
  return done;
}
