// Image-block buffers, the six storage pages with their slots, the frame picker and the
// page commands.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/layout.h"

// Words of a w x h image block without the spare word: 2 + 2*h*ceil(w/8).
int ArrayDim(int w, int h);
// A buffer for a w x h block: indices 0..ArrayDim(w, h).
std::vector<uint16_t> MakeBlockBuffer(int w, int h);

// StorageSlots[k] holds page k (k = 1..6) while it is off screen, 2 words while shown.
extern std::array<std::vector<uint16_t>, kStoragePages + 1> StorageSlots;
// The slot scheme, for whoever puts pages into the slots themselves (the undo history):
// whether a slot holds a stored page, a slot made ready for one (the storage area's
// block, every word 0), and a slot shrunk to the 2 words of the page on screen. These
// count no write (NoteSlotWritten).
bool HoldsPage(const std::vector<uint16_t>& slot);
std::vector<uint16_t> MakePageSlot();
void ShrinkToShownSlot(std::vector<uint16_t>& slot);
// How often the slot of `page` (1..6) was written since the start: stored, shrunk or
// drawn on by the procedures below. The undo history compares a stored page only after
// a write. Code that writes a slot itself counts the write with NoteSlotWritten.
uint32_t StorageSlotWrites(int page);
void NoteSlotWritten(int page);

void InitStoragePages();
void NextPage();
void ClearActivePage();
void WipeAllPages();
// Runs a drawing step of the storage area on `page`: on the screen when it is shown,
// otherwise on its stored image (the page on screen is kept meanwhile and comes back,
// with the mouse pointer hidden). A step that fails leaves the stored page unchanged.
[[nodiscard]] bool DrawOnPage(int page, const std::function<bool()>& step);
