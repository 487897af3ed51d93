// The DOS file search: wildcards, case, what is listed and in which order.
#include <string>
#include <vector>

#include "unit/platform/dos_test_drive.h"

namespace {

using DosSearch = DosTestDrive;

struct MatchCase {
  const char* mask;
  const char* file;
  bool found;
};

// Each case gets a directory holding only `file`, and searches it with `mask`.
TEST_F(DosSearch, WildcardsMatchAsInDosWithoutRegardToCase) {
  const std::vector<MatchCase> cases = {
      {"*.*", "FRAME.PM", true},
      {"*.*", "README", true},       // "*.*" also matches a name without a dot
      {"*", "frame.pm", true},       // "*" matches every name
      {"*.PM", "frame.pm", true},
      {"*.PM", "frame.pal", false},
      {"*.PM", "PM", false},
      {"FRAME.PM", "frame.pm", true},  // a plain name is found without regard to case
      {"frame.pm", "FRAME.PM", true},
      {"frame.pm", "frame.pmx", false},
      {"FR?ME.*", "frame.set", true},
      {"FR?ME.*", "frme.set", false},
      {"FILE?.TXT", "FILE.TXT", true},  // "?" may match nothing just before the dot
      {"FILE?.TXT", "FILE12.TXT", false},
      {"FILE??", "FILE1", true},        // ... or at the end of the name
      {"FOO.*", "FOO", true},
      {"FOO.???", "FOO", true},
      {"*.", "README", true},           // a trailing dot asks for no extension
      {"*.", "READ.ME", false},
      {"A*B.PM", "AXXB.PM", true},
      {"A*B.PM", "AXXC.PM", false},
      {"*.P*", "x.pal", true},
      {"*.TXT", "a.b.txt", true},       // the extension is what follows the last dot
      {"**?*?*.*", "ab", true},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string dir = "case" + std::to_string(i);
    MakeFile(dir + "/" + cases[i].file);
    std::string name;
    const bool found = DosFindFirst("D:\\" + dir + "\\" + cases[i].mask, name);
    EXPECT_EQ(found, cases[i].found) << cases[i].mask << " against " << cases[i].file;
    if (found) {
      EXPECT_EQ(name, cases[i].file);
    }
  }
}

// Only regular, visible files whose names fit 12 characters and mean themselves when
// passed back (no "\", no ":" second) are listed, sorted by their upper-cased names;
// directories (even ones that match) are not.
TEST_F(DosSearch, ListsVisibleShortFilesSorted) {
  for (const char* file : {"b.pm", "C.PM", "A.PM", "a.txt", ".hidden.pm", "twelvechr.pm",
                           "thirteenc.pm1", "longer-than-twelve.pm", "x\\y.pm", "d:e.pm"}) {
    MakeFile(file);
  }
  std::filesystem::create_directory(Host("dir.pm"));
  std::filesystem::create_symlink(Host("A.PM"), Host("link.pm"));

  EXPECT_EQ(FindAll("*.PM"), (std::vector<std::string>{"A.PM", "b.pm", "C.PM", "link.pm", "twelvechr.pm"}));
  EXPECT_EQ(FindAll("D:*.*"),
            (std::vector<std::string>{"A.PM", "a.txt", "b.pm", "C.PM", "link.pm", "twelvechr.pm"}));
  std::string name;
  EXPECT_FALSE(DosFindFirst(".hidden.pm", name));  // a hidden file does not exist for DOS
  EXPECT_FALSE(DosFindFirst("dir.pm", name));
}

TEST_F(DosSearch, NothingIsFoundInAnEmptyOrMissingPlace) {
  std::filesystem::create_directory(Host("empty"));
  std::string name = "unchanged";
  EXPECT_FALSE(DosFindFirst("EMPTY\\*.*", name));
  EXPECT_FALSE(DosFindFirst("missing\\*.*", name));
  EXPECT_FALSE(DosFindFirst("Q:\\*.*", name));  // no drive Q
  EXPECT_FALSE(DosFindFirst("EMPTY\\", name));
  EXPECT_FALSE(DosFindNext(name));
  EXPECT_EQ(name, "unchanged");
}

// A new search replaces the one in progress.
TEST_F(DosSearch, FindFirstStartsANewSearch) {
  MakeFile("one.pm");
  MakeFile("two.pm");
  MakeFile("three.pal");
  std::string name;
  ASSERT_TRUE(DosFindFirst("*.PM", name));
  ASSERT_TRUE(DosFindFirst("*.PAL", name));
  EXPECT_EQ(name, "three.pal");
  EXPECT_FALSE(DosFindNext(name));
}

}  // namespace
