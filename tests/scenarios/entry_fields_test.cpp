// Scenarios of the entry fields, through the file search dialog of Load Single Frame:
// its mask field holds 12 characters.
#include <gtest/gtest.h>

#include "scenarios/replay_harness.h"
#include "scenarios/storage_script.h"

namespace {

using namespace storage_script;

// Load menu [1], yes to the warning, no to "Search for:" opens the path field (row 22)
// and, after it, the mask field (row 25, from column 27).
const std::string kToMaskField = kStart + "key l\nkey 1\nkey y\nkey n\ntype A:\\ART\nkey Enter\n";

// A 13th character blanks the field and throws the typed text away; typing goes on
// from an empty field. Backspace takes the last character off; "!", the double quote,
// extended keys, Tab and Esc are not taken.
TEST(EntryFields, TextFieldOverflowsAt13AndTakesBackspace) {
  std::string script = kToMaskField + "key Backspace\ntype ABCDEFGHIJKL\ndump full\n";
  script += "type M\ndump overflowed\ntype XY\nkey Backspace\ndump backspaced\n";
  script += "type !\"\nkey Up\nkey Tab\nkey Esc\ntype Z*\nkey Enter\n";
  ReplayResult run = RunReplay("entry_text_overflow", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  EXPECT_EQ(LoadDump(run, "full").TextAt(25, 26, 14), ">ABCDEFGHIJKL ");
  EXPECT_EQ(LoadDump(run, "overflowed").TextAt(25, 26, 14), ">             ");
  EXPECT_EQ(LoadDump(run, "backspaced").TextAt(25, 26, 14), ">X            ");
  // The dialog shows the page again with what was typed.
  EXPECT_EQ(run.TextAt(18, 26, 12), "PATH>A:\\ART\\");
  EXPECT_EQ(run.TextAt(19, 26, 9), "MASK>XZ* ");
}

// An empty mask field gives the empty text, which the dialog turns into "*.*".
TEST(EntryFields, TextFieldTakesAnImmediateEnter) {
  ReplayResult run = RunReplay("entry_text_empty", kToMaskField + "key Enter\n");
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  EXPECT_EQ(run.TextAt(19, 26, 9), "MASK>*.* ");
}

}  // namespace
