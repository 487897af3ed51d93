// Scenarios of the transforms of the active frame: flips, rotation, Move Image and
// Frame Boundaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "scenarios/replay_harness.h"
#include "scenarios/storage_script.h"

namespace {

using namespace storage_script;

std::string Resize(int w, int h) {
  return "key b\nkey y\ntype " + std::to_string(w) + "\nkey Enter\ntype " + std::to_string(h) +
         "\nkey Enter\n";
}

// Pixels of (x1,y1)-(x2,y2) that are not colour 0.
int LitPixels(const ReplayResult& r, int x1, int y1, int x2, int y2) {
  int lit = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) lit += r.Pixel(x, y) != 0;
  }
  return lit;
}

// The dots moved by `to`, in the row-by-row order the checks read them back.
std::vector<Dot> Mapped(const std::vector<Dot>& dots, const std::function<Dot(Dot)>& to) {
  std::vector<Dot> out;
  for (const Dot& d : dots) out.push_back(to(d));
  std::sort(out.begin(), out.end(), [](const Dot& a, const Dot& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return out;
}
std::vector<Dot> Sorted(const std::vector<Dot>& dots) {
  return Mapped(dots, [](Dot d) { return d; });
}

// Each flip mirrors the frame, twice restores it; each rotation turns it a quarter
// clockwise, four restore it.
TEST(StorageTransforms, FlipsTwiceAndFourRotationsOf32x32Restore) {
  const std::vector<Dot> frame{{1, 1, 9}, {2, 1, 12}, {1, 3, 10}, {32, 5, 14}, {16, 17, 11}, {7, 32, 13}};
  int color = 8;
  std::string script = kStart + Resize(32, 32) + Draw(frame, color);
  script += "key h\ndump h1\nkey h\ndump h2\nkey v\ndump v1\nkey v\ndump v2\n";
  script += "key r\nkey y\ndump r1\n" + Repeat("key r\nkey y", 3);
  ReplayResult run = RunReplay("storage_flips_rotations", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  struct Step {
    const char* dump;
    std::vector<Dot> expected;
  };
  const Step steps[] = {
      {"h1", Mapped(frame, [](Dot d) { return Dot{33 - d.x, d.y, d.color}; })},
      {"h2", Sorted(frame)},
      {"v1", Mapped(frame, [](Dot d) { return Dot{d.x, 33 - d.y, d.color}; })},
      {"v2", Sorted(frame)},
      {"r1", Mapped(frame, [](Dot d) { return Dot{33 - d.y, d.x, d.color}; })},
  };
  for (const Step& step : steps) {
    ReplayResult shot = LoadDump(run, step.dump);
    EXPECT_EQ(ActiveAreaDots(shot), step.expected) << step.dump;
    EXPECT_EQ(EditWindowMismatches(shot, 32, 32), 0) << step.dump;
  }
  EXPECT_EQ(ActiveAreaDots(run), Sorted(frame));
  EXPECT_EQ(EditWindowMismatches(run, 32, 32), 0);
  EXPECT_EQ(LitPixels(run, 194, 1, 288, 192), 0) << "the window right of the frame stays empty";
  EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ");
}

// A flip of an odd width swaps the columns around the middle one, which stays.
TEST(StorageTransforms, HorizontalFlipOfAFivePixelWideFrameKeepsTheMiddleColumn) {
  int color = 8;
  std::string script = kStart + Resize(5, 4) + Draw({{1, 1, 9}, {2, 2, 10}, {3, 3, 11}, {5, 4, 12}}, color);
  script += "key h\n";
  ReplayResult run = RunReplay("storage_flip_odd", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  EXPECT_EQ(ActiveAreaDots(run), (std::vector<Dot>{{5, 1, 9}, {4, 2, 10}, {3, 3, 11}, {1, 4, 12}}));
  EXPECT_EQ(EditWindowMismatches(run, 5, 4), 0);
}

// Rotating a 48x32 frame turns its left 32x32 square; the rest is lost and the size
// stays. Answered No, the rotation does nothing.
TEST(StorageTransforms, RotateOf48x32KeepsTheSquareTurnedClockwise) {
  const std::vector<Dot> frame{{1, 1, 9}, {2, 1, 12}, {40, 1, 10}, {1, 32, 13}, {32, 32, 14}};
  int color = 8;
  std::string script = kStart + Draw(frame, color) + "key r\ndump asked\nkey n\ndump declined\nkey r\nkey y\n";
  ReplayResult run = RunReplay("storage_rotate_48x32", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  ReplayResult asked = LoadDump(run, "asked");
  EXPECT_EQ(asked.TextAt(14, 26, 30), "         * WARNING *          ");
  EXPECT_EQ(asked.TextAt(29, 26, 30), "    Proceed with Rotation?    ");
  EXPECT_EQ(ActiveAreaDots(LoadDump(run, "declined")), Sorted(frame));

  EXPECT_EQ(ActiveAreaDots(run), (std::vector<Dot>{{1, 1, 13}, {32, 1, 9}, {32, 2, 12}, {1, 32, 14}}));
  EXPECT_EQ(EditWindowMismatches(run, 48, 32), 0);
  EXPECT_EQ(run.TextAt(16, 39, 21), "Frame Size = 48 x 32 ");
}

// The scratch copy a rotation lays in the edit window's corner is taken away again
// also where it lies beyond a small frame's cells: a pixel that Move Image pushed out
// of a 4x4 frame must not stay on the boundary line.
TEST(StorageTransforms, RotateOfASmallFrameLeavesTheWindowAroundItAlone) {
  int color = 8;
  std::string script = kStart + Resize(4, 4) + Draw({{4, 1, 9}, {1, 1, 10}}, color);
  script += "key m\n" + Repeat("key Right", 21) + "key Esc\ndump moved\nkey r\nkey y\n";
  ReplayResult run = RunReplay("storage_rotate_small", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  EXPECT_EQ(ActiveAreaDots(LoadDump(run, "moved")), (std::vector<Dot>{{22, 1, 10}, {25, 1, 9}}));
  EXPECT_EQ(run.Pixel(25, 1), 15) << "the boundary line";
  for (int x = 26; x <= 48; ++x) EXPECT_EQ(run.Pixel(x, 1), 0) << x;
  EXPECT_EQ(run.Pixel(22, 1), 0);
  EXPECT_EQ(ActiveAreaDots(run), (std::vector<Dot>{}));
}

// Moving left 48 times pushes every column out of the active area.
TEST(StorageTransforms, MoveLeft48TimesEmptiesTheActiveArea) {
  int color = 8;
  std::string script = kStart + Draw({{1, 1, 9}, {24, 16, 10}, {48, 32, 11}}, color);
  script += "key m\ndump asked\n" + Repeat("key Left", 47) + "dump left47\nkey Left\nkey Esc\n";
  ReplayResult run = RunReplay("storage_move_left_48", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  ReplayResult asked = LoadDump(run, "asked");
  EXPECT_EQ(asked.TextAt(1, 39, 36), "Move Image: Use cursor keys or click");
  EXPECT_EQ(asked.TextAt(2, 39, 37), "mouse cursor on edge to move towards.");
  EXPECT_EQ(ActiveAreaDots(LoadDump(run, "left47")), (std::vector<Dot>{{1, 32, 11}}));
  EXPECT_TRUE(ActiveAreaDots(run).empty());
  EXPECT_EQ(EditWindowMismatches(run, 48, 32), 0);
  EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ");
  EXPECT_EQ(run.TextAt(2, 39, 37), std::string(37, ' '));
}

// Pixels pushed out of a 16x16 frame stay in the active area and come back. A click
// near the top-right corner moves right (the later edge wins); a click inside the
// window is ignored; a click outside it ends the command.
TEST(StorageTransforms, MoveOfA16x16FrameBringsItsRightmostColumnBack) {
  const std::vector<Dot> frame{{16, 1, 9}, {1, 8, 11}, {16, 16, 10}};
  int color = 8;
  std::string script = kStart + Resize(16, 16) + Draw(frame, color);
  script += "key m\n" + Click(280, 5) + "dump right\n" + Click(100, 100) + "key Left\ndump back\n";
  script += Click(300, 100);
  ReplayResult run = RunReplay("storage_move_16x16", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  ReplayResult right = LoadDump(run, "right");
  EXPECT_EQ(ActiveAreaDots(right), (std::vector<Dot>{{17, 1, 9}, {2, 8, 11}, {17, 16, 10}}));
  EXPECT_EQ(EditWindowMismatches(right, 16, 16), 0);
  EXPECT_EQ(right.Pixel(6 * 17 - 3, 3), 0) << "the edit window shows only the frame";
  EXPECT_EQ(ActiveAreaDots(LoadDump(run, "back")), frame);
  EXPECT_EQ(ActiveAreaDots(run), frame);
  EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ");
}

// A line started at (48,32) of the big frame is forgotten when Frame Boundaries makes
// the frame 16 x 16: the next click starts a new line instead of ending one outside the
// frame (whose pixels would come back when the frame is made 48 x 32 again).
TEST(StorageTransforms, FrameBoundariesForgetsAHalfDrawnLine) {
  const auto cell = [](int x, int y) { return Click(6 * x - 3, 6 * y - 3); };
  const std::string script = kStart + "key z\nkey 5\n" + cell(48, 32) + Resize(16, 16) + cell(1, 1) +
                             cell(3, 3) + Resize(48, 32);
  const ReplayResult run = RunReplay("storage_boundaries_line", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(ActiveAreaDots(run), (std::vector<Dot>{{1, 1, 8}, {2, 2, 8}, {3, 3, 8}}));
}

// Frame Boundaries asks again for sizes out of range, ignores what is not a digit,
// keeps the top-left part of the frame, moves the boundary lines and reprints the
// status line without digits of the old size.
TEST(StorageTransforms, FrameBoundariesCropsTo16x16AndThen8x8) {
  const std::vector<Dot> frame{{1, 1, 9}, {17, 1, 10}, {16, 16, 12}, {1, 17, 13}, {48, 32, 14}};
  int color = 8;
  std::string script = kStart + Draw(frame, color) + "key b\ndump asked\nkey y\n";
  script += "type 0\nkey Enter\ndump width0\ntype 49\nkey Enter\ntype x1-.6\nkey Enter\n";
  script += "key Enter\ntype 33\nkey Enter\ntype 16\nkey Enter\ndump size16\n";
  script += Resize(8, 8);
  ReplayResult run = RunReplay("storage_frame_boundaries", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  ReplayResult asked = LoadDump(run, "asked");
  EXPECT_EQ(asked.TextAt(14, 26, 30), "|      FRAME BOUNDARIES      |");
  EXPECT_EQ(asked.TextAt(24, 26, 30), " Resize Frames?               ");
  ReplayResult width0 = LoadDump(run, "width0");
  EXPECT_EQ(width0.TextAt(26, 26, 14), " New Width?   ") << "asked again";
  EXPECT_EQ(width0.TextAt(32, 27, 29), std::string(29, ' ')) << "the yes/no line is gone";

  ReplayResult size16 = LoadDump(run, "size16");
  EXPECT_EQ(ActiveAreaDots(size16), (std::vector<Dot>{{1, 1, 9}, {16, 16, 12}}));
  EXPECT_EQ(EditWindowMismatches(size16, 16, 16), 0);
  EXPECT_EQ(LitPixels(size16, 98, 1, 288, 96) + LitPixels(size16, 1, 98, 288, 192), 0)
      << "cells outside the frame are cleared";
  EXPECT_EQ(size16.Pixel(97, 50), 15);
  EXPECT_EQ(size16.Pixel(50, 97), 15);
  EXPECT_EQ(size16.Pixel(289, 100), 15) << "the edit window's box is whole";
  EXPECT_EQ(size16.Pixel(150, 193), 15);
  EXPECT_EQ(size16.TextAt(16, 39, 22), "Frame Size = 16 x 16  ");

  EXPECT_EQ(ActiveAreaDots(run), (std::vector<Dot>{{1, 1, 9}}));
  EXPECT_EQ(run.Pixel(97, 50), 0) << "the old boundary line is erased";
  EXPECT_EQ(run.Pixel(49, 20), 15);
  EXPECT_EQ(run.Pixel(20, 49), 15);
  EXPECT_EQ(run.TextAt(16, 39, 38), "Frame Size = 8 x 8    Current Page = 1");
  EXPECT_EQ(run.Pixel(197, 93), 0) << "the pop-up is closed";
}

}  // namespace
