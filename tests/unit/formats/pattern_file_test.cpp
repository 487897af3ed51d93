// The pattern file's bytes: the tile and palette a load takes from them, and the words
// of a save.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "formats/pattern_file.h"
#include "unit/formats/palette_words.h"

namespace {

Bytes PatternData(const std::vector<uint16_t>& palette, const std::vector<uint16_t>& tile) {
  std::vector<uint16_t> words = palette;
  words.insert(words.end(), tile.begin(), tile.end());
  return Words(words);
}

// A pattern file made elsewhere may hold tile words above 255: each byte is the low
// byte of its word. A palette file named .PAT (length 32) is refused.
TEST(PatternBytes, TileBytesAreTheWordsLowBytes) {
  std::vector<uint16_t> palette(kDefault.begin(), kDefault.end());
  std::vector<uint16_t> tile(32, 0);
  tile[0] = 128;
  tile[1] = 0x1FF;
  tile[31] = 0xAB00 | 7;
  PatternFile pattern;
  ASSERT_EQ(ReadPatternBytes(MemoryImage(PatternData(palette, tile)), pattern), FileCheck::Passed);
  ASSERT_EQ(pattern.tile.size(), 32u);
  EXPECT_EQ(static_cast<uint8_t>(pattern.tile[0]), 128);
  EXPECT_EQ(static_cast<uint8_t>(pattern.tile[1]), 255);
  EXPECT_EQ(static_cast<uint8_t>(pattern.tile[2]), 0);
  EXPECT_EQ(static_cast<uint8_t>(pattern.tile[31]), 7);
  EXPECT_EQ(pattern.palette, kDefault);

  Bytes cut = MemoryImage(PatternData(palette, tile));
  cut.resize(102);
  for (const Bytes& bad : {MemoryImage(Words(palette)), cut, Bytes{0xFD}}) {
    PatternFile untouched;
    untouched.tile = "kept";
    EXPECT_EQ(ReadPatternBytes(bad, untouched), FileCheck::WrongSize);
    EXPECT_EQ(untouched.tile, "kept");
  }
}

// A save writes the palette, then one word per tile byte; a short tile is padded with 0.
TEST(PatternBytes, SavedWordsLoadBack) {
  const std::string tile = std::string("\x80\x01", 2) + std::string(29, '\x07');
  const std::vector<uint16_t> words = PatternFileWords(kDefault, tile);
  ASSERT_EQ(words.size(), 48u);
  EXPECT_EQ(words[16], 0x80);
  EXPECT_EQ(words[47], 0);  // the 32nd byte, past the end of the tile
  PatternFile pattern;
  ASSERT_EQ(ReadPatternBytes(MemoryImage(Words(words)), pattern), FileCheck::Passed);
  EXPECT_EQ(pattern.palette, kDefault);
  EXPECT_EQ(pattern.tile, tile + std::string(1, '\0'));
}

}  // namespace
