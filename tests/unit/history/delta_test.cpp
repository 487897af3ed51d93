// XOR deltas: a delta turns either version of a buffer into the other.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "history/delta.h"

namespace {

struct Case {
  const char* what;
  size_t size;
  std::vector<size_t> changed;  // offsets whose byte differs
  size_t runs;                  // runs expected
};

// Changes close together share a run; changes far apart, at the very end of a buffer
// that is no whole number of chunks, or in every byte each come out exactly.
TEST(XorDelta, TurnsEitherVersionIntoTheOther) {
  const Case cases[] = {
      {"nothing changed", 100, {}, 0},
      {"one byte", 100, {40}, 1},
      {"two bytes a chunk apart", 100, {3, 12}, 1},
      {"two bytes far apart", 1000, {3, 900}, 2},
      {"the last byte of an odd length", 29, {28}, 1},
      {"the first and the last byte", 13, {0, 12}, 1},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> before(c.size), after;
    for (size_t i = 0; i < c.size; ++i) before[i] = static_cast<uint8_t>(i * 7);
    after = before;
    for (size_t at : c.changed) after[at] ^= 0x5A;
    std::vector<uint8_t> committed = before;
    const XorDelta delta = TakeXorDelta(committed, after);
    EXPECT_EQ(committed, after) << c.what << ": the copy follows";
    EXPECT_EQ(delta.runs.size(), c.runs) << c.what;
    std::vector<uint8_t> undone = after;
    ApplyXorDelta(delta, undone);
    EXPECT_EQ(undone, before) << c.what;
    ApplyXorDelta(delta, undone);
    EXPECT_EQ(undone, after) << c.what;
  }
}

TEST(XorDelta, EveryByteChangedKeepsOneRunOfTheWholeBuffer) {
  std::vector<uint8_t> committed(47044, 0), current(47044, 0xFF);
  const XorDelta delta = TakeXorDelta(committed, current);
  ASSERT_EQ(delta.runs.size(), 1u);
  EXPECT_EQ(delta.runs[0].length, 47044u);
  EXPECT_EQ(delta.bytes.size(), 47044u);
}

// Changes of every density, in buffers of every length around the 64-byte blocks and
// the 256-byte skips, come back exactly; the delta never holds more bytes than the buffer.
TEST(XorDelta, RandomChangesRoundTrip) {
  std::mt19937 random(3);
  for (int i = 0; i < 300; ++i) {
    const size_t n = 1 + random() % 3000;
    std::vector<uint8_t> before(n);
    for (uint8_t& v : before) v = static_cast<uint8_t>(random());
    std::vector<uint8_t> after = before;
    const auto density = random() % 5;  // 0: a few bytes ... 4: nearly all
    for (size_t k = 0; k < n; ++k) {
      const bool change = density == 0 ? random() % 500 == 0 : random() % 5 < density;
      if (change) after[k] = static_cast<uint8_t>(after[k] ^ (1 + random() % 255));
    }
    std::vector<uint8_t> committed = before;
    const XorDelta delta = TakeXorDelta(committed, after);
    ASSERT_EQ(committed, after) << "case " << i;
    ASSERT_LE(delta.bytes.size(), n) << "case " << i;
    std::vector<uint8_t> undone = after;
    ApplyXorDelta(delta, undone);
    ASSERT_EQ(undone, before) << "case " << i;
  }
}

// A run past the end of a shorter buffer is left out instead of writing beyond it.
TEST(XorDelta, ApplyStaysInsideTheBuffer) {
  std::vector<uint8_t> committed(64, 0), current(64, 0);
  current[60] = 1;
  const XorDelta delta = TakeXorDelta(committed, current);
  std::vector<uint8_t> shorter(32, 0);
  ApplyXorDelta(delta, shorter);
  EXPECT_EQ(shorter, std::vector<uint8_t>(32, 0));
}

}  // namespace
