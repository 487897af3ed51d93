// The session journal's writer: a header and a whole snapshot, then a record for each
// step, undo, redo and change of the settings; a new file with a fresh snapshot when the
// log has grown past four snapshots; the syncs to disk grouped.
#include "history/journal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "core/state.h"
#include "history/journal_codec.h"
#include "history/journal_records.h"
#include "history/undo.h"
#include "platform/cannot_fail.h"
#include "platform/host/journal_file.h"
#include "platform/host/signals.h"

namespace {

constexpr uint64_t kSyncEveryMs = 2000;  // at most one sync this often while steps come
constexpr uint64_t kIdleSyncMs = 1000;   // and one after this much rest
constexpr size_t kSnapshotsPerLog = 4;   // the log may grow to this many snapshots

struct Journal {
  std::string folder;
  std::string path;                // the journal file ("" when none was made)
  std::optional<LockedFile> file;  // held, with its lock, until the editor ends
  std::string stopped;             // why nothing more is written ("" while it records)
  JournalSettings written;         // the settings of the last record
  size_t snapshotBytes = 0;        // the size of the file's snapshot
  int64_t snapshotSeconds = 0;     // its time, which later records count from
  size_t logBytes = 0;             // what came after it
  bool unsynced = false;
  uint64_t lastSyncMs = 0;
  uint64_t lastWriteMs = 0;
  std::vector<uint8_t> record;  // the record being written
};
Journal gJournal;

// The descriptor the end signals sync; -1 while no journal records.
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

void ShowStoppedNote() {
  if (gJournal.stopped.empty()) return;
  const std::string why = gJournal.stopped + ".";
  ShowHistoryNote("Unsaved work is no longer kept:", why);
}

// Writing failed: the file stays open and locked, so that no other editor is offered
// this one's work while it runs, and Quit still removes it.
void StopRecording(const std::string& why, const std::string& detail) {
  std::fprintf(stderr, "pixmora: the session journal stops (%s); work from now on is not kept\n", detail.c_str());
  gSignalFd = -1;
  gJournal.stopped = why;
  JournalNoteWorkIsKept(false);
  ShowStoppedNote();
}

void StopOnWriteError(int error, const std::string& what) {
  StopRecording(JournalWriteErrorText(error), what + ": " + std::strerror(error));
}

// A new journal file at `path`: the header and a whole snapshot, synced. The snapshot
// is made from the committed copy and the history where they stand and is written
// after its frame as it is: none of it is copied (a full history holds megabytes).
// On failure, `error` is the errno and the file is gone.
std::optional<LockedFile> WriteFreshJournal(const std::string& path, int& error) {
  std::string reason;
  std::optional<LockedFile> file = LockedFile::Create(path, reason);
  if (!file) {
    error = errno;
    return std::nullopt;
  }
  const JournalSettings settings = CurrentSettings();
  const std::vector<uint8_t> snapshot = EncodeJournalSnapshot(settings, CommittedModel(), UndoSteps(), RedoSteps());
  std::vector<uint8_t> bytes;
  AppendJournalRecord(bytes, JournalRecordType::Header, EncodeJournalHeader());
  AppendJournalRecordFrame(bytes, JournalRecordType::Snapshot, snapshot);
  if (!file->Append(bytes) || !file->Append(snapshot) || !file->Sync()) {
    error = file->LastError();
    CannotFail(JournalRemove(path));
    return std::nullopt;
  }
  gJournal.snapshotBytes = bytes.size() + snapshot.size();
  gJournal.snapshotSeconds = settings.wallSeconds;
  gJournal.logBytes = 0;
  gJournal.written = settings;
  return file;
}

void StartRecording(LockedFile file) {
  gJournal.file = std::move(file);
  gJournal.stopped.clear();
  gSignalFd = gJournal.file->Descriptor();
  gJournal.lastSyncMs = JournalMonotonicMs();
  gJournal.unsynced = false;
  JournalNoteWorkIsKept(true);
}

// Starts the file again from a fresh snapshot: made beside it, then renamed over it in
// one step, so that the old file or the new one holds the session at every moment.
void StartNewLog() {
  const std::string fresh = gJournal.path + ".new";
  int error = 0;
  std::optional<LockedFile> file = WriteFreshJournal(fresh, error);
  if (!file) return StopOnWriteError(error, "cannot write " + fresh);
  if (!JournalRename(fresh, gJournal.path)) {
    error = errno;
    CannotFail(JournalRemove(fresh));
    return StopOnWriteError(error, "cannot replace " + gJournal.path);
  }
  JournalSyncFolder(gJournal.folder);
  file->SetPath(gJournal.path);
  StartRecording(std::move(*file));
}

// Syncs what is written once `after` ms have passed since `since`.
void SyncIfDue(uint64_t now, uint64_t since, uint64_t after) {
  if (!gJournal.unsynced || now - since < after) return;
  if (!gJournal.file->Sync()) return StopOnWriteError(gJournal.file->LastError(), "cannot sync " + gJournal.path);
  gJournal.lastSyncMs = now;
  gJournal.unsynced = false;
}

void Write(JournalRecordType type, const std::vector<uint8_t>& payload) {
  if (!JournalIsRecording()) return;
  // The record is framed in room kept from one record to the next.
  std::vector<uint8_t>& bytes = gJournal.record;
  bytes.clear();
  AppendJournalRecord(bytes, type, payload);
  JournalBeginWrite();
  const bool written = gJournal.file->Append(bytes);
  if (!written) StopOnWriteError(gJournal.file->LastError(), "cannot write " + gJournal.path);
  JournalEndWrite();
  if (!written) return;
  gJournal.logBytes += bytes.size();
  gJournal.unsynced = true;
  gJournal.lastWriteMs = JournalMonotonicMs();
  SyncIfDue(gJournal.lastWriteMs, gJournal.lastSyncMs, kSyncEveryMs);
  // Every kind of record counts, so that no file grows past the size the start accepts.
  if (JournalIsRecording() && gJournal.logBytes > kSnapshotsPerLog * gJournal.snapshotBytes) StartNewLog();
}

std::string JournalName() {
  return "pixmora-" + std::to_string(JournalWallSeconds()) + "-" + std::to_string(::getpid()) + ".journal";
}

// A journal under this editor's own name.
void StartOwnJournal() {
  std::string reason;
  if (!JournalMakeFolder(gJournal.folder, reason)) {
    std::fprintf(stderr, "pixmora: no session journal: %s\n", reason.c_str());
    gJournal.stopped = "its folder cannot be made";
    return ShowStoppedNote();
  }
  const std::string path = gJournal.folder + "/" + JournalName();
  int error = 0;
  std::optional<LockedFile> file = WriteFreshJournal(path, error);
  if (!file) {
    std::fprintf(stderr, "pixmora: no session journal: %s: %s\n", path.c_str(), std::strerror(error));
    gJournal.stopped = JournalWriteErrorText(error);
    return ShowStoppedNote();
  }
  JournalSyncFolder(gJournal.folder);
  gJournal.path = path;
  StartRecording(std::move(*file));
}

}  // namespace

