// Pattern files: a pattern tile kept with the palette it was drawn under, as a
// 103-byte memory-image file of 48 words, and the save and load dialogs of the
// Pattern Fill menu.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "ui/disk_checks.h"

// The data of a pattern file: 16 palette words, then one word per tile byte.
constexpr int kPatternFileDataBytes = 96;
constexpr int kPatternTileBytes = 32;

// Shows the tile's 32 bytes and offers to save it; asks for the path and the name
// and writes the tile with CurrentPalette as NAME.PAT. Opens and closes its own pop-up.
void SavePattern(const std::string& tile);
// Asks for the path, lets the user pick a .PAT file, checks and reads it, offers the
// file's palette when it differs from CurrentPalette, and replaces the tile.
// ErrorFlag = 1 when no pattern was loaded (the tile is then left as it was).
void LoadPattern(std::string& tile);

// What a pattern file holds.
struct PatternFile {
  std::array<int16_t, 16> palette{};  // each word's low six bits
  std::string tile;                   // 32 bytes, each word's low byte
};
// The palette and tile that the bytes of a pattern file hold; `pattern` is written
// only when the bytes fit.
FileCheck ReadPatternBytes(std::span<const uint8_t> bytes, PatternFile& pattern);
