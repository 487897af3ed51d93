// Reading and writing the memory-image header.
#include "ui/memory_image.h"

namespace {

// The low byte comes first: 0x40, 0x1F gives 0x1F40, or 8000. The caller makes sure that at + 1 is
// inside the span.
uint16_t WordAt(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at + 1] << 8 | bytes[at]);
}

}  // namespace

// Only the size is tested; the mark is returned unchecked for the caller to compare.
std::optional<MemoryImageHeader> ParseMemoryImageHeader(std::span<const uint8_t> bytes) {
  if (bytes.size() < static_cast<size_t>(kMemoryImageHeaderBytes)) return std::nullopt;
  return MemoryImageHeader{bytes[0], WordAt(bytes, 1), WordAt(bytes, 3), WordAt(bytes, 5)};
}

// A length of 8000 ends the header with 0x40, 0x1F.
std::array<uint8_t, kMemoryImageHeaderBytes> MakeMemoryImageHeader(uint16_t length) {
  return {kMemoryImageMark,
          static_cast<uint8_t>(kSavedSegment & 0xFF), static_cast<uint8_t>(kSavedSegment >> 8),
          static_cast<uint8_t>(kSavedOffset & 0xFF), static_cast<uint8_t>(kSavedOffset >> 8),
          static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8)};
}
