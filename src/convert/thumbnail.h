// Thumbnails of frame files for the file managers: a frame, or the first frames of a
// set as a small sheet, at the EGA monitor's pixel shape.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "convert/colour_match.h"
#include "platform/ega/image_block.h"

// Frames of a set that its thumbnail shows, two to a row.
constexpr int kThumbnailFrames = 4;
constexpr int kThumbnailColumns = 2;

// What a thumbnail shows: the picture (attributes) in its palette, or why it shows
// nothing (`fault` not empty).
struct ThumbnailSource {
  BlockPixels picture;
  EgaPalette palette{};
  std::string fault;
};
// From the bytes of a frame file, and of its SET file for a set (nothing for a single
// frame): every check of the editor's loads, and a single frame's file must end where
// its data ends.
ThumbnailSource ThumbnailOfBytes(std::span<const uint8_t> frameFile,
                                 std::optional<std::span<const uint8_t>> setFile);

// `picture` scaled by nearest neighbour to the shape it has on the EGA monitor (a
// pixel 1.37 times as tall as wide, 640 x 350 filling a 4:3 screen), as large as fits
// `size` pixels on its longer side; at least 1 x 1.
BlockPixels ScaleForThumbnail(const BlockPixels& picture, int size);
