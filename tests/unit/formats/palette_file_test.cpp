// The palette file's bytes: what a load takes from them, what it refuses, and the
// bytes of a save.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "formats/palette_file.h"
#include "unit/formats/palette_words.h"

namespace {

// A file's bytes are taken only when the mark and the length field are right and all
// the data is there; a palette word keeps its low six bits, as the EGA's registers do.
TEST(PaletteBytes, ChecksTheHeaderAndKeepsTheLowSixBits) {
  std::vector<uint16_t> words(kDefault.begin(), kDefault.end());
  const Bytes good = MemoryImage(Words(words));
  Bytes wrongMark = good;
  wrongMark[0] = 0xFE;
  Bytes cut = good;
  cut.resize(30);
  Bytes trailing = good;
  trailing.push_back(0x55);
  std::vector<uint16_t> high = words;
  high[3] = 64 + 3;
  high[4] = 0xFFFF;  // -1, as a program's PALETTE statement might leave it
  const struct {
    const char* what;
    Bytes bytes;
    FileCheck check;
  } cases[] = {
      {"good", good, FileCheck::Passed},
      {"trailing bytes", trailing, FileCheck::Passed},
      {"high words", MemoryImage(Words(high)), FileCheck::Passed},
      {"empty", {}, FileCheck::WrongType},
      {"wrong mark", wrongMark, FileCheck::WrongType},
      {"header only", Bytes(good.begin(), good.begin() + 7), FileCheck::WrongSize},
      {"half a header", Bytes(good.begin(), good.begin() + 4), FileCheck::WrongSize},
      {"cut data", cut, FileCheck::WrongSize},
      {"length 30", MemoryImage(Bytes(30, 1)), FileCheck::WrongSize},
      {"length 34", MemoryImage(Bytes(34, 1)), FileCheck::WrongSize},
      {"a pattern file", MemoryImage(Bytes(96, 1)), FileCheck::WrongSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<int16_t, 16> palette{};
    palette.fill(-7);
    EXPECT_EQ(ReadPaletteBytes(c.bytes, palette), c.check);
    if (c.check != FileCheck::Passed) {
      EXPECT_EQ(palette[0], -7);  // untouched
      continue;
    }
    std::array<int16_t, 16> expected = kDefault;
    if (std::string(c.what) == "high words") {
      expected[3] = 3;
      expected[4] = 63;
    }
    EXPECT_EQ(palette, expected);
  }
}

// The bytes a save writes are the ones a load takes back.
TEST(PaletteBytes, SavedBytesLoadBack) {
  const Bytes bytes = PaletteFileBytes(kDefault);
  EXPECT_EQ(bytes, MemoryImage(Words(std::vector<uint16_t>(kDefault.begin(), kDefault.end()))));
  std::array<int16_t, 16> palette{};
  ASSERT_EQ(ReadPaletteBytes(bytes, palette), FileCheck::Passed);
  EXPECT_EQ(palette, kDefault);
}

}  // namespace
