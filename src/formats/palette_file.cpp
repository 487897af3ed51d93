// The palette file's checks, parse and bytes.
#include "formats/palette_file.h"

// Converts between a palette and its memory-image file: reading checks the container before
// touching the palette and masks every word to six bits, while saving writes the entries as they
// stand.
FileCheck ReadPaletteBytes(std::span<const uint8_t> bytes, EgaPalette& palette) {
  const FileCheck check = CheckImageBytes(bytes, kPaletteFileDataBytes);
  if (check != FileCheck::Passed) return check;
  const std::vector<uint16_t> words = WholeWords(ParseMemoryImage(bytes).data);
  for (size_t i = 0; i < 16; ++i) palette[i] = EgaColorOfWord(words[i]);
  return check;
}

std::vector<uint8_t> PaletteFileBytes(const EgaPalette& palette) {
  const std::vector<uint16_t> words(palette.begin(), palette.end());
  return MemoryImageBytes(words, kPaletteFileDataBytes).value();  // 16 words always fit
}
