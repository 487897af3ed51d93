// The shape tools of the intro's art.
#include "assets/art_canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns shapes into masks and masks into pixels. The shape functions test each pixel's centre in
// monitor units; the resulting masks can be joined, outlined or shifted, and Paint sets the canvas
// pixels they cover. Masks and canvas share one row-by-row layout. Checked reads beyond the edge
// give 0 or false and Set ignores such pixels, so shapes may run off the picture.
constexpr double kPi = 3.14159265358979323846;

// Does not check its range; callers loop within the canvas or ask OnCanvas first. Pixel (2, 1) is
// 1 * 48 + 2 = 50.
size_t Index(int x, int y) { return static_cast<size_t>(y) * kArtW + static_cast<size_t>(x); }
bool OnCanvas(int x, int y) { return x >= 0 && y >= 0 && x < kArtW && y < kArtH; }

double DistanceToSegment(Point p, const Segment& s) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const double length2 = dx * dx + dy * dy;
  // t is where p projects onto the segment, 0 at a and 1 at b. A segment of no length would divide
  // by zero, so it counts as the point a.
  double t = length2 == 0 ? 0 : ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2;
  // Beyond either end the distance is taken to the end point, which gives strokes round caps.
  t = std::clamp(t, 0.0, 1.0);
  const double ex = s.a.x + t * dx - p.x, ey = s.a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

Point PixelCentre(int x, int y, int ox, int oy) {
  // Taking the offset off the pixel moves the shape the other way, right and down. With offset (6,
  // 3), pixel (6, 3) tests the point (0.5, 0.685).
  return {x - ox + 0.5, (y - oy + 0.5) * kPixelAspect};
}

}  // namespace

int Canvas::At(int x, int y) const { return OnCanvas(x, y) ? px[Index(x, y)] : 0; }

void Canvas::Set(int x, int y, int color) {
  if (OnCanvas(x, y)) px[Index(x, y)] = static_cast<uint8_t>(color & 15);
}

void Canvas::Mirror() {
  for (int y = 0; y < kArtH; ++y) std::reverse(px.begin() + Index(0, y), px.begin() + Index(0, y) + kArtW);
}

bool MaskAt(const Mask& mask, int x, int y) { return OnCanvas(x, y) && mask[Index(x, y)]; }

Mask ShapeMask(const std::function<bool(Point)>& inside) {
  Mask mask{};
  for (int y = 0; y < kArtH; ++y) {
    for (int x = 0; x < kArtW; ++x) mask[Index(x, y)] = inside(PixelCentre(x, y, 0, 0));
  }
  return mask;
}

Mask StrokeMask(const std::vector<Segment>& strokes, double half, int ox, int oy) {
  Mask mask{};
  for (int y = 0; y < kArtH; ++y) {
    for (int x = 0; x < kArtW; ++x) {
      const Point p = PixelCentre(x, y, ox, oy);
      mask[Index(x, y)] = std::any_of(strokes.begin(), strokes.end(),
                                      [&](const Segment& s) { return DistanceToSegment(p, s) <= half; });
    }
  }
  return mask;
}

void AddArc(std::vector<Segment>& strokes, Point centre, double rx, double ry, double a0, double a1) {
  constexpr int kPieces = 24;
  Point last{};
  for (int i = 0; i <= kPieces; ++i) {
    // A full turn is cut into 24 chords of 15 degrees. As y grows downward, -90 to 90 runs from
    // the top through the right to the bottom.
    const double a = (a0 + (a1 - a0) * i / kPieces) * kPi / 180.0;
    const Point p{centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)};
    if (i > 0) strokes.push_back({last, p});
    last = p;
  }
}

Mask PolygonMask(const std::vector<Point>& polygon, int ox, int oy) {
  Mask mask{};
  for (int y = 0; y < kArtH; ++y) {
    for (int x = 0; x < kArtW; ++x) {
      const Point p = PixelCentre(x, y, ox, oy);
      bool inside = false;
      // j trails i and starts at the last corner, which closes the polygon.
      for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point& a = polygon[i];
        const Point& b = polygon[j];
        // Each edge crossed to the right of p flips the answer. An edge counts only if its ends
        // lie on different sides of p's row, so a level edge is skipped and b.y - a.y is not zero
        // in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
      }
      mask[Index(x, y)] = inside;
    }
  }
  return mask;
}

Mask Union(const Mask& a, const Mask& b) {
  Mask out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = a[i] || b[i];
  return out;
}

Mask Ring(const Mask& mask) {
  Mask out{};
  for (int y = 0; y < kArtH; ++y) {
    for (int x = 0; x < kArtW; ++x) {
      if (mask[Index(x, y)]) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy) {
        for (int dx = -1; dx <= 1 && !near; ++dx) near = MaskAt(mask, x + dx, y + dy);
      }
      out[Index(x, y)] = near;
    }
  }
  return out;
}

Mask Shifted(const Mask& mask, int dx, int dy) {
  Mask out{};
  for (int y = 0; y < kArtH; ++y) {
    // Each target pixel fetches its source, so with (2, 1) pixel (5, 5) reads (3, 4). What leaves
    // the canvas is lost.
    for (int x = 0; x < kArtW; ++x) out[Index(x, y)] = MaskAt(mask, x - dx, y - dy);
  }
  return out;
}

void MaskRows(const Mask& mask, int& top, int& bottom) {
  // An empty mask leaves top at 32 and bottom at -1, so callers must allow for bottom < top.
  top = kArtH;
  bottom = -1;
  for (int y = 0; y < kArtH; ++y) {
    for (int x = 0; x < kArtW; ++x) {
      if (!mask[Index(x, y)]) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
}

void Paint(Canvas& canvas, const Mask& mask, const std::function<int(int, int)>& color) {
  for (int y = 0; y < kArtH; ++y) {
    for (int x = 0; x < kArtW; ++x) {
      // The colour is asked for just before its pixel is set, so a function that reads the canvas
      // still sees the old value there.
      if (mask[Index(x, y)]) canvas.Set(x, y, color(x, y));
    }
  }
}

void Paint(Canvas& canvas, const Mask& mask, int color) {
  Paint(canvas, mask, [color](int, int) { return color; });
}

int GradientColor(const std::vector<int>& colors, double f, int x, int y) {
  // The cap at 0.999 keeps the band inside the list: with five colours, f = 1 gives 4.995 and band
  // 4. The list must not be empty.
  const double at = std::clamp(f, 0.0, 0.999) * static_cast<double>(colors.size());
  // With five colours, f = 0.36 gives 1.8: band 1, 0.8 of the way through, so pixels with even x +
  // y take colour 2.
  const size_t band = static_cast<size_t>(at);
  const double within = at - static_cast<double>(band);
  // The last quarter of a band is checkered with the next colour.
  if (within > 0.75 && band + 1 < colors.size() && (x + y) % 2 == 0) return colors[band + 1];
  return colors[band];
}
