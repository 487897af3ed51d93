// The memory-image ("BSAVE") container as bytes in memory: building a file's bytes from
// words and finding the data in a file's bytes, with no disk and no dialog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The header and the first byteCount bytes of `words` (little-endian), as a save writes
// them; nullopt when byteCount is outside 0..65535 or more than `words` hold.
std::optional<std::vector<uint8_t>> MemoryImageBytes(std::span<const uint16_t> words, int32_t byteCount);

// The data that the file's header announces; nullopt when the file is shorter than its
// header, does not begin with the mark 0xFD, ends before its announced data, or
// announces more than capacityBytes. Bytes after the announced data are not data.
std::optional<std::span<const uint8_t>> MemoryImageData(std::span<const uint8_t> file,
                                                        size_t capacityBytes);

// Copies bytes into words from word 0, low byte first; an odd last byte replaces only
// the low byte of its word. `words` must hold (bytes + 1) / 2 words.
void MemoryImageBytesToWords(std::span<const uint8_t> bytes, std::span<uint16_t> words);
