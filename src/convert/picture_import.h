// PNG bytes to frames: a picture of at most 48x32 as one frame, or a sprite sheet cut
// into the frames of a set, with the palette chosen and every colour matched. Works on
// bytes already read, so each check returns its outcome and nothing touches a disk.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "convert/colour_match.h"
#include "convert/outcome.h"
#include "formats/set_file.h"
#include "platform/ega/image_block.h"

struct FrameImport {
  BlockPixels frame;
  EgaPalette palette{};
  int64_t mappedToNearest = 0;
  int paletteMoved = 0;  // PaletteToReadBy's `moved`
};

// `name` is only for the messages. `palette` is --palette's when given; else the
// picture is read by PaletteToReadBy's palette (the one the png subcommand recorded in
// it, or its own EGA colours put back at their attributes, or the default palette).
Outcome ImportFrame(const std::string& name, std::span<const uint8_t> png, const std::optional<EgaPalette>& palette,
                    bool nearest, FrameImport& result);

struct SheetRequest {
  int cellWidth = 0, cellHeight = 0;
  int count = 0;  // 0: every cell
};

struct SetImport {
  SetInfo info;
  std::vector<BlockPixels> frames;
  int paletteMoved = 0;
};

// The first `count` cells, left to right then top to bottom; refused when a cell lies
// outside 1..48 x 1..32, the sheet is not a whole number of cells, or the count is more
// than the cells or than MaxSetFrames for the cell's size.
Outcome ImportSheet(const std::string& name, std::span<const uint8_t> png, const std::optional<EgaPalette>& palette,
                    const SheetRequest& request, SetImport& result);
