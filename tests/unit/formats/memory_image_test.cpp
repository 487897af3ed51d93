// The memory-image container: the checks every loader makes, the data a file holds
// whatever its address words, the bytes a save writes, and BLOAD's copy of an odd byte.
#include <gtest/gtest.h>

#include "formats/memory_image.h"
#include "unit/files/files_test_drive.h"

namespace {

// A file that does not hold what its header announces counts as the wrong size, an
// empty one as the wrong type.
TEST(MemoryImageContainer, ChecksJudgeTheMarkTheLengthAndTheDataReallyPresent) {
  Bytes cut = MemoryImage(Bytes(40, 7));
  cut.resize(30);
  Bytes trailing = MemoryImage(Bytes(40, 7));
  trailing.push_back(0x1A);
  const struct {
    const char* what;
    Bytes file;
    MemoryImageFault fault;  // with an expected length of 40
  } cases[] = {
      {"exact", MemoryImage(Bytes(40, 7)), MemoryImageFault::kNone},
      {"a byte after the data", trailing, MemoryImageFault::kNone},
      {"length 39", MemoryImage(Bytes(39, 7)), MemoryImageFault::kWrongSize},
      {"length 41", MemoryImage(Bytes(41, 7)), MemoryImageFault::kWrongSize},
      {"data cut short", cut, MemoryImageFault::kWrongSize},
      {"not a memory image", Bytes{0xFE, 0, 0, 0, 0, 40, 0}, MemoryImageFault::kWrongType},
      {"empty", {}, MemoryImageFault::kWrongType},
      {"mark only", {0xFD}, MemoryImageFault::kWrongSize},
      {"six bytes", {0xFD, 0, 0, 0, 0, 40}, MemoryImageFault::kWrongSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckMemoryImage(c.file, 40), c.fault);
  }
}

TEST(MemoryImageContainer, DataIgnoresSegmentAndOffset) {
  const Bytes data = BlockData(8, 1, 8, 0x5A);
  const Bytes a = MemoryImage(data, 0x0000, 0x0000);
  const Bytes b = MemoryImage(data, 0xB800, 0x1234);
  for (const Bytes* file : {&a, &b}) {
    const auto found = MemoryImageData(*file, 1002);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(Bytes(found->begin(), found->end()), data);
  }
  EXPECT_EQ(ParseMemoryImage(b).length, 8);
  EXPECT_EQ(WholeWords(ParseMemoryImage(b).data), (std::vector<uint16_t>{8, 1, 0x5A5A, 0x5A5A}));
}

// A file that does not hold what its header announces, or more than the loader takes,
// gives no data.
TEST(MemoryImageContainer, IncompleteOrOversizedFilesGiveNoData) {
  Bytes announcesMore = MemoryImage(BlockData(48, 32, 772));
  announcesMore.resize(400);
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"only the mark", {0xFD}},
      {"six header bytes", {0xFD, 0, 0, 0, 0, 8}},
      {"length beyond the end", announcesMore},
      {"more than the loader takes", MemoryImage(Bytes(1004, 1))},
      {"no mark", Bytes{0xFE, 0, 0, 0, 0, 1, 0, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(MemoryImageData(c.file, 1002).has_value());
  }
}

TEST(MemoryImageContainer, SaveBytesAreTheHeaderAndTheLittleEndianWords) {
  const std::vector<uint16_t> words{0x0201, 0x0403, 0x0605};
  EXPECT_EQ(MemoryImageBytes(words, 5), (Bytes{0xFD, 0, 0, 0, 0, 5, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(MemoryImageBytes(words, 0), (Bytes{0xFD, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(MemoryImageBytes(words, 7).has_value());   // more than the words hold
  EXPECT_FALSE(MemoryImageBytes(words, -1).has_value());
  const std::vector<uint16_t> many(40000, 0);
  EXPECT_EQ(MemoryImageBytes(many, 65535)->size(), 7u + 65535u);
  EXPECT_FALSE(MemoryImageBytes(many, 65536).has_value());  // past the length field
}

// As BLOAD copies bytes into an array: an odd last byte replaces only the low byte.
TEST(MemoryImageContainer, AnOddLastByteReplacesOnlyTheLowByteOfItsWord) {
  std::vector<uint16_t> words{0xAAAA, 0xAAAA, 0xAAAA};
  BytesToWords(Bytes{1, 2, 3}, words);
  EXPECT_EQ(words, (std::vector<uint16_t>{0x0201, 0xAA03, 0xAAAA}));
  EXPECT_EQ(WholeWords(Bytes{1, 2, 3}), std::vector<uint16_t>{0x0201});
  EXPECT_TRUE(WholeWords(Bytes{1}).empty());  // no word to copy into: nothing is copied
  EXPECT_TRUE(WholeWords({}).empty());
  Bytes back(3);
  WordsToBytes(words, back);
  EXPECT_EQ(back, (Bytes{1, 2, 3}));
}

}  // namespace
