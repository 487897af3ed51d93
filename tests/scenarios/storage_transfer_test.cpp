// Scenarios of the frame transfers: Get, Put, Exchange, Duplicate, Erase, Overlay and
// the active-frame warning with its switch.
#include <gtest/gtest.h>

#include "scenarios/replay_harness.h"
#include "scenarios/storage_script.h"

namespace {

using namespace storage_script;

const std::string kResizeTo16 = "key b\nkey y\ntype 16\nkey Enter\ntype 16\nkey Enter\n";

// With a 16x16 frame an exchange carries one column and one row more than the frame:
// 17x17 pixels change places.
TEST(StorageTransfer, ExchangeOf16x16FramesCarriesThe17thColumnAndRow) {
  int color = 8;
  const std::vector<Dot> first{{1, 1, 9}, {17, 1, 12}, {1, 17, 10}, {17, 17, 14}};
  const std::vector<Dot> second{{2, 2, 11}, {16, 16, 13}};
  std::string script = kStart + Draw(first, color) + "key p\nkey Enter\n";
  script += Draw(second, color) + "key p\nkey Right\nkey Enter\n" + kResizeTo16;
  script += "key x\nkey Enter\nkey Right\nkey Enter\n";
  ReplayResult run = RunReplay("storage_exchange_16", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  EXPECT_EQ(SlotDots(run, 1), second);
  EXPECT_EQ(SlotDots(run, 2), first);
  EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ");
}

// Picking the same slot twice leaves its frame as it was, the extra column included.
TEST(StorageTransfer, ExchangeOfASlotWithItselfChangesNothing) {
  int color = 8;
  const std::vector<Dot> frame{{1, 1, 9}, {48, 1, 12}, {7, 9, 5}, {1, 32, 10}, {48, 32, 15}};
  std::string script = kStart + Draw(frame, color) + "key p\n" + Click(240, 220);
  script += "key x\n" + Click(240, 220) + Click(240, 220);
  ReplayResult run = RunReplay("storage_exchange_self", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  EXPECT_EQ(SlotDots(run, 5), frame);
}

// A page turned while the second frame is picked: the two picked frames change pages,
// and the frame in the first one's slot number on the other page stays.
TEST(StorageTransfer, ExchangeAcrossPagesSwapsThePickedFramesOnly) {
  int color = 8;
  const std::vector<Dot> first{{1, 1, 9}, {48, 32, 12}};
  const std::vector<Dot> bystander{{2, 2, 10}};
  const std::vector<Dot> second{{3, 3, 11}};
  std::string script = kStart + Draw(first, color) + "key p\nkey Enter\nkey Tab\n";
  script += Draw(bystander, color) + "key p\nkey Enter\n";
  script += Draw(second, color) + "key p\nkey Right\nkey Enter\n" + Repeat("key Tab", 5);
  script += "key x\nkey Enter\nkey Tab\nkey Right\nkey Enter\ndump page2\n" + Repeat("key Tab", 5);
  ReplayResult run = RunReplay("storage_exchange_pages", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  ReplayResult page2 = LoadDump(run, "page2");
  EXPECT_EQ(page2.TextAt(16, 75, 3), " 2 ");
  EXPECT_EQ(SlotDots(page2, 1), bystander);
  EXPECT_EQ(SlotDots(page2, 2), first);
  EXPECT_EQ(page2.TextAt(1, 39, 10), "Dot Mode: ");
  EXPECT_EQ(run.TextAt(16, 75, 3), " 1 ");
  EXPECT_EQ(SlotDots(run, 1), second);
  EXPECT_EQ(run.Pixel(53, 220), 15) << "the grid lines of page 1 are whole";
}

// Overlay: the first frame becomes the active frame, then the second is drawn over it
// with colour 0 transparent; both slots keep their frames.
TEST(StorageTransfer, OverlayDrawsTheSecondFrameOverTheFirstWithColour0Transparent) {
  int color = 8;
  const std::vector<Dot> base{{1, 1, 8}, {2, 1, 8}, {5, 5, 8}};
  const std::vector<Dot> top{{2, 1, 9}, {3, 1, 9}};
  std::string script = kStart + Draw(base, color) + "key p\nkey Enter\n";
  script += Draw(top, color) + "key p\nkey Right\nkey Enter\n";
  script += Draw({{40, 30, 12}}, color) + "key o\nkey y\nkey Enter\nkey Right\nkey Enter\n";
  ReplayResult run = RunReplay("storage_overlay", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  EXPECT_EQ(ActiveAreaDots(run), (std::vector<Dot>{{1, 1, 8}, {2, 1, 9}, {3, 1, 9}, {5, 5, 8}}));
  EXPECT_EQ(EditWindowMismatches(run, 48, 32), 0);
  EXPECT_EQ(SlotDots(run, 1), base);
  EXPECT_EQ(SlotDots(run, 2), top);
  EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ");
}

// Overlay answered No does nothing, and the next command works as usual (the answer
// did not leave the abort flag set behind it).
TEST(StorageTransfer, OverlayAnsweredNoDoesNothing) {
  int color = 8;
  std::string script = kStart + Draw({{3, 3, 8}}, color) + "key o\ndump warning\nkey n\ndump declined\n";
  script += "key p\nkey Enter\n";
  ReplayResult run = RunReplay("storage_overlay_no", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  ReplayResult warning = LoadDump(run, "warning");
  EXPECT_EQ(warning.TextAt(14, 26, 30), "|    **    WARNING!    **    |");
  EXPECT_EQ(warning.TextAt(17, 26, 29), " Active frame will be erased.");
  ReplayResult declined = LoadDump(run, "declined");
  EXPECT_EQ(ActiveAreaDots(declined), (std::vector<Dot>{{3, 3, 8}}));
  EXPECT_EQ(declined.Pixel(197, 93), 0) << "the pop-up is gone";
  EXPECT_EQ(declined.TextAt(1, 39, 10), "Dot Mode: ");

  EXPECT_TRUE(ActiveAreaDots(run).empty());
  EXPECT_EQ(SlotDots(run, 1), (std::vector<Dot>{{3, 3, 8}}));
}

// Put replaces what a slot held; Get from an empty slot empties the active frame;
// Duplicate keeps its source; Erase asks first.
TEST(StorageTransfer, PutGetDuplicateAndEraseMoveWhatTheySay) {
  int color = 8;
  std::string script = kStart + Draw({{1, 1, 8}}, color) + "key p\nkey Enter\n";
  script += Draw({{2, 2, 8}}, color) + "key p\nkey Enter\ndump replaced\n";
  script += Draw({{4, 4, 8}}, color) + "key g\nkey Right\nkey Enter\ndump empty_get\n";
  script += "key d\nkey Enter\nkey Down\nkey Enter\ndump duplicated\n";
  script += "key g\nkey Enter\nkey e\nkey n\ndump kept\nkey e\nkey y\n";
  ReplayResult run = RunReplay("storage_put_get_dup_erase", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  ReplayResult replaced = LoadDump(run, "replaced");
  EXPECT_EQ(SlotDots(replaced, 1), (std::vector<Dot>{{2, 2, 8}}));
  EXPECT_TRUE(ActiveAreaDots(replaced).empty());
  EXPECT_EQ(EditWindowMismatches(replaced, 48, 32), 0);

  ReplayResult emptyGet = LoadDump(run, "empty_get");
  EXPECT_TRUE(ActiveAreaDots(emptyGet).empty());
  EXPECT_EQ(EditWindowMismatches(emptyGet, 48, 32), 0);

  ReplayResult duplicated = LoadDump(run, "duplicated");
  EXPECT_EQ(SlotDots(duplicated, 1), (std::vector<Dot>{{2, 2, 8}}));
  EXPECT_EQ(SlotDots(duplicated, 13), (std::vector<Dot>{{2, 2, 8}}));
  EXPECT_EQ(duplicated.TextAt(1, 39, 10), "Dot Mode: ");

  ReplayResult kept = LoadDump(run, "kept");
  EXPECT_EQ(ActiveAreaDots(kept), (std::vector<Dot>{{2, 2, 8}}));
  EXPECT_TRUE(SlotDots(kept, 1).empty());
  EXPECT_TRUE(ActiveAreaDots(run).empty());
  EXPECT_EQ(EditWindowMismatches(run, 48, 32), 0);
  EXPECT_EQ(run.Pixel(197, 93), 0);
}

// "[5] Turn Warnings ON/OFF" of the Load menu shows the state and switches it; with the
// warnings off, Overlay goes straight to picking.
TEST(StorageTransfer, ToggleWarningsTurnsTheOverlayWarningOff) {
  std::string script = kStart + "key l\nkey 5\ndump asked_on\nkey y\n";
  script += "key o\ndump overlay\nkey Esc\nkey l\nkey 5\ndump asked_off\nkey n\nkey o\n";
  ReplayResult run = RunReplay("storage_toggle_warnings", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  ReplayResult askedOn = LoadDump(run, "asked_on");
  EXPECT_EQ(askedOn.TextAt(14, 26, 30), "|    Active Frame Warnings   |");
  EXPECT_EQ(askedOn.TextAt(24, 26, 29), " Warning messages are now ON ");
  EXPECT_EQ(askedOn.TextAt(26, 26, 16), " Turn them OFF? ");
  EXPECT_EQ(LoadDump(run, "overlay").TextAt(1, 39, 29), "Overlay: Select first frame. ");
  ReplayResult askedOff = LoadDump(run, "asked_off");
  EXPECT_EQ(askedOff.TextAt(24, 26, 30), " Warning messages are now OFF ");
  EXPECT_EQ(askedOff.TextAt(26, 26, 15), " Turn them ON? ");
  // Answered no, the warnings stay off.
  EXPECT_EQ(run.TextAt(1, 39, 29), "Overlay: Select first frame. ");
}

}  // namespace
