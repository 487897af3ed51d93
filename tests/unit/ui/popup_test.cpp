// The pop-up window, its prompts, the menu reader, the key waits and the calibration.
#include <vector>

#include "platform/bios/clock.h"
#include "platform/headless/headless.h"
#include "ui/disk_checks.h"
#include "ui/popup.h"
#include "unit/editor_fixture.h"

namespace {

class Popup : public EditorTest {
 protected:
  // A screen where every pixel differs from its neighbours.
  static void PaintPattern() {
    for (int y = 0; y < kScreenHeightPx; ++y) {
      for (int x = 0; x < kScreenWidthPx; ++x) ScreenSetPixel(x, y, (x * 7 + y * 3) % 16);
    }
  }
  static std::vector<int> AllPixels() {
    std::vector<int> pixels;
    for (int y = 0; y < kScreenHeightPx; ++y) {
      for (int x = 0; x < kScreenWidthPx; ++x) pixels.push_back(ScreenGetPixel(x, y));
    }
    return pixels;
  }
  static float ChoiceForClick(int x, int y) {
    MouseDriverRecordPress(0, x, y);
    float choice = -99;
    ReadMenuChoice(choice);
    return choice;
  }
};

TEST_F(Popup, OpenAndCloseRestoreTheScreenBitForBit) {
  PaintPattern();
  const std::vector<int> before = AllPixels();
  OpenPopup();
  EXPECT_EQ(PopupSave.size(), 10501u);
  EXPECT_EQ(ScreenGetPixel(196, 92), 0);   // the outermost ring is cleared
  EXPECT_EQ(ScreenGetPixel(442, 258), 0);
  EXPECT_EQ(ScreenGetPixel(197, 93), 15);  // the border
  EXPECT_EQ(ScreenGetPixel(441, 257), 15);
  EXPECT_EQ(ScreenGetPixel(197, 200), 15);
  EXPECT_EQ(ScreenGetPixel(300, 150), 0);
  EXPECT_EQ(ScreenGetPixel(195, 92), before[92 * 640 + 195]);
  EXPECT_EQ(ScreenGetPixel(443, 258), before[258 * 640 + 443]);
  PopupLine(3, "something drawn in the pop-up");
  ClosePopup();
  EXPECT_EQ(PopupSave.size(), 2u);
  EXPECT_EQ(AllPixels(), before);
}

// There is one level of pop-up: a second open saves the first pop-up, and its close
// brings that picture back, not the screen under both. A close with no pop-up open has
// no picture to put back and leaves the rectangle cleared.
TEST_F(Popup, OneLevelOfPopupAndACloseWithNothingOpen) {
  PaintPattern();
  const std::vector<int> before = AllPixels();
  OpenPopup();
  PopupLine(0, "the first pop-up");
  const std::vector<int> withFirst = AllPixels();
  OpenPopup();
  ClosePopup();
  EXPECT_EQ(AllPixels(), withFirst);
  EXPECT_EQ(PopupSave.size(), 2u);

  ClosePopup();
  EXPECT_EQ(PopupSave.size(), 2u);
  EXPECT_EQ(ScreenGetPixel(196, 92), 0);
  EXPECT_EQ(ScreenGetPixel(197, 93), 0);
  EXPECT_EQ(ScreenText(13, 26, 30), std::string(30, ' '));
  EXPECT_EQ(ScreenGetPixel(195, 92), before[92 * 640 + 195]);
  EXPECT_EQ(ScreenGetPixel(443, 258), before[258 * 640 + 443]);
}

TEST_F(Popup, ClearPopupKeepsTheBorder) {
  OpenPopup();
  PopupLine(0, "------------------------------");
  ClearPopup();
  EXPECT_EQ(ScreenText(13, 26, 30), std::string(30, ' '));
  EXPECT_EQ(ScreenGetPixel(197, 93), 15);
  EXPECT_EQ(ScreenGetPixel(441, 150), 15);
  ClosePopup();
}

// A text line longer than the pop-up's 30 columns stops at the border: the border line
// and the screen beyond the pop-up stay as they were, and closing leaves nothing behind.
TEST_F(Popup, LongLinesStopAtTheBorder) {
  PaintPattern();
  const std::vector<int> before = AllPixels();
  OpenPopup();
  // Full blocks (character 219) light every pixel of their cells.
  PopupLine(5, std::string(39, '\xDB').c_str());
  PrintPopupLines({{6, std::string(31, '\xDB')}});
  for (int y = 8 * (kPopupRow + 5 - 1); y < 8 * (kPopupRow + 7 - 1); ++y) {
    EXPECT_EQ(ScreenGetPixel(441, y), 15) << y;
    EXPECT_EQ(ScreenGetPixel(440, y), 0) << y;  // the last column ends at x 439
    EXPECT_EQ(ScreenGetPixel(450, y), before[static_cast<size_t>(y) * 640 + 450]) << y;
  }
  EXPECT_EQ(ScreenGetPixel(8 * 55 - 1, 8 * (kPopupRow + 5 - 1)), 15);  // column 55 is printed
  ClosePopup();
  EXPECT_EQ(AllPixels(), before);
}

TEST_F(Popup, ErrorBannerStandsOnItsThreeRows) {
  ShowErrorBanner();
  EXPECT_EQ(ScreenText(13, 26, 30), std::string(30, '-'));
  EXPECT_EQ(ScreenText(14, 26, 30), "***ERROR - FUNCTION ABORTED***");
  EXPECT_EQ(ScreenText(15, 26, 30), std::string(30, '-'));
  EXPECT_EQ(PopupSave.size(), 10501u);
  ClosePopup();
}

// Digits give the item rows 1, 3, 5, ... and leave AbortFlag alone; other keys clear it.
TEST_F(Popup, MenuChoiceByKey) {
  struct Case {
    std::vector<std::string> keys;
    float choice;
    int abortFlag;
  };
  const Case cases[] = {
      {{"1"}, 1, 7}, {{"6"}, 11, 7}, {{"8"}, 15, 7}, {{"9", "2"}, 3, 0}, {{kKeyUp, "1"}, 1, 0},
      {{" "}, -99, 1}, {{kKeyEsc}, -99, 1}, {{"x", kKeyEsc}, -99, 1}};
  for (const Case& c : cases) {
    for (const std::string& key : c.keys) KeyboardPush(key);
    AbortFlag = 7;  // a value no branch writes, to see whether the reader touched it
    float choice = -99;
    ReadMenuChoice(choice);
    EXPECT_EQ(choice, c.choice) << c.keys[0];
    EXPECT_EQ(AbortFlag, c.abortFlag) << c.keys[0];
  }
}

// A click answers the rows from one pixel above an item's text row; outside the
// border it aborts. INT rounds down, also below the first item.
TEST_F(Popup, MenuChoiceByClick) {
  struct Case {
    int x, y;
    float choice;
  };
  const Case cases[] = {{200, 127, 1}, {200, 134, 1}, {200, 135, 2}, {200, 126, 0},
                        {200, 119, 0}, {200, 118, -1}, {195, 93, -4}, {441, 257, 17}};
  for (const Case& c : cases) {
    AbortFlag = 7;
    EXPECT_EQ(ChoiceForClick(c.x, c.y), c.choice) << c.x << "," << c.y;
    EXPECT_EQ(AbortFlag, 0) << c.x << "," << c.y;
  }
  for (const auto& [x, y] : {std::pair{194, 150}, {442, 150}, {300, 92}, {300, 258}}) {
    AbortFlag = 0;
    EXPECT_EQ(ChoiceForClick(x, y), -99) << x << "," << y;
    EXPECT_EQ(AbortFlag, 1) << x << "," << y;
  }
}

TEST_F(Popup, AskYesTakesItsKeysAndWords) {
  struct Case {
    std::vector<std::string> keys;
    int x, y;  // a click, when x is not 0
    int answer;
  };
  const Case cases[] = {
      {{"Y"}, 0, 0, 1},           {{"y"}, 0, 0, 1},         {{"N"}, 0, 0, 2},
      {{"n"}, 0, 0, 2},           {{kKeyEsc, kKeyUp, "x", "y"}, 0, 0, 1},
      {{}, 221, 248, 1},          {{}, 309, 256, 1},        {{}, 326, 248, 2},
      {{}, 419, 256, 2}};
  for (const Case& c : cases) {
    for (const std::string& key : c.keys) KeyboardPush(key);
    if (c.x != 0) MouseDriverRecordPress(0, c.x, c.y);
    EXPECT_EQ(AskYes(), c.answer == 1) << c.x << "," << c.y;
  }
  EXPECT_EQ(ScreenText(32, 27, 22), "     (Y)ES   or   (N)O");
}

// The type-ahead buffer holds fewer keys than the flush reads, so a Space typed before
// the prompt can never end it; here the clicks on the prompt's edges do.
TEST_F(Popup, PressSpaceToContinueFlushesAndEndsOnAClickOnThePrompt) {
  for (const auto& [x, y] : {std::pair{221, 248}, {419, 256}}) {
    KeyboardPush(" ");
    MouseDriverRecordPress(0, x, y);
    PressSpaceToContinue();
    EXPECT_FALSE(KeyboardHasKey());
  }
  EXPECT_EQ(ScreenText(32, 27, 27), " Press [Space] to continue.");
}

}  // namespace
