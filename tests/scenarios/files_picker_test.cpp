// The file picker and the search page: the listing's layout and clicks, the 200-name
// limit, the "no files" dialog, and the path and mask rules of the search page.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "scenarios/files_script.h"

namespace {

using namespace files_script;

std::string Numbered(const char* stem, int n, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%0*d.PIX", stem, digits, n);
  return text;
}

// Seven files fill row 1 and begin row 2; the click at (130,9) is row 2, column 17.
TEST(FilePicker, ListsRowByRowAndAClickPicksTheNameUnderIt) {
  const auto disk = FreshDisk("files_picker_seven");
  for (int n = 1; n <= 7; ++n) WriteFile(disk / Numbered("F", n, 1), MemoryImage(Bytes(8, 0)));
  const ReplayResult run = RunReplay("files_picker_seven",
                                     kStart + kOpenPicker + "dump listing.dump\nclick 130 9\nidle 3\n",
                                     DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult listing = LoadDump(run, "listing.dump");
  const struct {
    int row, col;
    const char* name;
  } listed[] = {{1, 1, "F1.PIX"}, {1, 17, "F2.PIX"}, {1, 65, "F5.PIX"}, {2, 1, "F6.PIX"},
                {2, 17, "F7.PIX"}, {2, 33, "      "}, {43, 1, "Filename: "}};
  for (const auto& l : listed) {
    const std::string name = l.name;
    EXPECT_EQ(listing.TextAt(l.row, l.col, static_cast<int>(name.size())), name);
  }
  EXPECT_EQ(PopupText(run, 5, 20), " Load File: F7.PIX ?");
}

// Clicks on an empty cell and on the bottom rows are ignored; a typed name is taken.
TEST(FilePicker, ClicksOffTheNamesAreIgnoredAndTypedNamesTaken) {
  const auto disk = FreshDisk("files_picker_typed");
  WriteFile(disk / "ONE.PIX", MemoryImage(Bytes(8, 0)));
  const ReplayResult run = RunReplay(
      "files_picker_typed",
      kStart + kOpenPicker + "click 200 3\nclick 3 321\nidle 3\ntype 123456789012X\ntype X.PIX\nkey Enter\nidle 3\n",
      DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  // The 13th character threw the first twelve away.
  EXPECT_EQ(PopupText(run, 5, 19), " Load File: X.PIX ?");
}

TEST(FilePicker, ListsAtMost200Names) {
  const auto disk = FreshDisk("files_picker_250");
  for (int n = 0; n < 250; ++n) WriteFile(disk / Numbered("N", n, 3), {});
  const ReplayResult run = RunReplay("files_picker_250", kStart + kOpenPicker, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(run.TextAt(1, 1, 8), "N000.PIX");
  EXPECT_EQ(run.TextAt(40, 65, 8), "N199.PIX");
  EXPECT_EQ(run.TextAt(41, 1, 8), "        ");
  EXPECT_EQ(run.TextAt(43, 1, 10), "Filename: ");
}

TEST(FilePicker, NoMatchShowsTheMaskSearched) {
  const auto disk = FreshDisk("files_picker_none");
  const ReplayResult run = RunReplay("files_picker_none", kStart + kOpenPicker, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(PopupText(run, 4, 25), " No Files Found Matching:");
  EXPECT_EQ(PopupText(run, 6, 4), ">*.*");
}

// A typed path gets a backslash when longer than one character; "A" stays; an empty
// path shows "(default)"; an empty mask becomes "*.*" again.
TEST(SearchPage, PathAndMaskRules) {
  const std::string newPath = "key N\ntype %s\nkey Enter\ntype %s\nkey Enter\nidle 3\n";
  const struct {
    const char* path;
    const char* mask;
    const char* shownPath;
    const char* shownMask;
  } cases[] = {{"C:\\FRAMES", "*.PIX", "PATH>C:\\FRAMES\\", "MASK>*.PIX"},
               {"A", "", "PATH>A        ", "MASK>*.*     "},
               {"", "", "PATH>(default)", "MASK>*.*     "}};
  int run_number = 0;
  for (const auto& c : cases) {
    char keys[128];
    std::snprintf(keys, sizeof keys, newPath.c_str(), c.path, c.mask);
    std::string script = kStart + "key L\nkey 1\nkey Y\n" + keys;
    // An empty entry is a bare Enter: drop the "type" line of nothing.
    for (size_t at = script.find("type \n"); at != std::string::npos; at = script.find("type \n")) {
      script.erase(at, 6);
    }
    const std::string name = "files_search_" + std::to_string(++run_number);
    const ReplayResult run = RunReplay(name, script);
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    const std::string path = c.shownPath, mask = c.shownMask;
    EXPECT_EQ(PopupText(run, 5, static_cast<int>(path.size())), path) << c.path;
    EXPECT_EQ(PopupText(run, 6, static_cast<int>(mask.size())), mask) << c.mask;
  }
}

}  // namespace
