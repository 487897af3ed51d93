// The SET file byte for byte, its name rule, the set limit, and the checks that refuse
// SET and frame files before anything is allocated or drawn.
#include <gtest/gtest.h>

#include "formats/set_file.h"
#include "unit/files/files_test_drive.h"

namespace {

constexpr std::array<int16_t, 16> kDefaultPalette{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

SetInfo Info(int count, int w, int h, int arraySize) {
  return SetInfo{static_cast<int16_t>(count), static_cast<int16_t>(w), static_cast<int16_t>(h),
                 static_cast<int16_t>(arraySize), kDefaultPalette};
}

TEST(SetFile, TwelveFramesOf16x16WithTheDefaultPaletteIs47Bytes) {
  Bytes expected{0xFD, 0, 0, 0, 0, 0x28, 0x00, 0x0C, 0x00, 0x10, 0x00, 0x10, 0x00, 0x42, 0x00};
  for (int16_t colour : kDefaultPalette) expected.insert(expected.end(), {static_cast<uint8_t>(colour), 0});
  const Bytes bytes = SetFileBytes(Info(12, 16, 16, 66));
  EXPECT_EQ(bytes, expected);

  SetInfo parsed;
  ASSERT_EQ(ParseSetFile(bytes, parsed), SetFault::kNone);
  EXPECT_EQ(parsed, Info(12, 16, 16, 66));
}

TEST(SetFile, NameIsTheFrameNameUpToItsFirstDotThenSet) {
  struct Case {
    const char* path;
    const char* frame;
    const char* set;
  } cases[] = {
      {"C:\\ART\\", "SHIP.BIN", "C:\\ART\\SHIP.SET"},
      {"", "FROG.PIC", "FROG.SET"},
      // Without a "." the whole name is kept: sets named alike do not share ".SET".
      {"C:\\ART\\", "SHIP", "C:\\ART\\SHIP.SET"},
      {"", "A.B.C", "A.SET"},
      {"", "FROG.", "FROG.SET"},
      // A folder typed with the name: the stem is the last part's, the folder stays.
      {"C:\\ART\\", "..\\WALK.PIC", "C:\\ART\\..\\WALK.SET"},
      {"", "MY.DIR\\FROG.PIC", "MY.DIR\\FROG.SET"},
      {"", "B:FROG.PIC", "B:FROG.SET"},
      // Never shortened: two long names keep two SET files.
      {"", "WALKINGMAN", "WALKINGMAN.SET"},
      {"", "WALKINGMEN.P", "WALKINGMEN.SET"},
      {"", "ABCDEFGH.PIC", "ABCDEFGH.SET"},
  };
  for (const Case& c : cases) EXPECT_EQ(SetFileName(c.path, c.frame), c.set) << c.frame;
  // What the picker can show (12 characters) may stand before the "."; more may not.
  EXPECT_FALSE(IsSetStemTooLong("C:\\ART\\ABCDEFGHIJKL"));
  EXPECT_TRUE(IsSetStemTooLong("ABCDEFGHIJKLM.PIC"));
  EXPECT_FALSE(IsSetStemTooLong("ABCDEFGHIJKLMNOP\\A.B"));
}

// Every set save takes its names from NameSetFiles: the SET file beside the frame file,
// refused when the frame file would be that very file, in any case, or when its stem
// is too long.
TEST(SetFile, SavesAreNamedAndRefusedByOneRule) {
  const struct {
    const char* frame;
    const char* set;
    SetNameFault fault;
  } cases[] = {
      {"C:\\ART\\WALK.PIC", "C:\\ART\\WALK.SET", SetNameFault::kNone},
      {"RUN.SET", "RUN.SET", SetNameFault::kOwnSetFile},
      {"C:\\ART\\ballm.set", "C:\\ART\\ballm.SET", SetNameFault::kOwnSetFile},
      {"RUN.SET.PIC", "RUN.SET", SetNameFault::kNone},
      {"ABCDEFGHIJKLM.PIC", "ABCDEFGHIJKLM.SET", SetNameFault::kStemTooLong},
  };
  for (const auto& c : cases) {
    const SetFileNames names = NameSetFiles(c.frame);
    EXPECT_EQ(names.setFile, c.set) << c.frame;
    EXPECT_EQ(names.fault, c.fault) << c.frame;
  }
}

TEST(SetFile, MaxSetFramesIsWhat16BitIndexesReach) {
  EXPECT_EQ(MaxSetFrames(386), 84);  // 48 x 32
  EXPECT_EQ(MaxSetFrames(258), 127);  // 32 x 32
  EXPECT_EQ(MaxSetFrames(66), 496);   // 16 x 16
  EXPECT_EQ(MaxSetFrames(0), 0);
}

TEST(SetFile, ContainerChecksGiveTheirReasons) {
  const Bytes good = SetFileBytes(Info(3, 48, 32, 386));
  SetInfo info;
  EXPECT_EQ(ParseSetFile({}, info), SetFault::kWrongType);
  Bytes wrongMark = good;
  wrongMark[0] = 0xFE;
  EXPECT_EQ(ParseSetFile(wrongMark, info), SetFault::kWrongType);
  // 41 data bytes announced (and present).
  Bytes longer = good;
  longer[5] = 41;
  longer.push_back(0);
  EXPECT_EQ(ParseSetFile(longer, info), SetFault::kWrongSize);
  // The header alone, or the data cut short.
  EXPECT_EQ(ParseSetFile(std::span(good).first(7), info), SetFault::kWrongSize);
  EXPECT_EQ(ParseSetFile(std::span(good).first(5), info), SetFault::kWrongSize);
  EXPECT_EQ(ParseSetFile(std::span(good).first(46), info), SetFault::kWrongSize);
  // Bytes after the data are not looked at.
  Bytes trailing = good;
  trailing.push_back(0x1A);
  EXPECT_EQ(ParseSetFile(trailing, info), SetFault::kNone);
}

TEST(SetFile, ValuesThatCannotBeLoadedAreRefused) {
  struct Case {
    SetInfo info;
    SetFault fault;
  } cases[] = {
      {Info(84, 48, 32, 386), SetFault::kNone},
      {Info(1, 1, 1, 4), SetFault::kNone},
      {Info(2, 8, 8, 500), SetFault::kNone},  // a larger offset than the block needs
      {Info(1, 49, 32, 390), SetFault::kFrameTooLarge},
      {Info(1, 48, 33, 398), SetFault::kFrameTooLarge},
      {Info(0, 48, 32, 386), SetFault::kBadLayout},
      {Info(-3, 48, 32, 386), SetFault::kBadLayout},
      {Info(1, 0, 32, 386), SetFault::kBadLayout},
      {Info(1, 48, 0, 386), SetFault::kBadLayout},
      {Info(1, 48, 32, 0), SetFault::kBadLayout},
      {Info(85, 48, 32, 386), SetFault::kBadLayout},  // 32,810 words
      {Info(1, 48, 32, 385), SetFault::kBadLayout},   // smaller than the image block
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckSetInfo(c.info), c.fault) << c.info.frameCount << " " << c.info.frameWidth << "x"
                                             << c.info.frameHeight << " " << c.info.arraySize;
  }
}

TEST(SetFile, EightyFourFramesOf48x32MakeA64855ByteFrameFile) {
  const SetInfo info = Info(84, 48, 32, 386);
  std::vector<uint16_t> set(84 * 386 + 1);
  for (size_t i = 0; i < set.size(); ++i) set[i] = static_cast<uint16_t>(i * 7);
  const Bytes file = FrameFileBytes(set, 386, 84);
  ASSERT_EQ(file.size(), 64855u);
  EXPECT_EQ(file[5], 0x50);
  EXPECT_EQ(file[6], 0xFD);
  EXPECT_EQ(CheckFrameFileBytes(info, file), SetFault::kNone);
  // The set buffer is the data and one spare word.
  set.back() = 0;
  EXPECT_EQ(SetBufferFromFrameFile(info, file), set);

  // One frame short: the length field and the data both say so.
  const Bytes shortFile = FrameFileBytes(set, 386, 83);
  EXPECT_EQ(CheckFrameFileBytes(info, shortFile), SetFault::kWrongSize);
  // The right length field with the last byte missing.
  EXPECT_EQ(CheckFrameFileBytes(info, std::span(file).first(file.size() - 1)), SetFault::kWrongSize);
  Bytes wrongMark = file;
  wrongMark[0] = 0;
  EXPECT_EQ(CheckFrameFileBytes(info, wrongMark), SetFault::kWrongType);
}

}  // namespace
