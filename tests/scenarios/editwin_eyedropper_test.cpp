// The eyedropper: I takes the colour under the cell cursor, a middle click the colour
// of the cell clicked; the cursor stays, and the colour is no step of the undo history.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/files_script.h"
#include "scenarios/drawing_script.h"

namespace {

using files_script::kStart;

// Lit pixels of the 8 x 8 place of the colour marker over cell c.
int MarkerPixels(const ReplayResult& run, int c) {
  int lit = 0;
  for (int y = 148; y < 156; ++y) {
    for (int x = 369 + 17 * c; x < 377 + 17 * c; ++x) lit += run.Pixel(x, y) > 0 ? 1 : 0;
  }
  return lit;
}

TEST(Eyedropper, KeyAndMiddleClickTakeTheColourOfTheCell) {
  // Colour 9 at frame pixel (2,2); then colour 7 is current.
  const std::string draw = kStart + "key >\nclick 9 9\nkey ,\nkey ,\n";
  const struct {
    const char* name;
    std::string pick;   // leaves the cursor at (2,2) with the colour taken
  } cases[] = {
      {"eyedropper_key", "key Up\nkey Down\nkey I\n"},
      {"eyedropper_middle", "key Right\nkey Left\nmclick 9 9\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The pick, then a plot one cell below; the undo after it takes only the plot back.
    const std::string script = draw + c.pick + "idle 2\ndump picked.dump\nkey Down\nkey Enter\nidle 2\n" +
                               "dump plotted.dump\nkey Ctrl+Z\nidle 2\n";
    const ReplayResult run = RunReplay(c.name, script);
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    const ReplayResult picked = LoadDump(run, "picked.dump");
    EXPECT_EQ(picked.TextAt(18, 39, 5), "X = 2");
    EXPECT_EQ(picked.TextAt(19, 39, 5), "Y = 2");
    // The colour marker stands over cell 9, no longer over cell 7.
    EXPECT_GT(MarkerPixels(picked, 9), 0);
    EXPECT_EQ(MarkerPixels(picked, 7), 0);
    EXPECT_EQ(LoadDump(run, "plotted.dump").PreviewPixel(2, 3), 9);
    EXPECT_EQ(run.PreviewPixel(2, 3), 0);
    EXPECT_EQ(run.PreviewPixel(2, 2), 9);
    EXPECT_EQ(run.TextAt(1, 39, 10), "Undo: Plot");
  }
}

// A middle click outside the frame's cells (a narrow frame) takes nothing.
TEST(Eyedropper, MiddleClickBesideANarrowFrameTakesNothing) {
  const std::string script = kStart + drawing_script::Resize(8, 8) + "mclick 100 20\nkey Enter\nidle 2\n";
  const ReplayResult run = RunReplay("eyedropper_outside", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(run.PreviewPixel(1, 1), 8);
}

}  // namespace
