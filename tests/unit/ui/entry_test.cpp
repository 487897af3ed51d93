// The entry fields with scripted keys: what they take, what they ignore, and what they
// leave on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios/keyboard.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"
#include "ui/entry.h"

namespace {

class EntryFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenReset();
    TextSetRows(43);
    TextSetColor(15);
    KeyboardReset();
  }
  void TearDown() override { KeyboardReset(); }

  static void Push(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) KeyboardPush(key);
  }

  // True when the cells from (row, col) look as `text` printed on row 40 does.
  static bool FieldShows(int row, int col, const std::string& text) {
    TextLocate(40, col);
    TextPrint(text);
    bool same = true;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8 * static_cast<int>(text.size()); ++x) {
        const int px = 8 * (col - 1) + x;
        if (ScreenGetPixel(px, 8 * (row - 1) + y) != ScreenGetPixel(px, 8 * 39 + y)) same = false;
      }
    }
    return same;
  }
};

// Only digits count; an Enter with nothing typed is not taken.
TEST_F(EntryFieldTest, NumberFieldTakesDigitsOnly) {
  Push({kKeyEnter, "0", "a", "-", ".", kKeyUp, kKeyEsc, "7", kKeyEnter});
  int32_t value = -1;
  EnterNumber(5, 10, 2, value);
  EXPECT_EQ(value, 7);
  EXPECT_TRUE(FieldShows(5, 10, "07 "));
}

// A third digit in a two-digit field starts it again.
TEST_F(EntryFieldTest, NumberFieldStartsAgainWhenItOverflows) {
  Push({"4", "9", "1", "3", kKeyEnter});
  int32_t value = -1;
  EnterNumber(5, 10, 2, value);
  EXPECT_EQ(value, 3);
  EXPECT_TRUE(FieldShows(5, 10, "3  "));
}

// Digits past the 32-bit range give the largest 32-bit value, never a wrapped one that
// a caller's range check could take.
TEST_F(EntryFieldTest, NumberFieldCapsAtThe32BitMaximum) {
  struct Case {
    const char* digits;
    int32_t value;
  };
  for (Case c : {Case{"2147483647", 2147483647}, Case{"2147483648", 2147483647},
                 Case{"000000000049", 49}, Case{"999999999999", 2147483647}}) {
    for (const char* d = c.digits; *d != '\0'; ++d) KeyboardPush(std::string(1, *d));
    KeyboardPush(kKeyEnter);
    int32_t value = -1;
    EnterNumber(5, 10, 12, value);
    EXPECT_EQ(value, c.value) << c.digits;
  }
}

// Backspace drops the last character and the field is printed again; "!" and the
// double quote, Tab, Esc and extended keys are not taken; Backspace on an empty field
// does nothing.
TEST_F(EntryFieldTest, TextFieldBackspaceAndRefusedKeys) {
  Push({kKeyBackspace, "A", "B", "C", kKeyBackspace, "!", "\"", kKeyTab, kKeyEsc, kKeyLeft, " ", "~", kKeyEnter});
  std::string text = "old";
  EnterText(3, 20, 6, text);
  EXPECT_EQ(text, "AB ~");
  EXPECT_EQ(TextCursorCol(), 24) << "the text cursor stays behind the text";
  EXPECT_TRUE(FieldShows(3, 20, "AB ~   "));
}

// The character that overflows the field goes with the rest.
TEST_F(EntryFieldTest, TextFieldOverflowThrowsTheTypedTextAway) {
  Push({"a", "b", "c", "d", "e", "f", kKeyEnter});
  std::string text;
  EnterText(3, 20, 4, text);
  EXPECT_EQ(text, "f");
  EXPECT_TRUE(FieldShows(3, 20, "f    "));
}

// The text is echoed in the colour the caller set (Add Text prints in its own colour).
TEST_F(EntryFieldTest, TextFieldEchoesInTheCallersColourAndTakesAnEmptyEnter) {
  TextSetColor(12);
  Push({"W", kKeyEnter});
  std::string text;
  EnterText(2, 40, 6, text);
  EXPECT_EQ(text, "W");
  int lit = 0;
  for (int y = 8; y < 16; ++y) {
    for (int x = 312; x < 320; ++x) {
      int c = ScreenGetPixel(x, y);
      EXPECT_TRUE(c == 0 || c == 12) << c;
      lit += c == 12;
    }
  }
  EXPECT_GT(lit, 0);

  Push({kKeyEnter});
  text = "kept?";
  EnterText(2, 40, 6, text);
  EXPECT_EQ(text, "");
}

}  // namespace
