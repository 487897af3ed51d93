// Sprite sheets: frames of one size in cells left to right, then top to bottom; and
// the magnification of a picture by whole pixels.
#pragma once

#include <vector>

#include "platform/ega/image_block.h"

// Columns of a sheet of `count` frames: `requested` (0: min(count, 12)), at most count.
int SheetColumns(int count, int requested);

// The frames (each cellWidth x cellHeight) in cells of `columns` per row; cells after
// the last frame are attribute 0.
BlockPixels ComposeSheet(const std::vector<BlockPixels>& frames, int cellWidth, int cellHeight, int columns);

// The first `count` cells of a sheet whose width and height are whole multiples of the
// cell's (the caller checks).
std::vector<BlockPixels> CutSheet(const BlockPixels& sheet, int cellWidth, int cellHeight, int count);

// Each pixel as a block `pixelWidth` wide and `pixelHeight` high.
BlockPixels Magnify(const BlockPixels& picture, int pixelWidth, int pixelHeight);

// The height of a pixel `scale` wide: `scale`, or with `monitor` as tall as on the EGA
// monitor, where 640x350 fills a 4:3 screen (round(1.37 scale)).
int MonitorPixelHeight(int scale, bool monitor);
