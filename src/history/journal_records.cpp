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

// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320), by a table of bytes.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t CrcAdd(uint32_t crc, std::span<const uint8_t> bytes) {
  for (uint8_t b : bytes) crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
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

void AppendJournalRecord(std::vector<uint8_t>& out, JournalRecordType type, std::span<const uint8_t> payload) {
  ByteWriter frame;
  frame.U32(kRecordMark);
  frame.U32(static_cast<uint32_t>(payload.size()));
  frame.U32(Checksum(static_cast<uint8_t>(type), payload));
  frame.U8(static_cast<uint8_t>(type));
  out.insert(out.end(), frame.Out().begin(), frame.Out().end());
  out.insert(out.end(), payload.begin(), payload.end());
}

ParsedRecords ParseJournalRecords(std::span<const uint8_t> bytes) {
  ParsedRecords parsed;
  ByteReader reader(bytes);
  size_t left = bytes.size();
  while (left > 0) {
    if (left < kFrameBytes) break;
    const uint32_t mark = reader.U32();
    const uint32_t length = reader.U32();
    const uint32_t checksum = reader.U32();
    const uint32_t type = reader.U8();
    if (mark != kRecordMark || length > kMaxPayloadBytes || length > left - kFrameBytes) break;
    const std::span<const uint8_t> payload = reader.Bytes(length);
    if (!IsKnownType(type) || Checksum(static_cast<uint8_t>(type), payload) != checksum) break;
    parsed.records.push_back({static_cast<JournalRecordType>(type), payload});
    left -= kFrameBytes + length;
  }
  parsed.damaged = left > 0;
  return parsed;
}
