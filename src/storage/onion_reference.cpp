// The onion skin's reference frame: choosing its slot, stepping it from slot to slot,
// reading its pixels, and the note that names it.
#include "storage/onion_reference.h"

#include <string>
#include <tuple>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "editwin/onion_skin.h"
#include "platform/ega/image_block.h"
#include "storage/frame_picker.h"
#include "storage/pages.h"

namespace {


int gPage = 1;
int gSlot = 1;
bool gNoteShown = false;

void ShowMessage(const char* line1, const char* line2) {
  const PointerHidden hidden;
  ClearMessageLines();
  PrintAt(kMessageRow, kMessageCol, line1);
  PrintAt(kSecondMessageRow, kMessageCol, line2);
}

void ShowReferenceNote() {
  HideMouse();
  ClearMessageLines();
  PrintAt(kMessageRow, kMessageCol,
          "Onion skin: page " + std::to_string(gPage) + ", slot " + std::to_string(gSlot));
  ShowMouse();
  gNoteShown = true;
}

// Slots are counted on through the pages: after slot 48 of a page comes slot 1 of the
// next, after page 6 page 1.
void StepReference(int slots) {
  if (!IsOnionSkinOn()) return;
  const int total = kStoragePages * kSlotsPerPage;
  const int index = (((gPage - 1) * kSlotsPerPage + gSlot - 1 + slots) % total + total) % total;
  gPage = index / kSlotsPerPage + 1;
  gSlot = index % kSlotsPerPage + 1;
  PaintOnionDots();
  ShowReferenceNote();
}

}  // namespace

void ToggleOnionSkin() {
  if (IsOnionSkinOn()) {
    TurnOnionSkinOff();
    return ShowDrawMode();
  }
  ShowMessage("Onion Skin: Select frame to show", "under the active frame.");
  int slot = 1;
  AbortFlag = 0;
  PickFrame(slot);
  if (AbortFlag == 1) return ShowDrawMode();
  // The picker may have turned the page: the slot is on the page shown now.
  gPage = CurrentPage;
  gSlot = slot;
  TurnOnionSkinOn(OnionReferencePixel);
  ShowReferenceNote();
}

void ShowPreviousOnionFrame() { StepReference(-1); }

void ShowNextOnionFrame() { StepReference(+1); }

int OnionReferencePixel(int x, int y) {
  const FramePoint corner = FrameSlots[static_cast<size_t>(gSlot)];
  const int sx = corner.x + x - 1, sy = corner.y + y - 1;
  if (gPage == CurrentPage) return ScreenGetPixel(sx, sy);
  // A stored page is an image block of the storage area.
  return ImageBlockPixel(StorageSlots[static_cast<size_t>(gPage)], sx - kStorageX1, sy - kStorageY1);
}

int OnionReferencePage() { return gPage; }

int OnionReferenceSlot() { return gSlot; }

void ClearOnionNote() {
  if (!gNoteShown) return;
  gNoteShown = false;
  ShowDrawMode();
}

void ResetOnionReference() {
  gPage = 1;
  gSlot = 1;
  gNoteShown = false;
}
