// Bad set files and save targets: each ends in its dialog, and the frames, the frame
// size, the palette and the screen stay as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scenarios/sets_script.h"

namespace {

using namespace files_script;
using namespace sets_script;

// One broken set per entry: `make` writes its files into the case's empty folder, and the test
// then tries to load B.PIC from there. `k` is the dialog line on which `message` is expected.
struct BadSet {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  int k;
  const char* message;
  // The file the dialog names and why (lines 7 and 8), where the case checks them.
  const char* file = nullptr;
  // Read only when `file` is set, so the two are given together or both left null; a null here
  // beside a named file would be turned into a std::string, which is undefined.
  const char* reason = nullptr;
};

// A SET file whose own values are impossible names itself, not the frame file.
constexpr const char* kDamaged = " is damaged.";
constexpr const char* kTooLarge = " is too large.";
// A frame file of another size than its SET file gives: the two do not match.
constexpr const char* kNoMatch = " It does not match its";

// Needs at least one byte: on an empty file `end() - 1` would be out of range.
Bytes WithoutLastByte(const Bytes& bytes) { return Bytes(bytes.begin(), bytes.end() - 1); }

// The cases mostly write a good two-frame set first and then replace one of its files, so that a
// single wrong value is left to explain the dialog. Each run is then compared with a reference run
// that makes the same dot but loads nothing.
TEST(FrameSetBadInput, EachBadSetEndsInItsDialogWithNothingChanged) {
  const BadSet cases[] = {
      {"no_set_file", [](const auto& d) { WriteFile(d / "B.PIC", FixtureFrameFile(2, 48, 32)); }, 4,
       " File Not Found Error."},
      {"set_not_fd",
       [](const auto& d) {
         WriteFixtureSet(d, "B", 2, 48, 32);
         Bytes set = SetFile(2, 48, 32, 386);
         set[0] = 0xFE;
         WriteFile(d / "B.SET", set);
       },
       4, " Wrong File Type Error."},
      {"set_41_bytes",
       [](const auto& d) {
         WriteFixtureSet(d, "B", 2, 48, 32);
         Bytes set = SetFile(2, 48, 32, 386);
         // Byte 5 is the low byte of the length word. With the extra byte added below, the file
         // really holds 41 bytes after its 7-byte header, so the length is consistent and only
         // differs from the usual 40.
         set[5] = 41;
         set.push_back(0);
         WriteFile(d / "B.SET", set);
       },
       4, " Wrong File Size Error."},
      {"width_49",
       [](const auto& d) {
         WriteFixtureSet(d, "B", 2, 48, 32);
         // 49 pixels need 7 bytes per plane strip, so a block is 2 + 2 * 32 * 7 = 450 words: the
         // array size fits, and only the width is over 48.
         WriteFile(d / "B.SET", SetFile(2, 49, 32, 450));
       },
       4, " Frame Size Too Large.        "},
      {"height_33",
       [](const auto& d) {
         WriteFixtureSet(d, "B", 2, 48, 32);
         // A 48 x 33 block takes 2 + 2 * 33 * 6 = 398 words, so 400 is enough and only the height
         // is at fault.
         WriteFile(d / "B.SET", SetFile(2, 48, 33, 400));
       },
       4, " Frame Size Too Large.        "},
      {"over_32767_words",
       [](const auto& d) {
         WriteFixtureSet(d, "B", 2, 48, 32);
         // 85 * 386 = 32810 words, just over 32767; 84 frames would give 32424.
         WriteFile(d / "B.SET", SetFile(85, 48, 32, 386));
       },
       4, " Wrong File Size Error.", ">B.SET", kDamaged},
      {"array_size_below_block",
       [](const auto& d) {
         WriteFixtureSet(d, "B", 2, 48, 32);
         // A 48 x 32 block needs 386 words.
         WriteFile(d / "B.SET", SetFile(2, 48, 32, 100));
       },
       4, " Wrong File Size Error.", ">B.SET", kDamaged},
      {"count_0",
       [](const auto& d) {
         WriteFixtureSet(d, "B", 2, 48, 32);
         WriteFile(d / "B.SET", SetFile(0, 48, 32, 386));
       },
       4, " Wrong File Size Error.", ">B.SET", kDamaged},
      {"width_0",
       [](const auto& d) {
         WriteFixtureSet(d, "B", 2, 48, 32);
         // The array size stays large enough for such a frame, leaving the zero width as the only
         // thing wrong.
         WriteFile(d / "B.SET", SetFile(2, 0, 32, 386));
       },
       4, " Wrong File Size Error.", ">B.SET", kDamaged},
      {"array_size_negative",
       [](const auto& d) {
         WriteFixtureSet(d, "B", 2, 48, 32);
         // AppendWord keeps the low 16 bits, so -386 is stored as 0xFE7E.
         WriteFile(d / "B.SET", SetFile(2, 48, 32, -386));
       },
       4, " Wrong File Size Error.", ">B.SET", kDamaged},
      {"one_frame_short",
       [](const auto& d) {
         WriteFixtureSet(d, "B", 2, 48, 32);
         // The SET file still promises two frames, 1544 data bytes, but this well-formed frame
         // file has 772.
         WriteFile(d / "B.PIC", FixtureFrameFile(1, 48, 32));
       },
       4, " Wrong File Size Error.", ">B.PIC", kNoMatch},
      {"frame_data_cut",
       [](const auto& d) {
         WriteFixtureSet(d, "B", 2, 48, 32);
         // The frame file's own length still says 1544 data bytes while 1543 follow, so it
         // contradicts itself before it is compared with the SET file.
         WriteFile(d / "B.PIC", WithoutLastByte(FixtureFrameFile(2, 48, 32)));
       },
       4, " Wrong File Size Error.", ">B.PIC", kTooLarge},
      {"frame_not_fd",
       [](const auto& d) {
         WriteFixtureSet(d, "B", 2, 48, 32);
         Bytes frames = FixtureFrameFile(2, 48, 32);
         frames[0] = 0;
         WriteFile(d / "B.PIC", frames);
       },
       4, " Wrong File Type Error."},
  };
  // The dot at (3,3) gives the active frame some content, so a failed load that cleared the frame
  // would show as a difference.
  const ReplayResult untouched = RunReplay("sets_bad_untouched", kStart + "click 3 3\nidle 3\n");
  ASSERT_TRUE(untouched.ScriptEnded()) << untouched.output;
  for (const BadSet& c : cases) {
    const std::string name = std::string("sets_bad_") + c.name;
    const auto disk = FreshDisk(name);
    c.make(disk);
    // The dialog is dumped while it is open; Space then closes it, so the dump at the end of the
    // run shows the main screen again.
    const std::string script = kStart + "click 3 3\n" + OpenSet('2', "B.PIC") + "dump dialog\nkey Space\nidle 3\n";
    const ReplayResult run = RunReplay(name, script, DriveArgs(disk));
    ASSERT_TRUE(run.ScriptEnded()) << c.name << "\n" << run.output;
    const ReplayResult dialog = LoadDump(run, "dialog");
    ASSERT_FALSE(dialog.dump.empty()) << c.name;
    EXPECT_EQ(PopupText(dialog, 1), "***ERROR - FUNCTION ABORTED***") << c.name;
    EXPECT_EQ(PopupText(dialog, c.k, static_cast<int>(std::string(c.message).size())), c.message) << c.name;
    // Reads only as many characters as the expected text has, so whatever follows it on the line
    // is not compared.
    const auto line = [&](int k, const char* text) { return PopupText(dialog, k, static_cast<int>(std::string(text).size())); };
    if (c.file != nullptr) {
      EXPECT_EQ(line(7, c.file), c.file) << c.name;
      EXPECT_EQ(line(8, c.reason), c.reason) << c.name;
    }
    EXPECT_EQ(CountDifferences(run, untouched), 0) << c.name;
    // The pixel comparison sees attributes, not colours: a palette taken over from the bad set
    // would leave it at 0 and show only here.
    for (int n = 0; n < 16; ++n) EXPECT_EQ(run.Palette(n), untouched.Palette(n)) << c.name;
  }
}

// The frame file missing beside a good SET file is not found; a frame file named
// without "." has its SET file NAME.SET.
TEST(FrameSetBadInput, SetFileNamesFollowTheFrameFile) {
  const auto disk = FreshDisk("sets_names");
  // This SET file is valid, so the dialog can only be about the absent frame file, which it must
  // name.
  WriteFile(disk / "GONE.SET", SetFile(2, 48, 32, 386));
  WriteFile(disk / "FROG", FixtureFrameFile(2, 48, 32));
  WriteFile(disk / "FROG.SET", SetFile(2, 48, 32, 386));
  // Space has to close the first dialog before the second load's keys are sent.
  const std::string script = kStart + OpenSet('2', "GONE.PIC") + "dump missing\nkey Space\nidle 3\n" +
                             OpenSet('2', "FROG") + ClickSlot(1) + "idle 3\n";
  const ReplayResult run = RunReplay("sets_names", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult missing = LoadDump(run, "missing");
  ASSERT_FALSE(missing.dump.empty());
  EXPECT_EQ(PopupText(missing, 4, 22), " File Not Found Error.");
  EXPECT_EQ(PopupText(missing, 7, 9), ">GONE.PIC");
  // Only slot 1 was clicked; the second frame goes on into slot 2, which shows that the count was
  // read from FROG.SET. Its rows start at colour 2.
  EXPECT_EQ(SlotRows(run, 2, 32), FixtureRows(2, 32));
}

// A save to a drive that does not exist, or under the name of the set's own SET file
// (which the dialog says), ends in its dialog and writes nothing.
TEST(FrameSetBadInput, RefusedSaveTargetsWriteNothing) {
  // Unlike BadSet, an unused text here is "" and not null, because the loop tests its first
  // character.
  const struct {
    const char* name;
    const char* path;  // typed at "Save on path:" after No, or nothing
    const char* file;
    const char* message;
    const char* why;  // the dialog's line 8, or nothing
  } cases[] = {
      {"drive_q", "Q:\\", "RUN.PIC", "Drive Specified Doesn't Exist.", ""},
      {"own_set_name", "", "run.set", " Bad File Name Error.", " has the name of its own .SET"},
  };
  for (const auto& c : cases) {
    const std::string name = std::string("sets_save_") + c.name;
    const auto disk = FreshDisk(name);
    // Without a typed path no N is sent, and the Y that follows accepts the path as it is offered.
    const std::string path = *c.path ? std::string("key N\ntype ") + c.path + "\nkey Enter\n" : "";
    // Slots 1 and 2 are the first and last frame of the sequential save.
    const std::string script = kStart + "key S\nkey 2\nkey Space\n" + ClickSlot(1) + ClickSlot(2) + path +
                               "key Y\ntype " + c.file + "\nkey Enter\nkey Y\nidle 3\ndump dialog\nkey Space\nidle 3\n";
    const ReplayResult run = RunReplay(name, script, DriveArgs(disk));
    ASSERT_TRUE(run.ScriptEnded()) << c.name << "\n" << run.output;
    const ReplayResult dialog = LoadDump(run, "dialog");
    ASSERT_FALSE(dialog.dump.empty()) << c.name;
    EXPECT_EQ(PopupText(dialog, 4, static_cast<int>(std::string(c.message).size())), c.message) << c.name;
    if (*c.why) {
      EXPECT_EQ(PopupText(dialog, 8, static_cast<int>(std::string(c.why).size())), c.why) << c.name;
    }
    // Neither the frame file nor a SET file may be left behind, not even an empty one.
    EXPECT_TRUE(std::filesystem::is_empty(disk)) << c.name;
  }
}

}  // namespace
