// Undo and redo through the real editor: each kind of step, undone, gives back the
// whole screen dump of before it (palette included), and redone, the dump of after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/files_script.h"
#include "scenarios/replay_harness.h"
#include "scenarios/sets_script.h"
#include "scenarios/storage_script.h"

namespace {

using storage_script::Click;

// A few dots put into slot 1 of page 1, more into slot 1 of page 2 (a put empties the
// active frame), and more as the active frame; the run ends on page 1 with the cursor
// on frame pixel (20,10).
std::string CommonSetUp() {
  int color = 8;
  std::string script = storage_script::kStart;
  script += storage_script::Draw({{1, 1, 8}, {2, 2, 9}, {5, 3, 12}, {40, 30, 3}}, color) + "key p\nkey Enter\n";
  script += "key Tab\n" + storage_script::Draw({{3, 1, 10}, {48, 32, 11}}, color) + "key p\nkey Enter\n";
  script += storage_script::Repeat("key Tab", 5);
  script += storage_script::Draw({{1, 1, 8}, {2, 5, 9}, {30, 3, 12}, {47, 31, 3}}, color);
  return script + "rclick 117 57\n";
}

struct StepCase {
  const char* what;
  std::string setUp;  // after the common set-up, before the "before" dump
  std::string step;   // the keys and clicks of the one step
  const char* name;   // as the note names it
};

// The keys after the step: the undo with its note, then the next key, which clears
// the note; the same for the redo.
const std::string kUndoRedo =
    "dump after\nkey Ctrl+Z\ndump note\nkey `\ndump undone\nkey Ctrl+Y\ndump renote\nkey `\ndump redone\n";

void ExpectSameDump(const ReplayResult& a, const ReplayResult& b, const std::string& what) {
  ASSERT_EQ(a.dump.size(), 224016u) << what;
  ASSERT_EQ(b.dump.size(), 224016u) << what;
  EXPECT_EQ(CountDifferences(a, b), 0) << what;
  EXPECT_TRUE(a.dump == b.dump) << what << ": the palette registers differ";
}

TEST(UndoRedo, EveryKindOfStepUndoesToTheDumpBeforeAndRedoesToTheDumpAfter) {
  const std::string resize = "key b\nkey y\ntype 16\nkey Enter\ntype 12\nkey Enter\n";
  const std::vector<StepCase> cases = {
      {"plot", "key Right\n", "key Enter\n", "Plot"},
      {"plot by a click", "", Click(6 * 20 - 3, 6 * 10 - 3), "Plot"},
      {"line", "key z\nkey 5\nkey Enter\nkey Right\nkey Right\nkey Down\n", "key Enter\n", "Line"},
      {"horizontal flip", "", "key h\n", "Horizontal Flip"},
      {"rotate", "", "key r\nkey y\n", "Rotate Image"},
      {"flip by a click in the command list", "", Click(320, 84), "Horizontal Flip"},
      // The cursor inside the smaller frame, so that no key wraps it.
      {"frame boundaries", "rclick 33 33\n", resize, "Frame Boundaries"},
      {"duplicate between slots", "", "key d\nkey Enter\nkey Right\nkey Enter\n", "Duplicate Frame"},
      {"put by a click on the preview", "", Click(320, 170) + "key Down\nkey Enter\n", "Put Frame"},
      {"put on another page", "", "key p\nkey Tab\nkey Right\nkey Enter\n", "Put Frame"},
      {"clear active page", "", "key c\nkey y\n", "Clear Active Page"},
      {"wipe all pages from page 2", "key Tab\n", "key w\nkey y\n", "Wipe All Pages"},
      {"new palette", "", "key n\nkey Enter\nkey >\nkey >\nkey Enter\n", "New Palette"},
      {"inverse image", "", "key z\nkey 7\n", "Shapes & Things"},
      {"inverse program colours", "", "key z\nkey 8\nkey y\n", "Shapes & Things"},
      // Fill colour 2 up to colour 3 from the cursor; the current colour comes back to 3.
      {"fill area", "", "key f\nkey <\nkey Enter\nkey >\nkey Enter\nkey Enter\n", "Fill Area"},
      // A rectangle from (5,5) to the cursor at (20,10), picked with the keys.
      {"rectangle", "",
       "key z\nkey 2\n" + storage_script::Repeat("key Left", 15) + storage_script::Repeat("key Up", 5) +
           "key Enter\n" + storage_script::Repeat("key Right", 15) + storage_script::Repeat("key Down", 5) +
           "key Enter\n",
       "Shapes & Things"},
      // 84 frames from slot 13 of page 6 on: pages 6 and 1, and the set's palette.
      {"set load across pages", "",
       sets_script::OpenSet('2', "WALK.PIC") + storage_script::Repeat("key Tab", 5) + sets_script::ClickSlot(13) +
           "idle 3\n",
       "Load Frame(s)"},
      // A 16 x 16 set taken with its size: the frame size and the borders change too.
      {"set load with its frame size", "rclick 33 33\n",
       sets_script::OpenSet('2', "SMALL.PIC") + "key Y\n" + sets_script::ClickSlot(1) + "idle 3\n",
       "Load Frame(s)"},
      // A palette file through the palette menu.
      {"palette file load", "", "key z\nkey 0\nkey 4\nkey y\ntype SET.PAL\nkey Enter\nkey y\nidle 3\n",
       "Shapes & Things"},
  };
  const auto disk = files_script::FreshDisk("history_steps");
  sets_script::WriteFixtureSet(disk, "WALK", 84, 48, 32);
  sets_script::WriteFixtureSet(disk, "SMALL", 3, 16, 16);
  files_script::Bytes palette;
  for (int colour : sets_script::kSetPalette) sets_script::AppendWord(palette, colour);
  files_script::WriteFile(disk / "SET.PAL", files_script::MemoryImage(palette));
  int index = 0;
  for (const StepCase& c : cases) {
    const std::string runName = "history_step_" + std::to_string(++index);
    const std::string script = CommonSetUp() + c.setUp + "dump before\n" + c.step + kUndoRedo;
    const ReplayResult run = RunReplay(runName, script, files_script::DriveArgs(disk));
    ASSERT_TRUE(run.ScriptEnded()) << c.what << "\n" << run.output;
    const ReplayResult before = LoadDump(run, "before");
    const ReplayResult after = LoadDump(run, "after");
    ASSERT_EQ(before.dump.size(), 224016u) << c.what;
    ASSERT_FALSE(before.dump == after.dump) << c.what << ": the step changed nothing";
    const std::string undoNote = std::string("Undo: ") + c.name;
    const std::string redoNote = std::string("Redo: ") + c.name;
    const int noteLength = static_cast<int>(undoNote.size());
    EXPECT_EQ(LoadDump(run, "note").TextAt(1, 39, noteLength), undoNote) << c.what;
    EXPECT_EQ(LoadDump(run, "renote").TextAt(1, 39, noteLength), redoNote) << c.what;
    ExpectSameDump(LoadDump(run, "undone"), before, std::string(c.what) + ", undone");
    ExpectSameDump(LoadDump(run, "redone"), after, std::string(c.what) + ", redone");
  }
}

// A frame load replaces the active frame (and the screen around it); undo brings the
// frame back that was there, and the file on disk stays as it was.
TEST(UndoRedo, FrameLoadUndoesAndRedoes) {
  using namespace files_script;
  const auto disk = FreshDisk("history_load");
  int color = 8;
  const std::string script = CommonSetUp() + SaveAs("FRAME.PIX") + "key e\nkey y\n" +
                             storage_script::Draw({{7, 7, 9}}, color) + "dump before\n" + kOpenPicker +
                             "type FRAME.PIX\nkey Enter\nkey Y\nidle 3\n" + kUndoRedo;
  const ReplayResult run = RunReplay("history_load", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult before = LoadDump(run, "before");
  const ReplayResult after = LoadDump(run, "after");
  ASSERT_EQ(before.dump.size(), 224016u);
  ASSERT_FALSE(before.dump == after.dump);
  EXPECT_EQ(after.PreviewPixel(30, 3), 12) << "the saved frame came in";
  EXPECT_EQ(LoadDump(run, "note").TextAt(1, 39, 19), "Undo: Load Frame(s)");
  ExpectSameDump(LoadDump(run, "undone"), before, "load, undone");
  ExpectSameDump(LoadDump(run, "redone"), after, "load, redone");
  EXPECT_EQ(ReadFile(disk / "FRAME.PIX").size(), 779u);
}

// Undoing Inverse Program Colors also takes back that the colours are inverted: the
// next use inverts them again instead of setting the normal ones.
TEST(UndoRedo, UndoneInverseProgramColorsInvertsAgainNextTime) {
  const ReplayResult run = RunReplay("history_inverse_colours",
                                     storage_script::kStart + "key z\nkey 8\nkey y\nkey Ctrl+Z\nkey z\nkey 8\nkey y\nidle 3\n");
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(run.Palette(0), 63);
  EXPECT_EQ(run.Palette(15), 0);
}

// With no step, Ctrl+Z says so and changes nothing else; a new step after an undo
// drops the redo; keys typed inside a command do nothing.
TEST(UndoRedo, NothingToUndoAndANewStepDropsTheRedo) {
  const std::string script = storage_script::kStart + "dump start\nkey Ctrl+Z\ndump nothing\nkey `\ndump cleared\n" +
                             "key Enter\nkey Ctrl+Z\nkey Right\nkey Enter\nkey Ctrl+Y\ndump dropped\n" +
                             "key c\nkey Ctrl+Z\nkey Ctrl+Y\nkey n\ndump inside\n";
  const ReplayResult run = RunReplay("history_nothing", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(LoadDump(run, "nothing").TextAt(1, 39, 16), "Nothing to undo ");
  ExpectSameDump(LoadDump(run, "cleared"), LoadDump(run, "start"), "nothing undone");
  const ReplayResult dropped = LoadDump(run, "dropped");
  EXPECT_EQ(dropped.TextAt(1, 39, 15), "Nothing to redo");
  EXPECT_EQ(dropped.PreviewPixel(1, 1), 0) << "the first plot stays undone";
  EXPECT_EQ(dropped.PreviewPixel(2, 1), 8) << "the second plot stays";
  // Inside the Clear Active Page question the keys are not undo and redo.
  const ReplayResult inside = LoadDump(run, "inside");
  EXPECT_EQ(inside.PreviewPixel(2, 1), 8);
  EXPECT_EQ(inside.TextAt(1, 39, 9), "Dot Mode:");
}

}  // namespace
