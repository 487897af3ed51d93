// Framing of the journal's records: a mark, the length, the type and a CRC-32.
#include "history/journal_records.h"

#include <array>

#include "history/journal_bytes.h"

namespace {

constexpr uint32_t kRecordMark = 0x524A5850;  // "PXJR"
constexpr size_t kFrameBytes = 13;            // mark, length, checksum, type
// A snapshot holds at most the pages and the undo history's 4 MB; anything far larger
// is damage, not a record.
constexpr uint32_t kMaxPayloadBytes = 64u << 20;

// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320), eight bytes at a time
// through eight tables ("slicing by eight"): a large step's record is checked in a
// fraction of the time a table of single bytes takes.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;
constexpr CrcTables MakeCrcTables() {
  CrcTables t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][n] = c;
  }
  for (uint32_t n = 0; n < 256; ++n) {
    for (size_t k = 1; k < 8; ++k) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
  }
  return t;
}
constexpr CrcTables kCrc = MakeCrcTables();

uint32_t CrcAdd(uint32_t crc, std::span<const uint8_t> bytes) {
  const uint8_t* p = bytes.data();
  size_t n = bytes.size();
  for (; n >= 8; n -= 8, p += 8) {
    const uint32_t lo = crc ^ (p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
    crc = kCrc[7][lo & 0xFF] ^ kCrc[6][(lo >> 8) & 0xFF] ^ kCrc[5][(lo >> 16) & 0xFF] ^ kCrc[4][lo >> 24] ^
          kCrc[3][p[4]] ^ kCrc[2][p[5]] ^ kCrc[1][p[6]] ^ kCrc[0][p[7]];
  }
  for (; n > 0; --n, ++p) crc = kCrc[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
  return crc;
}

uint32_t Checksum(uint8_t type, std::span<const uint8_t> payload) {
  const uint8_t typeByte[1] = {type};
  return ~CrcAdd(CrcAdd(0xFFFFFFFFu, typeByte), payload);
}

bool IsKnownType(uint32_t type) {
  switch (static_cast<JournalRecordType>(type)) {
    case JournalRecordType::Header:
    case JournalRecordType::Snapshot:
    case JournalRecordType::Step:
    case JournalRecordType::Undo:
    case JournalRecordType::Redo:
    case JournalRecordType::State:
      return true;
  }
  return false;
}

}  // namespace

void AppendJournalRecordFrame(std::vector<uint8_t>& out, JournalRecordType type, std::span<const uint8_t> payload) {
  const uint32_t fields[3] = {kRecordMark, static_cast<uint32_t>(payload.size()),
                               Checksum(static_cast<uint8_t>(type), payload)};
  for (const uint32_t field : fields) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(field >> (8 * k)));
  }
  out.push_back(static_cast<uint8_t>(type));
}

void AppendJournalRecord(std::vector<uint8_t>& out, JournalRecordType type, std::span<const uint8_t> payload) {
  AppendJournalRecordFrame(out, type, payload);
  out.insert(out.end(), payload.begin(), payload.end());
}

namespace {

enum class Framing { Whole, Torn, Damaged };

// The record at `at` of `bytes`, or why there is none.
Framing ReadRecordAt(std::span<const uint8_t> bytes, size_t at, JournalRecord& record, size_t& recordBytes) {
  const size_t left = bytes.size() - at;
  if (left < kFrameBytes) return Framing::Torn;
  ByteReader reader(bytes.subspan(at));
  const uint32_t mark = reader.U32();
  const uint32_t length = reader.U32();
  const uint32_t checksum = reader.U32();
  const uint32_t type = reader.U8();
  if (mark != kRecordMark || length > kMaxPayloadBytes) return Framing::Damaged;
  if (length > left - kFrameBytes) return Framing::Torn;
  const std::span<const uint8_t> payload = reader.Bytes(length);
  if (!IsKnownType(type) || Checksum(static_cast<uint8_t>(type), payload) != checksum) return Framing::Damaged;
  record = {static_cast<JournalRecordType>(type), payload};
  recordBytes = kFrameBytes + length;
  return Framing::Whole;
}

}  // namespace

ParsedRecords ParseJournalRecords(std::span<const uint8_t> bytes) {
  ParsedRecords parsed;
  size_t at = 0;
  while (at < bytes.size()) {
    JournalRecord record{};
    size_t recordBytes = 0;
    const Framing framing = ReadRecordAt(bytes, at, record, recordBytes);
    if (framing != Framing::Whole) {
      parsed.damaged = true;
      parsed.torn = framing == Framing::Torn;
      break;
    }
    parsed.records.push_back(record);
    at += recordBytes;
  }
  parsed.wholeBytes = at;
  return parsed;
}

size_t CountRecordsPastDamage(std::span<const uint8_t> bytes, size_t from) {
  size_t count = 0;
  for (size_t at = from; at < bytes.size();) {
    JournalRecord record{};
    size_t recordBytes = 0;
    if (ReadRecordAt(bytes, at, record, recordBytes) == Framing::Whole) {
      ++count;
      at += recordBytes;
    } else {
      ++at;
    }
  }
  return count;
}
