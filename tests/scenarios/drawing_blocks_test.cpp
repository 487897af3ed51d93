// Scenarios of Block Erase, Cut and Paste and Copy and Stamp: the paste buffer box,
// stamping with colour 0 transparent, the frame edge, and the corner marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/drawing_script.h"
#include "scenarios/replay_harness.h"

namespace {

using namespace drawing_script;

const std::vector<Dot> kPicture{{4, 4, 9}, {5, 4, 12}, {6, 6, 10}, {4, 7, 14}, {7, 7, 9}, {20, 20, 3}};

// Cut (4,4)-(7,7) and stamp it back at once where the cursor starts, on its old upper
// left corner: the frame is as before and the colour bar comes back when the tool ends.
TEST(DrawingBlocks, CutAndStampBackRestoresTheFrameExactly) {
  const std::string picture = kStart + Plot(kPicture);
  std::string script = picture + "dump before\nkey z\nkey c\n" + Cell(4, 4) + Cell(7, 7);
  script += "dump lifted\nkey Enter\nkey Esc\nidle 3\n";
  const ReplayResult run = RunReplay("drawing_cut_back", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult before = LoadDump(run, "before");
  const ReplayResult lifted = LoadDump(run, "lifted");

  EXPECT_EQ(lifted.TextAt(18, 47, 5), "PASTE");
  EXPECT_EQ(lifted.TextAt(19, 47, 6), "BUFFER");
  EXPECT_EQ(lifted.Pixel(367, 159), 9) << "the block in the paste buffer box";
  EXPECT_EQ(lifted.Pixel(369, 161), 10);
  EXPECT_EQ(lifted.PreviewPixel(4, 4), 0) << "cut leaves colour 0 behind";
  EXPECT_EQ(lifted.PreviewPixel(20, 20), 3);
  EXPECT_EQ(lifted.TextAt(2, 39, 34), "corner of area to paste buffer to.");

  EXPECT_EQ(FramePixels(run), FramePixels(before));
  EXPECT_EQ(EditWindowMismatches(run), 0);
  EXPECT_EQ(CountDifferences(run, before, 364, 132, 636, 193), 0) << "the colour bar is back";
  EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ");
}

// Copy keeps the block in place; stamping it over a coloured area leaves the area's
// pixels wherever the block has colour 0, and a stamp at the lower right corner of a
// small frame is cut at the frame's edges.
TEST(DrawingBlocks, CopyStampsWithColourZeroTransparentAndCutAtTheEdge) {
  std::string script = kStart + Resize(12, 10) + Plot({{1, 1, 9}, {3, 1, 9}, {2, 2, 12}, {6, 6, 5}, {7, 6, 5}, {6, 7, 5}, {7, 7, 5}});
  script += "dump before\nkey z\nkey d\n" + Cell(1, 1) + Cell(3, 3);
  script += "dump copying\n" + Cell(6, 6) + Cell(11, 9) + "key Esc\nidle 3\n";
  const ReplayResult run = RunReplay("drawing_copy_stamp", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult before = LoadDump(run, "before");
  const ReplayResult copying = LoadDump(run, "copying");
  EXPECT_EQ(copying.TextAt(18, 47, 4), "COPY");
  EXPECT_EQ(FramePixels(copying, 12, 10), FramePixels(before, 12, 10)) << "copy leaves the block";

  std::vector<int> expected = FramePixels(before, 12, 10);
  auto at = [&](int x, int y) -> int& { return expected[static_cast<size_t>((y - 1) * 12 + x - 1)]; };
  at(6, 6) = 9, at(8, 6) = 9, at(7, 7) = 12;  // (7,6) and (6,7) keep their colour 5
  at(11, 9) = 9, at(12, 10) = 12;             // the rest lies beyond the frame
  EXPECT_EQ(FramePixels(run, 12, 10), expected);
  EXPECT_EQ(EditWindowMismatches(run, 12, 10), 0);
  EXPECT_EQ(DifferencesOutsideFrame(run, before, 12, 10), 0);
}

// Block Erase: equal corners ask again; corners picked lower right first erase the same
// rectangle.
TEST(DrawingBlocks, BlockEraseAsksAgainForOnePixelAndTakesCornersInAnyOrder) {
  const std::string picture = kStart + Plot(kPicture) + "key z\nkey b\n" + Cell(5, 5) + Cell(5, 5);
  const ReplayResult run = RunReplay("drawing_erase", picture + "dump again\n" + Cell(7, 7) + Cell(4, 4));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult again = LoadDump(run, "again");
  EXPECT_EQ(again.TextAt(1, 39, 32), "Block Erase: Indicate upper left");
  EXPECT_EQ(again.PreviewPixel(4, 4), 9);
  std::vector<int> expected(48 * 32, 0);
  expected[19 * 48 + 19] = 3;
  EXPECT_EQ(FramePixels(run), expected);
  EXPECT_EQ(EditWindowMismatches(run), 0);
}

// Cut and Paste with equal corners ends at once and gives the colour bar back.
TEST(DrawingBlocks, CutWithEqualCornersEndsAtOnce) {
  const ReplayResult run = RunReplay("drawing_cut_same", kStart + "dump before\nkey z\nkey c\n" + Cell(5, 5) + Cell(5, 5) + "idle 3\n");
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(CountDifferences(run, LoadDump(run, "before"), 364, 132, 636, 193), 0);
  EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ");
}

// A 48x28 block with the cursor on row 32 puts its lower corner marks on pixel line 349
// and below, off the screen: they are left out, and the tool goes on (the sanitizer build
// runs this too). [P] then stores the frame and [G] fetches it back, and the next stamp
// goes into the fetched frame.
TEST(DrawingBlocks, CornerMarksBelowTheScreenAndGetPutWhileStamping) {
  std::string script = kStart + Plot({{1, 1, 9}, {48, 28, 12}, {30, 2, 6}}) + "key z\nkey d\n" + Cell(1, 1) + Cell(48, 28);
  script += "key Up\ndump marks\nkey p\nkey Enter\ndump stored\nkey g\nkey Enter\n" + Cell(1, 3) + "key Esc\nidle 3\n";
  const ReplayResult run = RunReplay("drawing_marks_bottom", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult marks = LoadDump(run, "marks");
  EXPECT_EQ(marks.TextAt(19, 42, 4), " 32 ");
  EXPECT_EQ(FramePixels(LoadDump(run, "stored")), std::vector<int>(48 * 32, 0)) << "[P] stored the frame";
  EXPECT_EQ(run.PreviewPixel(1, 1), 9);
  EXPECT_EQ(run.PreviewPixel(1, 3), 9);
  EXPECT_EQ(run.PreviewPixel(30, 4), 6);
  EXPECT_EQ(run.PreviewPixel(48, 30), 12) << "row 28 of the block lands on row 30";
  EXPECT_EQ(EditWindowMismatches(run), 0);
}

// In a 16 x 16 frame a left click beyond the frame (inside the edit window) leaves the
// cursor there; Enter then wraps it to column 1 and picks nothing: in the rectangle's
// corner pick a second Enter picks the wrapped cell, and in the stamping loop the next
// Enter stamps where the cursor has moved since.
TEST(DrawingBlocks, EnterThatWrapsTheCursorPicksNothing) {
  const std::string small = kStart + Resize(16, 16) + Color(9);
  const ReplayResult rectangle = RunReplay(
      "drawing_wrap_rectangle", small + "key z\nkey 2\n" + Cell(30, 5) + "key Enter\nkey Enter\n" + Cell(4, 8) + "idle 3\n");
  ASSERT_TRUE(rectangle.ScriptEnded()) << rectangle.output;
  std::vector<int> outline(16 * 16, 0);
  for (int x = 1; x <= 4; ++x) outline[4 * 16 + x - 1] = outline[7 * 16 + x - 1] = 9;
  for (int y = 5; y <= 8; ++y) outline[(y - 1) * 16] = outline[(y - 1) * 16 + 3] = 9;
  EXPECT_EQ(FramePixels(rectangle, 16, 16), outline);

  const ReplayResult stamp = RunReplay("drawing_wrap_stamp", small + Cell(1, 1) + "key z\nkey d\n" + Cell(1, 1) +
                                                                 Cell(2, 2) + Cell(30, 5) +
                                                                 "key Enter\nkey Right\nkey Enter\nkey Esc\nidle 3\n");
  ASSERT_TRUE(stamp.ScriptEnded()) << stamp.output;
  std::vector<int> stamped(16 * 16, 0);
  stamped[0] = stamped[4 * 16 + 1] = 9;
  EXPECT_EQ(FramePixels(stamp, 16, 16), stamped);
}

}  // namespace
