// Script pieces and screen checks shared by the storage and entry-field scenarios.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "scenarios/replay_harness.h"

namespace storage_script {

// A Space first: it dismisses the intro screen, and the main loop ignores it.
inline const std::string kStart = "key Space\n";

inline std::string Repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line + "\n";
  return out;
}

inline std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

struct Dot {
  int x, y, color;
};

// Plots frame pixels by left clicks on their edit-window cells (dot mode), stepping
// the current colour with < and > from `color`, the current colour of the run (8 at
// start), which it leaves updated.
inline std::string Draw(const std::vector<Dot>& dots, int& color) {
  std::string out;
  for (const Dot& d : dots) {
    out += Repeat(d.color > color ? "key >" : "key <", d.color > color ? d.color - color : color - d.color);
    color = d.color;
    out += Click(6 * d.x - 3, 6 * d.y - 3);
  }
  return out;
}

// Top-left screen pixel of frame slot n on the page shown.
inline int SlotX(int n) { return 53 * ((n - 1) % 12 + 1) - 50; }
inline int SlotY(int n) { return 37 * ((n - 1) / 12 + 1) + 167; }
inline int SlotPixel(const ReplayResult& r, int n, int x, int y) {
  return r.Pixel(SlotX(n) + x - 1, SlotY(n) + y - 1);
}

// Non-zero pixels of the active area (303,159)-(350,190), the picture as it stands.
inline std::vector<Dot> ActiveAreaDots(const ReplayResult& r) {
  std::vector<Dot> dots;
  for (int y = 1; y <= 32; ++y) {
    for (int x = 1; x <= 48; ++x) {
      int c = r.PreviewPixel(x, y);
      if (c != 0) dots.push_back({x, y, c});
    }
  }
  return dots;
}

// Non-zero pixels of a w x h place of slot n.
inline std::vector<Dot> SlotDots(const ReplayResult& r, int n, int w = 49, int h = 33) {
  std::vector<Dot> dots;
  for (int y = 1; y <= h; ++y) {
    for (int x = 1; x <= w; ++x) {
      int c = SlotPixel(r, n, x, y);
      if (c != 0) dots.push_back({x, y, c});
    }
  }
  return dots;
}

inline bool operator==(const Dot& a, const Dot& b) {
  return a.x == b.x && a.y == b.y && a.color == b.color;
}

inline void PrintTo(const Dot& d, std::ostream* os) {
  *os << "(" << d.x << "," << d.y << ":" << d.color << ")";
}

// Frame cells of the edit window that differ from their preview pixel.
inline int EditWindowMismatches(const ReplayResult& r, int w, int h) {
  int bad = 0;
  for (int y = 1; y <= h; ++y) {
    for (int x = 1; x <= w; ++x) {
      int c = r.PreviewPixel(x, y);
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

}  // namespace storage_script
