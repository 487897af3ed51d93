// The single-frame file: one image block in a memory-image file, as Save Single Frame
// writes it and Load Single Frame (and pixmora-convert) reads it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "formats/memory_image.h"

// The largest frame the editor draws, and so the largest frame of a set.
constexpr int kMaxFrameWidth = 48;
constexpr int kMaxFrameHeight = 32;
// The largest single-frame data the editor loads: the image block of a 48 x 32 frame.
constexpr int kMaxSingleFrameBytes = 772;

// A single-frame file as its bytes say: the outcome of the type and size checks, and
// when they pass, the image block to draw.
struct SingleFrameFile {
  FileCheck check = FileCheck::WrongType;
  int32_t dataBytes = 0;          // the data present, as the size dialog shows it
  std::vector<uint16_t> block;    // the whole words of the data
};
// The checks and the parse of a single-frame file's bytes: the mark, then all the data
// its header announces, at most maxDataBytes of it (the editor's limit; pixmora-convert
// takes any block a file can hold). Only whole words that came from the file are kept.
SingleFrameFile ParseSingleFrameFile(std::span<const uint8_t> file, int32_t maxDataBytes = kMaxSingleFrameBytes);
