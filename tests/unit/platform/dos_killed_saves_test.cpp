// Saves killed at any moment: a frame set's two files stay a pair that loads, and the
// temporary files that killed saves leave behind are removed by the next save there.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "formats/set_file.h"
#include "platform/dos/dos_files.h"
#include "storage/pages.h"
#include "unit/platform/dos_test_drive.h"

namespace {

using DosKilledSaves = DosTestDrive;

// A process that has ended: its id, until the system gives it out again.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

bool IsTemporary(const std::string& name) { return name.rfind(".pixmora-", 0) == 0; }

bool SaveOneFile(const std::string& name) {
  const int handle = DosCreate(name);
  return handle >= 0 && DosClose(handle);
}

// Left by an ended process: removed. Still running (this process), locked by a process
// this one may not see (another container's editor), or not a temporary name: kept.
TEST_F(DosKilledSaves, TheNextSaveRemovesOnlyStaleTemporaryFiles) {
  const std::string dead = std::to_string(EndedProcess());
  const std::string own = std::to_string(::getpid());
  for (const std::string& name : std::vector<std::string>{".pixmora-" + dead + "-0.tmp", ".pixmora-" + dead + "-1.tmp", ".pixmora-" + own + "-99.tmp",
                                  ".pixmora-" + dead + ".tmp", ".pixmora-x-1.tmp", ".other-" + dead + "-0.tmp"}) {
    MakeFile("ART/" + name);
  }
  const int locked = ::open(Host("ART/.pixmora-" + dead + "-1.tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(locked, 0);
  ASSERT_EQ(::flock(locked, LOCK_EX), 0);
  MakeFile("OTHER/.pixmora-" + dead + "-0.tmp");  // another folder: not this save's

  ASSERT_TRUE(SaveOneFile("ART\\A.PM"));
  ::close(locked);
  std::vector<std::string> expected = {".other-" + dead + "-0.tmp", ".pixmora-" + dead + "-1.tmp",
                                       ".pixmora-" + dead + ".tmp", ".pixmora-" + own + "-99.tmp", ".pixmora-x-1.tmp", "A.PM"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(HostEntries("ART"), expected);
  EXPECT_EQ(HostEntries("OTHER"), std::vector<std::string>{".pixmora-" + dead + "-0.tmp"});
}

// The versions of the set the killed saves cycle through: 3, 4 and 5 frames.
struct SetVersion {
  std::vector<uint8_t> setFile, frameFile;
};

SetVersion MakeVersion(int16_t frames) {
  SetInfo info;
  info.frameCount = frames;
  info.frameWidth = 16;
  info.frameHeight = 8;
  info.arraySize = static_cast<int16_t>(ArrayDim(16, 8));
  std::vector<uint16_t> set(static_cast<size_t>(info.arraySize * frames) + 1, static_cast<uint16_t>(frames));
  return {SetFileBytes(info), FrameFileBytes(set, info.arraySize, frames)};
}

// Saves the versions in turn from `next`, until killed.
[[noreturn]] void SaveForever(const std::string& root, const std::vector<SetVersion>& versions, size_t next) {
  DosResetDrives();
  DosMountDrive('D', root);
  for (size_t i = next;; ++i) {
    const SetVersion& v = versions[i % versions.size()];
    const DosFileBytes files[] = {{"D:\\WALK.SET", v.setFile}, {"D:\\WALK.PIC", v.frameFile}};
    if (DosWriteFiles(files) != std::size(files)) ::_exit(3);
  }
}

// Which version a file is (-1: missing, -2: none of them, a part of one).
int VersionOf(const std::string& bytes, const std::vector<SetVersion>& versions, bool setFile) {
  if (bytes.empty()) return -1;
  for (size_t i = 0; i < versions.size(); ++i) {
    const std::vector<uint8_t>& file = setFile ? versions[i].setFile : versions[i].frameFile;
    if (bytes == std::string(file.begin(), file.end())) return static_cast<int>(i);
  }
  return -2;
}

// A few hundred kills at random moments of set saves. Each file is always a whole
// version. The pair agrees (the set loads), or the kill came while the SET file was
// being renamed, which the kernel finishes before the process ends: then the SET file
// is the next version and the frame file the one before (the load says they do not
// match), and the next save mends it. The two renames follow each other at once, so
// that is the only moment left that splits a set.
TEST_F(DosKilledSaves, AKilledSetSaveLeavesWholeFilesThatAgreeOrOneRenameApart) {
  const std::vector<SetVersion> versions = {MakeVersion(3), MakeVersion(4), MakeVersion(5)};
  std::mt19937 random(20);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  constexpr int kKills = 300;
  int splits = 0;
  size_t next = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(root_.string(), versions, next);
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saves failed, status " << status;
    const int set = VersionOf(ReadHost("WALK.SET"), versions, true);
    const int frames = VersionOf(ReadHost("WALK.PIC"), versions, false);
    ASSERT_TRUE(set >= -1 && frames >= -1) << "a part of a file, kill " << kill;
    if (set != frames) {
      ++splits;
      const int before = frames < 0 ? static_cast<int>(versions.size()) - 1 : frames;
      ASSERT_EQ(set, (before + 1) % static_cast<int>(versions.size())) << "kill " << kill;
    } else if (set >= 0) {
      const SetVersion& v = versions[static_cast<size_t>(set)];
      ASSERT_EQ(DecodeFrameSet(v.setFile, v.frameFile).fault, SetFault::kNone);
    }
    // After a split the next save writes the SET file's version again, so that the pair
    // stays one rename apart; after a whole save, the version after it.
    if (set >= 0) next = static_cast<size_t>(set) + (set == frames ? 1 : 0);
  }
  std::printf("%d of %d kills came during the SET file's rename\n", splits, kKills);
  RecordProperty("splits", splits);
  // The next save: the pair agrees again, and no temporary file of the killed saves stays.
  const DosFileBytes files[] = {{"WALK.SET", versions[0].setFile}, {"WALK.PIC", versions[0].frameFile}};
  ASSERT_EQ(DosWriteFiles(files), std::size(files));
  EXPECT_EQ(VersionOf(ReadHost("WALK.PIC"), versions, false), 0);
  for (const std::string& name : HostEntries()) EXPECT_FALSE(IsTemporary(name)) << name;
}

}  // namespace
