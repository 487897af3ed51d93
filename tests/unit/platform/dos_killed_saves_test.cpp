// Saves killed at any moment: a frame set's two files stay a pair that loads (the
// commit record of a save killed between its renames is finished by the next look at
// the folder), and the temporary files that killed saves leave behind are removed by
// the next save there.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "formats/set_file.h"
#include "platform/dos/commit_record.h"
#include "platform/dos/dos_files.h"
#include "platform/ega/image_block.h"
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
  info.arraySize = static_cast<int16_t>(ImageBlockWords(16, 8));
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

bool IsRecord(const std::string& name) {
  return IsTemporary(name) && name.size() > 7 && name.compare(name.size() - 7, 7, ".commit") == 0;
}

// A few hundred kills at random moments of set saves, each followed by a load (whose
// first look at the folder finishes a save killed between its renames). Each file is
// always a whole version and the pair always agrees: the set loads, as the version
// before the killed save or the one it was writing. The kills that came while a commit
// record was there are counted: without the record they could have split the set.
TEST_F(DosKilledSaves, AKilledSetSaveLeavesTheOldSetOrTheNewOne) {
  const std::vector<SetVersion> versions = {MakeVersion(3), MakeVersion(4), MakeVersion(5)};
  std::mt19937 random(20);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  constexpr int kKills = 300;
  int recorded = 0;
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
    const std::vector<std::string> left = HostEntries();
    recorded += static_cast<int>(std::count_if(left.begin(), left.end(), IsRecord));
    // The load: the SET file looked up first, as the editor's set load does.
    const bool found = DosIsFile("WALK.SET");
    const int set = VersionOf(ReadHost("WALK.SET"), versions, true);
    const int frames = VersionOf(ReadHost("WALK.PIC"), versions, false);
    ASSERT_TRUE(set >= -1 && frames >= -1) << "a part of a file, kill " << kill;
    ASSERT_EQ(set, frames) << "the set was split, kill " << kill;
    ASSERT_EQ(found, set >= 0);
    if (set >= 0) {
      const SetVersion& v = versions[static_cast<size_t>(set)];
      ASSERT_EQ(DecodeFrameSet(v.setFile, v.frameFile).fault, SetFault::kNone);
      next = static_cast<size_t>(set) + 1;
    }
    for (const std::string& name : HostEntries()) ASSERT_FALSE(IsRecord(name)) << name << ", kill " << kill;
  }
  std::printf("%d of %d kills left a commit record, which the next load finished\n", recorded, kKills);
  RecordProperty("records", recorded);
  // The next save: no temporary file or record of the killed saves stays.
  const DosFileBytes files[] = {{"WALK.SET", versions[0].setFile}, {"WALK.PIC", versions[0].frameFile}};
  ASSERT_EQ(DosWriteFiles(files), std::size(files));
  EXPECT_EQ(VersionOf(ReadHost("WALK.PIC"), versions, false), 0);
  for (const std::string& name : HostEntries()) EXPECT_FALSE(IsTemporary(name)) << name;
}

// A record left by an ended process: its renames are made when its temporary files are
// whole (one of them renamed already), undone when one is not; a record that is no
// record, or one whose process still runs, renames nothing.
TEST_F(DosKilledSaves, TheNextLookFinishesAnAbandonedRecordOrUndoesIt) {
  const std::string dead = std::to_string(EndedProcess());
  const std::string own = std::to_string(::getpid());
  const auto temp = [&](const std::string& owner, int n) { return ".pixmora-" + owner + "-" + std::to_string(n) + ".tmp"; };
  const struct {
    const char* what;
    std::string owner;
    bool tempsWhole;     // the temporary files have the sizes the record gives
    bool firstRenamed;   // the first rename was made before the kill
    bool validRecord;
    bool finished;       // expected: the new files are in place
  } cases[] = {
      {"killed before the renames", dead, true, false, true, true},
      {"killed between the renames", dead, true, true, true, true},
      {"a temporary file cut short", dead, false, false, true, false},
      {"a damaged record", dead, true, false, false, false},
      {"a save that still runs", own, true, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Host("ART"));
    MakeFile("ART/WALK.SET", "old set");
    MakeFile("ART/WALK.PIC", "old frames");
    const std::vector<CommitEntry> entries = {{temp(c.owner, 1), "WALK.SET", 7}, {temp(c.owner, 2), "WALK.PIC", 10}};
    if (c.firstRenamed) MakeFile("ART/WALK.SET", "new set");
    else MakeFile("ART/" + temp(c.owner, 1), "new set");
    MakeFile("ART/" + temp(c.owner, 2), c.tempsWhole ? "new frames" : "new fr");
    std::string text = CommitRecordText(entries);
    if (!c.validRecord) text.resize(text.size() - 3);
    MakeFile("ART/.pixmora-" + c.owner + "-3.commit", text);

    EXPECT_TRUE(DosIsFile("ART\\WALK.SET"));
    EXPECT_EQ(ReadHost("ART/WALK.PIC"), c.finished ? "new frames" : "old frames");
    if (c.owner == own) {
      EXPECT_EQ(HostEntries("ART").size(), 5u);  // nothing touched
      continue;
    }
    EXPECT_EQ(ReadHost("ART/WALK.SET"), c.finished || c.firstRenamed ? "new set" : "old set");
    // The record is gone; the temporary files of a damaged record wait for the next save.
    const std::vector<std::string> entriesLeft = HostEntries("ART");
    EXPECT_EQ(std::count_if(entriesLeft.begin(), entriesLeft.end(), IsTemporary), c.validRecord ? 0 : 2);
    ASSERT_TRUE(SaveOneFile("ART\\OTHER.PM"));
    for (const std::string& name : HostEntries("ART")) EXPECT_FALSE(IsTemporary(name)) << name;
  }
}

// The record's text gives back its entries, any byte but "/" and NUL in a name; a
// text cut short, a wrong count or a name outside the folder is no record.
TEST(CommitRecord, TextGivesBackItsEntriesAndRefusesWhatIsNotOne) {
  const std::vector<CommitEntry> entries = {{".pixmora-1-0.tmp", "WALK.SET", 47}, {".pixmora-1-1.tmp", "a b\n2:c", 0}};
  const std::string text = CommitRecordText(entries);
  EXPECT_EQ(ParseCommitRecord(text), entries);
  EXPECT_EQ(ParseCommitRecord(CommitRecordText({})), std::vector<CommitEntry>{});
  std::string leadingZero = text;
  leadingZero.insert(leadingZero.find("47"), "0");
  std::string wrongCount = text;
  wrongCount[wrongCount.size() - 2] = '3';
  for (const std::string& bad : {text.substr(0, text.size() - 1), text.substr(0, 30), wrongCount, leadingZero, text + "x",
                                 CommitRecordText({{"../x.tmp", "A", 1}}), CommitRecordText({{"t", "..", 1}}),
                                 CommitRecordText({{"t", "", 1}}), std::string()}) {
    EXPECT_EQ(ParseCommitRecord(bad), std::nullopt) << bad;
  }
}

}  // namespace
