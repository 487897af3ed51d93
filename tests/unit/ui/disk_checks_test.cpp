// The DOS queries and the disk checks: their comparisons, and the files that pass or
// fail them (a failure shows its dialog, which the test clicks away).
#include <gtest/gtest.h>

#include "files/load_frame.h"
#include "ui/disk_checks.h"
#include "unit/files/files_test_drive.h"

namespace {

using DiskChecks = FilesTestDrive;

TEST_F(DiskChecks, FreeBytesAreTheUnsignedProductOfTheDosCounts) {
  // 30,000,000 bytes are 58,593 clusters of 512 bytes: more than 32,767 clusters.
  DosSetFreeBytesOverride('C', 30'000'000);
  // 30,000,000 / 512 is 58,593.75 and the part cluster is dropped, so 29,999,616 bytes are
  // expected. Read as a signed 16-bit count, 58,593 would be -6,943 and the product negative.
  EXPECT_EQ(DriveFreeBytes("C"), 58593 * 512);
  EXPECT_EQ(DriveFreeBytes("c"), 58593 * 512);
  // -1 stands for a name that is no single drive letter or a letter with no drive, so it stays
  // distinct from a full disk's 0.
  EXPECT_EQ(DriveFreeBytes(""), -1);
  EXPECT_EQ(DriveFreeBytes("CC"), -1);
  EXPECT_EQ(DriveFreeBytes("Q"), -1);
}

TEST_F(DiskChecks, FreeSpaceMustExceedTheNeedStrictly) {
  // A need of 779 is refused with exactly 779 bytes free and met with 780.
  const struct {
    int64_t freeBytes;
    int expectedError;
  } cases[] = {{779, 1}, {780, 0}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.freeBytes);
    DosSetFreeBytesOverride('C', c.freeBytes);
    ClickAwayNextDialog();
    CheckFreeSpace(779);
    EXPECT_EQ(ErrorFlag, c.expectedError);
    EXPECT_EQ(DialogWasShown(), c.expectedError == 1);
  }
}

TEST_F(DiskChecks, CheckDriveMakesAnExistingDriveCurrentAndKeepsItOtherwise) {
  DosMountDrive('B', root_.string());
  ClickAwayNextDialog();
  CheckDrive("Q");
  EXPECT_EQ(ErrorFlag, 1);
  EXPECT_TRUE(DialogWasShown());
  EXPECT_EQ(CurrentDrive(), "C");

  CheckDrive("B");
  EXPECT_EQ(ErrorFlag, 0);
  EXPECT_EQ(CurrentDrive(), "B");
  // The free-space check then measures B.
  DosSetFreeBytesOverride('B', 100);
  // C has ample room, so the error below can only come from measuring B's 100 bytes against 779.
  DosSetFreeBytesOverride('C', 100000);
  ClickAwayNextDialog();
  CheckFreeSpace(779);
  EXPECT_EQ(ErrorFlag, 1);
  EXPECT_TRUE(DialogWasShown());
}

TEST_F(DiskChecks, CheckFileExistsSeesOrdinaryFilesAndWildcards) {
  WriteHost("HERE.PIX", {1});
  WriteHost(".HIDDEN", {1});
  // The bare lower-case name must find HERE.PIX too, while .HIDDEN is on the host disk and must
  // still count as missing.
  const struct {
    const char* name;
    int expectedError;
  } cases[] = {{"C:\\HERE.PIX", 0}, {"C:\\*.PIX", 0}, {"here.pix", 0},
               {"C:\\GONE.PIX", 1}, {"C:\\.HIDDEN", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClickAwayNextDialog();
    CheckFileExists(c.name);
    EXPECT_EQ(ErrorFlag, c.expectedError);
    EXPECT_EQ(DialogWasShown(), c.expectedError == 1);
  }
}

TEST_F(DiskChecks, FindNextFileGoesOnWhereFindFirstFileBegan) {
  // B is written before A, yet A is expected first: the order is by name, not by creation.
  WriteHost("B.PIX", {1});
  WriteHost("A.PIX", {1});
  WriteHost("C.PAL", {1});
  EXPECT_EQ(FindFirstFile("C:\\*.PIX"), "A.PIX");
  EXPECT_EQ(FindNextFile(), "B.PIX");
  EXPECT_EQ(FindNextFile(), "");
  EXPECT_EQ(FindFirstFile("C:\\*.XYZ"), "");
}

}  // namespace
