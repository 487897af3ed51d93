// The mouse driver: the show/hide nesting counter and the press counts of function 5.
#include <gtest/gtest.h>

#include "platform/bios/mouse_driver.h"

namespace {

class MouseDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MouseDriverSetInstalled(true);
    ASSERT_EQ(MouseDriverReset(), -1);
  }
  void TearDown() override {
    MouseDriverSetInstalled(true);
    (void)MouseDriverReset();
  }
};

// Hides and shows nest: the pointer comes back only with the outermost show, and
// a show without a hide before it cannot lift the counter above visible.
TEST_F(MouseDriverTest, HidesAndShowsNest) {
  EXPECT_FALSE(MouseDriverPointerVisible());  // a reset leaves it hidden
  MouseDriverShow();
  EXPECT_TRUE(MouseDriverPointerVisible());

  MouseDriverHide();
  MouseDriverHide();
  MouseDriverShow();
  EXPECT_FALSE(MouseDriverPointerVisible());
  MouseDriverShow();
  EXPECT_TRUE(MouseDriverPointerVisible());

  MouseDriverShow();  // already visible: no effect
  MouseDriverHide();
  EXPECT_FALSE(MouseDriverPointerVisible());
}

TEST_F(MouseDriverTest, ResetHidesThePointerAndForgetsPresses) {
  MouseDriverShow();
  MouseDriverRecordPress(0, 5, 6);
  EXPECT_EQ(MouseDriverReset(), -1);
  EXPECT_FALSE(MouseDriverPointerVisible());
  EXPECT_EQ(MouseDriverButtonPress(0).count, 0);
}

// Two presses between queries come back as one answer: count 2 at the position of
// the second; the query clears them, and the buttons are counted apart.
TEST_F(MouseDriverTest, PressesAreCountedPerButtonUntilAsked) {
  MouseDriverRecordPress(0, 10, 20);
  MouseDriverRecordPress(1, 300, 200);
  MouseDriverRecordPress(0, 30, 40);

  const MousePressInfo left = MouseDriverButtonPress(0);
  EXPECT_EQ(left.count, 2);
  EXPECT_EQ(left.x, 30);
  EXPECT_EQ(left.y, 40);

  const MousePressInfo again = MouseDriverButtonPress(0);
  EXPECT_EQ(again.count, 0);
  EXPECT_EQ(again.x, 0);
  EXPECT_EQ(again.y, 0);

  const MousePressInfo right = MouseDriverButtonPress(1);
  EXPECT_EQ(right.count, 1);
  EXPECT_EQ(right.x, 300);
  EXPECT_EQ(right.y, 200);
}

// Without a driver the reset says so, the pointer never shows and no press is seen.
TEST_F(MouseDriverTest, WithoutADriverNothingIsShownOrCounted) {
  MouseDriverSetInstalled(false);
  EXPECT_EQ(MouseDriverReset(), 0);
  MouseDriverShow();
  EXPECT_FALSE(MouseDriverPointerVisible());
  MouseDriverRecordPress(1, 100, 100);
  EXPECT_EQ(MouseDriverButtonPress(1).count, 0);
}

}  // namespace
