// The session journal's contents: the header, whole snapshots of the session, the
// undo history's steps, and the replay that turns a journal back into a session.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/journal_records.h"
#include "history/snapshot.h"
#include "history/undo.h"

// What the main screen shows besides the model: kept with every record.
struct JournalSettings {
  int drawMode = 0;
  int color = 15;
  int cursorX = 1, cursorY = 1;
  int page = 1;
  int64_t wallSeconds = 0;  // when the record was written
  bool operator==(const JournalSettings&) const = default;
};

struct JournalSession {
  JournalSettings settings;
  int64_t baseSeconds = 0;  // the snapshot's time, which later records count from
  ModelImage model;
  std::deque<HistoryStep> undo;
  std::vector<HistoryStep> redo;
};

std::vector<uint8_t> EncodeJournalHeader();
// A whole session, of parts that stand where the editor keeps them (none is copied).
std::vector<uint8_t> EncodeJournalSnapshot(const JournalSettings& settings, const ModelImage& model,
                                           const std::deque<HistoryStep>& undo, std::span<const HistoryStep> redo);
// A new step, with the count of undo steps kept after it (the oldest may have been
// dropped). Only what changed is written: the bytes that differ, the frame size and the
// palette only when they changed; times count from `baseSeconds`, the snapshot's.
std::vector<uint8_t> EncodeJournalStep(const HistoryStep& step, size_t undoCount, const JournalSettings& settings,
                                       int64_t baseSeconds);
// An undo, a redo or a change of the settings alone.
std::vector<uint8_t> EncodeJournalSettings(const JournalSettings& settings, int64_t baseSeconds);

struct JournalReplay {
  std::optional<JournalSession> session;  // nothing when the journal cannot be verified
  std::string refusal;                    // why not, for the note on stderr
  bool damagedLater = false;              // records after the last whole one were left out
  // Of those, the records that were written whole and could not be read: none when the
  // journal only ends in a record its writer was cut off in.
  size_t unreadRecords = 0;
};

// What the start of a file says it is: a journal this program reads, a journal of
// another pixmora, or not a session journal.
enum class JournalHeader { Ours, OtherPixmora, NotAJournal };
// The first kJournalHeaderBytes bytes of a file (or all of a shorter one) are enough.
constexpr size_t kJournalHeaderBytes = 256;
JournalHeader CheckJournalHeader(std::span<const uint8_t> start, std::string& refusal);
// The most bytes a journal of this program can hold: a snapshot of the largest session
// (the model and a full undo history) and a log of `snapshotsPerLog` more, and the one
// record that passed them.
size_t LargestJournalBytes(size_t snapshotsPerLog);
// Replays a journal: the header and the first snapshot must be whole and of this
// program; later records are taken up to the first that is torn, damaged or impossible.
JournalReplay ReplayJournal(std::span<const uint8_t> bytes);
// Takes the records after a journal's first snapshot into `session`, up to the first
// that is impossible there; how many were taken.
size_t ReplayJournalRecords(JournalSession& session, std::span<const JournalRecord> records);
