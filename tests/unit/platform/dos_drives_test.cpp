// DOS drives: which drives exist, how names become host paths, free space registers.
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "unit/platform/dos_test_drive.h"

namespace {

using DosDrives = DosTestDrive;

TEST_F(DosDrives, OnlyMountedDrivesCanBeSelected) {
  DosSelectDrive(16);  // Q does not exist: the current drive stays
  EXPECT_EQ(DosCurrentDrive(), kDriveD);
  DosSelectDrive(2);
  EXPECT_EQ(DosCurrentDrive(), 2);

  DosResetDrives();
  EXPECT_EQ(DosCurrentDrive(), 2);
  DosSelectDrive(kDriveD);  // the reset unmounted D
  EXPECT_EQ(DosCurrentDrive(), 2);
}

// Both separators work, missing names are found without regard to case, and ".."
// stops at the drive's root, so no name leads outside it.
TEST_F(DosDrives, NamesResolveInsideTheirDrive) {
  MakeFile("Art/Sprites/Hero.PM");
  MakeFile("etc/passwd");
  const std::string hero = Host("Art/Sprites/Hero.PM").string();
  EXPECT_EQ(DosHostPath("D:\\ART\\sprites\\hero.pm"), hero);
  EXPECT_EQ(DosHostPath("d:/art/SPRITES/HERO.PM"), hero);
  EXPECT_EQ(DosHostPath("art\\.\\sprites\\..\\sprites\\hero.pm"), hero);
  EXPECT_EQ(DosHostPath("D:\\..\\..\\..\\art\\sprites\\hero.pm"), hero);
  EXPECT_EQ(DosHostPath("D:..\\..\\etc\\passwd"), Host("etc/passwd").string());
  EXPECT_EQ(DosHostPath("D:\\art\\new.pm"), Host("Art/new.pm").string());
  EXPECT_EQ(DosHostPath("Q:\\art\\hero.pm"), "");
  EXPECT_EQ(DosHostPath("D:\\nowhere\\hero.pm"), "");
  EXPECT_EQ(DosHostPath(std::string("D:\\art\0x", 9)), "");
}

// Where an exact name exists it wins; otherwise the first match in sorted order.
TEST_F(DosDrives, CaseInsensitiveLookupPrefersTheExactName) {
  MakeFile("Pic.PM", "mixed");
  MakeFile("PIC.PM", "upper");
  EXPECT_EQ(DosHostPath("Pic.PM"), Host("Pic.PM").string());
  EXPECT_EQ(DosHostPath("pic.pm"), Host("PIC.PM").string());  // "PIC.PM" sorts first
}

// A drive's current directory is the working directory when that lies under the
// drive's root, else the root; relative names start there.
TEST_F(DosDrives, RelativeNamesStartInTheWorkingDirectory) {
  std::filesystem::create_directories(Host("work/here"));
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(Host("work/here"));
  DosResetDrives();  // drive C again, current directory as the program starts
  const std::string onC = DosHostPath("a.pm");
  std::filesystem::current_path(before);

  EXPECT_EQ(onC, Host("work/here/a.pm").string());
  DosMountDrive('E', root_.string());
  EXPECT_EQ(DosHostPath("E:a.pm"), Host("a.pm").string());  // the working directory is elsewhere
}

TEST_F(DosDrives, DriveRootsAndWorkingDirectoriesAreKeptApart) {
  std::filesystem::create_directories(Host("work"));
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(Host("work"));
  DosMountDrive('E', root_.string());
  DosMountDrive('F', Host("work").string());
  std::filesystem::current_path(before);

  EXPECT_EQ(DosHostPath("E:a.pm"), Host("work/a.pm").string());
  EXPECT_EQ(DosHostPath("E:\\a.pm"), Host("a.pm").string());
  EXPECT_EQ(DosHostPath("F:a.pm"), Host("work/a.pm").string());
  EXPECT_EQ(DosHostPath("F:..\\a.pm"), Host("work/a.pm").string());
}

struct FreeCase {
  int64_t bytes;
  uint16_t sectorsPerCluster;
  uint16_t freeClusters;
  uint16_t bytesPerSector;
};

// The three 16-bit registers of the free-space call: small figures exact, larger
// ones in whole clusters of 512-byte sectors, everything capped at 2,147,483,647.
TEST_F(DosDrives, FreeSpaceIsReportedInDosRegisters) {
  const FreeCase cases[] = {
      {779, 1, 779, 1},
      {0, 1, 0, 1},
      {-5, 1, 0, 1},
      {65535, 1, 65535, 1},
      {65536, 1, 128, 512},
      {100000, 1, 195, 512},
      {40'000'000, 2, 39062, 512},
      {2'147'483'647, 64, 65535, 512},
      {5'000'000'000, 64, 65535, 512},
  };
  for (const FreeCase& c : cases) {
    DosSetFreeBytesOverride('D', c.bytes);
    const DosFreeSpace space = DosGetFreeSpace(0);
    EXPECT_EQ(space.sectorsPerCluster, c.sectorsPerCluster) << c.bytes;
    EXPECT_EQ(space.freeClusters, c.freeClusters) << c.bytes;
    EXPECT_EQ(space.bytesPerSector, c.bytesPerSector) << c.bytes;
    EXPECT_EQ(DosGetFreeSpace(kDriveD + 1).freeClusters, c.freeClusters);
  }
  EXPECT_EQ(DosGetFreeSpace(17).sectorsPerCluster, 0xFFFF);  // Q
  EXPECT_EQ(DosGetFreeSpace(27).sectorsPerCluster, 0xFFFF);
}

// Without an override the figure is the file system's, rounded down to a cluster.
TEST_F(DosDrives, FreeSpaceComesFromTheFileSystem) {
  struct statvfs info{};
  ASSERT_EQ(::statvfs(root_.c_str(), &info), 0);
  const int64_t host = std::min<int64_t>(static_cast<int64_t>(info.f_bavail * info.f_frsize), 2147483647);
  const DosFreeSpace space = DosGetFreeSpace(0);
  const int64_t cluster = int64_t{space.sectorsPerCluster} * space.bytesPerSector;
  const int64_t reported = cluster * space.freeClusters;
  // The disk may change a little between the two readings.
  EXPECT_LE(reported, host + (1 << 24));
  EXPECT_GT(reported, host - cluster - (1 << 24));
}

}  // namespace
