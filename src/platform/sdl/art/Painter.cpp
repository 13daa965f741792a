/*
 * Turns signed-distance shapes into pixels. Fill, in the header, asks a shape for its distance at
 * each pixel centre it holds, turns that into coverage and passes it with the paint's colour to
 * Blend, which lays it over a float buffer with premultiplied alpha. ToArgb divides the alpha out
 * again and rounds to bytes. Later fills cover earlier ones, so recipes must paint from back to
 * front. The distance, outline and gradient functions depend only on their arguments, which is
 * what lets separate bands of rows match a picture painted whole.
 */
#include "platform/sdl/art/Painter.h"

#include <numbers>

namespace Vexlar::Art {

Rgba Hex(uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Blends alpha too and does not clamp t, so values outside 0 to 1 run past the two colours; the
// gradients clamp first.
Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Shade(Rgba c, float factor) {
  return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
          std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

// The white it mixes towards carries the colour's own alpha, so opacity stays as it was.
Rgba Lighten(Rgba c, float amount) { return Mix(c, {1, 1, 1, c.a}, amount); }

Rgba WithAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vec2 Normalize(Vec2 v) {
  float l = Length(v);
  return l > 0 ? v * (1 / l) : Vec2{0, 0};
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

// The two edges must differ, since their gap is the divisor.
float Smoothstep(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float SdCircle(Vec2 p, Vec2 centre, float radius) { return Length(p - centre) - radius; }

float SdEllipse(Vec2 p, Vec2 centre, Vec2 radii) {
  // Distance in the unit circle's space, scaled back by the gradient length: good near the edge,
  // which is all anti-aliasing needs.
  Vec2 q = p - centre;
  float k0 = Length({q.x / radii.x, q.y / radii.y});
  float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
  // True only at the centre, where the formula below would divide zero by zero. The nearest edge
  // there is the shorter radius away.
  if (k1 == 0) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1) / k1;
}

float SdBox(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius) {
  // A corner can't be rounder than half the box, so a larger radius is cut down and gives a pill
  // or a circle.
  float r = std::min({cornerRadius, half.x, half.y});
  Vec2 q{std::fabs(p.x - centre.x) - half.x + r, std::fabs(p.y - centre.y) - half.y + r};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  // The first term measures points beyond the inner box, the second those within it; at most one
  // of them is non-zero.
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SdSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float denom = Dot(ba, ba);
  // When both ends coincide, this falls back to the distance to that point instead of dividing by
  // zero.
  float h = denom > 0 ? std::clamp(Dot(pa, ba) / denom, 0.0f, 1.0f) : 0;
  return Length(pa - ba * h);
}

float SdPolygon(Vec2 p, std::span<const Vec2> v) {
  size_t n = v.size();
  // Too few points to enclose anything; the huge distance gives no coverage, so nothing is
  // painted.
  if (n < 3) return 1e9f;
  float d = Dot(p - v[0], p - v[0]);
  bool inside = false;
  // j trails i by one and starts at the last point, so the closing edge is included without
  // repeating the first point.
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    Vec2 e = v[j] - v[i];
    Vec2 w = p - v[i];
    float denom = Dot(e, e);
    float h = denom > 0 ? std::clamp(Dot(w, e) / denom, 0.0f, 1.0f) : 0;
    Vec2 b = w - e * h;
    d = std::min(d, Dot(b, b));
    // Crossing test for the sign.
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int corners, float startDegrees, float inner) {
  std::vector<Vec2> out;
  int n = inner > 0 ? corners * 2 : corners;
  for (int i = 0; i < n; ++i) {
    float angle = (startDegrees + 360.0f * i / n) * std::numbers::pi_v<float> / 180;
    float r = (inner > 0 && i % 2 == 1) ? inner : radius;
    // Design y grows downwards, so subtracting the cosine puts angle 0 at the top, and angles then
    // run clockwise.
    out.push_back({centre.x + std::sin(angle) * r, centre.y - std::cos(angle) * r});
  }
  return out;
}

std::vector<Vec2> Scaled(std::span<const Vec2> points, Vec2 centre, float factor) {
  std::vector<Vec2> out;
  for (Vec2 p : points) out.push_back(centre + (p - centre) * factor);
  return out;
}

std::vector<Vec2> Shifted(std::span<const Vec2> points, Vec2 offset) {
  std::vector<Vec2> out;
  for (Vec2 p : points) out.push_back(p + offset);
  return out;
}

Painter::Painter(int pixelWidth, int pixelHeight, float designWidth, float designHeight)
    : Painter(pixelWidth, pixelHeight, designWidth, designHeight, 0, std::max(pixelHeight, 1)) {}

Painter::Painter(int pixelWidth, int pixelHeight, float designWidth, float designHeight, int rowBegin, int rowEnd)
    : width_(std::max(pixelWidth, 1)),
      height_(std::max(pixelHeight, 1)),
      designW_(designWidth),
      designH_(designHeight),
      sx_(designWidth / static_cast<float>(std::max(pixelWidth, 1))),
      sy_(designHeight / static_cast<float>(std::max(pixelHeight, 1))),
      unitPerPixel_(std::max(sx_, sy_)),
      rowBegin_(std::clamp(rowBegin, 0, height_)),
      rowEnd_(std::clamp(rowEnd, rowBegin_, height_)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(rowEnd_ - rowBegin_) * 4, 0.0f) {}

// The caller must pass x within the width and y within the held rows, as Fill's loops do; the
// index is not checked.
void Painter::Blend(int x, int y, Rgba c, float coverage) {
  float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
  if (a <= 0) return;
  float* px =
      &pixels_[(static_cast<size_t>(y - rowBegin_) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  float keep = 1 - a;
  // Source-over with premultiplied colour: white at half coverage on an empty pixel stores 0.5 in
  // all four channels.
  px[0] = c.r * a + px[0] * keep;
  px[1] = c.g * a + px[1] * keep;
  px[2] = c.b * a + px[2] * keep;
  px[3] = a + px[3] * keep;
}

std::vector<uint32_t> Painter::ToArgb() const {
  std::vector<uint32_t> out(pixels_.size() / 4);
  ToArgb(out);
  return out;
}

void Painter::ToArgb(std::span<uint32_t> out) const {
  auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  // A shorter span receives only the first pixels; in a longer one the rest stays untouched.
  const size_t count = std::min(out.size(), pixels_.size() / 4);
  for (size_t i = 0; i < count; ++i) {
    const float* px = &pixels_[i * 4];
    float a = px[3];
    // An unpainted pixel has no colour to recover, and dividing by its alpha would fail.
    if (a <= 0) {
      out[i] = 0;
      continue;
    }
    out[i] = (byte(a) << 24) | (byte(px[0] / a) << 16) | (byte(px[1] / a) << 8) | byte(px[2] / a);
  }
}

Rgba LinearGradient::operator()(Vec2 p) const {
  Vec2 d = to - from;
  float denom = Dot(d, d);
  // If both ends coincide there is no direction to measure along, so the whole area takes colour
  // a.
  float t = denom > 0 ? std::clamp(Dot(p - from, d) / denom, 0.0f, 1.0f) : 0;
  return Mix(a, b, t);
}

Rgba RadialGradient::operator()(Vec2 p) const {
  // Without a positive radius, every point counts as outside and takes the outer colour.
  float t = radius > 0 ? std::clamp(Length(p - centre) / radius, 0.0f, 1.0f) : 1;
  return Mix(inner, outer, t);
}

}  // namespace Vexlar::Art
