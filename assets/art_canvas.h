// A 48 x 32 picture of attribute numbers and the shape tools the intro's art is drawn
// with: strokes, rings and polygons measured in monitor units (an EGA pixel is 1.37
// times as tall as it is wide), outlines and shadows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

constexpr int kArtW = 48;
constexpr int kArtH = 32;
// How much taller than wide an EGA pixel of 640 x 350 looks on a 4:3 monitor.
constexpr double kPixelAspect = 1.37;

struct Canvas {
  std::array<uint8_t, kArtW * kArtH> px{};
  [[nodiscard]] int At(int x, int y) const;
  void Set(int x, int y, int color);
  void Mirror();  // left for right
};

// A shape mask: true where the shape covers pixel (x, y).
using Mask = std::array<bool, kArtW * kArtH>;
[[nodiscard]] bool MaskAt(const Mask& mask, int x, int y);

struct Point {
  double x, y;  // monitor units: x in pixels, y in pixel widths (pixel row * 1.37)
};
struct Segment {
  Point a, b;
};

// Strokes of half width `half` (monitor units) along the segments; (ox, oy) moves the
// whole shape, in pixels.
Mask StrokeMask(const std::vector<Segment>& strokes, double half, int ox, int oy);
// Segments along an elliptic arc from angle a0 to a1 (degrees, 0 = right, 90 = down).
void AddArc(std::vector<Segment>& strokes, Point centre, double rx, double ry, double a0, double a1);
// Inside of a polygon given in monitor units, moved by (ox, oy) pixels.
Mask PolygonMask(const std::vector<Point>& polygon, int ox, int oy);
// Any shape given by a test on the pixel centre in monitor units.
Mask ShapeMask(const std::function<bool(Point)>& inside);

Mask Union(const Mask& a, const Mask& b);
// The pixels next to the mask (all eight neighbours) that are not in it.
Mask Ring(const Mask& mask);
// The mask moved by (dx, dy) pixels.
Mask Shifted(const Mask& mask, int dx, int dy);
// The first and last pixel row the mask covers.
void MaskRows(const Mask& mask, int& top, int& bottom);

// Paints the mask's pixels with a colour chosen per pixel.
void Paint(Canvas& canvas, const Mask& mask, const std::function<int(int x, int y)>& color);
void Paint(Canvas& canvas, const Mask& mask, int color);

// A gradient from top to bottom through `colors`, with a checkered step between two
// neighbours (the usual EGA dither); f is 0 at the top and 1 at the bottom.
int GradientColor(const std::vector<int>& colors, double f, int x, int y);
