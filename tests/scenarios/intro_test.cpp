// The intro screen: the title from PMAUX.PM, the walkers, the banner, Space, and the
// error text when the file cannot be loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intro/intro.h"
#include "intro/intro_sprites.h"
#include "scenarios/files_script.h"
#include "scenarios/replay_harness.h"

namespace {

using files_script::Bytes;

const Bytes& SpriteFile() {
  static const Bytes file = files_script::ReadFile(PIXMORA_SPRITE_FILE);
  return file;
}

// Pixel (x, y) of image `image` of the sprite file: four bit-planes of 6 bytes a row.
int ImagePixel(int image, int x, int y) {
  const size_t block = 7 + 2 * static_cast<size_t>(kIntroImageWords) * static_cast<size_t>(image);
  const size_t row = block + 4 + 24 * static_cast<size_t>(y);
  int color = 0;
  for (int plane = 0; plane < 4; ++plane) {
    const uint8_t bits = SpriteFile().at(row + 6 * static_cast<size_t>(plane) + static_cast<size_t>(x / 8));
    if ((bits >> (7 - x % 8) & 1) != 0) color |= 1 << plane;
  }
  return color;
}

// Pixels of the 48 x 32 rectangle at (x0, y0), rows [firstRow, lastRow], that differ
// from the image.
int DiffersFromImage(const ReplayResult& run, int image, int x0, int y0, int firstRow = 0, int lastRow = 31) {
  int differences = 0;
  for (int y = firstRow; y <= lastRow; ++y) {
    for (int x = 0; x < kIntroImageW; ++x) differences += run.Pixel(x0 + x, y0 + y) != ImagePixel(image, x, y);
  }
  return differences;
}

// Lit pixels in rows y1..y2 outside the columns x1..x2 (the screen's outline excluded).
int LitOutside(const ReplayResult& run, int y1, int y2, int x1, int x2) {
  int lit = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = 1; x < 639; ++x) lit += (x < x1 || x > x2) && run.Pixel(x, y) != 0;
  }
  return lit;
}

std::string Turned(int steps) {
  const std::string banner(kIntroBanner);
  const size_t by = static_cast<size_t>(steps) % banner.size();
  return banner.substr(by) + banner.substr(0, by);
}

TEST(Intro, FirstStepShowsTheTitleThePromptAndTheOutline) {
  ASSERT_EQ(SpriteFile().size(), 7 + kIntroSpriteDataBytes);
  const ReplayResult run = RunReplayFromIntro("intro_first_step", "");
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(run.TextAt14(24, 27, 25), "PRESS [SPACE] TO CONTINUE");
  EXPECT_EQ(run.TextAt14(13, 2, 78), Turned(1));
  for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {639, 349}, {0, 349}, {320, 0}, {0, 175}}) {
    EXPECT_EQ(run.Pixel(x, y), 15) << x << "," << y;
  }
  // The program palette is in force; title images are where they belong.
  EXPECT_EQ(run.Palette(1), 54);
  EXPECT_EQ(run.Palette(13), 56);
  for (int j = 0; j < kIntroUpperTitleCount; ++j) {
    EXPECT_EQ(DiffersFromImage(run, j, 125 + 50 * j, 25), 0) << "upper title image " << j;
  }
  for (int j = 0; j < kIntroLowerTitleCount; ++j) {
    if (8 + j == 12) continue;  // the eye is animated: the first step shows image 26
    EXPECT_EQ(DiffersFromImage(run, 8 + j, 150 + 50 * j, 100), 0) << "lower title image " << 8 + j;
  }
  EXPECT_EQ(DiffersFromImage(run, 26, 350, 100), 0);
  // The emblem's upper rows lie above the title.
  EXPECT_EQ(DiffersFromImage(run, 35, 296, 5, 0, 19), 0);
}

