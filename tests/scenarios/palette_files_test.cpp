// Palette and pattern files through the real dialogs: the round trips, the files that
// are refused with the palette and the tile as they were, the palette-mismatch
// question, and the screen that comes back after the file picker.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "scenarios/files_script.h"

namespace {

using namespace files_script;

constexpr std::array<int, 16> kDefault{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
constexpr std::array<int, 16> kProgram{0, 54, 4, 9, 17, 43, 5, 16, 2, 42, 32, 20, 38, 56, 7, 63};

const std::string kProgramPalette = "key z\nkey 0\nkey 2\n";
const std::string kDefaultPalette = "key z\nkey 0\nkey 1\n";

std::string SavePaletteAs(const std::string& name) {
  return "key z\nkey 0\nkey 3\nkey y\ntype " + name + "\nkey Enter\nkey y\nidle 3\n";
}
// Palette menu [4] up to the picker; then the name typed and the load confirmed.
std::string LoadPalette(const std::string& fileName) {
  return "key z\nkey 0\nkey 4\nkey y\ntype " + fileName + "\nkey Enter\nkey y\nidle 3\n";
}
// A pattern of one colour-15 pixel in its upper left cell, drawn and offered for saving.
const std::string kDrawPattern = "key z\nkey a\nkey 1\nclick 627 170\nclick 3 3\nkey Esc\n";
// Answers the offer and the path page Yes and saves under `name`.
std::string SavePatternAs(const std::string& name) {
  return "key y\nkey y\ntype " + name + "\nkey Enter\nkey y\nidle 3\n";
}
// Pattern Fill [2] up to the picker; then the name typed and the load confirmed.
std::string LoadPattern(const std::string& fileName) {
  return "key z\nkey a\nkey 2\nkey y\ntype " + fileName + "\nkey Enter\nkey y\nidle 3\n";
}

Bytes Words(const std::array<int, 16>& palette) {
  Bytes bytes;
  for (int w : palette) {
    bytes.push_back(static_cast<uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  }
  return bytes;
}

// A memory-image file of `data` (built in place: GCC 12 takes an insert into the short
// header vector for an overflow and warns).
Bytes ImageFile(const Bytes& data) {
  Bytes file(7 + data.size(), 0);
  file[0] = 0xFD;
  file[5] = static_cast<uint8_t>(data.size() & 0xFF);
  file[6] = static_cast<uint8_t>(data.size() >> 8);
  std::copy(data.begin(), data.end(), file.begin() + 7);
  return file;
}

std::array<int, 16> Registers(const ReplayResult& run) {
  std::array<int, 16> registers{};
  for (int a = 0; a < 16; ++a) registers[static_cast<size_t>(a)] = run.Palette(a);
  return registers;
}

// Dots in the frame and a frame in slot 1, so that what comes back can be compared.
// (Put Frame moves the active frame into the slot and leaves the active frame empty.)
const std::string kPicture = "click 3 3\nclick 9 9\nkey p\nkey Enter\nkey >\nclick 45 15\nclick 21 33\n";

// The edit window (below the cursor's row), the right side below the message lines
// (command list, status line, preview box, colour bar with its marker) and the storage
// area of two screens: the pixels that differ.
int PictureDifferences(const ReplayResult& a, const ReplayResult& b) {
  return CountDifferences(a, b, 0, 8, 290, 194) + CountDifferences(a, b, 291, 16, 639, 200) +
         CountDifferences(a, b, 0, 201, 639, 349);
}

// A saved palette loads back into the display and into CurrentPalette (saved again, it
// gives the same file); the frame, the edit window and the storage page look as before
// the picker took the screen.
TEST(PaletteFiles, SavedPaletteLoadsBackAndTheScreenComesBack) {
  const auto disk = FreshDisk("palette_round_trip");
  const std::string script = kStart + kPicture + kProgramPalette + SavePaletteAs("PROG") + kDefaultPalette +
                             "dump before\n" + LoadPalette("PROG.PAL") + SavePaletteAs("AGAIN");
  const ReplayResult run = RunReplay("palette_round_trip", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(Registers(run), kProgram);
  EXPECT_EQ(ReadFile(disk / "AGAIN.PAL"), ReadFile(disk / "PROG.PAL"));
  EXPECT_EQ(ReadFile(disk / "PROG.PAL"), ImageFile(Words(kProgram)));

  const ReplayResult before = LoadDump(run, "before");
  ASSERT_FALSE(before.dump.empty());
  EXPECT_EQ(before.PreviewPixel(8, 3), 9);  // the picture is there to compare
  EXPECT_EQ(before.Pixel(6 * 8 - 2, 6 * 3 - 2), 9);
  EXPECT_EQ(before.Pixel(3, 204), 8);  // frame pixel (1,1) in slot 1
  EXPECT_EQ(PictureDifferences(before, run), 0);
  EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ");
}

// Files that are not palette files are refused by their check's dialog, and the palette
// stays as it was. Colour numbers above 63 are taken by their low six bits, as the EGA's
// palette registers take them.
TEST(PaletteFiles, BadFilesAreRefusedAndHighColoursKeepTheirLowSixBits) {
  Bytes wrongMark = ImageFile(Words(kProgram));
  wrongMark[0] = 0xFC;
  Bytes cut = ImageFile(Words(kProgram));
  cut.resize(25);
  const struct {
    const char* what;
    Bytes file;
    const char* dialog;
  } cases[] = {
      {"length 30", ImageFile(Bytes(30, 1)), " Wrong File Size Error."},
      {"a pattern file", ImageFile(Bytes(96, 1)), " Wrong File Size Error."},
      {"cut short", cut, " Wrong File Size Error."},
      {"header cut", Bytes{0xFD, 0, 0}, " Wrong File Size Error."},
      {"wrong mark", wrongMark, " Wrong File Type Error."},
      {"empty", Bytes{}, " Wrong File Type Error."},
  };
  for (const auto& c : cases) {
    const auto disk = FreshDisk("palette_bad");
    WriteFile(disk / "BAD.PAL", c.file);
    const ReplayResult run = RunReplay("palette_bad", kStart + LoadPalette("BAD.PAL"), DriveArgs(disk));
    ASSERT_TRUE(run.ScriptEnded()) << c.what;
    EXPECT_EQ(PopupText(run, 4, static_cast<int>(std::string(c.dialog).size())), c.dialog) << c.what;
    EXPECT_EQ(Registers(run), kDefault) << c.what;
  }

  std::array<int, 16> high = kProgram;
  high[2] = 64 + 4;
  high[5] = 0xFFFF;  // -1
  const auto disk = FreshDisk("palette_high");
  WriteFile(disk / "HIGH.PAL", ImageFile(Words(high)));
  const ReplayResult run =
      RunReplay("palette_high", kStart + LoadPalette("HIGH.PAL") + SavePaletteAs("BACK"), DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  std::array<int, 16> expected = kProgram;
  expected[5] = 63;
  EXPECT_EQ(Registers(run), expected);
  EXPECT_EQ(ReadFile(disk / "BACK.PAL"), ImageFile(Words(expected)));
}

// The pattern screen shows the tile's 32 values, one tile row a line, the planes in
// columns; declining "Save as:" shows it again; the saved file holds the palette and
// one word per tile byte.
TEST(PatternFiles, PatternScreenAndSavedFile) {
  const auto disk = FreshDisk("pattern_screen");
  const ReplayResult screen = RunReplay("pattern_screen", kStart + kDrawPattern + "idle 3\n", DriveArgs(disk));
  ASSERT_TRUE(screen.ScriptEnded()) << screen.output;
  EXPECT_EQ(PopupText(screen, 1), "|    SAVE CURRENT PATTERN    |");
  EXPECT_EQ(PopupText(screen, 4, 8), "PATTERN=");
  EXPECT_EQ(PopupText(screen, 5, 17), " 128 128 128 128 ");
  for (int k = 6; k <= 12; ++k) EXPECT_EQ(PopupText(screen, k, 15), " 0   0   0   0 ") << k;
  EXPECT_EQ(PopupText(screen, 14, 26), " Save the pattern to disk?");

  const ReplayResult again = RunReplay(
      "pattern_again", kStart + kDrawPattern + "key y\nkey y\ntype HERO\nkey Enter\nkey n\nidle 3\n", DriveArgs(disk));
  ASSERT_TRUE(again.ScriptEnded()) << again.output;
  EXPECT_EQ(PopupText(again, 5, 17), " 128 128 128 128 ");
  EXPECT_FALSE(std::filesystem::exists(disk / "HERO.PAT"));

  const ReplayResult saved =
      RunReplay("pattern_saved", kStart + kDrawPattern + SavePatternAs("hero"), DriveArgs(disk));
  ASSERT_TRUE(saved.ScriptEnded()) << saved.output;
  Bytes data = Words(kDefault);
  for (int n = 0; n < 32; ++n) {
    data.push_back(n < 4 ? 128 : 0);
    data.push_back(0);
  }
  EXPECT_EQ(ReadFile(disk / "hero.PAT"), ImageFile(data));
  // The fill goes on after the save.
  EXPECT_EQ(saved.TextAt(1, 39, 40), "Pattern Fill: Select color to stop fill.");
}

// A pattern loaded under the palette it was saved with asks nothing; under another
// palette it asks, No keeps the palette and Yes installs the file's, also in
// CurrentPalette. Either way the tile is the file's and the fill follows.
TEST(PatternFiles, LoadAsksOnlyWhenThePalettesDiffer) {
  const auto disk = FreshDisk("pattern_load");
  const std::string save = kStart + kDrawPattern + SavePatternAs("HERO") + "key Esc\n";
  const ReplayResult same = RunReplay("pattern_same", save + LoadPattern("HERO.PAT"), DriveArgs(disk));
  ASSERT_TRUE(same.ScriptEnded()) << same.output;
  EXPECT_EQ(same.TextAt(1, 39, 40), "Pattern Fill: Select color to stop fill.");
  EXPECT_EQ(same.Pixel(300, 100), 0);  // no pop-up is open
  EXPECT_EQ(Registers(same), kDefault);

  const ReplayResult asked =
      RunReplay("pattern_asked", save + kProgramPalette + LoadPattern("HERO.PAT"), DriveArgs(disk));
  ASSERT_TRUE(asked.ScriptEnded()) << asked.output;
  EXPECT_EQ(PopupText(asked, 1), "|  PATTERN PALETTE MISMATCH  |");
  EXPECT_EQ(PopupText(asked, 5), " was saved with a differrent  ");

  const ReplayResult no =
      RunReplay("pattern_no", save + kProgramPalette + LoadPattern("HERO.PAT") + "key n\nidle 3\n" +
                                  "click 440 170\nclick 33 33\nidle 3\n",  // stop colour 4, fill from (6,6)
                DriveArgs(disk));
  ASSERT_TRUE(no.ScriptEnded()) << no.output;
  EXPECT_EQ(Registers(no), kProgram);
  // The tile's colour-15 pixel lands on frame pixels (2,2), (10,2), (2,10) ...
  EXPECT_EQ(no.PreviewPixel(2, 2), 15);
  EXPECT_EQ(no.PreviewPixel(10, 10), 15);
  EXPECT_EQ(no.PreviewPixel(3, 2), 0);
  EXPECT_EQ(no.TextAt(1, 39, 10), "Dot Mode: ");

  const ReplayResult yes = RunReplay("pattern_yes",
                                     save + kProgramPalette + LoadPattern("HERO.PAT") + "key y\nidle 3\nkey Esc\n" +
                                         SavePaletteAs("AFTER"),
                                     DriveArgs(disk));
  ASSERT_TRUE(yes.ScriptEnded()) << yes.output;
  EXPECT_EQ(Registers(yes), kDefault);
  EXPECT_EQ(ReadFile(disk / "AFTER.PAL"), ImageFile(Words(kDefault)));
}

// After a pattern load the frame, the edit window and the storage page look as they did
// before the picker; a refused file (a palette file named .PAT) loads nothing and no
// fill follows; declining the load does the same.
TEST(PatternFiles, ScreenComesBackAndRefusedLoadsEndTheMenu) {
  const auto disk = FreshDisk("pattern_screen_back");
  WriteFile(disk / "HERO.PAT", ImageFile(Words(kDefault)));  // a palette file
  Bytes pattern = Words(kDefault);
  pattern.resize(96, 0);
  WriteFile(disk / "GOOD.PAT", ImageFile(pattern));
  const ReplayResult run =
      RunReplay("pattern_screen_back", kStart + kPicture + "dump before\n" + LoadPattern("GOOD.PAT"), DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(run.TextAt(1, 39, 40), "Pattern Fill: Select color to stop fill.");
  const ReplayResult before = LoadDump(run, "before");
  ASSERT_FALSE(before.dump.empty());
  EXPECT_EQ(PictureDifferences(before, run), 0);

  const ReplayResult refused =
      RunReplay("pattern_refused", kStart + LoadPattern("HERO.PAT") + "key Space\nidle 3\n", DriveArgs(disk));
  ASSERT_TRUE(refused.ScriptEnded()) << refused.output;
  EXPECT_EQ(refused.TextAt(1, 39, 10), "Dot Mode: ");
  EXPECT_EQ(refused.Pixel(300, 100), 0);

  const ReplayResult declined = RunReplay(
      "pattern_declined", kStart + "key z\nkey a\nkey 2\nkey y\ntype GOOD.PAT\nkey Enter\nkey n\nidle 3\n", DriveArgs(disk));
  ASSERT_TRUE(declined.ScriptEnded()) << declined.output;
  EXPECT_EQ(declined.TextAt(1, 39, 10), "Dot Mode: ");
}

}  // namespace
