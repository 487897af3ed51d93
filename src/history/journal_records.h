// The journal's records: each framed with its length and a checksum, so that a torn or
// damaged record is recognised and everything before it is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

enum class JournalRecordType : uint8_t {
  Header = 1,    // which program wrote the journal, and in which form
  Snapshot = 2,  // the whole session: the model, the settings and the undo history
  Step = 3,      // a step of the undo history
  Undo = 4,      // the last step was undone
  Redo = 5,      // the last undone step was done again
  State = 7,     // a setting changed without a step (a page turn, the colour, the mode)
};

struct JournalRecord {
  JournalRecordType type;
  std::span<const uint8_t> payload;
};

// Frames `payload` as one record at the end of `out`.
void AppendJournalRecord(std::vector<uint8_t>& out, JournalRecordType type, std::span<const uint8_t> payload);
// Only the frame of that record, for a payload that is written after it on its own.
void AppendJournalRecordFrame(std::vector<uint8_t>& out, JournalRecordType type, std::span<const uint8_t> payload);

struct ParsedRecords {
  std::vector<JournalRecord> records;  // the whole records from the start, in order
  bool damaged = false;                // bytes after them that are no whole record
  // Those bytes are only a record cut short by the end of the file (its writer died
  // while writing it), not damage within.
  bool torn = false;
  size_t wholeBytes = 0;  // where the whole records end
};
// The records at the start of `bytes`, up to the first that is torn or damaged.
ParsedRecords ParseJournalRecords(std::span<const uint8_t> bytes);
// The whole records that can still be told apart in `bytes` from `from` on, past
// damage: how much a damaged journal holds that its replay cannot reach.
size_t CountRecordsPastDamage(std::span<const uint8_t> bytes, size_t from);
