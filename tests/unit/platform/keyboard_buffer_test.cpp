// The type-ahead buffer: 15 keys kept in order, the rest dropped.
#include <gtest/gtest.h>

#include <string>

#include "platform/bios/keyboard.h"

namespace {

// The PC's buffer holds 15 keys; keys typed while it is full are lost, and the
// ones already in it come out oldest first, extended keys as one key each.
TEST(KeyboardBuffer, KeepsFifteenKeysInOrderAndDropsTheRest) {
  KeyboardReset();
  KeyboardPush(kKeyUp);
  for (char c = 'a'; c < 'a' + 19; ++c) KeyboardPush(std::string(1, c));
  ASSERT_TRUE(KeyboardHasKey());

  EXPECT_EQ(KeyboardRead(), kKeyUp);
  for (char c = 'a'; c < 'a' + kTypeAheadKeys - 1; ++c) EXPECT_EQ(KeyboardRead(), std::string(1, c));
  EXPECT_FALSE(KeyboardHasKey());
  EXPECT_EQ(KeyboardRead(), "");

  // After being emptied the buffer takes keys again.
  KeyboardPush("x");
  EXPECT_EQ(KeyboardRead(), "x");
  KeyboardReset();
}

TEST(KeyboardBuffer, ResetDiscardsWaitingKeys) {
  KeyboardPush("q");
  KeyboardReset();
  EXPECT_FALSE(KeyboardHasKey());
  EXPECT_EQ(KeyboardRead(), "");
}

}  // namespace
