// The memory-image ("BSAVE") file, the form of every file the program reads and writes:
// a 7-byte header (the mark 0xFD, the segment and offset the data came from, and the
// data's length in bytes, each word little-endian), then the data. Its parse with the
// checks the loaders make, its bytes for a save, and the one pair of converters between
// the file's bytes and the words of the arrays that BASIC loads them into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

constexpr int kMemoryImageHeaderBytes = 7;
constexpr uint8_t kMemoryImageMark = 0xFD;
// The length field is one word: no file holds more data than this.
constexpr int32_t kMaxMemoryImageDataBytes = 65535;
// Nothing past the header and the most data can matter to a loader.
constexpr std::size_t kMaxImageFileBytes = kMemoryImageHeaderBytes + kMaxMemoryImageDataBytes;
// The address words of every file written: programs load the data into an array of
// their own choosing, so one fixed pair keeps saves of the same data identical.
constexpr uint16_t kSavedSegment = 0x0000;
constexpr uint16_t kSavedOffset = 0x0000;

// What the bytes of a memory-image file say.
struct MemoryImageInfo {
  int firstByte = -1;      // the mark; -1 for an empty file
  bool complete = false;   // all 7 header bytes were there
  int32_t length = 0;      // the length field (0 when the header is incomplete)
  std::span<const uint8_t> data;  // the data present, at most `length` bytes
  [[nodiscard]] int32_t DataBytes() const { return static_cast<int32_t>(data.size()); }
  [[nodiscard]] bool HoldsAnnouncedData() const { return complete && DataBytes() == length; }
  [[nodiscard]] bool HasMark() const { return firstByte == kMemoryImageMark; }
};
MemoryImageInfo ParseMemoryImage(std::span<const uint8_t> file);

// Why the bytes of a file are not the memory image a loader expects.
enum class MemoryImageFault {
  kNone,
  kWrongType,  // the first byte is not the mark (or the file is empty)
  kWrongSize,  // the header is incomplete, its length is not the one expected, or
               // the file ends before the data it announces
};
MemoryImageFault CheckMemoryImage(std::span<const uint8_t> file, int32_t expectedLength);
// The outcome of a loader's checks on a file's bytes, as its dialogs tell them apart
// (Unreadable: the file could not be read at all).
enum class FileCheck { Passed, Unreadable, WrongType, WrongSize };
// CheckMemoryImage as a file check: the mark, then a length of `expectedLength` with all
// its data there (a file that ends before its header or its data is the wrong size).
FileCheck CheckImageBytes(std::span<const uint8_t> file, int32_t expectedLength);
// The data that the file announces, for a loader that takes any length up to
// capacityBytes; nullopt when the mark is missing, the file ends before its header or
// its data, or it announces more. Bytes after the announced data are not data.
std::optional<std::span<const uint8_t>> MemoryImageData(std::span<const uint8_t> file, std::size_t capacityBytes);

// The file of the first byteCount bytes of `words`, header included, as a save writes
// it; nullopt when byteCount is outside 0..65535 or more than `words` hold.
std::optional<std::vector<uint8_t>> MemoryImageBytes(std::span<const uint16_t> words, int32_t byteCount);

// The converters, as BLOAD and BSAVE copy: byte 2k is the low byte of word k, 2k+1 its
// high byte. BytesToWords copies into `words` from word 0 (which must hold (bytes + 1)
// / 2 words); an odd last byte replaces only the low byte of its word. WordsToBytes
// fills `bytes` from the words (which must hold (bytes + 1) / 2 of them).
void BytesToWords(std::span<const uint8_t> bytes, std::span<uint16_t> words);
void WordsToBytes(std::span<const uint16_t> words, std::span<uint8_t> bytes);
// The whole words of `bytes` (an odd last byte is left out), for data that may only be
// drawn from words that came from the file.
std::vector<uint16_t> WholeWords(std::span<const uint8_t> bytes);
