// Image-block buffers, the six storage pages with their slots, the frame picker and the
// page commands.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Words of a w x h image block without the spare word: 2 + 2*h*ceil(w/8).
int ArrayDim(int w, int h);
// A buffer for a w x h block: indices 0..ArrayDim(w, h).
std::vector<uint16_t> MakeBlockBuffer(int w, int h);

// StorageSlots[k] holds page k (k = 1..6) while it is off screen, 2 words while shown.
extern std::array<std::vector<uint16_t>, 7> StorageSlots;

void InitStoragePages();
void PickFrame(int& slot);
void NextPage();
void ClearActivePage();
void WipeAllPages();
