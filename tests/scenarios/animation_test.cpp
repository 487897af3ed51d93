// Animate Frames: the selection, the rate keys and clicks during playback, the stop,
// the sequence save and the restored screen.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/sets_script.h"

namespace {

using namespace files_script;
using namespace sets_script;
using storage_script::Repeat;

// The rate as playback prints it after "Frame rate =".
std::string Rate(const ReplayResult& run) { return run.TextAt(2, 51, 5); }

// [A] from the command list, then [Esc] at the first choice: nothing plays, no save
// question, and the screen is as it was.
TEST(Animation, EscAtTheFirstChoiceRestoresEverything) {
  const std::string draw = kStart + "click 3 3\nclick 9 9\n";
  const ReplayResult untouched = RunReplay("anim_untouched", draw + "idle 3\n");
  const ReplayResult run = RunReplay("anim_esc_first", draw + "click 320 30\ndump choosing\nkey Esc\nidle 3\n");
  ASSERT_TRUE(untouched.ScriptEnded()) << untouched.output;
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult choosing = LoadDump(run, "choosing");
  ASSERT_FALSE(choosing.dump.empty());
  EXPECT_EQ(choosing.TextAt(1, 39, 37), "Animate: Select 1st frame to animate.");
  EXPECT_EQ(choosing.TextAt(2, 39, 41), "Max. Frames = 84  [Esc] to end selection.");
  EXPECT_EQ(CountDifferences(run, untouched), 0);
}

// The rate starts at 75, stops at 100 and at 1 whatever is pressed, and a click on
// "[>]" raises it by one; a click elsewhere stops playback and the save question comes.
TEST(Animation, RateKeysAndClicks) {
  const auto disk = FreshDisk("anim_rate");
  WriteFixtureSet(disk, "HOP", 3, 48, 32);
  const std::string script = kStart + OpenSet('2', "HOP.PIC") + ClickSlot(1) + "click 3 3\nkey A\n" +
                             ClickSlot(1) + ClickSlot(2) + "key Esc\nidle 2\ndump start\n" +
                             Repeat("key >", 30) + "idle 2\ndump top\n" + Repeat("key ,", 110) +
                             "idle 2\ndump bottom\nclick 580 140\nidle 2\ndump clicked\nclick 300 20\n" +
                             "dump question\nkey N\nidle 3\n";
  const ReplayResult run = RunReplay("anim_rate", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const struct {
    const char* dump;
    const char* rate;
  } steps[] = {{"start", " 75 "}, {"top", " 100 "}, {"bottom", " 1   "}, {"clicked", " 2   "}};
  for (const auto& step : steps) {
    const ReplayResult at = LoadDump(run, step.dump);
    ASSERT_FALSE(at.dump.empty()) << step.dump;
    EXPECT_EQ(at.TextAt(2, 39, 12), "Frame rate =") << step.dump;
    EXPECT_EQ(Rate(at).substr(0, std::string(step.rate).size()), step.rate) << step.dump;
  }
  const ReplayResult question = LoadDump(run, "question");
  ASSERT_FALSE(question.dump.empty());
  EXPECT_EQ(PopupText(question, 1), "|  SAVE  ANIMATION SEQUENCE  |");
  // Playback shows the chosen frames; the end restores the active frame.
  const int shown = LoadDump(run, "clicked").PreviewPixel(1, 1);
  EXPECT_TRUE(shown == FixtureColor(1, 0) || shown == FixtureColor(2, 0)) << shown;
  EXPECT_EQ(run.PreviewPixel(1, 1), 8);
  EXPECT_EQ(run.PreviewPixel(1, 2), 0);
  EXPECT_EQ(run.TextAt(1, 39, 9), "Dot Mode:");
}

// The sequence 3, 1, 3 of 48 x 32 frames saved as RUN.ANI: RUN.SET with count 3 and
// array size 386, and 2,316 data bytes in which the first and third frames are equal.
TEST(Animation, SequenceSavesAsAFrameSet) {
  const auto disk = FreshDisk("anim_save");
  WriteFixtureSet(disk, "HOP", 3, 48, 32);
  const std::string script = kStart + OpenSet('2', "HOP.PIC") + ClickSlot(1) + "key A\n" + ClickSlot(3) +
                             ClickSlot(1) + ClickSlot(3) + "key Esc\nidle 5\nkey Esc\n" +
                             "key Y\nkey Y\ntype RUN.ANI\nkey Enter\nkey Y\nidle 3\n";
  const ReplayResult run = RunReplay("anim_save", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const Bytes set = ReadFile(disk / "RUN.SET");
  ASSERT_EQ(set.size(), 47u);
  EXPECT_EQ(set[7] | set[8] << 8, 3);
  EXPECT_EQ(set[13] | set[14] << 8, 386);
  for (int n = 0; n < 16; ++n) EXPECT_EQ(set[15 + 2 * n], kSetPalette[n]) << n;
  const Bytes frames = ReadFile(disk / "RUN.ANI");
  ASSERT_EQ(frames.size(), 7u + 2316);
  const Bytes fixture = FixtureFrameFile(3, 48, 32);
  const auto frame = [](const Bytes& file, int k) {
    return Bytes(file.begin() + 7 + 772 * (k - 1), file.begin() + 7 + 772 * k);
  };
  EXPECT_EQ(frame(frames, 1), frame(fixture, 3));
  EXPECT_EQ(frame(frames, 2), frame(fixture, 1));
  EXPECT_EQ(frame(frames, 3), frame(fixture, 3));
}

}  // namespace
