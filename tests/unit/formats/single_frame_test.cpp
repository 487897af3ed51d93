// The single-frame file's checks and parse: the editor's 772-byte limit, the larger
// blocks pixmora-convert takes, and only whole words that came from the file.
#include <gtest/gtest.h>

#include "formats/single_frame.h"
#include "unit/files/files_test_drive.h"

namespace {

TEST(SingleFrameFile, ChecksTheMarkTheDataAndTheLimit) {
  Bytes cut = MemoryImage(BlockData(2, 1, 6));
  // Five of the six data bytes remain and the mark is intact, so only the size check can refuse
  // this file.
  cut.pop_back();
  Bytes wrongMark = MemoryImage(BlockData(2, 1, 6));
  // The data stays whole, so the refusal has to come from the first byte alone.
  wrongMark[0] = 0xFC;
  const struct {
    const char* what;
    Bytes file;
    // Passed in by the caller: the same 800-byte block is refused under the editor's limit and
    // accepted under the converter's.
    int32_t limit;
    FileCheck check;
    // Expected even when the file is refused: 5 for the cut file, 800 for the one over the limit.
    int32_t dataBytes;
    // Two bytes make a word, rounded down, so 7 bytes give 3; a refused file gives 0.
    size_t blockWords;
  } cases[] = {
      {"a 2x1 block", MemoryImage(BlockData(2, 1, 6)), kMaxSingleFrameBytes, FileCheck::Passed, 6, 3},
      {"odd last byte left out", MemoryImage(BlockData(2, 1, 7)), kMaxSingleFrameBytes, FileCheck::Passed, 7, 3},
      {"the largest frame", MemoryImage(BlockData(48, 32, 772)), kMaxSingleFrameBytes, FileCheck::Passed, 772, 386},
      {"over the editor's limit", MemoryImage(BlockData(48, 33, 800)), kMaxSingleFrameBytes, FileCheck::WrongSize, 800, 0},
      {"over it, for the converter", MemoryImage(BlockData(48, 33, 800)), kMaxMemoryImageDataBytes, FileCheck::Passed, 800, 400},
      {"data cut short", cut, kMaxSingleFrameBytes, FileCheck::WrongSize, 5, 0},
      {"wrong mark", wrongMark, kMaxSingleFrameBytes, FileCheck::WrongType, 6, 0},
      {"empty", {}, kMaxSingleFrameBytes, FileCheck::WrongType, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SingleFrameFile frame = ParseSingleFrameFile(c.file, c.limit);
    EXPECT_EQ(frame.check, c.check);
    EXPECT_EQ(frame.dataBytes, c.dataBytes);
    EXPECT_EQ(frame.block.size(), c.blockWords);
  }
}

}  // namespace
