// Reading a small memory-image file once, and the header checks on its bytes.
#include "files/image_bytes.h"

#include "files/memory_image.h"
#include "ui/disk_checks.h"

// Reads a memory-image file into bytes, judges them, and hands out single data words.
// LoadImageBytes turns each bad verdict into its dialog; JudgeImageBytes tests the size before it
// reads the length field, so no missing byte is touched. With dataBytes = 300 the length bytes
// must be 44 and 1, since 44 + 256 = 300.
ImageVerdict JudgeImageBytes(std::span<const uint8_t> bytes, int dataBytes) {
  if (bytes.empty() || bytes[0] != kMemoryImageMark) return ImageVerdict::WrongType;
  if (bytes.size() < static_cast<size_t>(kMemoryImageHeaderBytes)) return ImageVerdict::WrongSize;
  const int length = bytes[5] | (bytes[6] << 8);
  if (length != dataBytes) return ImageVerdict::WrongSize;
  if (bytes.size() < static_cast<size_t>(kMemoryImageHeaderBytes + length)) return ImageVerdict::WrongSize;
  return ImageVerdict::Fits;
}

uint16_t ImageDataWord(std::span<const uint8_t> bytes, int i) {
  // Word 0 is in bytes 7 and 8. An i of -1 would give 5, inside the header, hence the separate
  // test for negative i.
  const size_t at = static_cast<size_t>(kMemoryImageHeaderBytes + 2 * i);
  if (i < 0 || at + 1 >= bytes.size()) return 0;
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::optional<std::vector<uint8_t>> LoadImageBytes(const std::string& name, int dataBytes) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(name, static_cast<size_t>(kMemoryImageHeaderBytes + dataBytes), bytes)) {
    FileNameErrorHandler();
    return std::nullopt;
  }
  switch (JudgeImageBytes(bytes, dataBytes)) {
    case ImageVerdict::Fits:
      return bytes;
    case ImageVerdict::WrongType:
      ShowWrongFileTypeDialog(name);
      return std::nullopt;
    case ImageVerdict::WrongSize:
      ShowWrongFileSizeDialog(name);
      return std::nullopt;
  }
  return std::nullopt;
}