// After 392 steps the upper walker stands at x = 2 (and turns), after 784 at x = 590;
// the lower one mirrors it. Each is alone on its row.
// (A dump line is written at the key read after its idle reads: "idle N" then "dump"
// shows step N + 1 the first time, and N steps later after that.)
TEST(Intro, WalkersTurnAtBothEnds) {
  const ReplayResult run = RunReplayFromIntro("intro_walkers", "idle 391\ndump s392.dump\nidle 392\ndump s784.dump\n");
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult left = LoadDump(run, "s392.dump");
  const ReplayResult right = LoadDump(run, "s784.dump");
  ASSERT_FALSE(left.dump.empty());
  ASSERT_FALSE(right.dump.empty());
  // Step 392 shows walking phase 1 of the sprites going left (upper) and right (lower).
  EXPECT_EQ(DiffersFromImage(left, 29, 2, 58), 0);
  EXPECT_EQ(DiffersFromImage(left, 32, 590, 133), 0);
  EXPECT_EQ(LitOutside(left, 58, 89, 2, 49), 0);
  EXPECT_EQ(LitOutside(left, 133, 164, 590, 637), 0);
  // Having turned at x = 2, the upper walker comes back facing right.
  EXPECT_EQ(DiffersFromImage(right, 32, 590, 58), 0);
  EXPECT_EQ(DiffersFromImage(right, 29, 2, 133), 0);
  EXPECT_EQ(LitOutside(right, 58, 89, 590, 637), 0);
  EXPECT_EQ(LitOutside(right, 133, 164, 2, 49), 0);
}

TEST(Intro, BannerIsBackAfter78Steps) {
  const ReplayResult run = RunReplayFromIntro("intro_banner", "idle 77\ndump s78.dump\nidle 39\ndump s117.dump\n");
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(LoadDump(run, "s78.dump").TextAt14(13, 2, 78), std::string(kIntroBanner));
  EXPECT_EQ(LoadDump(run, "s117.dump").TextAt14(13, 2, 78), Turned(117));
}

// Keys other than Space are read and dropped (a q would otherwise ask to quit); Space
// ends the intro, and the main screen follows in the default palette.
TEST(Intro, SpaceEndsTheIntroAndOtherKeysAreDropped) {
  const ReplayResult run = RunReplayFromIntro("intro_space", "key q\nkey a\nkey Enter\nkey Space\n");
  const ReplayResult plain = RunReplayFromIntro("intro_space_only", "key Space\n");
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  ASSERT_TRUE(plain.ScriptEnded()) << plain.output;
  EXPECT_EQ(run.TextAt(4, 39, 18), "[A] Animate Frames");
  EXPECT_EQ(run.Palette(1), 1);
  // Nothing of the intro is left, and no key reached the editor (a q would ask to quit).
  EXPECT_EQ(CountDifferences(run, plain), 0);
}

// Without PMAUX.PM (nowhere to be found), or with a broken one in the current
// directory (which is looked in first, so the good file beside the program is not
// used), the error text shows; Space then ends the program with code 0.
struct BadFile {
  const char* what;
  Bytes bytes;
  bool folder = false;
};

std::vector<BadFile> BadFiles() {
  const Bytes good = SpriteFile();
  Bytes notMemoryImage = good;
  notMemoryImage[0] = 0xFE;
  Bytes longer = files_script::MemoryImage(Bytes(27795, 0));
  Bytes shortOfLength(good.begin(), good.end() - 1);  // one byte less than announced
  Bytes blank = files_script::MemoryImage(Bytes(kIntroSpriteDataBytes, 0));  // nothing to draw
  return {{"empty", {}},
          {"truncated header", Bytes(good.begin(), good.begin() + 5)},
          {"truncated data", Bytes(good.begin(), good.begin() + 1000)},
          {"shorter than its length", shortOfLength},
          {"27,795 data bytes", longer},
          {"first byte not 0xFD", notMemoryImage},
          {"blocks that cannot be drawn", blank},
          {"a folder", {}, true}};
}

void ExpectErrorText(const ReplayResult& run, const std::string& what) {
  EXPECT_EQ(run.TextAt14(1, 1, 14), " *** ERROR ***") << what;
  EXPECT_EQ(run.TextAt14(3, 1, 26), "CANNOT LOAD FILE: PMAUX.PM") << what;
  EXPECT_EQ(run.TextAt14(5, 1, 20), "PRESS [SPACE] TO END") << what;
  // Nothing else: no part of a title, no outline.
  EXPECT_EQ(LitOutside(run, 70, 349, 640, 640) + run.Pixel(639, 349), 0) << what;
}

