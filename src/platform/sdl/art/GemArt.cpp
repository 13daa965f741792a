// Gems: each kind has its own silhouette as well as its own colour (square red, round blue drop,
// green hexagon, yellow triangle, purple star, white diamond), so the board reads without colour.
#include <array>

#include "platform/sdl/art/ArtKit.h"

namespace Vexlar::Art {

namespace {

constexpr Vec2 kCentre{50, 50};

// Outline and emblem are plain function pointers, so a kind stores no points and each paint call
// builds its shapes afresh. Only PaintSkillGem uses the emblem; PaintGem leaves it out.
struct Kind {
  Rgba base;
  std::vector<Vec2> (*outline)();
  // Chosen per outline, since the middle of a silhouette need not be the middle of the box: the
  // triangle's corners average y = (9 + 82 + 82) / 3, about 58.
  Vec2 centre;  // where the facets meet
  float table;
  Shape (*emblem)(Vec2 at);
};

// A square from 12 to 88 with 15 units cut off each corner.
std::vector<Vec2> SquareCut() {
  return {{27, 12}, {73, 12}, {88, 27}, {88, 73}, {73, 88}, {27, 88}, {12, 73}, {12, 27}};
}
std::vector<Vec2> DropCut() { return TeardropOutline({50, 8}, {50, 60}, 30, 12); }
std::vector<Vec2> HexCut() { return RegularPolygon(kCentre, 41, 6, 0); }
std::vector<Vec2> TriangleCut() { return {{50, 9}, {91, 82}, {9, 82}}; }
// The star's upper point is 44 above its centre, but its lower points reach only 44 * cos 36,
// about 36, below. A centre at y 53 evens that out: the star spans roughly 9 to 89.
std::vector<Vec2> StarCut() { return RegularPolygon({50, 53}, 44, 5, 0, 21); }

Shape SwordEmblem(Vec2 at) { return SwordShape(at, 34, 0); }
Shape DropEmblem(Vec2 at) { return PolygonShape(TeardropOutline(at + Vec2{0, -13}, at + Vec2{0, 3}, 9, 10)); }
Shape PlusEmblem(Vec2 at) {
  // The returned shape is called after this function has ended, so it must hold its own copy of
  // the position.
  return [at](Vec2 q) {
    return std::min(SdBox(q, at, {12, 4}, 1.5f), SdBox(q, at, {4, 12}, 1.5f));
  };
}
Shape BoltEmblem(Vec2 at) { return PolygonShape(BoltOutline(at, 30)); }
Shape MoonEmblem(Vec2 at) {
  // A disc minus a smaller disc moved right and up. The cutter's far edge lies 6.8 + 9 = 15.8 from
  // the centre, beyond the radius of 11, so it breaks through the rim and leaves a crescent rather
  // than a hole.
  return [at](Vec2 q) { return std::max(SdCircle(q, at, 11), -SdCircle(q, at + Vec2{5.5f, -4}, 9)); };
}

// Hex is not constexpr, so these constants may be filled in only at program start. The recipes
// read them when called, so nothing should paint a gem from another file's static initialiser.
const Kind kRed{Hex(0xE42A3A), SquareCut, kCentre, 0.5f, SwordEmblem};
const Kind kBlue{Hex(0x2C7CF2), DropCut, {50, 60}, 0.5f, DropEmblem};
const Kind kGreen{Hex(0x2CC456), HexCut, kCentre, 0.52f, PlusEmblem};
const Kind kYellow{Hex(0xFFBE1C), TriangleCut, {50, 58}, 0.46f, BoltEmblem};
const Kind kPurple{Hex(0xA746EA), StarCut, {50, 53}, 0.5f, MoonEmblem};

void PaintGem(Painter& p, const Kind& kind) {
  std::vector<Vec2> outline = kind.outline();
  FacetedGem(p, outline, kind.centre, kind.table, kind.base);
}

void SkillAura(Painter& p, Rgba base) {
  // A glowing disc in the kind's colour with soft rays, ringed in light.
  p.Fill([](Vec2 q) { return SdCircle(q, kCentre, 48); },
         RadialGradient{kCentre, 48, WithAlpha(Lighten(base, 0.55f), 0.95f), WithAlpha(base, 0.25f)});
  p.Fill(
      [](Vec2 q) {
        // The absolute sine of four times the angle peaks eight times a turn, so values above 0.6
        // give eight rays. Multiplying by the distance from the centre turns the angular gap into
        // something near design units, which Fill needs for an even edge.
        Vec2 d = q - kCentre;
        float ray = std::fabs(std::sin(std::atan2(d.y, d.x) * 4));
        return std::max(SdCircle(q, kCentre, 47), (0.6f - ray) * Length(d) * 0.5f);
      },
      [](Vec2 q) { return Rgba{1, 1, 1, 0.45f * (1 - std::clamp(Length(q - kCentre) / 47, 0.0f, 1.0f))}; });
  Shape ring = Outline([](Vec2 q) { return SdCircle(q, kCentre, 45); }, 3);
  // The wide, soft copy goes down first so that the crisp ring lands on top of its own glow.
  p.Fill(Inflate(ring, 2), WithAlpha(Lighten(base, 0.5f), 0.5f), 3);
  p.Fill(ring, WithAlpha(Lighten(base, 0.85f), 1));
}

void PaintSkillGem(Painter& p, const Kind& kind) {
  SkillAura(p, kind.base);
  // The gem shrinks to leave the aura visible around it. Its facet centre must shrink about the
  // same point or the facets would meet off-centre: the blue drop's y of 60 becomes 50 + 10 * 0.84
  // = 58.4.
  std::vector<Vec2> outline = Scaled(kind.outline(), kCentre, 0.84f);
  Vec2 centre = kCentre + (kind.centre - kCentre) * 0.84f;
  FacetedGem(p, outline, centre, kind.table, kind.base);
  // Painted last so the facets don't cover it, and placed at the scaled centre to follow the gem.
  Emblem(p, kind.emblem(centre), kWhite, Shade(kind.base, 0.3f), 2.2f);
}

void PaintSpecial(Painter& p) {
  const Rgba glow = Hex(0xBFF4FF);
  p.Fill([](Vec2 q) { return SdCircle(q, kCentre, 49); },
         RadialGradient{kCentre, 49, WithAlpha(glow, 0.8f), WithAlpha(glow, 0)});
  const Vec2 outline[] = {{27, 20}, {73, 20}, {92, 40}, {50, 91}, {8, 40}};
  Shape body = PolygonShape({std::begin(outline), std::end(outline)});
  SoftShadow(p, body, {0, 3}, 6, 0.4f);
  // This colour stays visible as the thin seams between the facets painted over it.
  p.Fill(body, Hex(0x5A6BC8));
  // Crown: a strip of triangles between the table edge and the girdle; pavilion: fans to the tip.
  const Vec2 top[] = {{27, 20}, {50, 20}, {73, 20}};
  const Vec2 girdle[] = {{8, 40}, {34, 40}, {66, 40}, {92, 40}};
  const Rgba tints[] = {Hex(0xF2FDFF), Hex(0xC9EEFF), Hex(0xE9DDFF), Hex(0xFFE3F3), Hex(0xFFF6D8),
                        Hex(0xD4FFF1), Hex(0xB8DCFF), Hex(0xEFE6FF), Hex(0xFFFFFF)};
  // Five crown triangles here and four pavilion ones added below make nine, one for each tint. The
  // crown and the pavilion split the line y = 40 at different points, so their edges don't run
  // straight through.
  std::vector<std::array<Vec2, 3>> facets = {
      {girdle[0], top[0], girdle[1]}, {top[0], girdle[1], top[1]}, {girdle[1], top[1], girdle[2]},
      {top[1], girdle[2], top[2]},    {girdle[2], top[2], girdle[3]}};
  const Vec2 tip{50, 91};
  const Vec2 pavilion[] = {{8, 40}, {29, 40}, {50, 40}, {71, 40}, {92, 40}};
  for (int i = 0; i < 4; ++i) facets.push_back({pavilion[i], pavilion[i + 1], tip});
  for (size_t i = 0; i < facets.size(); ++i) {
    const auto& f = facets[i];
    Vec2 mid = (f[0] + f[1] + f[2]) * (1.0f / 3);
    // Light falls from the upper left. The first crown facet has its middle at (23, 33.3) and gets
    // 0.55 + 0.3 + 0.05 = 0.9; the last pavilion facet, at (71, 57), gets about 0.2 and so stays
    // near its darker shade.
    float light = std::clamp(0.55f - (mid.x - 50) / 90 - (mid.y - 40) / 140, 0.0f, 1.0f);
    Rgba c = Mix(Shade(tints[i % 9], 0.78f), tints[i % 9], light);
    // Adding 0.5 pulls each facet in by half a unit, so two neighbours leave a seam one unit wide.
    p.Fill([&](Vec2 q) { return SdPolygon(q, f) + 0.5f; }, c);
  }
  p.Fill([](Vec2 q) { return std::max(SdEllipse(q, {38, 30}, {12, 5}), q.y - 40); }, Rgba{1, 1, 1, 0.55f}, 3);
  p.Fill(Outline(body, 1.6f), Hex(0x3B3F8F));
  Sparkle(p, {78, 18}, 15, kWhite);
  Sparkle(p, {17, 62}, 9, kWhite);
  Sparkle(p, {70, 72}, 7, Hex(0xFFF3C4));
}

// The aura alone, with no gem. Lightening white leaves it white, so only the alphas shape this
// picture.
void SkillGlow(Painter& p) { SkillAura(p, kWhite); }

const Recipe kRecipes[] = {
    {"gem_red", DesignSpace::Unit100, [](Painter& p) { PaintGem(p, kRed); }},
    {"gem_blue", DesignSpace::Unit100, [](Painter& p) { PaintGem(p, kBlue); }},
    {"gem_green", DesignSpace::Unit100, [](Painter& p) { PaintGem(p, kGreen); }},
    {"gem_yellow", DesignSpace::Unit100, [](Painter& p) { PaintGem(p, kYellow); }},
    {"gem_purple", DesignSpace::Unit100, [](Painter& p) { PaintGem(p, kPurple); }},
    {"gem_special", DesignSpace::Unit100, PaintSpecial},
    {"gem_red_skill", DesignSpace::Unit100, [](Painter& p) { PaintSkillGem(p, kRed); }},
    {"gem_blue_skill", DesignSpace::Unit100, [](Painter& p) { PaintSkillGem(p, kBlue); }},
    {"gem_green_skill", DesignSpace::Unit100, [](Painter& p) { PaintSkillGem(p, kGreen); }},
    {"gem_yellow_skill", DesignSpace::Unit100, [](Painter& p) { PaintSkillGem(p, kYellow); }},
    {"gem_purple_skill", DesignSpace::Unit100, [](Painter& p) { PaintSkillGem(p, kPurple); }},
    {"gem_skill_glow", DesignSpace::Unit100, SkillGlow},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run and callers need not copy it.
std::span<const Recipe> GemRecipes() { return kRecipes; }

}  // namespace Vexlar::Art
