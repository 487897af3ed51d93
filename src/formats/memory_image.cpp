// The memory-image container: its parse, its checks, its bytes, and the byte/word copies.
#include "formats/memory_image.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The mark is byte 0, the segment bytes 1-2 and the offset bytes 3-4, so the length word sits at
// 5-6, low byte first.
constexpr std::size_t kLengthLowByte = 5;
constexpr std::size_t kLengthHighByte = 6;

}  // namespace

// Reports what is there and judges nothing; the callers test the result. The returned data is a
// view into `file`, so those bytes must outlive it.
MemoryImageInfo ParseMemoryImage(std::span<const uint8_t> file) {
  MemoryImageInfo image;
  if (file.empty()) return image;
  image.firstByte = file[0];
  if (file.size() < kMemoryImageHeaderBytes) return image;
  image.complete = true;
  // Bytes 0x28, 0x00 give 40; the largest result is 65535, which the 32-bit field holds without a
  // sign.
  image.length = file[kLengthHighByte] << 8 | file[kLengthLowByte];
  const std::size_t present = file.size() - kMemoryImageHeaderBytes;
  // Clipping to the length drops trailing bytes. When fewer bytes are present, the view stays
  // shorter than the length, which is how HoldsAnnouncedData detects a truncated file.
  image.data = file.subspan(kMemoryImageHeaderBytes, std::min(present, static_cast<std::size_t>(image.length)));
  return image;
}

MemoryImageFault CheckMemoryImage(std::span<const uint8_t> file, int32_t expectedLength) {
  const MemoryImageInfo image = ParseMemoryImage(file);
  if (!image.HasMark()) return MemoryImageFault::kWrongType;
  if (!image.HoldsAnnouncedData() || image.length != expectedLength) return MemoryImageFault::kWrongSize;
  return MemoryImageFault::kNone;
}

FileCheck CheckImageBytes(std::span<const uint8_t> file, int32_t expectedLength) {
  switch (CheckMemoryImage(file, expectedLength)) {
    case MemoryImageFault::kNone: return FileCheck::Passed;
    case MemoryImageFault::kWrongType: return FileCheck::WrongType;
    case MemoryImageFault::kWrongSize: return FileCheck::WrongSize;
  }
  return FileCheck::WrongSize;
}

std::optional<std::span<const uint8_t>> MemoryImageData(std::span<const uint8_t> file, std::size_t capacityBytes) {
  const MemoryImageInfo image = ParseMemoryImage(file);
  if (!image.HasMark() || !image.HoldsAnnouncedData()) return std::nullopt;
  if (static_cast<std::size_t>(image.length) > capacityBytes) return std::nullopt;
  return image.data;
}

std::optional<std::vector<uint8_t>> MemoryImageBytes(std::span<const uint16_t> words, int32_t byteCount) {
  if (byteCount < 0 || byteCount > kMaxMemoryImageDataBytes) return std::nullopt;
  // The negative case is already gone, so the cast cannot turn it into a huge size.
  if (static_cast<std::size_t>(byteCount) > words.size() * 2) return std::nullopt;
  std::vector<uint8_t> file(kMemoryImageHeaderBytes + static_cast<std::size_t>(byteCount));
  const uint16_t header[] = {kSavedSegment, kSavedOffset, static_cast<uint16_t>(byteCount)};
  file[0] = kMemoryImageMark;
  WordsToBytes(header, std::span(file).subspan(1, kMemoryImageHeaderBytes - 1));
  // WordsToBytes stops at the size of its destination, so exactly byteCount bytes are taken: 3
  // bytes are both halves of word 0 and the low byte of word 1.
  WordsToBytes(words, std::span(file).subspan(kMemoryImageHeaderBytes));
  return file;
}

void BytesToWords(std::span<const uint8_t> bytes, std::span<uint16_t> words) {
  const std::size_t whole = bytes.size() / 2;
  // The file's words are little-endian: on such a host they are copied as they are.
  if constexpr (std::endian::native == std::endian::little) {
    if (whole > 0) std::memcpy(words.data(), bytes.data(), whole * 2);  // never with a null pointer
  } else {
    for (std::size_t i = 0; i < whole; ++i) words[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  // With 3 bytes ending in 0x33 and words[1] = 0xAABB, the result is 0xAA33.
  if (bytes.size() % 2 != 0) words[whole] = static_cast<uint16_t>((words[whole] & 0xFF00) | bytes.back());
}

void WordsToBytes(std::span<const uint16_t> words, std::span<uint8_t> bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const uint16_t word = words[i / 2];
    bytes[i] = static_cast<uint8_t>(i % 2 == 0 ? word & 0xFF : word >> 8);
  }
}

std::vector<uint16_t> WholeWords(std::span<const uint8_t> bytes) {
  std::vector<uint16_t> words(bytes.size() / 2);
  // Cutting the view to an even size matters: with an odd last byte, BytesToWords would write one
  // word past the end of `words`.
  BytesToWords(bytes.first(2 * words.size()), words);
  return words;
}
