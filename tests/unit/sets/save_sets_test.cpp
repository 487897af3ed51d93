// The counting of sequential sets across pages and the frame limits of the set saves.
#include <gtest/gtest.h>

#include "sets/save_sets.h"

namespace {

TEST(SaveSets, SequentialCountRunsForwardPageAfterPage) {
  const struct {
    int s1, p1, s2, p2, count;
  } cases[] = {
      {47, 1, 2, 2, 4},     // 47, 48, then 1 and 2 of the next page
      {5, 3, 5, 3, 1},      // the same slot: one frame
      {10, 2, 9, 2, 0},     // the last slot before the first on one page
      {1, 1, 48, 1, 48},
      {13, 6, 48, 1, 84},   // from page 6 on to page 1
      {48, 3, 1, 1, 146},   // page 3 round to page 1: pages 4, 5 and 6 lie between
      {1, 2, 1, 5, 145},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SequentialFrameCount(c.s1, c.p1, c.s2, c.p2), c.count)
        << c.s1 << "/" << c.p1 << " to " << c.s2 << "/" << c.p2;
  }
}

TEST(SaveSets, RandomLimitIsCappedAt256) {
  EXPECT_EQ(RandomSetLimit(386), 84);   // 48 x 32
  EXPECT_EQ(RandomSetLimit(66), 256);   // 16 x 16: 496 uncapped
  EXPECT_EQ(RandomSetLimit(18), 256);   // 8 x 8
}

}  // namespace
