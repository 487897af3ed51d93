// Palette files: CurrentPalette as a 39-byte memory-image file of 16 words, and the
// save and load dialogs of the palette menu.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "ui/disk_checks.h"

// The data of a palette file: 16 words.
constexpr int kPaletteFileDataBytes = 32;

// Asks for the path and the name and writes CurrentPalette as NAME.PAL; entered with
// the palette menu's pop-up open, closes it, ends with ShowDrawMode.
void SavePalette();
// Asks for the path, lets the user pick a .PAL file and, when it passes the checks,
// makes its palette CurrentPalette and the display palette. Entered with the palette
// menu's pop-up open; ends with the main screen drawn again as it was.
void LoadPalette();

// The palette that the bytes of a palette file hold, each word's low six bits; the
// palette is written only when the bytes fit.
FileCheck ReadPaletteBytes(std::span<const uint8_t> bytes, std::array<int16_t, 16>& palette);
