// The undo history in the test process: steps taken by comparison, put back exactly,
// with the page they were made on, and the limits of the history.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/layout.h"
#include "core/main_screen.h"
#include "core/state.h"
#include "editwin/cursor.h"
#include "editwin/draw_modes.h"
#include "editwin/plot.h"
#include "history/undo.h"
#include "palette/palette.h"
#include "platform/bios/keyboard.h"
#include "platform/ega/screen.h"
#include "storage/pages.h"
#include "unit/history/history_fixture.h"

namespace {

using Screen = std::vector<uint8_t>;

Screen TakeScreen() {
  const uint8_t* p = ScreenPixels();
  Screen s(p, p + kScreenWidthPx * kScreenHeightPx);
  for (int a = 0; a < 16; ++a) s.push_back(static_cast<uint8_t>(ScreenPaletteEntry(a)));
  return s;
}

class UndoTest : public MainScreenTest {
 protected:
  // Undo or redo, then the next key's clearing of the note.
  static void Undo() {
    UndoStep();
    ClearHistoryNote();
  }
  static void Redo() {
    RedoStep();
    ClearHistoryNote();
  }
  // Frame slot 1 of the page on screen.
  static int Slot1() { return ScreenGetPixel(3, 204); }
};

// A plot, undone, leaves the whole screen as it was; redone, as it was after.
TEST_F(UndoTest, PlotUndoesAndRedoesTheWholeScreen) {
  const Screen before = TakeScreen();
  PlotCell();
  RecordStep("Plot");
  const Screen after = TakeScreen();
  ASSERT_NE(before, after);
  ASSERT_EQ(UndoStepCount(), 1u);

  UndoStep();
  EXPECT_EQ(ScreenText(1, 39, 10), "Undo: Plot");
  ClearHistoryNote();
  EXPECT_EQ(TakeScreen(), before);
  RedoStep();
  EXPECT_EQ(ScreenText(1, 39, 10), "Redo: Plot");
  ClearHistoryNote();
  EXPECT_EQ(TakeScreen(), after);
}

// Recording an unchanged model, or a page turn alone, makes no step; undo with no step
// says so and changes nothing but the message line.
TEST_F(UndoTest, NoChangeAndPageTurnsAreNoSteps) {
  RecordStep("Get Frame");
  NextPage();
  RecordStep("Next Page");
  EXPECT_EQ(UndoStepCount(), 0u);
  const Screen before = TakeScreen();
  UndoStep();
  EXPECT_EQ(ScreenText(1, 39, 16), "Nothing to undo ");
  ClearHistoryNote();
  EXPECT_EQ(TakeScreen(), before);
  EXPECT_EQ(CurrentPage, 2);
  RedoStep();
  EXPECT_EQ(ScreenText(1, 39, 16), "Nothing to redo ");
}

// A step made on page 2, undone from page 4, shows page 2 again without its change;
// page 4 keeps what it holds, and five slots stay full.
TEST_F(UndoTest, UndoShowsThePageTheStepWasMadeOn) {
  NextPage();
  RecordStep("Next Page");
  ScreenSetPixel(3, 204, 9);
  RecordStep("Put Frame");
  NextPage();
  NextPage();
  RecordStep("Next Page");
  ScreenSetPixel(4, 204, 5);
  RecordStep("Put Frame");
  ASSERT_EQ(UndoStepCount(), 2u);
  NextPage();  // page 5
  RecordStep("Next Page");

  Undo();  // page 4's frame
  EXPECT_EQ(CurrentPage, 4);
  EXPECT_EQ(ScreenGetPixel(4, 204), 0);
  Undo();  // page 2's frame
  EXPECT_EQ(CurrentPage, 2);
  EXPECT_EQ(Slot1(), 0);
  EXPECT_EQ(ScreenText(16, 75, 3), " 2 ");
  int full = 0;
  for (int k = 1; k <= 6; ++k) full += StorageSlots[k].size() == 23523u;
  EXPECT_EQ(full, 5);
  EXPECT_EQ(StorageSlots[2].size(), 2u);

  Redo();
  EXPECT_EQ(CurrentPage, 2);
  EXPECT_EQ(Slot1(), 9);
  Redo();
  EXPECT_EQ(CurrentPage, 4);
  EXPECT_EQ(ScreenGetPixel(4, 204), 5);
}

// Wipe All Pages, made from page 3, comes back whole: every page's frames and page 3
// on screen.
TEST_F(UndoTest, WipeAllPagesUndoesOnEveryPage) {
  for (int page = 1; page <= 6; ++page) {
    ASSERT_TRUE(DrawOnPage(page, [page] {
      ScreenSetPixel(3, 204, page);
      return true;
    }));
  }
  RecordStep("Frames");
  NextPage();
  NextPage();
  RecordStep("Next Page");
  const Screen before = TakeScreen();
  KeyboardPush("y");
  WipeAllPages();
  RecordStep("Wipe All Pages");
  ASSERT_EQ(CurrentPage, 1);
  ASSERT_EQ(Slot1(), 0);
  const Screen after = TakeScreen();

  Undo();
  EXPECT_EQ(TakeScreen(), before);
  for (int turn = 1; turn <= 6; ++turn) {
    EXPECT_EQ(Slot1(), CurrentPage) << "page " << CurrentPage;
    NextPage();
  }
  RecordStep("Next Page");
  Redo();
  EXPECT_EQ(TakeScreen(), after);
  for (int turn = 1; turn <= 6; ++turn) {
    EXPECT_EQ(Slot1(), 0) << "page " << CurrentPage;
    NextPage();
  }
}

// The palette registers, CurrentPalette and the frame size come back, and the status
// line shows the size again.
TEST_F(UndoTest, PaletteAndFrameSizeComeBack) {
  CurrentPalette[3] = 40;
  SetPaletteEntry(3, 40);
  FrameWidth = 8;
  FrameHeight = 5;
  ShowStatusLine();
  RecordStep("Change");
  Undo();
  EXPECT_EQ(CurrentPalette[3], 3);
  EXPECT_EQ(ScreenPaletteEntry(3), 3);
  EXPECT_EQ(FrameWidth, 48);
  EXPECT_EQ(FrameHeight, 32);
  EXPECT_EQ(ScreenText(16, 39, 20), "Frame Size = 48 x 32");
  Redo();
  EXPECT_EQ(ScreenPaletteEntry(3), 40);
  EXPECT_EQ(FrameWidth, 8);
  EXPECT_EQ(ScreenText(16, 39, 20), "Frame Size = 8 x 5  ");
}

// A new step after an undo drops the redo steps.
TEST_F(UndoTest, NewStepAfterUndoDropsRedo) {
  PlotCell();
  RecordStep("Plot");
  Undo();
  ASSERT_EQ(RedoStepCount(), 1u);
  ScreenSetPixel(3, 204, 7);
  RecordStep("Put Frame");
  EXPECT_EQ(RedoStepCount(), 0u);
  RedoStep();
  EXPECT_EQ(ScreenText(1, 39, 15), "Nothing to redo");
  EXPECT_EQ(Slot1(), 7);
}

// Past 100 steps the oldest goes: undoing everything ends at the state after step 1.
TEST_F(UndoTest, AHundredStepsAtMost) {
  Screen afterFirst;
  for (int i = 0; i < 101; ++i) {
    ScreenSetPixel(3 + i, 204, 1 + i % 15);
    RecordStep("Put Frame");
    if (i == 0) afterFirst = TakeScreen();
  }
  EXPECT_EQ(UndoStepCount(), 100u);
  for (int i = 0; i < 100; ++i) Undo();
  EXPECT_EQ(TakeScreen(), afterFirst);
  UndoStep();
  EXPECT_EQ(ScreenText(1, 39, 15), "Nothing to undo");
}

// Steps that change every pixel of all six pages fill the 4 MB long before 100 steps.
TEST_F(UndoTest, FourMegabytesAtMost) {
  std::mt19937 random(7);
  for (int i = 0; i < 30; ++i) {
    for (int page = 1; page <= 6; ++page) {
      ASSERT_TRUE(DrawOnPage(page, [&random] {
        for (int y = kStorageY1; y <= kStorageY2; ++y) {
          for (int x = kStorageX1; x <= kStorageX2; ++x) ScreenSetPixel(x, y, static_cast<int>(random() % 16));
        }
        return true;
      }));
    }
    RecordStep("Noise");
    EXPECT_LE(HistoryBytes(), kMaxHistoryBytes);
  }
  EXPECT_GE(UndoStepCount(), 10u);
  EXPECT_LT(UndoStepCount(), 30u);
}

// Each step compares only what the screen's record says was drawn, and only the stored
// pages written since the last step: scattered changes (more places than the record
// keeps rectangles, some drawn and drawn back, a picture taken by the back-end
// between) in the edit window, the preview, the page on screen and a stored page all
// come back exactly, step by step.
TEST_F(UndoTest, ScatteredChangesComeBackStepByStep) {
  std::mt19937 random(3);
  const auto at = [&random](ScreenRect r) {
    return std::pair{r.x1 + static_cast<int>(random() % static_cast<unsigned>(r.x2 - r.x1 + 1)),
                     r.y1 + static_cast<int>(random() % static_cast<unsigned>(r.y2 - r.y1 + 1))};
  };
  std::vector<Screen> states{TakeScreen()};
  std::vector<std::vector<uint16_t>> page3{StorageSlots[3]};
  for (int step = 0; step < 12; ++step) {
    for (const ScreenRect& region : {kEditWindowBox, kActiveArea, kStorageArea, kEditWindowBox, kStorageArea}) {
      const auto [x, y] = at(region);
      ScreenFillRect(x, y, x + static_cast<int>(random() % 3), y + static_cast<int>(random() % 3),
                     static_cast<int>(random() % 16));
    }
    const auto [bx, by] = at(kEditWindowBox);
    const int was = ScreenGetPixel(bx, by);
    ScreenSetPixel(bx, by, was ^ 8);  // drawn and drawn back: no change there
    ScreenSetPixel(bx, by, was);
    if (step % 3 == 1) (void)ScreenTakeDirtyRects();  // a picture in between
    if (step % 4 == 2) {
      const auto [px, py] = at(kStorageArea);
      ASSERT_TRUE(DrawOnPage(3, [px, py] {
        ScreenSetPixel(px, py, 12);
        return true;
      }));
    }
    RecordStep("Noise");
    states.push_back(TakeScreen());
    page3.push_back(StorageSlots[3]);
  }
  ASSERT_EQ(UndoStepCount(), 12u);
  for (int step = 12; step > 0; --step) {
    Undo();
    EXPECT_EQ(TakeScreen(), states[static_cast<size_t>(step - 1)]) << "after undoing step " << step;
    EXPECT_EQ(StorageSlots[3], page3[static_cast<size_t>(step - 1)]) << "after undoing step " << step;
  }
  for (int step = 1; step <= 12; ++step) {
    Redo();
    EXPECT_EQ(TakeScreen(), states[static_cast<size_t>(step)]) << "after redoing step " << step;
    EXPECT_EQ(StorageSlots[3], page3[static_cast<size_t>(step)]) << "after redoing step " << step;
  }
}

}  // namespace
