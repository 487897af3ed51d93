// Make a .SET File: the typed values become the 47-byte SET file, values over their
// limits are asked again, and a typed path gets its backslash.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/sets_script.h"

namespace {

using namespace files_script;
using namespace sets_script;

constexpr std::array<int, 16> kDefault{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

std::string Number(int n) { return "type " + std::to_string(n) + "\nkey Enter\n"; }

// 12 frames of 16 x 16 with the current (default) palette, saved on the typed path
// c:\ART, which gets its "\" and passes the drive check in lower case.
TEST(MakeSetFile, TypedValuesWithTheCurrentPalette) {
  const auto disk = FreshDisk("sets_make_default");
  std::filesystem::create_directories(disk / "ART");
  const std::string script = kStart + "key L\nkey 4\nkey Y\nkey N\ntype c:\\ART\nkey Enter\ndump path\nkey Y\n" +
                             "type SHIP\nkey Enter\n" + Number(12) + Number(16) + Number(16) + "key N\nkey Y\n" +
                             "dump summary\nkey Y\nidle 3\n";
  const ReplayResult run = RunReplay("sets_make_default", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult path = LoadDump(run, "path");
  ASSERT_FALSE(path.dump.empty());
  EXPECT_EQ(PopupText(path, 5, 12), "PATH>c:\\ART\\");
  const ReplayResult summary = LoadDump(run, "summary");
  ASSERT_FALSE(summary.dump.empty());
  EXPECT_EQ(PopupText(summary, 3, 16), " Array Size: 66 ");
  EXPECT_EQ(PopupText(summary, 17, 13), "FILE>SHIP.SET");
  EXPECT_EQ(ReadFile(disk / "ART" / "SHIP.SET"), SetFile(12, 16, 16, 66, kDefault));
}

// A SET file for a frame file of 12 characters before its dot, as the set saves allow:
// all 12 are taken.
TEST(MakeSetFile, TakesTwelveCharactersBeforeTheDot) {
  const auto disk = FreshDisk("sets_make_long_name");
  const std::string script = kStart + "key L\nkey 4\nkey Y\nkey Y\ntype WALKINGMAN12\nkey Enter\n" + Number(2) +
                             Number(16) + Number(16) + "key N\nkey Y\ndump summary\nkey Y\nidle 3\n";
  const ReplayResult run = RunReplay("sets_make_long_name", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(PopupText(LoadDump(run, "summary"), 17, 21), "FILE>WALKINGMAN12.SET");
  EXPECT_EQ(ReadFile(disk / "WALKINGMAN12.SET"), SetFile(2, 16, 16, 66, kDefault));
}

// An array size over 500 and a colour over 63 are asked again; 500 and 63 are taken.
TEST(MakeSetFile, ValuesOverTheirLimitsAreAskedAgain) {
  const auto disk = FreshDisk("sets_make_limits");
  std::string script = kStart + "key L\nkey 4\nkey Y\nkey Y\ntype ODD\nkey Enter\n" + Number(3) + Number(8) +
                       Number(8) + "key Y\n" + Number(501) + "dump again\n" + Number(500) + "key N\n";
  std::array<int, 16> palette{};
  for (int n = 0; n < 16; ++n) {
    palette[n] = n == 15 ? 63 : 4 * n;
    if (n == 3) script += Number(64);
    if (n == 15) script += "dump hint\n";
    script += Number(palette[n]);
  }
  script += "key Y\nidle 3\n";
  const ReplayResult run = RunReplay("sets_make_limits", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult again = LoadDump(run, "again");
  ASSERT_FALSE(again.dump.empty());
  EXPECT_EQ(PopupText(again, 12, 16), " New Array Size?");
  EXPECT_EQ(PopupText(again, 12, 20), " New Array Size?    ");
  const ReplayResult hint = LoadDump(run, "hint");
  ASSERT_FALSE(hint.dump.empty());
  EXPECT_EQ(PopupText(hint, 5, 25), "(63 Strongly Recommended)");
  EXPECT_EQ(ReadFile(disk / "ODD.SET"), SetFile(3, 8, 8, 500, palette));
}

// No at the introduction or at the summary writes nothing.
TEST(MakeSetFile, NoWritesNothing) {
  const auto disk = FreshDisk("sets_make_no");
  const std::string script = kStart + "key L\nkey 4\nkey N\nidle 3\n" + "key L\nkey 4\nkey Y\nkey Y\ntype NOPE\nkey Enter\n" +
                             Number(1) + Number(1) + Number(1) + "key N\nkey Y\nkey N\nidle 3\n";
  const ReplayResult run = RunReplay("sets_make_no", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_TRUE(std::filesystem::is_empty(disk));
}

}  // namespace
