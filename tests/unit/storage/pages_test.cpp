// Image-block buffer sizes and the one-slot-shrunk scheme of the storage pages.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "core/state.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"
#include "storage/pages.h"

namespace {

TEST(ImageBlockBuffers, ArrayDimAndTheSpareWord) {
  struct Case {
    int w, h, words;
  };
  for (Case c : {Case{48, 32, 386}, Case{635, 147, 23522}, Case{6, 6, 14}, Case{8, 8, 18},
                 Case{49, 33, 464}, Case{1, 1, 4}}) {
    EXPECT_EQ(ArrayDim(c.w, c.h), c.words) << c.w << "x" << c.h;
    EXPECT_EQ(MakeBlockBuffer(c.w, c.h).size(), static_cast<size_t>(c.words) + 1);
  }
}

// Exactly five slots hold a page at any time: the one shown keeps 2 words.
TEST(StoragePagesUnit, TheShownPageHasTheShrunkSlot) {
  ScreenReset();
  TextSetRows(43);
  ResetEditor();
  InitStoragePages();
  ScreenSetPixel(3, 204, 9);  // slot 1 of page 1
  auto fullSlots = [] {
    int full = 0;
    for (int k = 1; k <= 6; ++k) full += StorageSlots[k].size() == 23523u;
    return full;
  };
  EXPECT_EQ(StorageSlots[1].size(), 2u);
  EXPECT_EQ(fullSlots(), 5);

  for (int turn = 1; turn <= 6; ++turn) {
    NextPage();
    const int shown = turn % 6 + 1;
    EXPECT_EQ(CurrentPage, shown);
    EXPECT_EQ(StorageSlots[shown].size(), 2u);
    EXPECT_EQ(fullSlots(), 5);
    EXPECT_EQ(ScreenGetPixel(3, 204), shown == 1 ? 9 : 0) << "page " << shown;
  }
  // Page 1's image block begins with the storage area's size.
  NextPage();
  EXPECT_EQ(StorageSlots[1][0], 635);
  EXPECT_EQ(StorageSlots[1][1], 147);
  for (int k = 1; k <= 6; ++k) NextPage();
  EXPECT_EQ(CurrentPage, 2);
}

}  // namespace
