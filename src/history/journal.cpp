// The session journal's writer: a header and a whole snapshot, then a record for each
// step, undo, redo and change of the settings; a new file with a fresh snapshot when the
// log has grown past four snapshots; the syncs to disk grouped.
#include "history/journal.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/state.h"
#include "history/journal_codec.h"
#include "history/journal_records.h"
#include "platform/host/journal_file.h"
#include "platform/host/signals.h"

namespace {

constexpr uint64_t kSyncEveryMs = 2000;  // at most one sync this often while steps come
constexpr uint64_t kIdleSyncMs = 1000;   // and one after this much rest
constexpr size_t kSnapshotsPerLog = 4;   // the log may grow to this many snapshots

struct Journal {
  std::string folder;
  std::string path;
  std::optional<LockedFile> file;
  JournalSettings written;       // the settings of the last record
  size_t snapshotBytes = 0;      // the size of the file's snapshot
  size_t logBytes = 0;           // what came after it
  bool unsynced = false;
  uint64_t lastSyncMs = 0;
  uint64_t lastWriteMs = 0;
};
Journal gJournal;

// The descriptor the end signals sync; -1 while no journal is open.
volatile int gSignalFd = -1;

void SyncAndEnd(int signal) {
  if (gSignalFd >= 0) ::fdatasync(gSignalFd);
  _exit(128 + signal);
}

JournalSettings CurrentSettings() {
  return {DrawMode, CurrentColor, CursorX, CursorY, CurrentPage, JournalWallSeconds()};
}

bool SameSettings(JournalSettings a, JournalSettings b) {
  a.wallSeconds = b.wallSeconds = 0;
  return a == b;
}

void StopRecording(const std::string& why) {
  std::fprintf(stderr, "pixmora: the session journal stops (%s); work from now on is not kept\n", why.c_str());
  gSignalFd = -1;
  gJournal.file.reset();
}

// A new journal file at `path`: the header and a whole snapshot, synced. The snapshot
// is made from the committed copy and the history where they stand and is written
// after its frame as it is: none of it is copied (a full history holds megabytes).
std::optional<LockedFile> WriteFreshJournal(const std::string& path, std::string& reason) {
  std::optional<LockedFile> file = LockedFile::Create(path, reason);
  if (!file) return std::nullopt;
  const JournalSettings settings = CurrentSettings();
  const std::vector<uint8_t> snapshot = EncodeJournalSnapshot(settings, CommittedModel(), UndoSteps(), RedoSteps());
  std::vector<uint8_t> bytes;
  AppendJournalRecord(bytes, JournalRecordType::Header, EncodeJournalHeader());
  AppendJournalRecordFrame(bytes, JournalRecordType::Snapshot, snapshot);
  if (!file->Append(bytes) || !file->Append(snapshot) || !file->Sync()) {
    reason = path + ": cannot be written";
    (void)JournalRemove(path);
    return std::nullopt;
  }
  gJournal.snapshotBytes = bytes.size() + snapshot.size();
  gJournal.logBytes = 0;
  gJournal.written = settings;
  return file;
}

// Starts the file again from a fresh snapshot: made beside it, then renamed over it.
void StartNewLog() {
  const std::string fresh = gJournal.path + ".new";
  std::string reason;
  (void)JournalRemove(fresh);
  std::optional<LockedFile> file = WriteFreshJournal(fresh, reason);
  if (!file || !JournalRename(fresh, gJournal.path)) {
    (void)JournalRemove(fresh);
    return StopRecording(reason.empty() ? "cannot replace " + gJournal.path : reason);
  }
  JournalSyncFolder(gJournal.folder);
  file->SetPath(gJournal.path);
  gJournal.file = std::move(file);
  gSignalFd = gJournal.file->Descriptor();
  gJournal.lastSyncMs = JournalMonotonicMs();
  gJournal.unsynced = false;
}

// Syncs what is written once `after` ms have passed since `since`.
void SyncIfDue(uint64_t now, uint64_t since, uint64_t after) {
  if (!gJournal.unsynced || now - since < after) return;
  if (!gJournal.file->Sync()) return StopRecording("cannot sync " + gJournal.path);
  gJournal.lastSyncMs = now;
  gJournal.unsynced = false;
}

void Write(JournalRecordType type, const std::vector<uint8_t>& payload) {
  if (!gJournal.file) return;
  std::vector<uint8_t> bytes;
  AppendJournalRecord(bytes, type, payload);
  JournalBeginWrite();
  const bool written = gJournal.file->Append(bytes);
  if (!written) StopRecording("cannot write " + gJournal.path);
  JournalEndWrite();
  if (!written) return;
  gJournal.logBytes += bytes.size();
  gJournal.unsynced = true;
  gJournal.lastWriteMs = JournalMonotonicMs();
  SyncIfDue(gJournal.lastWriteMs, gJournal.lastSyncMs, kSyncEveryMs);
}

std::string JournalName() {
  return "pixmora-" + std::to_string(JournalWallSeconds()) + "-" + std::to_string(::getpid()) + ".journal";
}

}  // namespace

void JournalUseFolder(const std::string& dir) { gJournal.folder = dir; }
const std::string& JournalFolder() { return gJournal.folder; }
const std::string& JournalPath() { return gJournal.path; }
bool JournalIsRecording() { return gJournal.file.has_value(); }

std::string DefaultJournalFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/pixmora";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/pixmora";
  return "";
}

void JournalStart() {
  if (gJournal.folder.empty() || gJournal.file) return;
  std::string reason;
  if (!JournalMakeFolder(gJournal.folder, reason)) {
    std::fprintf(stderr, "pixmora: no session journal: %s\n", reason.c_str());
    return;
  }
  gJournal.path = gJournal.folder + "/" + JournalName();
  gJournal.file = WriteFreshJournal(gJournal.path, reason);
  if (!gJournal.file) {
    std::fprintf(stderr, "pixmora: no session journal: %s\n", reason.c_str());
    gJournal.path.clear();
    return;
  }
  JournalSyncFolder(gJournal.folder);
  gJournal.lastSyncMs = JournalMonotonicMs();
  gSignalFd = gJournal.file->Descriptor();
  JournalCatchEndSignals(SyncAndEnd);
}

void JournalNoteStep(const HistoryStep& step, size_t undoCount) {
  if (!gJournal.file) return;
  gJournal.written = CurrentSettings();
  Write(JournalRecordType::Step, EncodeJournalStep(step, undoCount, gJournal.written));
  if (gJournal.file && gJournal.logBytes > kSnapshotsPerLog * gJournal.snapshotBytes) StartNewLog();
}

void JournalStartNewLog() {
  if (gJournal.file) StartNewLog();
}

void JournalNoteUndo(bool redo) {
  if (!gJournal.file) return;
  gJournal.written = CurrentSettings();
  Write(redo ? JournalRecordType::Redo : JournalRecordType::Undo, EncodeJournalSettings(gJournal.written));
}

void JournalNoteSettings() {
  if (!gJournal.file) return;
  const JournalSettings now = CurrentSettings();
  if (SameSettings(now, gJournal.written)) return;
  gJournal.written = now;
  Write(JournalRecordType::State, EncodeJournalSettings(now));
}

void JournalIdle() {
  if (gJournal.file) SyncIfDue(JournalMonotonicMs(), gJournal.lastWriteMs, kIdleSyncMs);
}

void JournalEndOnQuit() {
  if (!gJournal.file) return;
  gSignalFd = -1;
  (void)JournalRemove(gJournal.path);
  JournalSyncFolder(gJournal.folder);
  gJournal.file.reset();
  gJournal.path.clear();
}
