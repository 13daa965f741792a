/*
 * Builds pictures out of functions that give a point's signed distance to an edge, below zero
 * inside, and hands them to the painter with a colour. Wrapping such a function changes the shape:
 * subtracting grows it, the smaller of two joins them, the larger keeps their overlap. Fills stack
 * in call order, so shadows and dark edges go first and highlights last. The returned shapes own
 * copies of their inputs and can outlive the caller's variables. Y grows downwards.
 */
#include "platform/sdl/art/ArtKit.h"

#include <numbers>

namespace Vexlar::Art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Positive angles turn clockwise on the picture, since y grows downwards: {1, 0} by 90 degrees
// gives {0, 1}.
Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Shape PolygonShape(std::vector<Vec2> points) {
  return [pts = std::move(points)](Vec2 p) { return SdPolygon(p, pts); };
}

Shape Inflate(Shape shape, float by) {
  return [shape = std::move(shape), by](Vec2 p) { return shape(p) - by; };
}

Shape Moved(Shape shape, Vec2 offset) {
  return [shape = std::move(shape), offset](Vec2 p) { return shape(p - offset); };
}

Shape Outline(Shape shape, float width) {
  // A width of 1.6 keeps points up to 0.8 either side of the edge, so half the band lies outside
  // the shape.
  return [shape = std::move(shape), width](Vec2 p) { return std::fabs(shape(p)) - width / 2; };
}

void SoftShadow(Painter& p, const Shape& shape, Vec2 offset, float soft, float alpha) {
  // Adding half of `soft` pulls the edge inwards, by 3 for a softness of 6.
  p.Fill([&](Vec2 q) { return shape(q - offset) + soft / 2; }, Rgba{0.02f, 0.0f, 0.06f, alpha}, soft);
}

void RimLight(Painter& p, const Shape& shape, float width, float lit, float shade) {
  p.Fill(
      [&](Vec2 q) {
        float d = shape(q);
        // Below zero only between the edge and `width` inside it: with width 5, d = -2 gives -2
        // and is painted, d = -6 gives 1 and is not.
        return std::max(d, -d - width);
      },
      [&](Vec2 q) {
        constexpr float e = 0.5f;
        // The distance grows fastest straight outwards, so its differences along x and y point
        // along the outward normal.
        Vec2 n = Normalize({shape(q + Vec2{e, 0}) - shape(q - Vec2{e, 0}), shape(q + Vec2{0, e}) - shape(q - Vec2{0, e})});
        float k = Dot(n, kLight);
        float depth = 1 - std::clamp(-shape(q) / width, 0.0f, 1.0f);
        // The outward normal facing the light is lit.
        if (k > 0) return Rgba{1, 1, 1, lit * k * depth};
        return Rgba{0.05f, 0.0f, 0.1f, shade * -k * depth};
      });
}

void Sparkle(Painter& p, Vec2 c, float size, Rgba colour) {
  p.Fill([&](Vec2 q) { return SdCircle(q, c, size * 0.45f); }, WithAlpha(colour, 0.35f * colour.a), size * 0.5f);
  auto star = [&](Vec2 q) {
    Vec2 d{std::fabs(q.x - c.x), std::fabs(q.y - c.y)};
    // Two thin diamonds crossed, one lying and one standing.
    float k = std::min(d.x / size + d.y / (size * 0.16f), d.y / size + d.x / (size * 0.16f));
    // k is 1 on the diamonds' edge; the scaling turns it into roughly a distance. Size 9 gives
    // arms 9 long and 1.44 thick to each side.
    return (k - 1) * size * 0.16f;
  };
  p.Fill(star, colour);
  p.Fill([&](Vec2 q) { return SdCircle(q, c, size * 0.12f); }, kWhite);
}

void FacetedGem(Painter& p, std::span<const Vec2> outline, Vec2 centre, float tableScale, Rgba base) {
  std::vector<Vec2> outer(outline.begin(), outline.end());
  Shape body = PolygonShape(outer);
  SoftShadow(p, body, {0, 3.5f}, 6, 0.45f);
  // This dark body shows through as seams, because each facet below is pulled in by 0.45.
  p.Fill(body, Shade(base, 0.42f));
  std::vector<Vec2> inner = Scaled(outer, centre, tableScale);
  size_t n = outer.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = outer[i], b = outer[(i + 1) % n];
    Vec2 ia = inner[i], ib = inner[(i + 1) % n];
    Vec2 edge = b - a;
    Vec2 normal = Normalize({edge.y, -edge.x});
    // The outline may run either way round, so a normal that points at the centre is flipped.
    if (Dot(normal, (a + b) * 0.5f - centre) < 0) normal = normal * -1;
    float k = Dot(normal, kLight);
    Rgba c = k > 0 ? Mix(base, Lighten(base, 0.6f), k * 0.75f) : Mix(base, Shade(base, 0.45f), -k * 0.85f);
    std::vector<Vec2> facet{a, b, ib, ia};
    p.Fill([&](Vec2 q) { return SdPolygon(q, facet) + 0.45f; }, c);
  }
  Vec2 tl{1e9f, 1e9f}, br{-1e9f, -1e9f};
  for (Vec2 v : inner) {
    tl = {std::min(tl.x, v.x), std::min(tl.y, v.y)};
    br = {std::max(br.x, v.x), std::max(br.y, v.y)};
  }
  p.Fill([&](Vec2 q) { return SdPolygon(q, inner) + 0.45f; },
         LinearGradient{tl, br, Lighten(base, 0.42f), Mix(base, Shade(base, 0.8f), 0.5f)});
  // Sheen across the upper-left of the table, then the edge and a twinkle.
  Vec2 size = br - tl;
  Vec2 sheenCentre = tl + size * 0.38f;
  p.Fill([&](Vec2 q) { return std::max(SdPolygon(q, inner), SdEllipse(q, sheenCentre, size * 0.34f)); },
         [&](Vec2 q) { return Rgba{1, 1, 1, 0.42f * (1 - std::clamp(Length(q - sheenCentre) / (size.x * 0.36f), 0.0f, 1.0f))}; });
  p.Fill(Outline(body, 1.6f), Shade(base, 0.28f));
  Sparkle(p, tl + Vec2{size.x * 0.22f, size.y * 0.2f}, 9, kWhite);
}

