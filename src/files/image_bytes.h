// Memory-image files of a small fixed payload read once and judged on their bytes:
// the checks and the parse of a loader look at what was read, never at the disk again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class ImageVerdict { Fits, WrongType, WrongSize };

// The header checks on a file's bytes: the mark 0xFD first (an empty file has none),
// then a length field of exactly `dataBytes` with all of that data present; bytes
// after the data are not looked at.
ImageVerdict JudgeImageBytes(std::span<const uint8_t> bytes, int dataBytes);
// Word i of the data of a file that fits (little-endian, after the 7-byte header).
uint16_t ImageDataWord(std::span<const uint8_t> bytes, int i);

// Reads the file once (no more than its header and `dataBytes`) and judges it. Every
// failure shows its dialog and sets ErrorFlag = 1: " Bad File Name Error." for a file
// that cannot be opened or read, the wrong-type or wrong-size dialog for bytes that do
// not fit. The bytes of a file that fits, otherwise nothing.
std::optional<std::vector<uint8_t>> LoadImageBytes(const std::string& name, int dataBytes);
