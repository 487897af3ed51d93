// The palette model.
#pragma once

#include <cstdint>

void ApplyDefaultPalette();
void ApplyProgramPalette();
void SetPaletteEntry(int attribute, int egaColor);
// Sets all 16 display palette entries from CurrentPalette.
void ApplyCurrentPalette();
// The EGA colour a palette word of a file stands for: its low six bits, the bits the
// palette registers keep (a file made elsewhere may hold any word).
constexpr int16_t EgaColorOfWord(uint16_t word) { return static_cast<int16_t>(word & 63); }