TEST(Intro, BrokenSpriteFileShowsTheErrorTextAndSpaceEnds) {
  for (const BadFile& bad : BadFiles()) {
    const auto disk = files_script::FreshDisk("intro_bad");
    if (bad.folder) std::filesystem::create_directories(disk / "PMAUX.PM");
    else files_script::WriteFile(disk / "PMAUX.PM", bad.bytes);
    const ReplayResult waiting = RunReplayFromIntro("intro_bad", "key a\n", files_script::DriveArgs(disk));
    ASSERT_TRUE(waiting.ScriptEnded()) << bad.what << waiting.output;
    ExpectErrorText(waiting, bad.what);
    const ReplayResult ended = RunReplayFromIntro("intro_bad", "key a\nkey Space\n", files_script::DriveArgs(disk));
    EXPECT_EQ(ended.exitCode, 0) << bad.what;
    EXPECT_NE(ended.output.find("program ended with code 0"), std::string::npos) << bad.what << ended.output;
  }
}

// The sprite file with image `image` given a new width and height (its own words still
// hold the block), so that it runs off the screen where it is drawn far enough right.
Bytes WithImageSize(int image, int w, int h) {
  Bytes file = SpriteFile();
  const size_t block = 7 + 2 * static_cast<size_t>(kIntroImageWords) * static_cast<size_t>(image);
  file.at(block) = static_cast<uint8_t>(w & 0xFF);
  file.at(block + 1) = static_cast<uint8_t>(w >> 8);
  file.at(block + 2) = static_cast<uint8_t>(h & 0xFF);
  file.at(block + 3) = static_cast<uint8_t>(h >> 8);
  return file;
}

// A sprite that cannot be drawn during the animation restarts the intro without being
// counted: image 34 at 96 pixels wide first runs off the screen in step 390, yet after
// 2,000 steps Space still leads into the editor. Image 15, too wide at its very first
// drawing, fails every pass before a key is read: that counts, and ends in the error text.
TEST(Intro, AnimationFailuresCountOnlyBeforeAnyKeyWasRead) {
  const auto late = files_script::FreshDisk("intro_late_failure");
  files_script::WriteFile(late / "PMAUX.PM", WithImageSize(34, 96, 16));
  const ReplayResult run = RunReplayFromIntro("intro_late_failure", "idle 2000\nkey Space\n", files_script::DriveArgs(late));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(run.TextAt(4, 39, 18), "[A] Animate Frames");

  const auto early = files_script::FreshDisk("intro_first_step_failure");
  files_script::WriteFile(early / "PMAUX.PM", WithImageSize(15, 288, 5));
  const ReplayResult waiting = RunReplayFromIntro("intro_first_step_failure", "key a\n", files_script::DriveArgs(early));
  ASSERT_TRUE(waiting.ScriptEnded()) << waiting.output;
  ExpectErrorText(waiting, "first step");
}

TEST(Intro, MissingSpriteFileShowsTheErrorText) {
  const auto disk = files_script::FreshDisk("intro_missing");
  std::vector<std::string> args = files_script::DriveArgs(disk);
  args.push_back("--no-data-dirs");
  const ReplayResult run = RunReplayFromIntro("intro_missing", "", args);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  ExpectErrorText(run, "missing");
  const ReplayResult ended = RunReplayFromIntro("intro_missing", "key Space\n", args);
  EXPECT_EQ(ended.exitCode, 0) << ended.output;
}

// The current directory is looked in without regard to case, as DOS does.
TEST(Intro, SpriteFileInTheCurrentDirectoryIsFoundWhateverItsCase) {
  const auto disk = files_script::FreshDisk("intro_case");
  files_script::WriteFile(disk / "pmaux.pm", SpriteFile());
  std::vector<std::string> args = files_script::DriveArgs(disk);
  args.push_back("--no-data-dirs");
  const ReplayResult run = RunReplayFromIntro("intro_case", "", args);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(run.TextAt14(24, 27, 25), "PRESS [SPACE] TO CONTINUE");
  EXPECT_EQ(DiffersFromImage(run, 1, 175, 25), 0);
}

}  // namespace
