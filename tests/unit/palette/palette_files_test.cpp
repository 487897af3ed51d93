// Palette and pattern files: the bytes a save writes, what a load takes from a file's
// bytes (and what it refuses), and a failed save that leaves the older file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <array>
#include <string>
#include <vector>

#include "files/file_dialogs.h"
#include "palette/palette.h"
#include "palette/palette_files.h"
#include "palette/pattern_files.h"
#include "ui/popup.h"
#include "unit/files/files_test_drive.h"

namespace {

using PaletteFiles = FilesTestDrive;

constexpr std::array<int16_t, 16> kDefault{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

void Type(const std::string& text) {
  for (char c : text) KeyboardPush(std::string(1, c));
}

Bytes Words(const std::vector<uint16_t>& words) {
  Bytes bytes;
  for (uint16_t w : words) {
    bytes.push_back(static_cast<uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  }
  return bytes;
}

Bytes PatternData(const std::vector<uint16_t>& palette, const std::vector<uint16_t>& tile) {
  std::vector<uint16_t> words = palette;
  words.insert(words.end(), tile.begin(), tile.end());
  return Words(words);
}

TEST_F(PaletteFiles, DefaultPaletteFileHoldsItsSixteenWords) {
  ApplyDefaultPalette();
  OpenPopup();  // the palette menu's pop-up, which the save takes over
  Type("Y");    // the path shown
  Type("dflt");
  KeyboardPush(kKeyEnter);
  Type("Y");    // "Save as:"
  SavePalette();
  EXPECT_EQ(ErrorFlag, 0);
  const Bytes expected{0xFD, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00,
                       0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x14, 0x00, 0x07, 0x00, 0x38, 0x00, 0x39,
                       0x00, 0x3A, 0x00, 0x3B, 0x00, 0x3C, 0x00, 0x3D, 0x00, 0x3E, 0x00, 0x3F, 0x00};
  // The name as typed, the extension in upper case.
  EXPECT_EQ(ReadHost("dflt.PAL"), expected);
  EXPECT_EQ(PopupSave.size(), 2u);
}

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

// A save that cannot be written completely (here a file-size limit smaller than the
// file) shows " Bad File Name Error." and leaves the older file as it was, with no
// part-file beside it.
TEST_F(PaletteFiles, FailedSaveKeepsTheOlderFile) {
  const Bytes older = MemoryImage(Bytes(32, 9));
  WriteHost("OLD.PAL", older);
  ApplyDefaultPalette();
  const std::vector<uint16_t> words(CurrentPalette.begin(), CurrentPalette.end());

  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  ClickAwayNextDialog();
  SaveArrayWithChecks("C:\\OLD.PAL", words, kPaletteFileDataBytes);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  ASSERT_EQ(sigaction(SIGXFSZ, &previous, nullptr), 0);

  EXPECT_EQ(ErrorFlag, 1);
  EXPECT_TRUE(DialogWasShown());
  EXPECT_EQ(ReadHost("OLD.PAL"), older);
  EXPECT_EQ(HostEntries(), std::vector<std::string>{"OLD.PAL"});
}

}  // namespace
