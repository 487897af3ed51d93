// The tables made at start-up, number printing, the status line and the mouse brackets.
#include "core/layout.h"
#include "unit/editor_fixture.h"

namespace {

using StartupState = EditorTest;

TEST_F(StartupState, OrdinalWordsFollowTheEnglishSuffixes) {
  // The last digit picks the suffix except where the last two digits are 11 to 13, so 111 and 211
  // take "th" while 101 takes "st". The number itself is the table index.
  const std::pair<int, const char*> cases[] = {
      {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {11, "11th"},
      {12, "12th"},   {13, "13th"},   {21, "21st"},   {101, "101st"}, {102, "102nd"},
      {103, "103rd"}, {111, "111th"}, {112, "112th"}, {113, "113th"}, {211, "211th"},
      {212, "212th"}, {213, "213th"}, {222, "222nd"}, {256, "256th"}};
  for (const auto& [n, word] : cases) EXPECT_EQ(OrdinalWords[static_cast<size_t>(n)], word);
}

// Slots count from 1, twelve to a row, 53 pixels apart across and 37 down: slot 12 is at 3 + 11 *
// 53 = 586, and slot 48 ends the fourth row at 204 + 3 * 37 = 315.
TEST_F(StartupState, FrameSlotsRunRowByRow) {
  EXPECT_EQ(FrameSlots[1].x, 3);
  EXPECT_EQ(FrameSlots[1].y, 204);
  EXPECT_EQ(FrameSlots[2].x, 56);
  EXPECT_EQ(FrameSlots[12].x, 586);
  EXPECT_EQ(FrameSlots[12].y, 204);
  EXPECT_EQ(FrameSlots[13].x, 3);
  EXPECT_EQ(FrameSlots[13].y, 241);
  EXPECT_EQ(FrameSlots[48].x, 586);
  EXPECT_EQ(FrameSlots[48].y, 315);
}

TEST(NumberPrinting, SignOrBlankDigitsAndOneBlank) {
  EXPECT_EQ(NumberText(48), " 48 ");
  EXPECT_EQ(NumberText(0), " 0 ");
  EXPECT_EQ(NumberText(-7), "-7 ");
}

// The blanks printed first wipe the digits of an older, longer frame size.
TEST_F(StartupState, StatusLineLeavesNoDigitOfTheOldSize) {
  DrawMainScreen();
  EXPECT_EQ(ScreenText(16, 39, 39), "Frame Size = 48 x 32  Current Page = 1 ");
  FrameWidth = 8;
  FrameHeight = 8;
  CurrentPage = 4;
  ShowStatusLine();
  // "8 x 8" is two characters shorter than "48 x 32", so two more blanks follow it and "Current
  // Page" keeps its column.
  EXPECT_EQ(ScreenText(16, 39, 39), "Frame Size = 8 x 8    Current Page = 4 ");
}

TEST_F(StartupState, CursorImagesAreMadeOnAnEmptyScreen) {
  EXPECT_EQ(CursorBlockImage[0], 6);
  EXPECT_EQ(CursorBlockImage[1], 6);
  EXPECT_EQ(ColorMarkerImage[0], 8);
  EXPECT_EQ(ColorMarkerImage[1], 8);
  EXPECT_EQ(CursorBlockImage.size(), 21u);
  // The fixture has already made the images, so anything drawn for them and left in this corner
  // would show here.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(ScreenGetPixel(x, y), 0);
  }
}

TEST_F(StartupState, MouseBracketsNest) {
  ASSERT_TRUE(MouseDriverPointerVisible());
  // Hides are counted: after two of them, one show is not enough to bring the pointer back.
  HideMouse();
  HideMouse();
  ShowMouse();
  EXPECT_FALSE(MouseDriverPointerVisible());
  ShowMouse();
  EXPECT_TRUE(MouseDriverPointerVisible());
}

TEST_F(StartupState, TwoPressesBetweenQueriesReadAsOneAtTheSecond) {
  MouseDriverRecordPress(0, 10, 20);
  MouseDriverRecordPress(0, 30, 40);
  int count = 0, x = 0, y = 0;
  MouseButtonPress(0, count, x, y);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  // The first query used up both presses, so the count starts again from zero.
  MouseButtonPress(0, count, x, y);
  EXPECT_EQ(count, 0);
}

// Without a driver the editor never asks it: no press is reported and the brackets
// leave the pointer alone.
TEST_F(StartupState, WithoutADriverNothingIsAsked) {
  MousePresent = 0;
  MouseDriverRecordPress(1, 10, 20);
  // Starting from 5 shows that the call writes zeros itself and does not just leave its outputs
  // alone.
  int count = 5, x = 5, y = 5;
  MouseButtonPress(1, count, x, y);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  // The driver still holds the press, which proves that MouseButtonPress did not query it.
  EXPECT_EQ(MouseDriverButtonPress(1).count, 1);
  HideMouse();
  EXPECT_TRUE(MouseDriverPointerVisible());
}

}  // namespace
