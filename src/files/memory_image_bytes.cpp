// The memory-image container in memory: header, little-endian words, and the checks
// that find a file's data.
#include "files/memory_image_bytes.h"

#include <bit>
#include <cstring>

#include "files/memory_image.h"

namespace {

// Converts between 16-bit words and the bytes of a memory-image file, whose header is a mark, a
// segment, an offset and a length. MemoryImageBytes builds the file; the way back is
// MemoryImageData, which finds the announced data, then MemoryImageBytesToWords, which unpacks it
// into the caller's buffer.
constexpr int32_t kMaxLength = 65535;
constexpr size_t kLengthLowByte = 5;
constexpr size_t kLengthHighByte = 6;

}  // namespace

std::optional<std::vector<uint8_t>> MemoryImageBytes(std::span<const uint16_t> words, int32_t byteCount) {
  // The length has two header bytes, so 65535 is the most they can announce.
  if (byteCount < 0 || byteCount > kMaxLength) return std::nullopt;
  if (static_cast<size_t>(byteCount) > words.size() * 2) return std::nullopt;
  std::vector<uint8_t> file{kMemoryImageMark,
                            static_cast<uint8_t>(kSavedSegment & 0xFF), static_cast<uint8_t>(kSavedSegment >> 8),
                            static_cast<uint8_t>(kSavedOffset & 0xFF), static_cast<uint8_t>(kSavedOffset >> 8),
                            static_cast<uint8_t>(byteCount & 0xFF), static_cast<uint8_t>(byteCount >> 8)};
  file.reserve(kMemoryImageHeaderBytes + static_cast<size_t>(byteCount));
  for (size_t i = 0; i < static_cast<size_t>(byteCount); ++i) {
    const uint16_t word = words[i / 2];
    // The word 0x1234 is written as 0x34, 0x12; an odd byteCount ends with a low byte.
    file.push_back(static_cast<uint8_t>(i % 2 == 0 ? word & 0xFF : word >> 8));
  }
  return file;
}

std::optional<std::span<const uint8_t>> MemoryImageData(std::span<const uint8_t> file,
                                                        size_t capacityBytes) {
  if (file.size() < kMemoryImageHeaderBytes || file[0] != kMemoryImageMark) return std::nullopt;
  const size_t length = file[kLengthHighByte] * 256u + file[kLengthLowByte];
  // The subtraction cannot wrap, because a file shorter than the header has already returned.
  if (length > capacityBytes || file.size() - kMemoryImageHeaderBytes < length) return std::nullopt;
  // The span points into `file`, so those bytes must outlive it.
  return file.subspan(kMemoryImageHeaderBytes, length);
}

void MemoryImageBytesToWords(std::span<const uint8_t> bytes, std::span<uint16_t> words) {
  const size_t whole = bytes.size() / 2;
  // The file's words are little-endian: on such a host they are copied as they are.
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(words.data(), bytes.data(), whole * 2);
  } else {
    for (size_t i = 0; i < whole; ++i) words[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  // With 5 bytes, whole is 2 and the last byte goes into words[2], whose high byte is kept.
  if (bytes.size() % 2 != 0) words[whole] = static_cast<uint16_t>((words[whole] & 0xFF00) | bytes.back());
}
