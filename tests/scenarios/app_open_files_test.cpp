// Files named on the command line and dropped on the window: what opens, where the
// editor starts, the dialogs and the stderr line of a file that cannot be opened, the
// note naming files left unopened, and the step that undo takes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/files_script.h"
#include "scenarios/sets_script.h"

namespace {

using namespace files_script;

// A 2 x 2 frame of colour 12 (planes 2 and 3 set).
Bytes FrameFile() {
  return MemoryImage({2, 0, 2, 0, 0x00, 0x00, 0xC0, 0xC0, 0x00, 0x00, 0xC0, 0xC0});
}

Bytes PaletteFile() {
  Bytes data;
  for (int n = 0; n < 16; ++n) sets_script::AppendWord(data, 63 - n);
  return MemoryImage(data);
}

// The disk of a run: sub/ holds a frame, a set of three 8 x 8 frames, a palette, a file
// that is no memory-image file, and a folder.
std::filesystem::path MakeDisk(const std::string& name) {
  const auto disk = FreshDisk(name);
  WriteFile(disk / "sub" / "HERO.PIC", FrameFile());
  WriteFile(disk / "sub" / "OTHER.PIC", FrameFile());
  sets_script::WriteFixtureSet(disk / "sub", "WALK", 3, 8, 8);
  WriteFile(disk / "sub" / "COOL.PAL", PaletteFile());
  WriteFile(disk / "sub" / "BAD.PIC", {'h', 'e', 'l', 'l', 'o'});
  std::filesystem::create_directories(disk / "sub" / "DIR");
  return disk;
}

// The screen as it starts is dumped; then a Space closes a dialog (the main loop
// ignores it) and a frame saved without a path shows the folder the editor is in.
const std::string kLookAndSave = "idle 2\ndump start.dump\nkey Space\nidle 2\n" + SaveAs("OUT.PIC");

TEST(OpenFiles, CommandLineFilesOpenInTheFolderOfTheFirst) {
  const struct {
    const char* name;
    std::vector<std::string> files;
    const char* popupLine4;  // the dialog's message, or nullptr for none
    const char* stderrText;  // the stderr line's reason, or nullptr for none
  } cases[] = {
      {"open_frame", {"sub/HERO.PIC"}, nullptr, nullptr},
      {"open_set", {"sub/WALK.PIC"}, nullptr, nullptr},
      {"open_set_file", {"sub/WALK.SET"}, nullptr, nullptr},
      {"open_palette", {"sub/COOL.PAL"}, nullptr, nullptr},
      {"open_missing", {"sub/NOPE.PIC"}, " File Not Found Error.", "NOPE.PIC: no such file"},
      {"open_damaged", {"sub/BAD.PIC"}, " Wrong File Type Error.", "BAD.PIC: not a memory-image"},
      {"open_folder", {"sub/DIR"}, " File Not Found Error.", "DIR: a folder"},
      {"open_two", {"sub/HERO.PIC", "sub/OTHER.PIC"}, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto disk = MakeDisk(c.name);
    std::vector<std::string> files;
    for (const std::string& file : c.files) files.push_back((disk / file).string());
    const ReplayResult end = RunReplayWithFiles(c.name, kLookAndSave, DriveArgs(disk), files);
    ASSERT_TRUE(end.ScriptEnded()) << end.output;
    const ReplayResult start = LoadDump(end, "start.dump");
    ASSERT_TRUE(HasWholeDump(start));
    // Straight to the main screen, and names without a path are saved beside the file.
    EXPECT_EQ(start.TextAt(4, 39, 18), "[A] Animate Frames");
    EXPECT_TRUE(std::filesystem::exists(disk / "sub" / "OUT.PIC"));
    if (c.popupLine4 != nullptr) {
      EXPECT_EQ(PopupText(start, 4, static_cast<int>(std::string(c.popupLine4).size())), c.popupLine4);
      EXPECT_EQ(PopupText(start, 7, 1), ">");
    } else {
      EXPECT_NE(PopupText(start, 1, 30), "***ERROR - FUNCTION ABORTED***");
    }
    if (c.stderrText != nullptr) EXPECT_NE(end.output.find(c.stderrText), std::string::npos) << end.output;
    else EXPECT_EQ(end.output.find("pixmora:"), std::string::npos) << end.output;
  }
}

// What each kind of file changes: the frame, the set's slots, size and palette, the
// palette; and of two frames only the first, the other named on the message lines.
TEST(OpenFiles, EachKindOpensAsItsLoadDoes) {
  const auto disk = MakeDisk("open_kinds");
  const auto sub = (disk / "sub").string();
  const std::string look = "idle 2\n";
  const ReplayResult frame = RunReplayWithFiles("open_kinds_frame", look, DriveArgs(disk), {sub + "/HERO.PIC"});
  ASSERT_TRUE(frame.ScriptEnded()) << frame.output;
  EXPECT_EQ(frame.PreviewPixel(1, 1), 12);
  EXPECT_EQ(frame.PreviewPixel(2, 2), 12);
  EXPECT_EQ(frame.PreviewPixel(3, 1), 0);
  EXPECT_EQ(frame.TextAt(16, 39, 20), "Frame Size = 48 x 32");

  const ReplayResult set = RunReplayWithFiles("open_kinds_set", look, DriveArgs(disk), {sub + "/WALK.PIC"});
  ASSERT_TRUE(set.ScriptEnded()) << set.output;
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(sets_script::SlotRows(set, n, 8), sets_script::FixtureRows(n, 8)) << n;
  EXPECT_EQ(set.TextAt(16, 39, 18), "Frame Size = 8 x 8");
  for (int a = 0; a < 16; ++a) EXPECT_EQ(set.Palette(a), sets_script::kSetPalette[static_cast<size_t>(a)]);

  const ReplayResult palette = RunReplayWithFiles("open_kinds_pal", look, DriveArgs(disk), {sub + "/COOL.PAL"});
  ASSERT_TRUE(palette.ScriptEnded()) << palette.output;
  for (int a = 0; a < 16; ++a) EXPECT_EQ(palette.Palette(a), 63 - a);

  const ReplayResult two = RunReplayWithFiles("open_kinds_two", look, DriveArgs(disk),
                                              {sub + "/COOL.PAL", sub + "/HERO.PIC", sub + "/WALK.PIC"});
  ASSERT_TRUE(two.ScriptEnded()) << two.output;
  EXPECT_EQ(two.PreviewPixel(1, 1), 12);
  EXPECT_EQ(two.Palette(1), 62);
  EXPECT_EQ(two.TextAt(1, 39, 20), "Not opened: WALK.PIC");
  EXPECT_EQ(sets_script::SlotRows(two, 1, 8), "00000000");
}

// The open is one step: undo gives back the empty frame; the files stay as they were.
TEST(OpenFiles, UndoTakesTheOpenBack) {
  const auto disk = MakeDisk("open_undo");
  const ReplayResult run = RunReplayWithFiles("open_undo", "idle 2\nkey Ctrl+Z\nidle 2\n", DriveArgs(disk),
                                              {(disk / "sub" / "HERO.PIC").string()});
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(run.PreviewPixel(1, 1), 0);
  EXPECT_EQ(run.TextAt(1, 39, 15), "Undo: Open File");
  EXPECT_EQ(ReadFile(disk / "sub" / "HERO.PIC"), FrameFile());
}

// With a journal to offer, its question comes first; the file opens after the restore,
// as a step of its own that undo takes back to the restored work.
TEST(OpenFiles, TheRestoreComesFirstThenTheFile) {
  const auto disk = MakeDisk("open_restore");
  const auto state = disk / "state";
  const std::vector<std::string> stateArgs{"--state-dir", state.string()};
  const ReplayResult work = RunReplay("open_restore_work", kStart + "key Right\nkey Enter\n", stateArgs);
  ASSERT_TRUE(work.ScriptEnded()) << work.output;
  ASSERT_EQ(work.PreviewPixel(2, 1), 8);
  std::vector<std::string> args = DriveArgs(disk);
  args.insert(args.end(), stateArgs.begin(), stateArgs.end());
  const std::string script = "idle 2\ndump asked.dump\nkey Y\nidle 3\ndump opened.dump\nkey Ctrl+Z\nidle 3\n";
  const ReplayResult run = RunReplayWithFiles("open_restore", script, args, {(disk / "sub" / "HERO.PIC").string()});
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult asked = LoadDump(run, "asked.dump");
  EXPECT_EQ(asked.TextAt(15, 26, 21), " Restore unsaved work");
  EXPECT_EQ(asked.PreviewPixel(1, 1), 0) << "nothing opened before the answer";
  const ReplayResult opened = LoadDump(run, "opened.dump");
  EXPECT_EQ(opened.PreviewPixel(1, 1), 12);
  EXPECT_EQ(opened.PreviewPixel(2, 1), 12);
  EXPECT_EQ(run.PreviewPixel(1, 1), 0);
  EXPECT_EQ(run.PreviewPixel(2, 1), 8) << "undo gives the restored work back";
}

// A drop opens as the command line does; over a frame that is not empty the load's
// warning asks first, and No keeps the frame.
TEST(OpenFiles, DroppedFileAsksBeforeTheFrameIsLost) {
  const struct {
    const char* name;
    const char* answer;
    int pixel;  // preview pixel (1,1) at the end
  } cases[] = {{"drop_yes", "key Y\n", 12}, {"drop_no", "key N\n", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto disk = MakeDisk(c.name);
    const std::string script = kStart + "click 3 3\ndrop " + (disk / "sub" / "HERO.PIC").string() +
                               "\nidle 2\ndump ask.dump\n" + c.answer + "idle 2\n";
    const ReplayResult run = RunReplay(c.name, script, DriveArgs(disk));
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    EXPECT_EQ(PopupText(LoadDump(run, "ask.dump"), 4, 29), " Active frame will be erased.");
    EXPECT_EQ(run.PreviewPixel(1, 1), c.pixel);
  }
}

}  // namespace
