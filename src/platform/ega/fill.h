// The area fills of the screen: boundary fill to a stop colour and tile fill with an
// 8x8 pattern.
#pragma once

#include <array>
#include <cstdint>

#include "platform/ega/screen.h"

// Both fills follow one run rule: a run is a maximal horizontal stretch of `region`
// without the stop colour; runs that already hold their target colours stop the fill.
// The fill reads and paints only pixels of `region` (clipped to the screen); a start
// outside it, or on the stop colour, changes nothing. Each run is visited once, so the
// fill ends for every picture and tile.
// Boundary fill paints every pixel in fillColor.
void ScreenBoundaryFill(int x, int y, int fillColor, int stopColor, ScreenRect region);
// Tile fill: the 32-byte four-plane 8x8 tile laid on the screen grid, screen pixel
// (X,Y) taking tile row Y mod 8 and column X mod 8. Tile row r is bytes 4r..4r+3, the
// planes of bit 0..3, leftmost pixel in bit 7. A run on a tile row that is all colour 0
// is gone on from even when it already holds its target colours.
void ScreenTileFill(int x, int y, const std::array<uint8_t, 32>& tile, int stopColor, ScreenRect region);
