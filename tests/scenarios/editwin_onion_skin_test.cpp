// The onion skin through the real editor: the reference frame's dots in the edit
// window's background cells, Ctrl+O, Ctrl+P and Ctrl+N, and the dots kept out of the
// preview, the pages, a saved file, the undo history and the tools.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "scenarios/files_script.h"
#include "scenarios/replay_harness.h"
#include "scenarios/storage_script.h"

namespace {

using storage_script::Dot;
using storage_script::Draw;
using storage_script::Repeat;

// The reference frame's colours by frame pixel, [x][y] with x 1..48 and y 1..32.
using Frame = std::array<std::array<int, 33>, 49>;

Frame FrameOf(const std::vector<Dot>& dots) {
  Frame frame{};
  for (const Dot& d : dots) frame[static_cast<size_t>(d.x)][static_cast<size_t>(d.y)] = d.color;
  return frame;
}

bool IsDotPixel(int dx, int dy) { return dx >= 2 && dx <= 3 && dy >= 2 && dy <= 3; }

// The cells of the edit window that do not show what the onion skin should: a cell of
// the w x h frame has its active colour all over, or, where that is 0, the reference's
// colour in its middle 2x2 pixels at (+2,+2) and colour 0 around them; a cell beyond the
// frame is colour 0 (but for the frame's boundary lines across it). Each wrong cell
// comes back with the active colour.
std::vector<Dot> WrongCells(const ReplayResult& run, const Frame& reference, int w = 48, int h = 32) {
  std::vector<Dot> wrong;
  for (int y = 1; y <= 32; ++y) {
    for (int x = 1; x <= 48; ++x) {
      const bool inFrame = x <= w && y <= h;
      const int active = inFrame ? run.PreviewPixel(x, y) : 0;
      const int dot = inFrame ? reference[static_cast<size_t>(x)][static_cast<size_t>(y)] : 0;
      for (int k = 0; k < 36; ++k) {
        const int dx = k % 6, dy = k / 6;
        if (6 * x - 5 + dx == 6 * w + 1 || 6 * y - 5 + dy == 6 * h + 1) continue;
        const int expected = active != 0 ? active : (IsDotPixel(dx, dy) ? dot : 0);
        if (run.Pixel(6 * x - 5 + dx, 6 * y - 5 + dy) != expected) {
          wrong.push_back({x, y, active});
          break;
        }
      }
    }
  }
  return wrong;
}

// Puts the frame of `dots` into slot 1 of the page on screen (a put empties the active
// frame); `color` is the run's current colour, which it keeps up to date.
std::string PutIntoSlotOne(const std::vector<Dot>& dots, int& color) {
  return Draw(dots, color) + "key p\nkey Enter\n";
}

const std::string kOnWithSlotOne = "key Ctrl+O\nkey Enter\n";
// The frame picker's way from slot 1 to slot 48.
const std::string kToSlot48 = Repeat("key Right", 11) + Repeat("key Down", 3);

const std::vector<Dot> kReference = {{1, 1, 9}, {2, 1, 12}, {3, 2, 15}, {10, 5, 4}, {47, 31, 14}, {48, 32, 1}};

TEST(OnionSkin, DotsShowTheReferenceInTheMiddleOfBackgroundCellsOnly) {
  int color = 8;
  // The active frame covers one reference pixel and has one of its own.
  // Each piece on its own line: the colour steps of one depend on the one before.
  std::string script = storage_script::kStart + PutIntoSlotOne(kReference, color);
  script += Draw({{2, 1, 10}, {20, 20, 3}}, color) + kOnWithSlotOne + "dump on\nkey `\n";
  const ReplayResult run = RunReplay("onion_dots", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult on = LoadDump(run, "on");
  ASSERT_TRUE(HasWholeDump(on));
  EXPECT_EQ(on.PreviewPixel(2, 1), 10);
  EXPECT_EQ(WrongCells(on, FrameOf(kReference)), std::vector<Dot>{});
  EXPECT_EQ(on.TextAt(1, 39, 28), "Onion skin: page 1, slot 1  ");
  // The note goes at the next key; the dots stay.
  EXPECT_EQ(run.TextAt(1, 39, 28), "Dot Mode:                   ");
  EXPECT_EQ(WrongCells(run, FrameOf(kReference)), std::vector<Dot>{});
}

// The same drawing with and without the onion skin: the same preview box and storage
// area, and the same bytes in the saved frame file.
TEST(OnionSkin, PreviewPagesAndSavedFrameAreTheSameWithAndWithout) {
  std::vector<ReplayResult> runs;
  std::vector<files_script::Bytes> files;
  for (const bool onion : {false, true}) {
    const std::string name = onion ? "onion_save_on" : "onion_save_off";
    const auto disk = files_script::FreshDisk(name);
    int color = 8;
    std::string script = storage_script::kStart + PutIntoSlotOne(kReference, color);
    if (onion) script += kOnWithSlotOne;
    script += Draw({{1, 1, 5}, {30, 10, 7}}, color) + files_script::SaveAs("F.PIC");
    runs.push_back(RunReplay(name, script, files_script::DriveArgs(disk)));
    files.push_back(files_script::ReadFile(disk / "F.PIC"));
  }
  ASSERT_TRUE(runs[1].ScriptEnded()) << runs[1].output;
  EXPECT_EQ(WrongCells(runs[1], FrameOf(kReference)), std::vector<Dot>{});
  EXPECT_EQ(CountDifferences(runs[0], runs[1], 300, 156, 353, 193), 0) << "preview box";
  EXPECT_EQ(CountDifferences(runs[0], runs[1], 0, 201, 636, 349), 0) << "storage area";
  ASSERT_EQ(files[0].size(), 7u + 4u + 32u * 4u * 6u);
  EXPECT_EQ(files[0], files[1]);
}

struct StepCase {
  const char* what;
  std::string choose;  // from the main loop: Ctrl+O with its pick
  std::string step;
  const char* note;
  std::vector<Dot> reference;  // the frame the dots show after the step
};

// Two frames are stored: page 1 slot 1, and page 2 slot 1 (which stays off screen
// unless the pick turns to it). The steps cross page ends both ways.
TEST(OnionSkin, CtrlNAndCtrlPStepAcrossPageEndsAndFromPageSixToOne) {
  const std::vector<Dot> pageOne = {{1, 1, 9}, {4, 4, 12}};
  const std::vector<Dot> pageTwo = {{2, 2, 13}, {40, 20, 11}, {48, 32, 6}};
  const std::vector<StepCase> cases = {
      {"Ctrl+N after slot 48 of page 1", "key Ctrl+O\n" + kToSlot48 + "key Enter\n", "key Ctrl+N\n",
       "Onion skin: page 2, slot 1 ", pageTwo},
      {"Ctrl+N after slot 48 of page 6", "key Ctrl+O\n" + Repeat("key Tab", 5) + kToSlot48 + "key Enter\n",
       "key Ctrl+N\n", "Onion skin: page 1, slot 1 ", pageOne},
      {"Ctrl+P before slot 1 of page 1", kOnWithSlotOne, "key Ctrl+P\n", "Onion skin: page 6, slot 48", {}},
      {"Ctrl+P back from slot 1 of page 2", "key Ctrl+O\nkey Tab\nkey Enter\n", "key Ctrl+P\nkey Ctrl+N\n",
       "Onion skin: page 2, slot 1 ", pageTwo},
  };
  int index = 0;
  for (const StepCase& c : cases) {
    int color = 8;
    std::string script = storage_script::kStart + PutIntoSlotOne(pageOne, color) + "key Tab\n";
    script += PutIntoSlotOne(pageTwo, color) + Repeat("key Tab", 5) + c.choose + c.step;
    const ReplayResult run = RunReplay("onion_step_" + std::to_string(++index), script);
    ASSERT_TRUE(run.ScriptEnded()) << c.what << "\n" << run.output;
    EXPECT_EQ(run.TextAt(1, 39, 27), c.note) << c.what;
    EXPECT_EQ(WrongCells(run, FrameOf(c.reference)), std::vector<Dot>{}) << c.what;
  }
}

// The dots are no step of the undo history: after turning the onion skin on and
// stepping its reference, undo takes back the Put before it. Plotting the dot's own
// colour over it fills the cell; undo brings the dot back, redo the plotted cell, and
// plotting the colour again erases the pixel and shows the dot.
TEST(OnionSkin, PlotOverADotHidesItAndUndoBringsItBack) {
  int color = 8;
  const std::vector<Dot> reference = {{5, 5, 12}, {6, 5, 3}};
  std::string script = storage_script::kStart + PutIntoSlotOne(reference, color) + kOnWithSlotOne;
  script += "key Ctrl+N\nkey Ctrl+P\nkey Ctrl+Z\ndump unput\nkey Ctrl+Y\n";
  script += Draw({{5, 5, 12}}, color) + "dump plotted\nkey Ctrl+Z\ndump undone\nkey Ctrl+Y\ndump redone\n";
  script += storage_script::Click(6 * 5 - 3, 6 * 5 - 3) + "dump erased\n";
  const ReplayResult run = RunReplay("onion_plot_undo", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult plotted = LoadDump(run, "plotted"), undone = LoadDump(run, "undone");
  const ReplayResult redone = LoadDump(run, "redone"), erased = LoadDump(run, "erased");
  ASSERT_TRUE(HasWholeDump(plotted) && HasWholeDump(undone) && HasWholeDump(redone) && HasWholeDump(erased));
  EXPECT_EQ(LoadDump(run, "unput").TextAt(1, 39, 16), "Undo: Put Frame ");
  EXPECT_EQ(plotted.PreviewPixel(5, 5), 12);
  EXPECT_EQ(WrongCells(plotted, FrameOf(reference)), std::vector<Dot>{});
  EXPECT_EQ(undone.PreviewPixel(5, 5), 0);
  EXPECT_EQ(WrongCells(undone, FrameOf(reference)), std::vector<Dot>{});
  EXPECT_EQ(CountDifferences(plotted, redone, 0, 0, 289, 193), 0);
  EXPECT_EQ(erased.PreviewPixel(5, 5), 0);
  EXPECT_EQ(WrongCells(erased, FrameOf(reference)), std::vector<Dot>{});
}

// A fill of the empty frame that stops at colour 10 goes through the reference's dots
// of colour 10: they are no pixels of the frame.
TEST(OnionSkin, FillIsNotStoppedByDots) {
  int color = 8;
  std::vector<Dot> wall;
  for (int y = 1; y <= 32; ++y) wall.push_back({10, y, 10});
  std::string script = storage_script::kStart + PutIntoSlotOne(wall, color) + kOnWithSlotOne;
  // Fill colour 9 up to colour 10, from the cursor at (1,1).
  script += "key f\nkey <\nkey Enter\nkey >\nkey Enter\nkey Enter\n";
  const ReplayResult run = RunReplay("onion_fill", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  int unfilled = 0;
  for (int y = 1; y <= 32; ++y) {
    for (int x = 1; x <= 48; ++x) unfilled += run.PreviewPixel(x, y) != 9;
  }
  EXPECT_EQ(unfilled, 0);
  EXPECT_EQ(WrongCells(run, FrameOf(wall)), std::vector<Dot>{});
}

// Esc at the pick leaves the onion skin off, and Ctrl+O turns it off again: no dots,
// and Ctrl+N changes nothing then.
TEST(OnionSkin, EscAtThePickAndASecondCtrlOLeaveItOff) {
  int index = 0;
  for (const std::string& keys : {std::string("key Ctrl+O\nkey Esc\n"), kOnWithSlotOne + "key Ctrl+O\n"}) {
    int color = 8;
    const std::string script = storage_script::kStart + PutIntoSlotOne(kReference, color) + keys + "key Ctrl+N\n";
    const ReplayResult run = RunReplay("onion_off_" + std::to_string(++index), script);
    ASSERT_TRUE(run.ScriptEnded()) << keys << run.output;
    EXPECT_EQ(WrongCells(run, Frame{}), std::vector<Dot>{}) << keys;
    EXPECT_EQ(run.TextAt(1, 39, 33), "Dot Mode:                        ") << keys;
  }
}

// With an empty slot as the reference there are no dots; a Put into that slot (by a
// click on the preview box) brings the put frame's dots, and a smaller frame size
// reads the reference at that size.
TEST(OnionSkin, DotsFollowAPutIntoTheReferenceSlotAndANewFrameSize) {
  int color = 8;
  const std::vector<Dot> drawn = {{2, 2, 5}, {16, 12, 6}, {17, 12, 7}, {30, 30, 8}};
  std::string script = storage_script::kStart + kOnWithSlotOne + Draw(drawn, color) + "dump drawn\n";
  script += storage_script::Click(320, 170) + "key Enter\ndump put\n";
  script += "rclick 33 33\nkey b\nkey y\ntype 16\nkey Enter\ntype 12\nkey Enter\n";
  const ReplayResult run = RunReplay("onion_put_resize", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(WrongCells(LoadDump(run, "drawn"), Frame{}), std::vector<Dot>{});
  EXPECT_EQ(WrongCells(LoadDump(run, "put"), FrameOf(drawn)), std::vector<Dot>{});
  EXPECT_EQ(WrongCells(run, FrameOf(drawn), 16, 12), std::vector<Dot>{});
}

// Inverse Image works on the frame, not on the dots: inverted, every background cell
// turns 15 with no dot left in it; inverted back, the dots return; Inverse Program
// Colors changes no cell, and turning the onion skin off leaves no mark behind.
TEST(OnionSkin, InverseImageAndInverseProgramColorsKeepEveryCellTrue) {
  int color = 8;
  std::string script = storage_script::kStart + PutIntoSlotOne(kReference, color) + kOnWithSlotOne;
  script += Draw({{2, 1, 10}, {20, 20, 3}}, color);
  script += "key z\nkey 7\ndump inverted\nkey z\nkey 7\ndump back\nkey z\nkey 8\nkey Y\ndump program\n";
  script += "key Ctrl+O\n";
  const ReplayResult run = RunReplay("onion_inverse", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult inverted = LoadDump(run, "inverted"), back = LoadDump(run, "back");
  const ReplayResult program = LoadDump(run, "program");
  ASSERT_TRUE(HasWholeDump(inverted) && HasWholeDump(back) && HasWholeDump(program));
  EXPECT_EQ(inverted.PreviewPixel(1, 1), 15);
  EXPECT_EQ(inverted.PreviewPixel(2, 1), 5);
  EXPECT_EQ(WrongCells(inverted, FrameOf(kReference)), std::vector<Dot>{});
  EXPECT_EQ(back.PreviewPixel(2, 1), 10);
  EXPECT_EQ(WrongCells(back, FrameOf(kReference)), std::vector<Dot>{});
  EXPECT_EQ(program.Palette(0), 63);
  EXPECT_EQ(WrongCells(program, FrameOf(kReference)), std::vector<Dot>{});
  EXPECT_EQ(WrongCells(run, Frame{}), std::vector<Dot>{});
}

// The pattern editor draws in the edit window's corner without the dots under it; they
// come back when it ends.
TEST(OnionSkin, PatternEditorShowsNoDotsWhileItRuns) {
  int color = 8;
  std::string script = storage_script::kStart + PutIntoSlotOne(kReference, color) + kOnWithSlotOne;
  script += "key z\nkey a\nkey 1\ndump editing\nkey Esc\nkey n\nkey Esc\n";
  const ReplayResult run = RunReplay("onion_pattern", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult editing = LoadDump(run, "editing");
  ASSERT_TRUE(HasWholeDump(editing));
  int lit = 0;
  for (int y = 1; y <= 192; ++y) {
    for (int x = 1; x <= 288; ++x) lit += (x != 49 && y != 49) && editing.Pixel(x, y) != 0;
  }
  EXPECT_EQ(lit, 0) << "dots in the edit window while the pattern editor runs";
  EXPECT_EQ(WrongCells(run, FrameOf(kReference)), std::vector<Dot>{});
}

}  // namespace
