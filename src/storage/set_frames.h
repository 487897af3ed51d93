// The frames of a loaded set drawn into the storage slots: each from its own words of
// the set buffer, with " Bload Transfer Corrupt" for one that does not fit.
#pragma once

#include <cstdint>
#include <span>

// Puts block `frame` (from 1) of the set buffer at (x,y) with the copy action, from
// that frame's own arraySize words only; false (nothing drawn) when it does not fit.
[[nodiscard]] bool PutSetBlock(std::span<const uint16_t> set, int arraySize, int frame, int x, int y);
// Clears (x,y)-(x+48,y+32) and draws block `frame` (from 1) of the set buffer there.
void ShowSetFrame(std::span<const uint16_t> set, int arraySize, int frame, int x, int y);
// Draws frames 1..frameCount into consecutive slots from `slot`, turning to the next
// storage page after slot 48; leaves `slot` one past the last slot used.
void PlaceSetFrames(std::span<const uint16_t> set, int arraySize, int frameCount, int& slot);
