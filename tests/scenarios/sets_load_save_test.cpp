// Frame sets through the Load and Save menus: sequential loads across pages, saving
// them back byte for byte, the frame-size question, random loads and the files of a
// random save.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "scenarios/sets_script.h"

namespace {

using namespace files_script;
using namespace sets_script;
using storage_script::Repeat;

// 84 frames of 48 x 32 from slot 13 of page 6 fill 13..48 of page 6 and all of page 1;
// page 1 stays on screen and the set's palette is in force. Saved again from the same
// slots, the set gives the very same two files.
TEST(FrameSets, EightyFourFramesLoadAcrossPagesAndSaveBackIdentically) {
  const auto disk = FreshDisk("sets_84_round_trip");
  WriteFixtureSet(disk, "WALK", 84, 48, 32);
  const std::string script = kStart + OpenSet('2', "WALK.PIC") + Repeat("key Tab", 5) + ClickSlot(13) +
                             "idle 3\ndump loaded\n" +
                             // Save [2] from slot 13 of page 6 to slot 48 of page 1.
                             "key S\nkey 2\nkey Space\n" + Repeat("key Tab", 5) + "dump page6\n" +
                             ClickSlot(13) + "key Tab\n" + ClickSlot(48) +
                             "key Y\ntype COPY.PIC\nkey Enter\nkey Y\nidle 3\n";
  const ReplayResult run = RunReplay("sets_84_round_trip", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  const ReplayResult loaded = LoadDump(run, "loaded");
  ASSERT_FALSE(loaded.dump.empty());
  EXPECT_EQ(loaded.TextAt(16, 61, 16), "Current Page = 1");
  for (int slot : {1, 2, 47, 48}) EXPECT_EQ(SlotRows(loaded, slot, 33), FixtureRows(36 + slot, 32) + "0") << slot;
  for (int n = 0; n < 16; ++n) EXPECT_EQ(loaded.Palette(n), kSetPalette[n]) << n;
  const ReplayResult page6 = LoadDump(run, "page6");
  ASSERT_FALSE(page6.dump.empty());
  EXPECT_EQ(SlotRows(page6, 12, 32), std::string(32, '0'));
  for (int slot : {13, 30, 48}) EXPECT_EQ(SlotRows(page6, slot, 32), FixtureRows(slot - 12, 32)) << slot;

  EXPECT_EQ(ReadFile(disk / "COPY.PIC"), ReadFile(disk / "WALK.PIC"));
  EXPECT_EQ(ReadFile(disk / "COPY.SET"), ReadFile(disk / "WALK.SET"));
  EXPECT_EQ(ReadFile(disk / "COPY.PIC").size(), 64855u);
  // Gathering turns the page after slot 48, also after the last frame.
  EXPECT_EQ(run.TextAt(16, 61, 16), "Current Page = 2");
}

// First slot 47, last slot 2 of the next page: four frames, and the storage area ends
// on that page. A last slot before the first on one page is asked for again.
TEST(FrameSets, SequentialSaveCountsAcrossPages) {
  const auto disk = FreshDisk("sets_count_47_2");
  const std::string script = kStart + "key S\nkey 2\nkey Space\n" + ClickSlot(47) + ClickSlot(46) +
                             "dump again\nkey Tab\n" + ClickSlot(2) + "key Y\ntype FOUR.PIC\nkey Enter\nkey Y\nidle 3\n";
  const ReplayResult run = RunReplay("sets_count_47_2", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult again = LoadDump(run, "again");
  EXPECT_EQ(again.TextAt(1, 39, 41), "Save Sequential: LAST frame is before the");
  EXPECT_EQ(again.TextAt(2, 39, 40), "                 FIRST. Select it again.");
  const Bytes set = ReadFile(disk / "FOUR.SET");
  ASSERT_EQ(set.size(), 47u);
  EXPECT_EQ(set[7], 4);
  EXPECT_EQ(ReadFile(disk / "FOUR.PIC").size(), 7u + 4 * 772);
  EXPECT_EQ(run.TextAt(16, 61, 16), "Current Page = 2");
}

// A 16 x 16 set while the frame size is 48 x 32: No keeps 48 x 32 and draws each frame
// in the top-left of its cleared place; Yes makes the frame size 16 x 16 with the new
// borders, and the active frame is cut to it.
TEST(FrameSets, FrameSizeQuestion) {
  for (const char* answer : {"N", "Y"}) {
    const std::string name = std::string("sets_size_") + answer;
    const auto disk = FreshDisk(name);
    WriteFixtureSet(disk, "SMALL", 3, 16, 16);
    // A dot of colour 8 at frame pixel (20,20), outside a 16 x 16 frame.
    const std::string script = kStart + "click 117 117\n" + OpenSet('2', "SMALL.PIC") + "dump question\nkey " +
                               answer + "\n" + ClickSlot(1) + "idle 3\n";
    const ReplayResult run = RunReplay(name, script, DriveArgs(disk));
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    const ReplayResult question = LoadDump(run, "question");
    ASSERT_FALSE(question.dump.empty());
    EXPECT_EQ(PopupText(question, 1), "|    FRAME SIZE MIS-MATCH    |");
    EXPECT_EQ(PopupText(question, 12, 16), " New Width = 16 ");
    EXPECT_EQ(SlotRows(run, 2, 33), FixtureRows(2, 16) + std::string(17, '0'));
    EXPECT_EQ(storage_script::SlotPixel(run, 2, 17, 1), 0);
    const bool yes = answer[0] == 'Y';
    EXPECT_EQ(run.TextAt(16, 39, 20), yes ? "Frame Size = 16 x 16" : "Frame Size = 48 x 32");
    EXPECT_EQ(run.Pixel(97, 50), yes ? 15 : 0);   // the right border of a 16-wide frame
    EXPECT_EQ(run.Pixel(50, 97), yes ? 15 : 0);   // its bottom border
    EXPECT_EQ(run.PreviewPixel(20, 20), yes ? 0 : 8);
    EXPECT_EQ(run.Pixel(117, 117), yes ? 0 : 8);  // the edit window agrees with the preview
  }
}

// Random load: each frame shows in the preview box and goes where it is clicked; the
// same slot may take two frames, the last stays. The active frame comes back.
TEST(FrameSets, RandomLoadPutsEachFrameWhereItIsPicked) {
  const auto disk = FreshDisk("sets_random_load");
  WriteFixtureSet(disk, "HOP", 3, 48, 32);
  const std::string script = kStart + "click 3 3\n" + OpenSet('3', "HOP.PIC") + "dump first\n" + ClickSlot(5) +
                             ClickSlot(5) + ClickSlot(7) + "idle 3\n";
  const ReplayResult run = RunReplay("sets_random_load", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult first = LoadDump(run, "first");
  ASSERT_FALSE(first.dump.empty());
  EXPECT_EQ(first.PreviewPixel(1, 1), FixtureColor(1, 0));
  EXPECT_EQ(first.TextAt(1, 39, 34), "Random Load: Select frame to store");
  EXPECT_EQ(SlotRows(run, 5, 32), FixtureRows(2, 32));
  EXPECT_EQ(SlotRows(run, 7, 32), FixtureRows(3, 32));
  EXPECT_EQ(run.PreviewPixel(1, 1), 8);
  EXPECT_EQ(run.PreviewPixel(2, 1), 0);
  EXPECT_EQ(run.TextAt(1, 39, 9), "Dot Mode:");
}

// A random set of the frames in slots 3, 1, 3 saved as RUN.ANI: RUN.SET with count 3
// and array size 386, and 2,316 data bytes whose first and third frames are equal.
TEST(FrameSets, RandomSaveWritesFramesInTheChosenOrder) {
  const auto disk = FreshDisk("sets_random_save");
  WriteFixtureSet(disk, "HOP", 3, 48, 32);
  const std::string script = kStart + OpenSet('2', "HOP.PIC") + ClickSlot(1) + "key S\nkey 3\nkey Space\n" +
                             ClickSlot(3) + ClickSlot(1) + ClickSlot(3) + "key Esc\n" +
                             "key Y\ntype RUN.ANI\nkey Enter\nkey Y\nidle 3\n";
  const ReplayResult run = RunReplay("sets_random_save", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const Bytes set = ReadFile(disk / "RUN.SET");
  ASSERT_EQ(set.size(), 47u);
  EXPECT_EQ(set[7] | set[8] << 8, 3);
  EXPECT_EQ(set[13] | set[14] << 8, 386);
  const Bytes frames = ReadFile(disk / "RUN.ANI");
  ASSERT_EQ(frames.size(), 7u + 2316);
  EXPECT_EQ(frames[5] | frames[6] << 8, 2316);
  const Bytes fixture = FixtureFrameFile(3, 48, 32);
  const auto frame = [](const Bytes& file, int k) { return Bytes(file.begin() + 7 + 772 * (k - 1), file.begin() + 7 + 772 * k); };
  EXPECT_EQ(frame(frames, 1), frame(fixture, 3));
  EXPECT_EQ(frame(frames, 2), frame(fixture, 1));
  EXPECT_EQ(frame(frames, 3), frame(fixture, 3));
}

// A set made elsewhere, with palette words outside 0..63, saved back under a name of
// ten characters without ".", and a set of one frame saved beside it under a name that
// differs in its ninth character: each has its own SET file (WALKINGMAN.SET and
// WALKINGMEN.SET), both load back, and the palette holds the EGA colours the screen
// showed (the low six bits of each word).
TEST(FrameSets, TwoSetsWithLongNamesInOneFolderKeepTheirOwnSetFiles) {
  const auto disk = FreshDisk("sets_long_name");
  std::array<int, 16> palette = kSetPalette;
  palette[9] = 0x0148;  // shows as colour 8
  palette[15] = -1;     // 0xFFFF shows as colour 63
  WriteFile(disk / "B.PIC", FixtureFrameFile(2, 48, 32));
  WriteFile(disk / "B.SET", SetFile(2, 48, 32, 386, palette));
  const std::string save = "key S\nkey 2\nkey Space\n";
  const std::string script = kStart + OpenSet('2', "B.PIC") + ClickSlot(1) + save + ClickSlot(1) + ClickSlot(2) +
                             "key Y\ntype WALKINGMAN\nkey Enter\nkey Y\nidle 3\n" + save + ClickSlot(2) +
                             ClickSlot(2) + "key Y\ntype WALKINGMEN\nkey Enter\nkey Y\nidle 3\n" +
                             OpenSet('2', "WALKINGMAN") + ClickSlot(3) + "idle 3\n" +
                             OpenSet('2', "WALKINGMEN") + ClickSlot(5) + "idle 3\n";
  const ReplayResult run = RunReplay("sets_long_name", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(ReadFile(disk / "WALKINGMAN").size(), 7u + 2 * 772);
  EXPECT_EQ(ReadFile(disk / "WALKINGMEN").size(), 7u + 772);
  const Bytes set = ReadFile(disk / "WALKINGMAN.SET");
  ASSERT_EQ(set.size(), 47u);
  EXPECT_EQ(set[7] | set[8] << 8, 2);
  EXPECT_EQ(set[15 + 2 * 9] | set[16 + 2 * 9] << 8, 8);
  EXPECT_EQ(set[15 + 2 * 15] | set[16 + 2 * 15] << 8, 63);
  const Bytes other = ReadFile(disk / "WALKINGMEN.SET");
  ASSERT_EQ(other.size(), 47u);
  EXPECT_EQ(other[7] | other[8] << 8, 1);
  EXPECT_FALSE(std::filesystem::exists(disk / "WALKINGM.SET"));
  EXPECT_EQ(SlotRows(run, 3, 32), FixtureRows(1, 32));
  EXPECT_EQ(SlotRows(run, 4, 32), FixtureRows(2, 32));
  EXPECT_EQ(SlotRows(run, 5, 32), FixtureRows(2, 32));
}

// The random save's 100th choice (32 x 32 frames allow 127): its 43-character prompt
// ends at the screen's last column instead of running on into the edit window's
// corner, whose border stays whole.
TEST(FrameSets, RandomSavePromptOfThe100thChoiceStaysOnItsLine) {
  const auto disk = FreshDisk("sets_random_100th");
  WriteFixtureSet(disk, "MID", 1, 32, 32);
  const std::string pick = ClickSlot(1);
  const std::string script = kStart + OpenSet('2', "MID.PIC") + "key Y\n" + pick + "key S\nkey 3\nkey Space\n" +
                             Repeat(pick.substr(0, pick.size() - 1), 99) + "idle 3\n";
  const ReplayResult run = RunReplay("sets_random_100th", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(run.TextAt(1, 39, 42), "Save Random Set:Select 100th frame to save");
  EXPECT_EQ(run.TextAt(2, 39, 29), "Press [Esc] to end selection.");
  for (int y = 8; y <= 15; ++y) EXPECT_EQ(run.Pixel(0, y), 15) << y;  // the edit window's left border
  EXPECT_EQ(run.Pixel(3, 13), 0);
}

}  // namespace

// WALK.PIC and WALK.ANI would share WALK.SET: a set saved as WALK.ANI beside the set
// WALK.PIC asks before it replaces WALK.SET (No writes nothing, Yes saves); a save whose
// SET file belongs to no other frame file, or to the very frame file saved, asks nothing.
TEST(FrameSets, ASetFileOfAnotherFrameFileIsReplacedOnlyAfterAsking) {
  struct Case {
    const char* name;
    const char* saveAs;
    const char* answer;  // to the question; "" where none may come
  };
  const Case cases[] = {
      {"sets_owner_yes", "WALK.ANI", "Y"},
      {"sets_owner_no", "WALK.ANI", "N"},
      {"sets_owner_none", "HOP.ANI", ""},
      {"sets_owner_self", "WALK.PIC", ""},
  };
  for (const Case& c : cases) {
    const auto disk = FreshDisk(c.name);
    WriteFixtureSet(disk, "WALK", 2, 48, 32);
    const Bytes oldSet = ReadFile(disk / "WALK.SET");
    std::string script = kStart + "click 3 3\nkey S\nkey 2\nkey Space\n" + ClickSlot(1) + ClickSlot(1) +
                         "key Y\ntype " + c.saveAs + "\nkey Enter\nkey Y\nidle 3\n";
    const bool asks = c.answer[0] != '\0';
    if (asks) script += std::string("dump question\nkey ") + c.answer + "\nidle 3\n";
    const ReplayResult run = RunReplay(c.name, script, DriveArgs(disk));
    ASSERT_TRUE(run.ScriptEnded()) << c.name << run.output;
    if (asks) {
      const ReplayResult question = LoadDump(run, "question");
      ASSERT_TRUE(HasWholeDump(question)) << c.name;
      EXPECT_EQ(PopupText(question, 5), " WALK.SET belongs to WALK.PIC.") << c.name;
      EXPECT_EQ(PopupText(question, 7, 12), " Replace it?") << c.name;
    }
    const std::string stem = std::string(c.saveAs).substr(0, std::string(c.saveAs).find('.'));
    const bool saved = c.answer[0] != 'N';
    EXPECT_EQ(std::filesystem::exists(disk / c.saveAs), saved) << c.name;
    if (saved) {
      EXPECT_EQ(ReadFile(disk / (stem + ".SET"))[7], 1) << c.name << ": the set of one frame";
    } else {
      EXPECT_EQ(ReadFile(disk / "WALK.SET"), oldSet) << c.name;
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk), {}), 2) << c.name << ": nothing written";
    }
    EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ") << c.name;
  }
}
