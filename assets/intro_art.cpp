// The intro's pictures. Colours are attributes of the program palette:
// 1 yellow, 2 dark red, 3 blue, 4 sea blue, 5 sky blue, 6 magenta, 7 dark green,
// 8 green, 9 pale green, 10 dark brown, 11 brown, 12 orange, 13 dark grey,
// 14 light grey, 15 white.
#include "assets/intro_art.h"

#include <cmath>
#include <map>
#include <vector>

#include "intro/intro_sprites.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Letters are strokes in a box of 36 x 34 monitor units, placed 6 pixels from the
// left and 3 rows from the top of their picture.
constexpr double kStrokeHalf = 4.0;
constexpr int kLetterX = 6, kLetterY = 3;

struct Style {
  std::vector<int> gradient;  // top to bottom
  int highlight, outline, shadow;
};
const Style kFire{{1, 1, 12, 12, 2}, 15, 10, 13};
const Style kIce{{15, 5, 5, 4, 3}, 15, 13, 0};

std::vector<Segment> BowlStrokes() {
  std::vector<Segment> s{{{4, 30}, {4, 4}}, {{4, 4}, {20, 4}}, {{20, 19}, {4, 19}}};
  AddArc(s, {20, 11.5}, 10, 7.5, -90, 90);
  return s;
}

// An O turned by `degrees` about its upright axis: at 90 it shows its edge.
std::vector<Segment> RingStrokes(double degrees) {
  const double rx = 13 * std::fabs(std::cos(degrees * kPi / 180.0));
  std::vector<Segment> s;
  AddArc(s, {18, 17}, rx, 13, 0, 360);
  return s;
}

std::vector<Segment> LetterStrokes(char letter) {
  switch (letter) {
    case 'P':
      return BowlStrokes();
    case 'R': {
      std::vector<Segment> s = BowlStrokes();
      s.push_back({{18, 19}, {31, 30}});
      return s;
    }
    case 'I':
      return {{{18, 4}, {18, 30}}, {{10, 4}, {26, 4}}, {{10, 30}, {26, 30}}};
    case 'X':
      return {{{5, 4}, {31, 30}}, {{31, 4}, {5, 30}}};
    case 'M':
      return {{{4, 30}, {4, 4}}, {{4, 4}, {18, 20}}, {{18, 20}, {32, 4}}, {{32, 4}, {32, 30}}};
    case 'A':
      return {{{4, 30}, {18, 4}}, {{18, 4}, {32, 30}}, {{10, 21}, {26, 21}}};
    case 'E':
      return {{{30, 4}, {4, 4}}, {{4, 4}, {4, 30}}, {{4, 30}, {30, 30}}, {{4, 17}, {24, 17}}};
    case 'D': {
      std::vector<Segment> s{{{4, 4}, {4, 30}}, {{4, 4}, {16, 4}}, {{16, 30}, {4, 30}}};
      AddArc(s, {16, 17}, 15, 13, -90, 90);
      return s;
    }
    case 'O':
      return RingStrokes(0);
    case 'T':
      return {{{3, 4}, {33, 4}}, {{18, 4}, {18, 30}}};
    default:
      return {};
  }
}

// A shape in a style: shadow down to the right, dark outline, gradient body with a
// light top edge.
void DrawStyled(Canvas& canvas, const Mask& body, const Style& style, double darken = 0) {
  const Mask outline = Ring(body);
  const Mask solid = Union(body, outline);
  if (style.shadow != 0) {
    const Mask shadow = Shifted(solid, 2, 1);
    Paint(canvas, shadow, [&](int x, int y) { return MaskAt(solid, x, y) ? canvas.At(x, y) : style.shadow; });
  }
  Paint(canvas, outline, style.outline);
  int top = 0, bottom = 0;
  MaskRows(body, top, bottom);
  const double height = std::max(1, bottom - top);
  Paint(canvas, body, [&](int x, int y) {
    const double f = (y - top) / height;
    if (!MaskAt(body, x, y - 1) && f < 0.5) return style.highlight;
    return GradientColor(style.gradient, std::min(1.0, f + darken), x, y);
  });
}

Canvas Letter(char letter, const Style& style) {
  Canvas canvas;
  DrawStyled(canvas, StrokeMask(LetterStrokes(letter), kStrokeHalf, kLetterX, kLetterY), style);
  return canvas;
}

// Frame i of ten of the spinning O; the side turned away is darker.
Canvas SpinningRing(int frame) {
  const double degrees = 36.0 * frame;
  const double facing = std::cos(degrees * kPi / 180.0);
  Canvas canvas;
  DrawStyled(canvas, StrokeMask(RingStrokes(degrees), kStrokeHalf, kLetterX, kLetterY), kFire,
             facing < 0 ? 0.2 : 0.0);
  return canvas;
}

enum class Gaze { Ahead, Closed, Left, Right };

