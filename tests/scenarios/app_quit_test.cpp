// Quit To Dos: a yes ends the program with code 0, a no leaves everything as it was.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/replay_harness.h"

namespace {

// A few plotted pixels, so that the pop-up has something to restore over the frame.
const std::string kDrawing = "key Enter\nkey Right\nkey Enter\nclick 150 100\nkey <\nclick 160 110\n";

TEST(Quit, YesEndsTheProgramWithCodeZero) {
  for (const char* answer : {"key Y", "key y", "click 221 250", "click 309 256"}) {
    const ReplayResult run = RunReplay("quit_yes", kDrawing + "key q\n" + answer + "\nidle 3\n");
    EXPECT_EQ(run.exitCode, 0) << answer;
    EXPECT_NE(run.output.find("program ended with code 0"), std::string::npos) << answer << run.output;
  }
}

// Answering no restores the screen under the pop-up bit for bit. Keys after the no
// reach the main loop: "1" is unbound, "n" starts New Palette.
TEST(Quit, NoLeavesTheScreenAsItWas) {
  const ReplayResult before = RunReplay("quit_before", kDrawing + "idle 3\n");
  for (const char* answer : {"key N", "key n", "click 326 250", "click 419 248"}) {
    const ReplayResult run = RunReplay("quit_no", kDrawing + "key Q\n" + answer + "\nkey 1\nidle 3\n");
    ASSERT_TRUE(run.ScriptEnded()) << answer << run.output;
    EXPECT_EQ(CountDifferences(run, before), 0) << answer;
  }
}

// Clicks beside the two words, above or below the prompt line, and keys other than
// Y and N (Esc and arrows included) do not answer: the "n" that follows does.
TEST(Quit, OtherKeysAndClicksDoNotAnswer) {
  const ReplayResult before = RunReplay("quit_before2", "idle 3\n");
  for (const char* ignored : {"click 310 250", "click 325 250", "click 220 250", "click 420 250",
                              "click 250 247", "click 250 257", "key Esc", "key Up", "key Enter"}) {
    const ReplayResult run = RunReplay("quit_ignored", std::string("key q\n") + ignored + "\nkey n\nidle 3\n");
    ASSERT_TRUE(run.ScriptEnded()) << ignored << run.output;
    EXPECT_EQ(CountDifferences(run, before), 0) << ignored;
  }
}

TEST(Quit, PromptTexts) {
  const ReplayResult run = RunReplay("quit_prompt", "key q\nidle 3\n");
  EXPECT_EQ(run.TextAt(19, 27, 23), "        EXIT TO DOS?   ");
  EXPECT_EQ(run.TextAt(32, 27, 22), "     (Y)ES   or   (N)O");
  EXPECT_EQ(run.Pixel(197, 93), 15);
  EXPECT_EQ(run.Pixel(441, 257), 15);
  EXPECT_EQ(run.Pixel(196, 92), 0);
  EXPECT_EQ(run.Pixel(300, 201), 0);  // the storage grid line under the pop-up is cleared
}

}  // namespace
