// The 7-byte header of a memory-image (BSAVE) file: the mark 0xFD, the segment and
// offset the data came from, and the data's length in bytes, each word little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

constexpr int kMemoryImageHeaderBytes = 7;
constexpr uint8_t kMemoryImageMark = 0xFD;
// The address words of every file written: programs load the data into an array of
// their own choosing, so one fixed pair keeps saves of the same data identical.
constexpr uint16_t kSavedSegment = 0x0000;
constexpr uint16_t kSavedOffset = 0x0000;

struct MemoryImageHeader {
  uint8_t mark = 0;  // kMemoryImageMark in a memory-image file
  uint16_t segment = 0;
  uint16_t offset = 0;
  uint16_t length = 0;  // data bytes after the header
};

// The header at the start of `bytes`; nothing when they are fewer than 7 (whatever
// the first byte says).
std::optional<MemoryImageHeader> ParseMemoryImageHeader(std::span<const uint8_t> bytes);
// The header of a file written with `length` data bytes.
std::array<uint8_t, kMemoryImageHeaderBytes> MakeMemoryImageHeader(uint16_t length);
