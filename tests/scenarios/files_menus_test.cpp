// The Load and Save menus: the frame-set items only close the menu for now, [5] turns
// the warnings off, and "6" closes like the exit line.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/files_script.h"

namespace {

using namespace files_script;

TEST(FileMenus, TheExitKeysOnlyCloseTheMenu) {
  const ReplayResult untouched = RunReplay("files_menu_untouched", kStart + "idle 3\n");
  for (const char* keys : {"key L\nkey 6", "key S\nkey 6", "key S\nkey Esc", "key L\nkey Space"}) {
    std::string name = std::string("files_menu_") + keys;
    for (char& ch : name) {
      if (ch == '\n' || ch == ' ') ch = '_';
    }
    const ReplayResult run = RunReplay(name, kStart + keys + "\nidle 3\n");
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    EXPECT_EQ(CountDifferences(run, untouched), 0) << keys;
  }
}

// "7" and "8" and a click on a blank row keep the menu waiting; [5] then turns the
// warnings off, so that Load Single Frame goes straight to its search page.
TEST(FileMenus, WarningsItemWorksAndBlankChoicesAreReadPast) {
  const ReplayResult run = RunReplay(
      "files_menu_warnings",
      kStart + "key S\nkey 7\nkey 8\nclick 300 140\nidle 3\nkey 5\nkey Y\nkey L\nkey 1\nidle 3\n");
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(PopupText(run, 1), "|    LOAD  A SINGLE FRAME    |");
  EXPECT_EQ(PopupText(run, 5, 14), "PATH>(default)");
  EXPECT_EQ(PopupText(run, 6, 8), "MASK>*.*");
}

// Items [2] to [4] of both menus start their set commands.
TEST(FileMenus, SetItemsStartTheirCommands) {
  const struct {
    const char* keys;
    int k;
    const char* heading;
  } cases[] = {
      {"key L\nkey 2", 1, "|  LOAD  A SET SEQUENTIALLY  |"},
      {"key L\nkey 3", 1, "|    LOAD  A SET RANDOMLY    |"},
      {"key L\nkey 4", 1, "|      MAKE A .SET FILE      |"},
      {"key S\nkey 2", 1, "|   SAVE  A SEQUENTIAL SET   |"},
      {"key S\nkey 3", 1, "|     SAVE  A RANDOM SET     |"},
      {"key S\nkey 4", 1, "|   SHOW SAVE CALCULATIONS   |"},
  };
  for (const auto& c : cases) {
    std::string name = std::string("files_menu_set_") + c.keys;
    for (char& ch : name) {
      if (ch == '\n' || ch == ' ') ch = '_';
    }
    const ReplayResult run = RunReplay(name, kStart + c.keys + "\nidle 3\n");
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    EXPECT_EQ(PopupText(run, c.k), c.heading) << c.keys;
  }
}

}  // namespace
