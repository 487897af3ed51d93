// The frame transfer commands: Get, Put, Exchange, Duplicate, Erase and Overlay move
// frames between the active frame and the slots of the page on screen.
#include "storage/transfer.h"

#include <string_view>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "editwin/onion_skin.h"
#include "editwin/plot.h"
#include "storage/blocks.h"
#include "storage/frame_picker.h"
#include "storage/pages.h"
#include "storage/warnings.h"
#include "ui/popup.h"

namespace {

void ShowPrompt(std::string_view text) {
  const PointerHidden hidden;
  PrintAt(kMessageRow, kMessageCol, text);
}

// Clears the active area and the edit area, ready for a new active frame.
void ClearActiveFrame() {
  ClearRect(kActiveArea);
  ClearRect(EditAreaRect());
}

// Puts a block into slot n after clearing the slot's whole place.
[[nodiscard]] bool PutIntoSlot(int slot, const std::vector<uint16_t>& block) {
  ClearRect(SlotAreaRect(slot));
  return PutBlockXor(FrameSlots[slot].x, FrameSlots[slot].y, block);
}

// The frame leaves its slot and becomes the active frame.
[[nodiscard]] bool TakeFrameFromSlot(int slot) {
  auto block = GrabBlock(SlotFrameRect(slot));
  if (!block) return false;
  ClearRect(SlotAreaRect(slot));
  ClearActiveFrame();
  return PutBlockXor(kActiveFrameX, kActiveFrameY, *block);
}

// The active frame moves into the slot and is empty afterwards.
[[nodiscard]] bool PlaceActiveFrameInSlot(int slot) {
  auto block = GrabBlock(ActiveFrameRect());
  if (!block) return false;
  ClearActiveFrame();
  return PutIntoSlot(slot, *block);
}

// The second frame goes into the first slot on the page where that was picked (the
// user may have turned the page meanwhile), so that no third frame is overwritten.
// Each slot is cleared just before the other's frame goes in, so that a slot picked
// twice gets its own frame back instead of the two copies cancelling out.
[[nodiscard]] bool SwapSlots(int first, int firstPage, const std::vector<uint16_t>& a, int second) {
  auto b = GrabBlock(SlotCopyRect(second));
  if (!b) return false;
  return DrawOnPage(firstPage, [&] { return PutIntoSlot(first, *b); }) && PutIntoSlot(second, a);
}

// Draws the non-zero pixels of slot n over the active frame: colour 0 is transparent.
void OverlaySlotOnActiveFrame(int slot) {
  const FramePoint origin = FrameSlots[slot];
  for (int j = 0; j < FrameHeight; ++j) {
    for (int i = 0; i < FrameWidth; ++i) {
      int color = ScreenGetPixel(origin.x + i, origin.y + j);
      if (color > 0) ScreenSetPixel(kActiveFrameX + i, kActiveFrameY + j, color);
    }
  }
}

// The first frame of an overlay becomes the active frame; its slot keeps it.
[[nodiscard]] bool CopySlotToActiveFrame(int slot) {
  auto block = GrabBlock(SlotCopyRect(slot));
  if (!block) return false;
  ClearActiveFrame();
  return PutBlockXor(kActiveFrameX, kActiveFrameY, *block);
}

// Runs one drawing step with the mouse pointer hidden.
template <typename Step>
bool Hidden(Step step) {
  HideMouse();
  bool done = step();
  ShowMouse();
  return done;
}

}  // namespace

void GetFrame() {
  ClearMessageLines();
  ShowPrompt("Get Which Frame?");
  int slot = 1;
  if (PickSlot(slot) && Hidden([&] { return TakeFrameFromSlot(slot); })) {
    ClearMessageLines();
    RedrawEditWindow();
  }
  ShowDrawMode();
}

void PutFrame() {
  ClearMessageLines();
  ShowPrompt("Put Frame Where?");
  int slot = 1;
  if (PickSlot(slot) && Hidden([&] { return PlaceActiveFrameInSlot(slot); })) {
    ClearMessageLines();
    // The emptied active frame shows the onion skin, the put frame's own when it went
    // into the reference slot. (Put is also started inside the stamping loops.)
    PaintOnionDots();
  }
  ShowDrawMode();
}

void ExchangeFrames() {
  ShowPrompt("Exchange: Select first frame to exchange.");
  int first = 1, second = 1;
  if (!PickSlot(first)) return ShowDrawMode();
  const int firstPage = CurrentPage;
  HideMouse();
  const auto a = GrabBlock(SlotCopyRect(first));
  ShowMouse();
  if (!a) return ShowDrawMode();
  ClearMessageLines();
  ShowPrompt("Exchange: Select second frame to exchange.");
  if (PickSlot(second) && Hidden([&] { return SwapSlots(first, firstPage, *a, second); })) {
    ClearMessageLines();
  }
  ShowDrawMode();
}

void DuplicateFrame() {
  ShowPrompt("Duplicate: Select frame to duplicate.");
  int source = 1, target = 1;
  if (!PickSlot(source)) return ShowDrawMode();
  HideMouse();
  const auto block = GrabBlock(SlotCopyRect(source));
  ShowMouse();
  if (!block) return ShowDrawMode();
  ClearMessageLines();
  ShowPrompt("Duplicate:  Place duplicate where?");
  if (PickSlot(target) && Hidden([&] { return PutIntoSlot(target, *block); })) {
    ClearMessageLines();
  }
  ShowDrawMode();
}

void EraseFrame() {
  if (AskAreYouSure("     Erase Active Frame")) {
    HideMouse();
    ClearActiveFrame();
    ShowMouse();
    // A half-drawn line must not go on from a point of the erased frame.
    ResetLineMode();
    ResetContinuousMode();
  }
  ShowDrawMode();
}

void OverlayFrames() {
  ActiveFrameWarning();
  if (AbortFlag == 1) {
    AbortFlag = 0;
    return ShowDrawMode();
  }
  ShowPrompt("Overlay: Select first frame.");
  int first = 1, second = 1;
  if (!PickSlot(first)) return ShowDrawMode();
  if (!Hidden([&] { return CopySlotToActiveFrame(first); })) return ShowDrawMode();
  RedrawEditWindow();
  ClearMessageLines();
  ShowPrompt("Overlay: Select frame to overlay.");
  if (PickSlot(second)) {
    HideMouse();
    OverlaySlotOnActiveFrame(second);
    ClearRect(EditAreaRect());
    ShowMouse();
    ClearMessageLines();
    RedrawEditWindow();
  }
  ShowDrawMode();
}
