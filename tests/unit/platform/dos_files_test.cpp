// DOS file handles: reading, and saves that replace a file only when they succeed.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/dos_files.h"
#include "unit/platform/dos_test_drive.h"
#include "unit/without_root.h"

namespace {

using DosFiles = DosTestDrive;

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Creates `name`, writes `content`, closes; true when every step succeeded.
bool Save(const std::string& name, const std::string& content) {
  const int handle = DosCreate(name);
  if (handle < 0) return false;
  const bool wrote = DosWrite(handle, Bytes(content));
  const bool closed = DosClose(handle);
  return wrote && closed;
}

TEST_F(DosFiles, ASaveReplacesTheOldFileUnderItsOwnName) {
  MakeFile("ART/HERO.PM", "old contents");
  ASSERT_TRUE(Save("art\\hero.pm", "new"));
  EXPECT_EQ(ReadHost("ART/HERO.PM"), "new");
  EXPECT_EQ(HostEntries("ART"), std::vector<std::string>{"HERO.PM"});  // no second file, no leftovers
}

// Until the close, the old file is untouched and the new bytes wait in a hidden file.
TEST_F(DosFiles, TheOldFileStaysUntilTheClose) {
  MakeFile("A.PM", "old");
  const int handle = DosCreate("A.PM");
  ASSERT_GE(handle, 0);
  ASSERT_TRUE(DosWrite(handle, Bytes("new")));
  EXPECT_EQ(ReadHost("A.PM"), "old");
  std::vector<std::string> listed;
  std::string name;
  for (bool found = DosFindFirst("*", name); found; found = DosFindNext(name)) listed.push_back(name);
  EXPECT_EQ(listed, std::vector<std::string>{"A.PM"});
  ASSERT_TRUE(DosClose(handle));
  EXPECT_EQ(ReadHost("A.PM"), "new");
}

// Files written together are committed only when each was written: a second file
// that cannot be made (here its folder is missing) leaves the first one old, and no
// temporary file stays behind; when all can be made, all are replaced.
TEST_F(DosFiles, FilesWrittenTogetherAreReplacedTogetherOrNotAtAll) {
  MakeFile("RUN.SET", "old set");
  const std::string newSet = "new set";
  const std::string newFrames = "new frames";
  const std::vector<DosFileBytes> refused = {{"RUN.SET", Bytes(newSet)}, {"NONE\\RUN.PIC", Bytes(newFrames)}};
  EXPECT_EQ(DosWriteFiles(refused), 1u);
  EXPECT_EQ(ReadHost("RUN.SET"), "old set");
  EXPECT_EQ(HostEntries(), std::vector<std::string>{"RUN.SET"});
  const std::vector<DosFileBytes> files = {{"RUN.SET", Bytes(newSet)}, {"RUN.PIC", Bytes(newFrames)}};
  EXPECT_EQ(DosWriteFiles(files), 2u);
  EXPECT_EQ(ReadHost("RUN.SET"), "new set");
  EXPECT_EQ(ReadHost("RUN.PIC"), "new frames");
}

// A write that fails halfway (here the process's file-size limit) leaves the old file
// as it was and no part-file behind.
TEST_F(DosFiles, AFailedWriteKeepsTheOldFile) {
  MakeFile("A.PM", "old contents");
  const std::string big(4096, 'x');
  struct rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

  const int handle = DosCreate("a.pm");
  const bool wrote = handle >= 0 && DosWrite(handle, Bytes(big));
  const bool closed = handle >= 0 && DosClose(handle);

  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  ASSERT_GE(handle, 0);
  EXPECT_FALSE(wrote);
  EXPECT_FALSE(closed);
  EXPECT_EQ(ReadHost("A.PM"), "old contents");
  EXPECT_EQ(HostEntries(), std::vector<std::string>{"A.PM"});
}

TEST_F(DosFiles, SavesThatCannotBeMadeFailCleanly) {
  MakeFile("A.PM", "old");
  std::filesystem::create_directory(Host("DIR.PM"));
  EXPECT_EQ(DosCreate("missing\\a.pm"), -1);  // no such directory
  EXPECT_EQ(DosCreate("Q:\\a.pm"), -1);       // no such drive
  EXPECT_EQ(DosCreate("D:\\"), -1);           // no file name
  EXPECT_EQ(DosCreate("*.PM"), -1);           // wildcards name no single file
  EXPECT_EQ(DosCreate(".PM"), -1);            // hidden: it could never be listed again
  EXPECT_EQ(DosCreate("D:\\A:B.PM"), -1);     // would name drive A when typed alone
  EXPECT_FALSE(Save("dir.pm", "x"));          // a directory is not replaced by a file
  EXPECT_FALSE(Save(std::string(300, 'n'), "x"));  // longer than the host allows
  EXPECT_EQ(ReadHost("A.PM"), "old");
  EXPECT_EQ(HostEntries(), (std::vector<std::string>{"A.PM", "DIR.PM"}));
}

// A save to a link writes the file at its end, relative or absolute, through a chain of
// links or to a file not there yet; every link stays a link, and no temporary file is
// left in either folder. A loop of links writes nothing.
TEST_F(DosFiles, ASaveThroughALinkWritesItsTarget) {
  MakeFile("ART/HERO.PM", "old");
  std::filesystem::create_symlink("ART/HERO.PM", Host("REL.PM"));
  std::filesystem::create_symlink(Host("ART/HERO.PM"), Host("ABS.PM"));
  std::filesystem::create_symlink("REL.PM", Host("CHAIN.PM"));
  std::filesystem::create_symlink("ART/NEW.PM", Host("NEW.PM"));
  std::filesystem::create_symlink("LOOP.PM", Host("LOOP.PM"));
  const struct {
    const char* name;
    const char* target;
  } cases[] = {{"rel.pm", "ART/HERO.PM"}, {"ABS.PM", "ART/HERO.PM"}, {"chain.pm", "ART/HERO.PM"},
               {"NEW.PM", "ART/NEW.PM"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Save(c.name, std::string("by ") + c.name));
    EXPECT_EQ(ReadHost(c.target), std::string("by ") + c.name);
  }
  EXPECT_FALSE(Save("LOOP.PM", "x"));
  for (const char* link : {"REL.PM", "ABS.PM", "CHAIN.PM", "NEW.PM", "LOOP.PM"}) {
    EXPECT_TRUE(std::filesystem::is_symlink(Host(link))) << link;
  }
  EXPECT_EQ(HostEntries(), (std::vector<std::string>{"ABS.PM", "ART", "CHAIN.PM", "LOOP.PM", "NEW.PM", "REL.PM"}));
  EXPECT_EQ(HostEntries("ART"), (std::vector<std::string>{"HERO.PM", "NEW.PM"}));
}

// A directory the user may not write to refuses the save before anything is written.
// Permissions do not bind the super-user, so under root (as in CI) the saves run in a
// child process that has become "nobody", owner of the test's folders. The child saves
// into a writable folder first, so that a save refused for any other reason fails.
TEST_F(DosFiles, AReadOnlyDirectoryKeepsTheOldFile) {
  MakeFile("RO/A.PM", "old");
  std::filesystem::create_directory(Host("RW"));
  std::filesystem::permissions(Host("RO"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::geteuid() == 0) {
    const UserIds nobody = ChildUser();
    for (const char* folder : {"", "RO", "RO/A.PM", "RW"}) {
      ASSERT_EQ(::chown(Host(folder).c_str(), nobody.uid, nobody.gid), 0);
    }
  }
  EXPECT_EQ(RunWithoutRoot([] {
              EXPECT_TRUE(Save("RW\\B.PM", "new")) << "the writable folder refused the save";
              EXPECT_FALSE(Save("RO\\A.PM", "new")) << "the read-only folder took the save";
            }),
            0);
  std::filesystem::permissions(Host("RO"), std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadHost("RW/B.PM"), "new");
  EXPECT_EQ(ReadHost("RO/A.PM"), "old");
  EXPECT_EQ(HostEntries("RO"), std::vector<std::string>{"A.PM"});
}

TEST_F(DosFiles, ReadsReturnTheBytesThereAre) {
  MakeFile("Frames/Walk.PM", "0123456789");
  const int handle = DosOpenRead("FRAMES\\WALK.PM");
  ASSERT_GE(handle, 0);
  std::array<uint8_t, 7> buffer{};
  EXPECT_EQ(DosRead(handle, buffer), 7);
  EXPECT_EQ(buffer[6], '6');
  EXPECT_EQ(DosRead(handle, buffer), 3);
  EXPECT_EQ(DosRead(handle, buffer), 0);
  EXPECT_FALSE(DosWrite(handle, Bytes("x")));  // opened for reading only
  EXPECT_TRUE(DosClose(handle));
  EXPECT_EQ(DosRead(handle, buffer), -1);  // closed
  EXPECT_FALSE(DosClose(handle));
}

TEST_F(DosFiles, OnlyExistingRegularFilesOpen) {
  std::filesystem::create_directory(Host("DIR"));
  ::mkfifo(Host("PIPE").c_str(), 0600);
  EXPECT_EQ(DosOpenRead("nothing.pm"), -1);
  EXPECT_EQ(DosOpenRead("dir"), -1);
  EXPECT_EQ(DosOpenRead("pipe"), -1);  // and it does not hang waiting for a writer
  EXPECT_EQ(DosOpenRead("Q:\\a.pm"), -1);
}

}  // namespace
