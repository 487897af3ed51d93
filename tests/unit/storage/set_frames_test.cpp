// The frames of a loaded set drawn into the slots: page turns, and a frame drawn only
// from its own words of the set buffer.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ega/image_block.h"
#include "storage/pages.h"
#include "storage/set_frames.h"
#include "unit/files/files_test_drive.h"

namespace {

using SetFrames = FilesTestDrive;

// A set buffer of `count` blocks of w x h, block k filled with colour k (planes of k).
std::vector<uint16_t> SetBuffer(int w, int h, int count) {
  const int words = ArrayDim(w, h);
  std::vector<uint16_t> set(static_cast<size_t>(words * count + 1), 0);
  for (int k = 1; k <= count; ++k) {
    std::vector<uint16_t> block = MakeBlockBuffer(w, h);
    ScreenFillRect(0, 0, w - 1, h - 1, k);
    EXPECT_TRUE(ScreenGetBlock(0, 0, w - 1, h - 1, block));
    std::copy(block.begin(), block.begin() + words, set.begin() + (k - 1) * words);
  }
  ScreenClear();
  return set;
}

// Frames go into consecutive slots and run on to the next page after slot 48.
TEST_F(SetFrames, PlaceSetFramesRunsOnToTheNextPage) {
  InitStoragePages();
  const std::vector<uint16_t> set = SetBuffer(8, 4, 3);
  int slot = 47;
  PlaceSetFrames(set, ArrayDim(8, 4), 3, slot);
  EXPECT_EQ(ErrorFlag, 0);
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(CurrentPage, 2);
  EXPECT_EQ(ScreenGetPixel(FrameSlots[1].x, FrameSlots[1].y), 3);
  EXPECT_EQ(ScreenGetPixel(FrameSlots[1].x + 7, FrameSlots[1].y + 3), 3);
  EXPECT_EQ(ScreenGetPixel(FrameSlots[1].x + 8, FrameSlots[1].y), 0);
}

// A frame number past the end of the set buffer, or a slot off the grid, ends in the
// transfer dialog instead of reading beyond the buffer.
TEST_F(SetFrames, FramesBeyondTheBufferAreRefused) {
  const std::vector<uint16_t> set = SetBuffer(8, 4, 2);
  ClickAwayNextDialog();
  ShowSetFrame(set, ArrayDim(8, 4), 3, 3, 204);
  EXPECT_EQ(ErrorFlag, 1);
  EXPECT_TRUE(DialogWasShown());

  ShowSetFrame(set, ArrayDim(8, 4), 2, 3, 204);
  EXPECT_EQ(ErrorFlag, 0);
  EXPECT_EQ(ScreenGetPixel(3, 204), 2);

  for (int badSlot : {0, 49}) {
    int slot = badSlot;
    ClickAwayNextDialog();
    PlaceSetFrames(set, ArrayDim(8, 4), 2, slot);
    EXPECT_EQ(ErrorFlag, 1);
    EXPECT_TRUE(DialogWasShown());
  }
}

// A block that claims more words than one frame's array size is refused, not drawn
// from the next frame's words.
TEST_F(SetFrames, AFrameIsNeverDrawnFromBeyondItsArraySize) {
  std::vector<uint16_t> set = SetBuffer(8, 4, 2);
  set[1] = 8;  // frame 1 claims 8 rows: it would need words of frame 2
  ClickAwayNextDialog();
  ShowSetFrame(set, ArrayDim(8, 4), 1, 3, 204);
  EXPECT_EQ(ErrorFlag, 1);
  EXPECT_TRUE(DialogWasShown());
}

}  // namespace