void JournalUseFolder(const std::string& dir) { gJournal.folder = dir; }
const std::string& JournalFolder() { return gJournal.folder; }
const std::string& JournalPath() { return gJournal.path; }
bool JournalIsRecording() { return gJournal.file.has_value() && gJournal.stopped.empty(); }
bool JournalHasStopped() { return !gJournal.stopped.empty(); }
size_t JournalLargestFileBytes() { return LargestJournalBytes(kSnapshotsPerLog); }

std::string DefaultJournalFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/pixmora";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/pixmora";
  return "";
}

void JournalStart() {
  if (gJournal.folder.empty() || gJournal.file) return;
  JournalCatchEndSignals(SyncAndEnd);
  StartOwnJournal();
}

void JournalStartInPlaceOf(LockedFile old) {
  if (gJournal.folder.empty() || gJournal.file) return;
  JournalCatchEndSignals(SyncAndEnd);
  gJournal.path = old.Path();
  gJournal.file = std::move(old);
  gJournal.stopped = "not written yet";
  StartNewLog();
}

void JournalNoteStep(const HistoryStep& step, size_t undoCount) {
  if (!JournalIsRecording()) return;
  gJournal.written = CurrentSettings();
  Write(JournalRecordType::Step, EncodeJournalStep(step, undoCount, gJournal.written, gJournal.snapshotSeconds));
}

void JournalStartNewLog() {
  if (JournalIsRecording()) StartNewLog();
}

void JournalNoteUndo(bool redo) {
  if (!JournalIsRecording()) return;
  gJournal.written = CurrentSettings();
  Write(redo ? JournalRecordType::Redo : JournalRecordType::Undo, EncodeJournalSettings(gJournal.written, gJournal.snapshotSeconds));
}

void JournalNoteSettings() {
  if (!JournalIsRecording()) return;
  const JournalSettings now = CurrentSettings();
  if (SameSettings(now, gJournal.written)) return;
  gJournal.written = now;
  Write(JournalRecordType::State, EncodeJournalSettings(now, gJournal.snapshotSeconds));
}

void JournalIdle() {
  if (JournalIsRecording()) SyncIfDue(JournalMonotonicMs(), gJournal.lastWriteMs, kIdleSyncMs);
}

void JournalAfterSave() {
  if (!JournalHasStopped()) return;
  // A save that found room may have made it: the journal starts afresh where it can.
  if (gJournal.file) StartNewLog();
  else StartOwnJournal();
  ShowStoppedNote();
}

void JournalShowStoppedNote() { ShowStoppedNote(); }

void JournalEndOnQuit() {
  if (!gJournal.file) return;
  gSignalFd = -1;
  CannotFail(JournalRemove(gJournal.path));
  JournalSyncFolder(gJournal.folder);
  gJournal.file.reset();
  gJournal.path.clear();
  JournalNoteWorkIsKept(false);
}
