// The pattern file: a pattern tile kept with the palette it was drawn under, as a
// 103-byte memory-image file of 48 words (the 16 palette words, then one word per
// tile byte).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/memory_image.h"
#include "platform/ega/screen.h"

// The data of a pattern file: 16 palette words, then one word per tile byte.
constexpr int kPatternFileDataBytes = 96;
constexpr int kPatternTileBytes = 32;

// What a pattern file holds.
struct PatternFile {
  EgaPalette palette{};  // each word's low six bits
  std::string tile;                   // 32 bytes, each word's low byte
};
// The palette and tile that the bytes of a pattern file hold; `pattern` is written
// only when the bytes fit.
FileCheck ReadPatternBytes(std::span<const uint8_t> bytes, PatternFile& pattern);
// Tile byte n, or 0 past the end of a shorter tile.
uint8_t PatternTileByte(const std::string& tile, size_t n);
// The 48 words of the pattern file of `tile` drawn under `palette`, as a save writes them.
std::vector<uint16_t> PatternFileWords(const EgaPalette& palette, const std::string& tile);
