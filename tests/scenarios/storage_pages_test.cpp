// Scenarios of the storage pages: page turns, the frame picker's keys and clicks, and
// the Clear Active Page and Wipe All Pages commands.
#include <gtest/gtest.h>

#include "scenarios/replay_harness.h"
#include "scenarios/storage_script.h"

namespace {

using namespace storage_script;

// The page number on the status line, columns 75..77.
std::string ShownPage(const ReplayResult& r) { return r.TextAt(16, 75, 3); }

// Six [Tab]s go round all six pages back to the first; each page keeps its own frames.
TEST(StoragePages, SixTabsGoRoundThePagesAndEachKeepsItsFrames) {
  int color = 8;
  std::string script = kStart + Draw({{1, 1, 8}}, color) + "key p\nkey Enter\n";
  script += "key Tab\ndump p2\n" + Draw({{2, 1, 8}}, color) + "key p\nkey Enter\n";
  for (int page = 3; page <= 6; ++page) script += "key Tab\ndump p" + std::to_string(page) + "\n";
  script += "key Tab\ndump p1\nkey Tab\n";
  ReplayResult run = RunReplay("storage_six_tabs", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  ReplayResult page2 = LoadDump(run, "p2");
  EXPECT_EQ(ShownPage(page2), " 2 ");
  EXPECT_TRUE(SlotDots(page2, 1).empty()) << "page 2 starts empty";
  EXPECT_EQ(page2.Pixel(0, 250), 15) << "the grid lines come with the page";
  for (int page = 3; page <= 6; ++page) {
    EXPECT_EQ(ShownPage(LoadDump(run, "p" + std::to_string(page))), " " + std::to_string(page) + " ");
  }
  ReplayResult page1 = LoadDump(run, "p1");
  EXPECT_EQ(ShownPage(page1), " 1 ");
  EXPECT_EQ(SlotDots(page1, 1), (std::vector<Dot>{{1, 1, 8}}));
  EXPECT_EQ(ShownPage(run), " 2 ");
  EXPECT_EQ(SlotDots(run, 1), (std::vector<Dot>{{2, 1, 8}}));
}

// Arrows stop at the grid's edges; clicks choose by grid cell; a click right of the
// storage area is ignored; a click above it aborts; "[Tab] Next Page" turns the page.
TEST(StoragePages, PickerKeysAndClicksChooseTheSlot) {
  int color = 8;
  std::string script = kStart;
  script += Draw({{1, 1, 8}}, color) + "key p\n" + Repeat("key Left", 2) + Repeat("key Up", 2) + "key Enter\n";
  script += Draw({{2, 1, 8}}, color) + "key p\n" + Repeat("key Down", 6) + Repeat("key Right", 14) + "key Enter\n";
  script += Draw({{3, 1, 8}}, color) + "key p\n" + Click(52, 238);
  script += Draw({{4, 1, 8}}, color) + "key p\n" + Click(53, 238);
  script += Draw({{5, 1, 8}}, color) + "key p\n" + Click(635, 349);
  script += Draw({{6, 1, 8}}, color) + "key p\n" + Click(636, 300) + Click(300, 150);
  script += "dump page1\nkey p\n" + Click(400, 108) + Click(60, 210);
  ReplayResult run = RunReplay("storage_picker", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  ReplayResult page1 = LoadDump(run, "page1");
  EXPECT_EQ(SlotDots(page1, 1), (std::vector<Dot>{{3, 1, 8}})) << "(52,238) is slot 1";
  EXPECT_EQ(SlotDots(page1, 2), (std::vector<Dot>{{4, 1, 8}})) << "(53,238) is slot 2";
  EXPECT_EQ(SlotDots(page1, 48), (std::vector<Dot>{{5, 1, 8}})) << "(635,349) is slot 48";
  for (int n = 3; n <= 47; ++n) EXPECT_TRUE(SlotDots(page1, n).empty()) << "slot " << n;
  // The arrows first filled slots 1 and 48; had they wrapped, another slot would
  // hold a frame now.
  EXPECT_EQ(ActiveAreaDots(page1), (std::vector<Dot>{{6, 1, 8}})) << "the aborted Put kept the frame";
  EXPECT_EQ(page1.TextAt(1, 39, 10), "Dot Mode: ");

  EXPECT_EQ(ShownPage(run), " 2 ");
  EXPECT_EQ(SlotDots(run, 2), (std::vector<Dot>{{6, 1, 8}})) << "picked on page 2 after the page turn";
  EXPECT_TRUE(ActiveAreaDots(run).empty());
  EXPECT_EQ(run.Pixel(53, 220), 15) << "the selection box left the grid lines alone";
}

// Put into slot 48 of page 3, five other pages go by, and Get brings the frame back.
TEST(StoragePages, FrameInSlot48OfPage3ComesBackAfterAllPagesWentBy) {
  int color = 8;
  // Row by row, as the checks read them back.
  const std::vector<Dot> frame{{1, 1, 9}, {48, 1, 12}, {20, 17, 3}, {1, 32, 10}, {48, 32, 15}};
  std::string script = kStart + "key Tab\nkey Tab\n" + Draw(frame, color) + "key p\n" + Click(600, 330);
  script += "dump put\n" + Repeat("key Tab", 6) + "key g\n" + Click(600, 330);
  ReplayResult run = RunReplay("storage_slot48_page3", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  ReplayResult put = LoadDump(run, "put");
  EXPECT_EQ(SlotDots(put, 48), frame);
  EXPECT_TRUE(ActiveAreaDots(put).empty());
  EXPECT_EQ(ShownPage(run), " 3 ");
  EXPECT_EQ(ActiveAreaDots(run), frame);
  EXPECT_EQ(EditWindowMismatches(run, 48, 32), 0);
  EXPECT_TRUE(SlotDots(run, 48).empty()) << "Get takes the frame out of its slot";
}

// Clear Active Page asks first; it clears only the page on screen. Wipe All Pages
// empties every page and goes back to page 1.
TEST(StoragePages, ClearAndWipeEmptyWhatTheySay) {
  int color = 8;
  std::string script = kStart + Draw({{1, 1, 8}}, color) + "key p\nkey Enter\n";
  script += "key Tab\n" + Draw({{2, 1, 8}}, color) + "key p\nkey Enter\n";
  script += "key c\nkey n\ndump kept\nkey c\nkey y\ndump cleared\nkey Tab\n" + Repeat("key Tab", 4);
  script += "dump page1\nkey Tab\ndump page2\nkey w\nkey y\ndump wiped\nkey Tab\n";
  ReplayResult run = RunReplay("storage_clear_wipe", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  EXPECT_EQ(SlotDots(LoadDump(run, "kept"), 1).size(), 1u) << "answered no";
  ReplayResult cleared = LoadDump(run, "cleared");
  EXPECT_TRUE(SlotDots(cleared, 1).empty());
  EXPECT_EQ(cleared.Pixel(53, 220), 15) << "grid lines are drawn again";
  EXPECT_EQ(cleared.Pixel(300, 238), 15);
  EXPECT_EQ(SlotDots(LoadDump(run, "page1"), 1), (std::vector<Dot>{{1, 1, 8}}));

  EXPECT_TRUE(SlotDots(LoadDump(run, "page2"), 1).empty()) << "the cleared page stays clear";

  ReplayResult wiped = LoadDump(run, "wiped");
  EXPECT_EQ(ShownPage(wiped), " 1 ");
  EXPECT_TRUE(SlotDots(wiped, 1).empty());
  EXPECT_EQ(ShownPage(run), " 2 ");
  EXPECT_TRUE(SlotDots(run, 1).empty());
  EXPECT_EQ(run.Pixel(636, 238), 15);
}

}  // namespace