// The O of "EDITOR" as an eye: white inside, a blue iris that looks about, or a lid.
Canvas Eye(Gaze gaze) {
  Canvas canvas = Letter('O', kIce);
  const Point centre{18.0 + kLetterX, 17.0 + kLetterY * kPixelAspect};
  const auto inEllipse = [](Point p, Point c, double rx, double ry) {
    const double dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
  const Mask inside = ShapeMask([&](Point p) { return inEllipse(p, centre, 8.2, 8.5); });
  if (gaze == Gaze::Closed) {
    Paint(canvas, inside, [&](int, int y) {
      const double py = (y + 0.5) * kPixelAspect;
      if (std::fabs(py - centre.y - 1) < 1.4) return 13;  // the lashes' line
      return py < centre.y ? 5 : 4;
    });
    return canvas;
  }
  Paint(canvas, inside, 15);
  const double shift = gaze == Gaze::Left ? -3.5 : gaze == Gaze::Right ? 3.5 : 0.0;
  const Point iris{centre.x + shift, centre.y + 1};
  Paint(canvas, ShapeMask([&](Point p) { return inEllipse(p, centre, 8.2, 8.5) && inEllipse(p, iris, 5, 5); }), 5);
  Paint(canvas, ShapeMask([&](Point p) { return inEllipse(p, iris, 2.6, 2.6); }), 0);
  const Point glint{iris.x - 2, iris.y - 2.6};
  Paint(canvas, ShapeMask([&](Point p) { return inEllipse(p, glint, 1.1, 1.1); }), 15);
  return canvas;
}

// A pencil lying from the lower left to the upper right, with the line it has drawn.
Canvas Pencil() {
  const Point tip{17, 38}, end{45, 5};
  const double length = std::hypot(end.x - tip.x, end.y - tip.y);
  const Point u{(end.x - tip.x) / length, (end.y - tip.y) / length};
  constexpr double kHalf = 5.0;
  // t runs from the tip (0) to the eraser's end (1); s across, positive down-right.
  const auto place = [&](Point p, double& t, double& s) {
    t = ((p.x - tip.x) * u.x + (p.y - tip.y) * u.y) / length;
    s = (p.x - tip.x) * -u.y + (p.y - tip.y) * u.x;
  };
  const auto inside = [&](Point p) {
    double t = 0, s = 0;
    place(p, t, s);
    if (t < 0 || t > 1) return false;
    return t < 0.22 ? std::fabs(s) <= kHalf * t / 0.22 : std::fabs(s) <= kHalf;
  };
  const Mask body = ShapeMask(inside);
  Canvas canvas;
  Paint(canvas, Ring(body), 10);
  Paint(canvas, body, [&](int x, int y) {
    double t = 0, s = 0;
    place({x + 0.5, (y + 0.5) * kPixelAspect}, t, s);
    if (t < 0.09) return 13;                    // the lead
    if (t < 0.22) return 11;                    // the sharpened wood
    if (t < 0.78) return s > 1.8 ? 12 : s < -2.6 ? 15 : 1;
    if (t < 0.87) return (static_cast<int>(t * 100) % 3 == 0) ? 13 : 14;  // the metal band
    return s > 2.0 ? 2 : 6;                      // the eraser
  });
  // The line drawn so far, in the colours of the palette, ending at the lead.
  const int colors[] = {2, 12, 1, 8, 5, 3, 6};
  for (int i = 0; i < 7; ++i) {
    const int x = 1 + 2 * i, y = 28 + (i % 2);
    canvas.Set(x, y, colors[i]);
    canvas.Set(x + 1, y, colors[i]);
  }
  return canvas;
}

// A painter's palette with its thumb hole and six blobs of paint.
Canvas PaintPalette() {
  const auto inEllipse = [](Point p, Point c, double rx, double ry) {
    const double dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
  const Mask board = ShapeMask([&](Point p) {
    return inEllipse(p, {23, 22}, 19, 15) && !inEllipse(p, {11, 29}, 3.6, 3.4) &&
           !inEllipse(p, {4, 34}, 5, 5);
  });
  Canvas canvas;
  DrawStyled(canvas, board, {{14, 12, 11, 11}, 1, 10, 13});
  struct Blob {
    Point at;
    int color;
  };
  const Blob blobs[] = {{{12, 16}, 2}, {{18, 11}, 1}, {{26, 10}, 8}, {{33, 13}, 3}, {{37, 20}, 15}, {{33, 28}, 6}};
  for (const Blob& blob : blobs) {
    const Mask drop = ShapeMask([&](Point p) { return inEllipse(p, blob.at, 3.4, 3.4); });
    Paint(canvas, Ring(drop), 10);
    Paint(canvas, drop, blob.color);
  }
  return canvas;
}

Canvas ShiftedRight(const Canvas& canvas, int dx) {
  Canvas out;
  for (int y = 0; y < kArtH; ++y) {
    for (int x = 0; x < kArtW; ++x) out.Set(x + dx, y, canvas.At(x, y));
  }
  return out;
}

// The chick, facing right; phase 1 and 3 are the two strides, 2 stands between them.
Canvas Chick(int phase) {
  const auto inEllipse = [](Point p, Point c, double rx, double ry) {
    const double dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
  const double bob = phase == 2 ? -1.4 : 0.0;  // the body is highest between strides
  const Mask body = ShapeMask([&](Point p) {
    return inEllipse(p, {20, 27 + bob}, 11, 9.5) || inEllipse(p, {28, 15 + bob}, 7, 7);
  });
  const Mask tail = PolygonMask({{10, 22 + bob}, {3, 17 + bob}, {11, 28 + bob}}, 0, 0);
  const Mask beak = PolygonMask({{34, 12.5 + bob}, {41, 15 + bob}, {34, 18 + bob}}, 0, 0);
  const double stride = phase == 1 ? 3.5 : phase == 3 ? -3.5 : 0.0;
  std::vector<Segment> legs{{{17, 36}, {17 - stride, 41}}, {{23, 36}, {23 + stride, 41}},
                            {{17 - stride, 41}, {20 - stride, 41}}, {{23 + stride, 41}, {26 + stride, 41}}};
  const Mask feet = StrokeMask(legs, 0.9, 0, 0);
  const Mask bird = Union(Union(body, tail), beak);
  Canvas canvas;
  Paint(canvas, Ring(Union(bird, feet)), 10);
  Paint(canvas, feet, 12);
  DrawStyled(canvas, Union(body, tail), {{1, 1, 1, 12}, 15, 10, 0});
  Paint(canvas, beak, 12);
  Paint(canvas, ShapeMask([&](Point p) { return inEllipse(p, {17, 27 + bob}, 6, 4); }), 12);  // the wing
  Paint(canvas, ShapeMask([&](Point p) { return inEllipse(p, {30, 12.5 + bob}, 1.3, 1.6); }), 0);  // the eye
  // Four columns clear at the back: a walker moves up to 4 pixels a step, and its
  // picture must cover all of the one before.
  return ShiftedRight(canvas, 3);
}

// The emblem: a cut gem with a sparkle, in the upper 19 rows, clear of the title.
Canvas Gem() {
  const Point t0{16, 1}, t1{32, 1}, g0{9, 8}, g1{19, 8}, g2{29, 8}, g3{39, 8}, bottom{24, 25};
  struct Facet {
    std::vector<Point> corners;
    int color;
  };
  const Facet facets[] = {{{g0, t0, g1}, 5}, {{t0, t1, g1}, 15}, {{t1, g2, g1}, 5}, {{t1, g3, g2}, 4},
                          {{g0, g1, bottom}, 4}, {{g1, g2, bottom}, 5}, {{g2, g3, bottom}, 3}};
  Mask gem{};
  for (const Facet& facet : facets) gem = Union(gem, PolygonMask(facet.corners, 0, 0));
  Canvas canvas;
  Paint(canvas, Ring(gem), 13);
  for (const Facet& facet : facets) Paint(canvas, PolygonMask(facet.corners, 0, 0), facet.color);
  // A four-pointed sparkle at the upper right.
  for (int d = -2; d <= 2; ++d) canvas.Set(40 + d, 2, 15);
  for (int d = -1; d <= 1; ++d) canvas.Set(40, 2 + d, 15);
  return canvas;
}

}  // namespace

std::array<Canvas, kArtImageCount> DrawIntroArt() {
  std::array<Canvas, kArtImageCount> art{};
  const char upper[] = "_PIXMORA";  // '_' is the pencil
  for (int j = 0; j < kIntroUpperTitleCount; ++j) {
    art[kIntroUpperTitleFirst + j] = upper[j] == '_' ? Pencil() : upper[j] == 'O' ? SpinningRing(0) : Letter(upper[j], kFire);
  }
  const char lower[] = "EDITOR_";  // '_' is the palette
  for (int j = 0; j < kIntroLowerTitleCount; ++j) {
    art[kIntroLowerTitleFirst + j] = lower[j] == '_' ? PaintPalette() : lower[j] == 'O' ? Eye(Gaze::Ahead) : Letter(lower[j], kIce);
  }
  for (int i = 0; i < kIntroUpperAnimCount; ++i) art[kIntroUpperAnimFirst + i] = SpinningRing(i);
  // Shown in turn: 1 a blink, 2 ahead (most of the time), 3 a look left, 4 a look right.
  const Gaze gazes[] = {Gaze::Closed, Gaze::Ahead, Gaze::Left, Gaze::Right};
  for (int i = 0; i < kIntroLowerAnimCount; ++i) art[kIntroLowerAnimFirst + i] = Eye(gazes[i]);
  for (int phase = 1; phase <= kIntroWalkPhases; ++phase) {
    art[kIntroWalkRightFirst + phase - 1] = Chick(phase);
    art[kIntroWalkLeftFirst + phase - 1] = Chick(phase);
    art[kIntroWalkLeftFirst + phase - 1].Mirror();
  }
  art[kIntroEmblemImage] = Gem();
  return art;
}
