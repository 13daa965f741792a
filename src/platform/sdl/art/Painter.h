#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/math/Vec2.h"

namespace Vexlar::Art {

using Engine::Vec2;

// A colour with straight (not premultiplied) alpha, channels 0..1.
struct Rgba {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
};

// Colour arithmetic the recipes share: 0xRRGGBB literals, blends, darker and lighter shades.
Rgba Hex(uint32_t rgb, float alpha = 1);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float factor);    // rgb times factor
Rgba Lighten(Rgba c, float amount);  // towards white
Rgba WithAlpha(Rgba c, float alpha);
inline constexpr Rgba kWhite{1, 1, 1, 1};
inline constexpr Rgba kBlack{0, 0, 0, 1};

// Signed distances, negative inside, in design units. Shapes combine with std::min (union),
// std::max (overlap) and std::max(a, -b) (a without b).
float SdCircle(Vec2 p, Vec2 centre, float radius);
float SdEllipse(Vec2 p, Vec2 centre, Vec2 radii);  // close to exact for the sizes used here
float SdBox(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius);
float SdSegment(Vec2 p, Vec2 a, Vec2 b);  // distance to the segment; minus a radius gives a capsule
float SdPolygon(Vec2 p, std::span<const Vec2> points);
inline float SdPolygon(Vec2 p, std::initializer_list<Vec2> points) {
  return SdPolygon(p, std::span<const Vec2>(points.begin(), points.size()));
}

// Point helpers for building outlines.
float Length(Vec2 v);
Vec2 Normalize(Vec2 v);
float Dot(Vec2 a, Vec2 b);
Vec2 Lerp(Vec2 a, Vec2 b, float t);
// Regular polygon (or star with `inner` > 0: points alternate between the radii), first point
// at `startDegrees` measured clockwise from straight up.
std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int corners, float startDegrees = 0, float inner = 0);
std::vector<Vec2> Scaled(std::span<const Vec2> points, Vec2 centre, float factor);
std::vector<Vec2> Shifted(std::span<const Vec2> points, Vec2 offset);

float Smoothstep(float edge0, float edge1, float x);

// A picture painted from signed-distance shapes, with anti-aliased edges, in memory (no drawing
// library), so the same recipe gives the same bytes on every renderer and machine. Recipes work in
// design units: the painter maps its design box (`designWidth` x `designHeight`) onto the pixel
// size it is asked for, so a recipe draws the same picture at any size.
//
// A painter may hold only a band of the picture's rows (`rowBegin` to `rowEnd`, the rest of the
// picture exists only in its geometry): each pixel is painted on its own, so bands painted apart
// and put together give exactly the bytes of the whole picture painted at once.
class Painter {
 public:
  Painter(int pixelWidth, int pixelHeight, float designWidth, float designHeight);
  Painter(int pixelWidth, int pixelHeight, float designWidth, float designHeight, int rowBegin, int rowEnd);

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  float designWidth() const { return designW_; }
  float designHeight() const { return designH_; }
  // Design units per pixel (the coarser axis when the picture is stretched), so edges stay at
  // least a pixel wide both ways.
  float DesignPerPixel() const { return unitPerPixel_; }

  // Paints `paint` (a colour, or a function of the design point giving one) source-over wherever
  // `shape` (a function of the design point giving a signed distance) is negative. `soft` widens
  // the edge to that many design units (shadows, glows); 0 means one pixel.
  template <typename Shape, typename Paint>
  void Fill(Shape&& shape, Paint&& paint, float soft = 0) {
    float edge = std::max(soft, unitPerPixel_);
    for (int y = rowBegin_; y < rowEnd_; ++y) {
      for (int x = 0; x < width_; ++x) {
        Vec2 p{(x + 0.5f) * sx_, (y + 0.5f) * sy_};
        float d = shape(p);
        float coverage = std::clamp(0.5f - d / edge, 0.0f, 1.0f);
        if (coverage <= 0) continue;
        Blend(x, y, ColourAt(paint, p), coverage);
      }
    }
  }

  // Straight-alpha ARGB8888 pixels of the rows held, row by row.
  std::vector<uint32_t> ToArgb() const;
  // The same into `out`, which holds (rowEnd - rowBegin) x pixelWidth values.
  void ToArgb(std::span<uint32_t> out) const;

 private:
  template <typename Paint>
  static Rgba ColourAt(Paint& paint, Vec2 p) {
    if constexpr (std::is_invocable_v<Paint&, Vec2>) {
      return paint(p);
    } else {
      return paint;
    }
  }
  void Blend(int x, int y, Rgba c, float coverage);

  int width_;
  int height_;
  float designW_;
  float designH_;
  float sx_;
  float sy_;
  float unitPerPixel_;
  int rowBegin_;
  int rowEnd_;
  std::vector<float> pixels_;  // premultiplied rgba of the rows held
};

// Paints that vary over the design box.
struct LinearGradient {
  Vec2 from;
  Vec2 to;
  Rgba a;
  Rgba b;
  Rgba operator()(Vec2 p) const;
};
struct RadialGradient {
  Vec2 centre;
  float radius;
  Rgba inner;
  Rgba outer;
  Rgba operator()(Vec2 p) const;
};

}  // namespace Vexlar::Art
