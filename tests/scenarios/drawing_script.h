// Script pieces and screen checks shared by the drawing-tool scenarios: picks by
// clicks, colours from the colour bar, frame sizes, and comparisons of the frame.
#pragma once

#include <string>
#include <vector>

#include "scenarios/replay_harness.h"

namespace drawing_script {

// A Space first: it dismisses the intro screen, and the main loop ignores it.
inline const std::string kStart = "key Space\n";

inline std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
// A left click on the edit-window cell of frame pixel (x,y): picks it, or plots it.
inline std::string Cell(int x, int y) { return Click(6 * x - 3, 6 * y - 3); }
// A left click on colour c of the colour bar: chooses it.
inline std::string Color(int c) { return Click(372 + 17 * c, 170); }

inline std::string Resize(int w, int h) {
  return "key b\nkey y\ntype " + std::to_string(w) + "\nkey Enter\ntype " + std::to_string(h) + "\nkey Enter\n";
}

struct Dot {
  int x, y, color;
};

// Plots each dot in dot mode: its colour from the colour bar, then its cell.
inline std::string Plot(const std::vector<Dot>& dots) {
  std::string out;
  for (const Dot& d : dots) out += Color(d.color) + Cell(d.x, d.y);
  return out;
}

// A horizontal or vertical line of colour c from (x1,y1) to (x2,y2), drawn with the
// rectangle tool (a rectangle whose corners share a row or a column).
inline std::string Line(int x1, int y1, int x2, int y2, int c) {
  return Color(c) + "key z\nkey 2\n" + Cell(x1, y1) + Cell(x2, y2);
}

// The frame's pixels, row by row, for a w x h frame.
inline std::vector<int> FramePixels(const ReplayResult& r, int w = 48, int h = 32) {
  std::vector<int> pixels;
  for (int y = 1; y <= h; ++y) {
    for (int x = 1; x <= w; ++x) pixels.push_back(r.PreviewPixel(x, y));
  }
  return pixels;
}

// Frame cells of the edit window whose 36 pixels are not all their preview pixel's colour.
inline int EditWindowMismatches(const ReplayResult& r, int w = 48, int h = 32) {
  int bad = 0;
  for (int y = 1; y <= h; ++y) {
    for (int x = 1; x <= w; ++x) {
      const int c = r.PreviewPixel(x, y);
      for (int k = 0; k < 36; ++k) {
        if (r.Pixel(6 * x - 5 + k % 6, 6 * y - 5 + k / 6) != c) {
          ++bad;
          break;
        }
      }
    }
  }
  return bad;
}

// Pixels that differ between two screens outside the active frame of a w x h frame and
// outside its edit-window cells: what a tool must never touch. The cursor's coordinates
// (text rows 18 and 19, columns 42 to 45) are left out: they follow the last pick.
inline int DifferencesOutsideFrame(const ReplayResult& a, const ReplayResult& b, int w, int h) {
  int bad = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool inFrame = x >= 303 && x <= 302 + w && y >= 159 && y <= 158 + h;
      const bool inCells = x >= 1 && x <= 6 * w && y >= 1 && y <= 6 * h;
      const bool inCoordinates = x >= 328 && x <= 359 && y >= 136 && y <= 151;
      if (!inFrame && !inCells && !inCoordinates && a.Pixel(x, y) != b.Pixel(x, y)) ++bad;
    }
  }
  return bad;
}

}  // namespace drawing_script
