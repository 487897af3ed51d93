// The pattern file's checks, parse and words.
#include "formats/pattern_file.h"

#include "formats/palette_file.h"

FileCheck ReadPatternBytes(std::span<const uint8_t> bytes, PatternFile& pattern) {
  const FileCheck check = CheckImageBytes(bytes, kPatternFileDataBytes);
  if (check != FileCheck::Passed) return check;
  const std::vector<uint16_t> words = WholeWords(ParseMemoryImage(bytes).data);
  for (size_t i = 0; i < 16; ++i) pattern.palette[i] = EgaColorOfWord(words[i]);
  pattern.tile.clear();
  // A file made elsewhere may hold words above 255: each tile byte is its word's low byte.
  for (size_t n = 0; n < static_cast<size_t>(kPatternTileBytes); ++n) pattern.tile.push_back(static_cast<char>(words[16 + n] & 0xFF));
  return check;
}

uint8_t PatternTileByte(const std::string& tile, size_t n) {
  return n < tile.size() ? static_cast<uint8_t>(tile[n]) : 0;
}

std::vector<uint16_t> PatternFileWords(const EgaPalette& palette, const std::string& tile) {
  std::vector<uint16_t> words(palette.begin(), palette.end());
  for (size_t n = 0; n < static_cast<size_t>(kPatternTileBytes); ++n) words.push_back(PatternTileByte(tile, n));
  return words;
}
