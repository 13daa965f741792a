// The home screen's scenic backgrounds (a full canvas each) and the companions' portrait and
// fragment pictures for lists and reward cells.
#include <cmath>

#include "platform/sdl/art/ArtKit.h"

namespace Vexlar::Art {

namespace {

// The scenes are laid out in these fixed units, while Native takes the design size from the sprite
// registry, so the two have to agree.
constexpr float kW = 540, kH = 960;

Shape Everywhere() {
  return [](Vec2) { return -1.0f; };
}

// Rolling ground below `base`: a sum of slow waves, so hills never line up with each other.
Shape Hills(float base, float amplitude, float phase) {
  // The weights add up to 1, so the crest stays within amplitude of base: 560 and 40 keep it
  // between 520 and 600. y grows downwards, so the result is negative, meaning inside, below the
  // crest.
  return [=](Vec2 q) {
    float top = base - amplitude * (0.6f * std::sin(q.x / 90 + phase) + 0.4f * std::sin(q.x / 37 + phase * 2.1f));
    return top - q.y;
  };
}

void Sky(Painter& p, Rgba top, Rgba bottom) { p.Fill(Everywhere(), LinearGradient{{0, 0}, {0, kH * 0.7f}, top, bottom}); }

// A soft darkening towards the corners, so the companion in the middle stands out.
void Vignette(Painter& p) {
  p.Fill(Everywhere(), [](Vec2 q) {
    // t is 0 in the middle, about 0.71 at the sides and 1.11 in the lower corners, where the tint
    // reaches its full 0.5.
    float t = Length({(q.x - kW / 2) / (kW * 0.7f), (q.y - kH * 0.45f) / (kH * 0.65f)});
    return Rgba{0.05f, 0.03f, 0.1f, 0.5f * Smoothstep(0.5f, 1.1f, t)};
  });
}

// Painted from far to near, so each nearer hill covers the foot of the one behind.
void Meadow(Painter& p) {
  Sky(p, Hex(0x7EC8F2), Hex(0xE8F6FF));
  p.Fill([](Vec2 q) { return SdCircle(q, {420, 150}, 46); }, Hex(0xFFF4C2), 4);
  p.Fill([](Vec2 q) { return SdCircle(q, {420, 150}, 90); }, Rgba{1, 0.97f, 0.8f, 0.25f}, 60);
  for (Vec2 c : {Vec2{110, 190}, Vec2{300, 120}, Vec2{200, 300}}) {
    p.Fill([c](Vec2 q) {
      // One fill of the union, not three fills, keeps the translucent white even where the parts
      // overlap.
      return std::min({SdEllipse(q, c, {60, 18}), SdCircle(q, c + Vec2{-20, -10}, 22), SdCircle(q, c + Vec2{18, -14}, 26)});
    }, Rgba{1, 1, 1, 0.85f}, 3);
  }
  p.Fill(Hills(560, 40, 0.3f), Hex(0x9BD88A));
  p.Fill(Hills(650, 36, 2.0f), LinearGradient{{0, 600}, {0, 960}, Hex(0x6FC25A), Hex(0x3E8E3A)});
  p.Fill(Hills(790, 24, 4.1f), LinearGradient{{0, 760}, {0, 960}, Hex(0x58B04A), Hex(0x2E6E2C)});
  // Flowers dotted over the near field.
  for (int i = 0; i < 28; ++i) {
    // The remainders scatter the flowers without a random source: i = 6 lands at (65, 878).
    // PaintSprite runs the recipe anew for each band, so positions that varied between runs would
    // tear at the seams.
    Vec2 at{std::fmod(i * 97.0f + 23, kW), 820 + std::fmod(i * 53.0f, 130.0f)};
    Rgba colour = i % 3 == 0 ? Hex(0xFFE066) : i % 3 == 1 ? Hex(0xFF8FB8) : Hex(0xFFFFFF);
    p.Fill([at](Vec2 q) { return SdCircle(q, at, 4); }, colour);
  }
  Vignette(p);
}

void Ruins(Painter& p) {
  Sky(p, Hex(0x3B2E5A), Hex(0xE89A6A));
  p.Fill([](Vec2 q) { return SdCircle(q, {160, 380}, 70); }, Hex(0xFFC98A, 0.9f), 6);
  p.Fill(Hills(600, 30, 1.2f), Hex(0x5A4A6E));
  // Broken columns, each a little different, with a lintel across the middle pair.
  const float xs[] = {70, 190, 350, 470};
  const float tops[] = {430, 360, 390, 500};
  for (int i = 0; i < 4; ++i) {
    float x = xs[i], top = tops[i];
    // The foot is fixed at 700; a top of 430 gives a centre of 565 and a half height of 135.
    Shape column = [x, top](Vec2 q) { return SdBox(q, {x, (top + 700) / 2}, {26, (700 - top) / 2}, 3); };
    p.Fill(Inflate(column, 2), Hex(0x2A2136));
    p.Fill(column, LinearGradient{{x - 26, 0}, {x + 26, 0}, Hex(0xC9B8A8), Hex(0x7A6A66)});
    // Joints start 30 below the top and stop short of the foot: a top of 430 gives 460, 508, 556,
    // 604 and 652.
    for (float y = top + 30; y < 690; y += 48)
      p.Fill([x, y](Vec2 q) { return SdBox(q, {x, y}, {26, 1}, 0); }, Hex(0x5E4E50, 0.6f));
  }
  p.Fill([](Vec2 q) { return SdBox(q, {270, 350}, {110, 14}, 3); }, Hex(0xA89484));
  p.Fill(Hills(700, 20, 3.0f), LinearGradient{{0, 680}, {0, 960}, Hex(0x4E4058), Hex(0x241C2E)});
  Vignette(p);
}

void Citadel(Painter& p) {
  Sky(p, Hex(0x14183A), Hex(0x4A5AA0));
  for (int i = 0; i < 40; ++i) {
    Vec2 at{std::fmod(i * 131.0f + 17, kW), std::fmod(i * 71.0f + 9, 420.0f)};
    p.Fill([at](Vec2 q) { return SdCircle(q, at, 1.6f); }, Rgba{1, 1, 1, 0.5f + 0.5f * std::fmod(i * 0.37f, 1.0f)});
  }
  p.Fill([](Vec2 q) { return SdCircle(q, {400, 140}, 40); }, Hex(0xEEF0FF), 3);
  // The crescent comes from painting over the moon, not from cutting it, so this colour has to
  // match the sky at that height and change with it.
  p.Fill([](Vec2 q) { return SdCircle(q, {418, 128}, 36); }, Hex(0x1E2450), 2);
  p.Fill(Hills(640, 50, 0.8f), Hex(0x262A54));
  // The citadel on its hill: a keep between two towers with pointed roofs and lit windows.
  Rgba stone = Hex(0x3A3F70), roof = Hex(0x6A2E5A), light = Hex(0xFFD27A);
  // The roof peaks 2.2 half widths above the wall and overhangs it by 8 on each side: the keep,
  // with half 60 and top 430, peaks at 298. Windows come last so that they lie on the wall.
  auto tower = [&](float x, float half, float top, float bottom) {
    p.Fill([=](Vec2 q) { return SdBox(q, {x, (top + bottom) / 2}, {half, (bottom - top) / 2}, 0); }, stone);
    p.Fill([=](Vec2 q) { return SdPolygon(q, {{x - half - 8, top}, {x, top - half * 2.2f}, {x + half + 8, top}}); }, roof);
    for (float y = top + 24; y < bottom - 20; y += 46)
      p.Fill([=](Vec2 q) { return SdBox(q, {x, y}, {5, 9}, 4); }, light);
  };
  tower(270, 60, 430, 640);
  tower(160, 30, 380, 640);
  tower(380, 30, 400, 640);
  // Painted after the keep, the gate hides its lowest window, at y 592.
  p.Fill([](Vec2 q) { return SdBox(q, {270, 610}, {22, 30}, 10); }, Hex(0x1A1530));
  p.Fill(Hills(720, 26, 2.6f), LinearGradient{{0, 690}, {0, 960}, Hex(0x1E2246), Hex(0x0C0E22)});
  Vignette(p);
}

// The companion's face: round head, ears, big eyes and pink cheeks.
void PetFace(Painter& p, Vec2 c, float s, Rgba fur) {
  // side is -1 or 1 and mirrors the points about c.x; taking 0.06 * s off the distance rounds the
  // corners.
  auto ear = [c, s](float side) {
    return [c, s, side](Vec2 q) {
      return SdPolygon(q, {{c.x + side * 0.55f * s, c.y - 0.2f * s}, {c.x + side * 0.62f * s, c.y - 0.95f * s},
                           {c.x + side * 0.12f * s, c.y - 0.55f * s}}) - 0.06f * s;
    };
  };
  Shape head = [c, s](Vec2 q) { return SdEllipse(q, c, {0.66f * s, 0.56f * s}); };
  // Ears go first so that the head covers their inner ends.
  for (float side : {-1.0f, 1.0f}) {
    p.Fill(Inflate(ear(side), 2), Hex(0x2A2136));
    p.Fill(ear(side), fur);
  }
  p.Fill(Inflate(head, 2), Hex(0x2A2136));
  p.Fill(head, RadialGradient{c + Vec2{-0.2f * s, -0.25f * s}, 0.9f * s, Lighten(fur, 0.45f), fur});
  for (float side : {-1.0f, 1.0f}) {
    Vec2 eye = c + Vec2{side * 0.26f * s, -0.02f * s};
    p.Fill([eye, s](Vec2 q) { return SdCircle(q, eye, 0.15f * s); }, Hex(0x1A1426));
    // The offset is not mirrored, so both eyes catch the light from the upper left.
    p.Fill([eye, s](Vec2 q) { return SdCircle(q, eye + Vec2{-0.05f * s, -0.05f * s}, 0.05f * s); }, kWhite);
    p.Fill([c, s, side](Vec2 q) { return SdEllipse(q, c + Vec2{side * 0.44f * s, 0.2f * s}, {0.1f * s, 0.06f * s}); },
           Hex(0xFF8FA8, 0.7f), 2);
  }
  p.Fill([c, s](Vec2 q) { return SdEllipse(q, c + Vec2{0, 0.22f * s}, {0.08f * s, 0.05f * s}); }, Hex(0x7A3A4A));
}

void PetPortrait(Painter& p) {
  Shape plate = [](Vec2 q) { return SdCircle(q, {50, 50}, 47); };
  p.Fill(plate, Hex(0x3A2A5A));
  // Shrinking the plate by 3 leaves a dark ring around the lighter disc.
  p.Fill(Inflate(plate, -3), RadialGradient{{42, 36}, 60, Hex(0x9A8AE8), Hex(0x4A3C8C)});
  PetFace(p, {50, 58}, 40, Hex(0xF2C27A));
  RimLight(p, Inflate(plate, -3), 3, 0.3f, 0.2f);
}

// A shard of the portrait: the face inside a cut crystal, with a small shard mark in the corner
// saying "a piece of", not the companion itself.
void PetFragment(Painter& p) {
  const std::vector<Vec2> outline{{50, 4}, {90, 30}, {84, 80}, {50, 96}, {14, 78}, {10, 28}};
  Shape shard = PolygonShape(outline);
  p.Fill(Inflate(shard, 2), Hex(0x2A1E46));
  p.Fill(shard, LinearGradient{{10, 4}, {90, 96}, Hex(0xB8A8FF), Hex(0x5A3EB0)});
  // Nothing clips the face to the crystal; at a scale of 30 its head spans x 30 to 70 and its ears
  // peak near y 26, which keeps it inside the outline.
  PetFace(p, {50, 56}, 30, Hex(0xF2C27A));
  p.Fill([](Vec2 q) { return std::max(SdPolygon(q, {{50, 4}, {90, 30}, {50, 40}, {10, 28}}), -1.0f); },
         Rgba{1, 1, 1, 0.18f});
  const std::vector<Vec2> mark{{80, 62}, {96, 72}, {90, 94}, {74, 90}, {70, 72}};
  Shape badge = PolygonShape(mark);
  p.Fill(Inflate(badge, 1.5f), Hex(0x2A1E46));
  p.Fill(badge, LinearGradient{{70, 62}, {96, 94}, Hex(0xFFE27A), Hex(0xE08A1E)});
}

const Recipe kRecipes[] = {
    {"bg_meadow", DesignSpace::Native, Meadow},
    {"bg_ruins", DesignSpace::Native, Ruins},
    {"bg_citadel", DesignSpace::Native, Citadel},
    {"pet_portrait", DesignSpace::Unit100, PetPortrait},
    {"pet_fragment", DesignSpace::Unit100, PetFragment},
};

}  // namespace

std::span<const Recipe> SceneRecipes() { return kRecipes; }

}  // namespace Vexlar::Art
