// The text overlay: whole-cell printing, the cursor, the two cell sizes and the fonts.
#include <gtest/gtest.h>

#include <string>

#include "platform/ega/font.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"

namespace {

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenReset();
    TextSetRows(43);
    TextSetColor(15);
  }
};

int LitPixels(uint8_t row) {
  int n = 0;
  for (int b = 0; b < 8; ++b) n += (row >> b) & 1;
  return n;
}

// A cell printed over colour 9 holds only the glyph's colour and 0 afterwards, exactly as
// the glyph's bits say; the cells beside it keep their pixels.
TEST_F(Text, PrintedCharacterReplacesItsWholeCell) {
  ScreenFillRect(0, 0, 639, 349, 9);
  TextSetColor(14);
  TextLocate(3, 5);
  TextPrint("A");
  const uint8_t* glyph = Font8x8Glyph('A');
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 8; ++b) {
      const int expected = (glyph[r] >> (7 - b)) & 1 ? 14 : 0;
      ASSERT_EQ(ScreenGetPixel(32 + b, 16 + r), expected) << b << "," << r;
    }
  }
  EXPECT_EQ(ScreenGetPixel(31, 16), 9);
  EXPECT_EQ(ScreenGetPixel(40, 16), 9);
  EXPECT_EQ(ScreenGetPixel(32, 24), 9);
  EXPECT_EQ(TextCursorCol(), 6);
  // A blank erases the cell.
  TextLocate(3, 5);
  TextPrint(" ");
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 8; ++b) ASSERT_EQ(ScreenGetPixel(32 + b, 16 + r), 0);
  }
}

TEST_F(Text, CursorWrapsPastColumnEightyAndStaysOnTheLastRow) {
  TextLocate(1, 79);
  TextPrint("abc");
  EXPECT_EQ(TextCursorRow(), 2);
  EXPECT_EQ(TextCursorCol(), 2);
  EXPECT_NE(ScreenGetPixel(0 + 2, 8 + 4), -1);

  TextLocate(43, 80);
  TextPrint("xy");
  EXPECT_EQ(TextCursorRow(), 43);
  EXPECT_EQ(TextCursorCol(), 2);
  TextNewLine();
  EXPECT_EQ(TextCursorRow(), 43);
  EXPECT_EQ(TextCursorCol(), 1);

  TextLocate(10, 30);
  TextNewLine();
  EXPECT_EQ(TextCursorRow(), 11);
  EXPECT_EQ(TextCursorCol(), 1);
}

// The intro screen's 25 rows of 8x14 cells reach the screen's last pixel row.
TEST_F(Text, TwentyFiveRowsUseFourteenPixelCells) {
  TextSetRows(25);
  EXPECT_EQ(TextRows(), 25);
  EXPECT_EQ(TextCellHeightPx(), 14);
  ScreenFillRect(0, 0, 639, 349, 9);
  TextLocate(25, 80);
  TextPrint(std::string(1, '\xDB'));  // the full block
  const uint8_t* glyph = Font8x14Glyph(0xDB);
  for (int r = 0; r < 14; ++r) EXPECT_EQ(glyph[r], 0xFF) << r;
  EXPECT_EQ(ScreenGetPixel(632, 336), 15);
  EXPECT_EQ(ScreenGetPixel(639, 349), 15);
  EXPECT_EQ(ScreenGetPixel(631, 336), 9);
  EXPECT_EQ(ScreenGetPixel(632, 335), 9);

  TextSetRows(43);
  EXPECT_EQ(TextCellHeightPx(), 8);
  EXPECT_EQ(TextCursorRow(), 1);
}

// Character 25 is the down arrow the colour marker is made of: a point at the bottom under
// a wider head, over a stem. Every byte is printed as a glyph, control codes included.
TEST_F(Text, CharacterTwentyFiveIsADownArrow) {
  const uint8_t* arrow = Font8x8Glyph(25);
  int first = -1, last = -1, widest = -1;
  for (int r = 0; r < 8; ++r) {
    if (arrow[r] == 0) continue;
    if (first < 0) first = r;
    last = r;
    if (widest < 0 || LitPixels(arrow[r]) > LitPixels(arrow[widest])) widest = r;
  }
  ASSERT_GE(first, 0) << "blank glyph";
  EXPECT_GT(widest, first);
  EXPECT_LT(LitPixels(arrow[last]), LitPixels(arrow[widest]));
  EXPECT_LE(LitPixels(arrow[first]), 2);

  TextLocate(1, 1);
  TextPrint(std::string(1, '\x19'));
  EXPECT_EQ(TextCursorCol(), 2);
  int lit = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) lit += ScreenGetPixel(x, y) == 15;
  }
  EXPECT_GT(lit, 0);
}

TEST_F(Text, CodePageCharactersComeFromTheFont) {
  for (const int blank : {0, 32}) {
    for (int r = 0; r < 8; ++r) EXPECT_EQ(Font8x8Glyph(static_cast<unsigned char>(blank))[r], 0) << blank;
  }
  // Accented letters, box drawing and the graphics characters are all present.
  for (const int code : {1, 3, 127, 0x80, 0xB3, 0xC9, 0xE1, 0xFE, int{'A'}, int{'z'}}) {
    const auto c = static_cast<unsigned char>(code);
    int lit8 = 0, lit14 = 0;
    for (int r = 0; r < 8; ++r) lit8 += LitPixels(Font8x8Glyph(c)[r]);
    for (int r = 0; r < 14; ++r) lit14 += LitPixels(Font8x14Glyph(c)[r]);
    EXPECT_GT(lit8, 0) << code;
    EXPECT_GT(lit14, 0) << code;
  }
}

}  // namespace
