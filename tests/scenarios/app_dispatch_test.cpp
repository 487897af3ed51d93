// The main loop's key and mouse dispatch: which click or key starts which command.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/replay_harness.h"

namespace {

// The screen after start-up alone, in a folder of the running test's own (ctest runs
// the tests side by side).
const ReplayResult& Untouched() {
  static const ReplayResult run = RunReplay(
      std::string("dispatch_untouched_") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
      "idle 3\n");
  return run;
}

std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nidle 3\n";
}

// Clicks outside every region, between the two columns of the command list, on the
// [Esc] entry, and on the strict edges of the regions.
TEST(MouseDispatch, ClicksThatStartNothingLeaveTheScreenAlone) {
  struct Case {
    int x, y;
  };
  const Case cases[] = {{470, 40}, {464, 40}, {479, 50}, {500, 110},
                        {303, 40}, {320, 23}, {320, 111}, {300, 170}, {353, 170}, {10, 201},
                        {289, 100}, {0, 100}, {100, 0}};
  for (const Case& c : cases) {
    const std::string name = "dispatch_nothing_" + std::to_string(c.x) + "_" + std::to_string(c.y);
    const ReplayResult run = RunReplay(name, Click(c.x, c.y));
    ASSERT_TRUE(run.ScriptEnded()) << name << "\n" << run.output;
    EXPECT_EQ(CountDifferences(run, Untouched()), 0) << "click at " << c.x << "," << c.y;
  }
}

// Each band of the command list starts one pixel line above its text row, so the
// last pixel line of row 4 already belongs to the entry of row 5.
TEST(MouseDispatch, ClicksStartTheCommandOfTheirRegion) {
  struct Case {
    int x, y;
    int row, col;
    const char* text;
  };
  const Case cases[] = {
      {320, 31, 14, 26, "|      FRAME BOUNDARIES      |"},  // [B], left column, row 5
      {304, 40, 21, 27, "      Clear Active Page "},        // [C], first pixel right of 303
      {463, 40, 21, 27, "      Clear Active Page "},        // [C], last pixel of the left column
      {480, 50, 19, 27, "        EXIT TO DOS?   "},         // [Q], right column, row 7
      {320, 110, 16, 61, "Current Page = 2 "},              // [Tab] Next Page, row 14
      {301, 170, 1, 39, "Put Frame Where?"},                // the preview box
      {352, 192, 1, 39, "Put Frame Where?"},
      {10, 202, 1, 39, "Get Which Frame?"},                 // the storage area
      {636, 349, 1, 39, "Get Which Frame?"},
  };
  for (const Case& c : cases) {
    const std::string name = "dispatch_starts_" + std::to_string(c.x) + "_" + std::to_string(c.y);
    const ReplayResult run = RunReplay(name, Click(c.x, c.y));
    const std::string expected = c.text;
    EXPECT_EQ(run.TextAt(c.row, c.col, static_cast<int>(expected.size())), expected)
        << "click at " << c.x << "," << c.y;
  }
}

TEST(KeyDispatch, LettersStartTheirCommandsInEitherCase) {
  struct Case {
    const char* key;
    int row, col;
    const char* text;
  };
  const Case cases[] = {
      {"b", 14, 26, "|      FRAME BOUNDARIES      |"},
      {"B", 14, 26, "|      FRAME BOUNDARIES      |"},
      {"q", 19, 27, "        EXIT TO DOS?   "},
      {"p", 1, 39, "Put Frame Where?"},
      {"G", 1, 39, "Get Which Frame?"},
      {"Tab", 16, 61, "Current Page = 2 "},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string expected = c.text;
    const ReplayResult run = RunReplay("dispatch_key_" + std::to_string(++index),
                                       std::string("key ") + c.key + "\nidle 3\n");
    EXPECT_EQ(run.TextAt(c.row, c.col, static_cast<int>(expected.size())), expected) << c.key;
  }
}

// Unbound keys and Esc change nothing.
TEST(KeyDispatch, UnboundKeysChangeNothing) {
  int index = 0;
  for (const char* key : {"Y", "Esc", "1", "Space"}) {
    const ReplayResult run = RunReplay("dispatch_unbound_" + std::to_string(++index),
                                       std::string("key ") + key + "\nidle 3\n");
    EXPECT_EQ(CountDifferences(run, Untouched()), 0) << key;
  }
}

// Without a mouse driver no click is ever reported; the keyboard works alone.
TEST(MouseDispatch, WithoutADriverClicksDoNothingAndKeysWork) {
  const ReplayResult run = RunReplay("dispatch_no_mouse", "click 6 6\nclick 365 170\nkey Right\nkey Enter\nidle 3\n",
                                     {"--no-mouse"});
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(run.PreviewPixel(1, 1), 0);
  EXPECT_EQ(run.PreviewPixel(2, 1), 8);
}

// The Up arrow's key string ends in "H", yet it never starts Horizontal Flip.
TEST(KeyDispatch, ArrowKeysNeverMatchLetterCommands) {
  const ReplayResult run = RunReplay("dispatch_up_not_h", "key Enter\nkey Up\nkey Down\nidle 3\n");
  EXPECT_EQ(run.PreviewPixel(1, 1), 8);
  EXPECT_EQ(run.PreviewPixel(48, 1), 0);
}

}  // namespace
