// Ctrl+S: the active frame saved again under the name it was loaded from or last saved
// as, after one question, with the checks of every frame save; without a name, the
// save's own path page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/files_script.h"

namespace {

using namespace files_script;

const Bytes kDot = MemoryImage({1, 0, 1, 0, 0x80, 0x00, 0x00, 0x80});  // 1 x 1, colour 9

TEST(SaveAgain, SavesUnderTheNameLoadedAfterOneQuestion) {
  const struct {
    const char* name;
    const char* answer;
    std::vector<std::string> extraArgs;
    bool saved;
    const char* dialog;  // pop-up line 4 after the answer, or nullptr
  } cases[] = {
      {"save_again_yes", "key Y\n", {}, true, nullptr},
      {"save_again_no", "key N\n", {}, false, nullptr},
      {"save_again_full", "key Y\n", {"--free", "C=100"}, false, " Insufficient Space on Drive C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto disk = FreshDisk(c.name);
    WriteFile(disk / "art" / "DOT.PIC", kDot);
    std::vector<std::string> args = DriveArgs(disk);
    args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
    const std::string script = "idle 2\nclick 9 9\nkey Ctrl+S\nidle 2\ndump asked.dump\n" + std::string(c.answer) +
                               "idle 2\n";
    const ReplayResult run = RunReplayWithFiles(c.name, script, args, {(disk / "art" / "DOT.PIC").string()});
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    const ReplayResult asked = LoadDump(run, "asked.dump");
    EXPECT_EQ(PopupText(asked, 7, 15), " Save again as:");
    EXPECT_EQ(PopupText(asked, 8, 8), ">DOT.PIC");
    const Bytes file = ReadFile(disk / "art" / "DOT.PIC");
    EXPECT_EQ(file.size(), c.saved ? 779u : kDot.size());
    if (c.dialog != nullptr) {
      EXPECT_EQ(PopupText(run, 4, 30), c.dialog);
    }
  }
}

// Without a name it is Save Active Frame's path page; the name saved there is the one
// Ctrl+S takes next.
TEST(SaveAgain, WithoutANameItIsSaveActiveFrame) {
  const auto disk = FreshDisk("save_again_first");
  const std::string script = kStart + "key Ctrl+S\nidle 2\ndump page.dump\nkey Y\ntype NEW.PIC\nkey Enter\n" +
                             "key Y\nidle 2\nclick 9 9\nkey Ctrl+S\nidle 2\ndump asked.dump\nkey Y\nidle 2\n";
  const ReplayResult run = RunReplay("save_again_first", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(PopupText(LoadDump(run, "page.dump"), 7, 13), "Save on path:");
  EXPECT_EQ(PopupText(LoadDump(run, "asked.dump"), 8, 8), ">NEW.PIC");
  const Bytes file = ReadFile(disk / "NEW.PIC");
  ASSERT_EQ(file.size(), 779u);
  // Row 2's plane 3 strip holds the colour 8 dot at x = 2, plotted after the first save.
  EXPECT_EQ(file[7 + 4 + 24 + 18], 0x40);
}

}  // namespace
