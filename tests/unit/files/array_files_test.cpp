// Memory-image files byte for byte: what a save writes, and that a failed save leaves
// no damage behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "files/array_files.h"
#include "platform/ega/image_block.h"
#include "storage/pages.h"
#include "unit/files/files_test_drive.h"

namespace {

using MemoryImageFile = FilesTestDrive;

// Saves the w x h active frame from the preview box as the Save menu does.
Bytes SaveActiveFrameFile(const FilesTestDrive& drive, int w, int h) {
  std::vector<uint16_t> block = MakeBlockBuffer(w, h);
  EXPECT_TRUE(ScreenGetBlock(303, 159, 302 + w, 158 + h, block));
  ErrorFlag = 0;
  SaveArrayToFile("C:\\FRAME.PIX", block, 2 * ArrayDim(w, h));
  EXPECT_EQ(ErrorFlag, 0);
  return drive.ReadHost("FRAME.PIX");
}

TEST_F(MemoryImageFile, SingleFrameFilesHoldHeaderAndImageBlock) {
  // 48 x 32: 772 data bytes, width 48 and height 32 first, 32 rows of 4 x 6 plane bytes.
  Bytes big = SaveActiveFrameFile(*this, 48, 32);
  ASSERT_EQ(big.size(), 779u);
  EXPECT_EQ(big[0], 0xFD);
  EXPECT_EQ(big[5], 0x04);
  EXPECT_EQ(big[6], 0x03);
  EXPECT_EQ(Bytes(big.begin() + 7, big.begin() + 11), (Bytes{0x30, 0x00, 0x20, 0x00}));

  // 1 x 1 of colour 9: the planes of bits 0 and 3 hold the pixel in bit 7.
  ScreenSetPixel(303, 159, 9);
  Bytes one = SaveActiveFrameFile(*this, 1, 1);
  EXPECT_EQ(one, (Bytes{0xFD, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00,
                        0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x80}));

  // 9 x 2: two bytes per plane strip, 4 + 2 x 4 x 2 data bytes.
  Bytes nine = SaveActiveFrameFile(*this, 9, 2);
  ASSERT_EQ(nine.size(), 27u);
  EXPECT_EQ(nine[5], 20);
  EXPECT_EQ(nine[6], 0);
}

TEST_F(MemoryImageFile, SavingTheSameFrameTwiceGivesIdenticalFiles) {
  ScreenFillRect(303, 159, 320, 170, 12);
  const Bytes first = SaveActiveFrameFile(*this, 48, 32);
  const Bytes second = SaveActiveFrameFile(*this, 48, 32);
  EXPECT_EQ(first, second);
}

TEST_F(MemoryImageFile, SavesToNamesThatCannotBeCreatedFailAndWriteNothing) {
  const std::vector<uint16_t> block = MakeBlockBuffer(48, 32);
  for (const char* name : {"C:\\NODIR\\FRAME.PIX", "C:\\BAD*.PIX", "Q:\\FRAME.PIX", "C:\\"}) {
    SCOPED_TRACE(name);
    ErrorFlag = 0;
    ClickAwayNextDialog();
    SaveArrayToFile(name, block, 772);
    EXPECT_EQ(ErrorFlag, 1);
    EXPECT_TRUE(DialogWasShown());
  }
  EXPECT_TRUE(HostEntries().empty());
}

// A write that fails halfway (here the file-size limit) keeps the old file and leaves
// no part-written file beside it.
TEST_F(MemoryImageFile, FailedWriteKeepsTheOldFile) {
  const Bytes old = MemoryImage(BlockData(1, 1, 8, 0x80));
  WriteHost("KEEP.PIX", old);
  std::vector<uint16_t> block = MakeBlockBuffer(48, 32);
  block[0] = 48;
  block[1] = 32;

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  ErrorFlag = 0;
  ClickAwayNextDialog();
  SaveArrayToFile("C:\\KEEP.PIX", block, 772);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);

  EXPECT_EQ(ErrorFlag, 1);
  EXPECT_TRUE(DialogWasShown());
  EXPECT_EQ(ReadHost("KEEP.PIX"), old);
  EXPECT_EQ(HostEntries(), std::vector<std::string>{"KEEP.PIX"});
}

TEST_F(MemoryImageFile, SaveReplacesAnExistingFileWhole) {
  WriteHost("OLD.PIX", Bytes(2000, 0x11));
  const Bytes saved = [&] {
    std::vector<uint16_t> block = MakeBlockBuffer(1, 1);
    block[0] = 1;
    block[1] = 1;
    ErrorFlag = 0;
    SaveArrayToFile("c:\\old.pix", block, 8);
    return ReadHost("OLD.PIX");
  }();
  EXPECT_EQ(ErrorFlag, 0);
  EXPECT_EQ(saved.size(), 15u);
  EXPECT_EQ(HostEntries(), std::vector<std::string>{"OLD.PIX"});
}

}  // namespace
