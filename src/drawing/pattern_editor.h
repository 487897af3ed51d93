// The pattern editor: an 8x8 pattern drawn in the edit window's upper left corner and
// turned into a pattern tile.
#pragma once

#include <string>

// Replaces `tile` by the 32 bytes of the pattern the user drew.
void CreatePattern(std::string& tile);
// The tile of the 8x8 cells at the edit window's upper left corner as they now stand:
// per row, top first, the four plane bytes of colour bits 0..3, leftmost pixel in bit 7.
std::string BuildPatternTile();
