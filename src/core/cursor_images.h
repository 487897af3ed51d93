// The small image blocks made at start-up: the cursor cell, the copy of the cell
// under the cursor, and the colour marker.
#pragma once

#include <cstdint>
#include <vector>

// Each buffer holds 21 words, enough for an 8x8 block (19 words with its spare).
constexpr int kCursorImageWords = 21;

extern std::vector<uint16_t> CursorBlockImage;  // a 6x6 block of colour 15
extern std::vector<uint16_t> UnderCursorSave;   // the 6x6 cell under the shown cursor
extern std::vector<uint16_t> ColorMarkerImage;  // the 8x8 down arrow in colour 15

// Makes the three buffers their start-up size, empty.
void AllocateCursorImages();
// Draws the cursor cell and the colour marker on the empty screen and copies them into
// their buffers; the screen is empty again afterwards.
void MakeCursorImages();
