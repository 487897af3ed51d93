// The area fills: boundary fill to a stop colour and tile fill with an 8x8 pattern, both
// worked by one run-by-run flood over a region of the screen.
#include <algorithm>
#include <vector>

#include "platform/ega/fill.h"
#include "platform/ega/screen.h"

namespace {

using Tile = std::array<uint8_t, 32>;

// A horizontal stretch of one row, both ends included.
struct Run {
  int y, x1, x2;
};

int TileColor(const Tile& tile, int x, int y) {
  const int rowStart = (y & 7) * 4;
  const int shift = 7 - (x & 7);
  int color = 0;
  for (int p = 0; p < 4; ++p) color |= ((tile[static_cast<size_t>(rowStart + p)] >> shift) & 1) << p;
  return color;
}

bool IsTileRowBlank(const Tile& tile, int y) {
  const auto row = tile.begin() + (y & 7) * 4;
  return std::all_of(row, row + 4, [](uint8_t b) { return b == 0; });
}

// One fill in progress. Runs are maximal stretches of the region without the stop colour.
// Painting never removes a stop-colour pixel, so runs can only split, never merge: once a
// run is marked visited, every run later found over its pixels lies inside it and is
// already handled. That record, not the pixels' colours, is what ends the fill.
class RunFill {
 public:
  RunFill(ScreenRect region, int stopColor, const Tile& tile, bool blankRowsGoOn)
      : region_(region),
        stop_(stopColor),
        tile_(tile),
        blankRowsGoOn_(blankRowsGoOn),
        width_(region.x2 - region.x1 + 1),
        visited_(static_cast<size_t>(width_) * static_cast<size_t>(region.y2 - region.y1 + 1), 0) {}

  void Flood(int x, int y) {
    // The start run is painted and gone on from whatever colours it holds.
    const Run start = Extend(x, y);
    Mark(start);
    Paint(start);
    pending_.push_back(start);
    while (!pending_.empty()) {
      const Run from = pending_.back();
      pending_.pop_back();
      VisitRow(from, from.y - 1);
      VisitRow(from, from.y + 1);
    }
  }

 private:
  bool IsStop(int x, int y) const { return ScreenRow(y)[x] == stop_; }

  uint8_t& VisitedAt(int x, int y) {
    return visited_[static_cast<size_t>(y - region_.y1) * static_cast<size_t>(width_) +
                    static_cast<size_t>(x - region_.x1)];
  }

  Run Extend(int x, int y) const {
    int x1 = x, x2 = x;
    while (x1 > region_.x1 && !IsStop(x1 - 1, y)) --x1;
    while (x2 < region_.x2 && !IsStop(x2 + 1, y)) ++x2;
    return {y, x1, x2};
  }

  void Mark(const Run& run) {
    for (int x = run.x1; x <= run.x2; ++x) VisitedAt(x, run.y) = 1;
  }

  bool IsAtTarget(const Run& run) const {
    const uint8_t* row = ScreenRow(run.y);
    for (int x = run.x1; x <= run.x2; ++x) {
      if (row[x] != TileColor(tile_, x, run.y)) return false;
    }
    return true;
  }

  void Paint(const Run& run) {
    uint8_t* row = ScreenRow(run.y);
    for (int x = run.x1; x <= run.x2; ++x) row[x] = static_cast<uint8_t>(TileColor(tile_, x, run.y));
    ScreenMarkDirty({run.x1, run.y, run.x2, run.y});
  }

  // Visits every run of row y that shares a column with `from`.
  void VisitRow(const Run& from, int y) {
    if (y < region_.y1 || y > region_.y2) return;
    for (int x = from.x1; x <= from.x2; ++x) {
      if (IsStop(x, y) || VisitedAt(x, y)) continue;
      const Run run = Extend(x, y);
      Mark(run);
      Visit(run);
      x = run.x2;
    }
  }

  void Visit(const Run& run) {
    if (!IsAtTarget(run)) {
      Paint(run);
      pending_.push_back(run);
    } else if (blankRowsGoOn_ && IsTileRowBlank(tile_, run.y)) {
      pending_.push_back(run);
    }
  }

  ScreenRect region_;
  int stop_;
  const Tile& tile_;
  bool blankRowsGoOn_;
  int width_;
  std::vector<uint8_t> visited_;
  std::vector<Run> pending_;
};

void FillFrom(int x, int y, const Tile& tile, int stopColor, ScreenRect region, bool blankRowsGoOn) {
  const ScreenRect r{std::max(region.x1, 0), std::max(region.y1, 0), std::min(region.x2, kScreenWidthPx - 1),
                     std::min(region.y2, kScreenHeightPx - 1)};
  if (r.IsEmpty() || !r.Contains(x, y)) return;
  if (ScreenGetPixel(x, y) == stopColor) return;
  RunFill(r, stopColor, tile, blankRowsGoOn).Flood(x, y);
}

// A tile of one colour in every pixel.
Tile SolidTile(int color) {
  Tile tile{};
  for (size_t i = 0; i < tile.size(); ++i) tile[i] = ((color >> (i % 4)) & 1) ? 0xFF : 0x00;
  return tile;
}

}  // namespace

void ScreenBoundaryFill(int x, int y, int fillColor, int stopColor, ScreenRect region) {
  FillFrom(x, y, SolidTile(fillColor & 0x0F), stopColor, region, false);
}

void ScreenTileFill(int x, int y, const std::array<uint8_t, 32>& tile, int stopColor, ScreenRect region) {
  FillFrom(x, y, tile, stopColor, region, true);
}
