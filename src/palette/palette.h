// The palette model.
#pragma once

#include <cstdint>

void ApplyDefaultPalette();
void ApplyProgramPalette();
void SetPaletteEntry(int attribute, int egaColor);
// Sets all 16 display palette entries from CurrentPalette.
void ApplyCurrentPalette();