void Emblem(Painter& p, const Shape& shape, Rgba fill, Rgba edge, float edgeWidth) {
  SoftShadow(p, shape, {0, 1.5f}, 3, 0.35f);
  p.Fill([&](Vec2 q) { return shape(q) - edgeWidth; }, edge);
  p.Fill(shape, fill);
}

std::vector<Vec2> TeardropOutline(Vec2 tip, Vec2 centre, float radius, int steps) {
  // Tangent lines from the tip to the circle, then the circle's far arc between them.
  Vec2 d = tip - centre;
  float dist = Length(d);
  float base = std::atan2(d.y, d.x);
  // Angle at the centre between the tip and a tangent point: radius 10 at distance 20 gives 60
  // degrees, leaving an arc of 240. A tip inside the circle clamps to 0, a full circle. `steps`
  // must be at least 1.
  float half = std::acos(std::clamp(radius / dist, -1.0f, 1.0f));
  std::vector<Vec2> out{tip};
  for (int i = 0; i <= steps; ++i) {
    float a = base + half + (2 * kPi - 2 * half) * i / steps;
    out.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
  }
  return out;
}

std::vector<Vec2> HeartOutline(Vec2 c, float size, int steps) {
  std::vector<Vec2> out;
  for (int i = 0; i < steps; ++i) {
    float t = 2 * kPi * i / steps;
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve is 32 units wide, so `size` is the heart's width; y is subtracted because the
    // formula points up.
    out.push_back({c.x + x * size / 32, c.y - y * size / 32});
  }
  return out;
}

std::vector<Vec2> BoltOutline(Vec2 c, float s) {
  const Vec2 pts[] = {{0.12f, -0.5f}, {-0.3f, 0.06f}, {-0.02f, 0.06f}, {-0.14f, 0.5f}, {0.3f, -0.08f}, {0.02f, -0.08f}};
  std::vector<Vec2> out;
  for (Vec2 v : pts) out.push_back(c + v * s);
  return out;
}

Shape PadlockShape(Vec2 c, float s) {
  return [c, s](Vec2 q) {
    float body = SdBox(q, c + Vec2{0, s * 0.14f}, {s * 0.36f, s * 0.27f}, s * 0.08f);
    // Shackle: the upper half of a ring.
    Vec2 sc = c + Vec2{0, -s * 0.14f};
    float ring = std::fabs(SdCircle(q, sc, s * 0.22f)) - s * 0.065f;
    float shackle = std::max(ring, q.y - sc.y);
    // The legs bridge the gap between the cut ring and the body, as thick as the ring.
    float legs = std::min(SdBox(q, sc + Vec2{-s * 0.22f, s * 0.06f}, {s * 0.065f, s * 0.07f}, 0),
                          SdBox(q, sc + Vec2{s * 0.22f, s * 0.06f}, {s * 0.065f, s * 0.07f}, 0));
    float keyhole = std::min(SdCircle(q, c + Vec2{0, s * 0.09f}, s * 0.065f),
                             SdBox(q, c + Vec2{0, s * 0.2f}, {s * 0.03f, s * 0.08f}, s * 0.02f));
    return std::min(std::max(body, -keyhole), std::min(shackle, legs));
  };
}

Shape SwordShape(Vec2 c, float s, float degrees) {
  return [c, s, degrees](Vec2 q) {
    // The point is turned back and scaled into a unit sword with its tip up; the result is
    // multiplied by s again so that edge widths stay in picture units.
    Vec2 l = Rotate(q - c, -degrees) * (1 / s);
    float blade = SdPolygon(l, {{-0.075f, 0.18f}, {-0.075f, -0.36f}, {0, -0.48f}, {0.075f, -0.36f}, {0.075f, 0.18f}});
    float guard = SdBox(l, {0, 0.21f}, {0.22f, 0.04f}, 0.03f);
    float grip = SdBox(l, {0, 0.33f}, {0.04f, 0.1f}, 0.01f);
    float pommel = SdCircle(l, {0, 0.45f}, 0.06f);
    return std::min({blade, guard, grip, pommel}) * s;
  };
}

}  // namespace Vexlar::Art
