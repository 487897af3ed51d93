// The editor's frame files as the converter reads and writes them: a single-frame file
// (one image block), or a set (a frame file with its SET file beside it), checked by the
// editor's own checks and reported with their reasons in words.
#pragma once

#include <string>
#include <vector>

#include "convert/colour_match.h"
#include "convert/outcome.h"
#include "formats/set_file.h"
#include "platform/ega/image_block.h"

struct FrameSource {
  bool isSet = false;
  std::string setName;  // the SET file that was read (a set only)
  // For a set, the SET file's record; for a single frame, count 1, the block's size, the
  // words of the file's data as array size (at least the block's), and the default palette.
  SetInfo info;
  std::vector<BlockPixels> frames;
};

// Reads `name` as a set when its SET file exists (found without regard to case), else
// as a single-frame file, which may hold an image block of any size.
Outcome ReadFrameSource(const std::string& name, FrameSource& source);

// The bytes of the single-frame file of `frame`, and of the frame file of a set.
std::vector<uint8_t> SingleFrameFileBytes(const BlockPixels& frame);
std::vector<uint8_t> SetFrameFileBytes(const SetInfo& info, const std::vector<BlockPixels>& frames);

// Writes one frame as a single-frame file, byte for byte the editor's save of it.
Outcome WriteSingleFrameFile(const std::string& name, const BlockPixels& frame);
// Writes the SET file of `info` and then the frame file of `frames` (each of the SET's
// width and height, placed every array-size words), as the editor's set save does: both
// are committed only when both were written, so a failure keeps both old files.
Outcome WriteSetFiles(const std::string& frameName, const SetInfo& info, const std::vector<BlockPixels>& frames);

// The record of a set of `count` frames of w x h made by this system.
SetInfo MakeSetInfo(int count, int w, int h, const EgaPalette& palette);

// The palette of a palette file (.PAL): 16 words in a memory-image file of 32 data bytes.
Outcome ReadPaletteFile(const std::string& name, EgaPalette& palette);
