// Spoiled-tile pictures, board cells and badges.
#include <numbers>

#include "platform/sdl/art/ArtKit.h"

namespace Vexlar::Art {

namespace {

constexpr Vec2 kCentre{50, 50};

Shape TileSquare(float inset, float radius) {
  return [inset, radius](Vec2 q) { return SdBox(q, kCentre, {50 - inset, 50 - inset}, radius); };
}

// A crack: a zigzag of thin capsules with a light lip under each, as if cut into the surface.
void Crack(Painter& p, std::initializer_list<Vec2> points, float width, Rgba dark, Rgba lip) {
  std::vector<Vec2> pts(points);
  auto shape = [&](Vec2 q, Vec2 offset) {
    // The smallest distance to any segment joins them into one line with round bends. Fewer than
    // two points leave the huge start value, so nothing is painted.
    float d = 1e9f;
    for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, SdSegment(q - offset, pts[i], pts[i + 1]));
    return d - width / 2;
  };
  // The lip goes first, moved down and to the right, so the dark line covers all but a thin edge
  // of it.
  p.Fill([&](Vec2 q) { return shape(q, {0.8f, 1.1f}); }, lip);
  p.Fill([&](Vec2 q) { return shape(q, {0, 0}); }, dark);
}

// The masonry does not depend on hp; the cracks add up as it falls: none at 3, one at 2, three at
// 1.
void Block(Painter& p, int hp) {
  Shape body = TileSquare(6, 13);
  SoftShadow(p, body, {0, 3}, 5, 0.45f);
  p.Fill(Inflate(body, 1.6f), Hex(0x2A2433));
  p.Fill(body, LinearGradient{{10, 8}, {90, 94}, Hex(0xA39AAE), Hex(0x5E566B)});
  // Masonry: a mortar line across and staggered joints, engraved.
  Rgba mortar = Hex(0x3E3747), lip = WithAlpha(Hex(0xC9C1D2), 0.5f);
  for (auto seg : {std::pair<Vec2, Vec2>{{8, 50}, {92, 50}}, {{38, 8}, {38, 50}}, {{64, 50}, {64, 92}},
                   {{8, 28}, {22, 28}}, {{78, 72}, {92, 72}}}) {
    // The max with body(q) stops the groove at the block's rounded edge. The lip lies slightly
    // down and to the right, and the wider mortar line then covers most of it.
    p.Fill([&](Vec2 q) { return std::max(SdSegment(q - Vec2{0.8f, 1}, seg.first, seg.second) - 1.2f, body(q)); }, lip);
    p.Fill([&](Vec2 q) { return std::max(SdSegment(q, seg.first, seg.second) - 1.4f, body(q)); }, mortar);
  }
  RimLight(p, body, 7, 0.45f, 0.35f);
  Rgba crack = Hex(0x231E2A);
  if (hp <= 2) Crack(p, {{70, 10}, {62, 24}, {68, 34}, {58, 46}}, 2.2f, crack, lip);
  if (hp <= 1) {
    Crack(p, {{12, 62}, {26, 66}, {32, 78}, {46, 84}}, 2.2f, crack, lip);
    Crack(p, {{50, 52}, {46, 62}, {54, 70}}, 1.8f, crack, lip);
  }
}

// The two colours decide the metal: Lock passes gold for the plain padlock and steel for the caged
// one. The gradient scales with size, but outline and rim light keep fixed widths.
void GoldPadlock(Painter& p, Vec2 centre, float size, Rgba light, Rgba dark) {
  Shape lock = PadlockShape(centre, size);
  SoftShadow(p, lock, {0, 2.5f}, 4, 0.5f);
  p.Fill(Inflate(lock, 1.8f), Shade(dark, 0.45f));
  p.Fill(lock, LinearGradient{centre + Vec2{-size * 0.3f, -size * 0.4f}, centre + Vec2{size * 0.3f, size * 0.45f}, light, dark});
  RimLight(p, lock, 4, 0.6f, 0.3f);
}

void Lock(Painter& p, bool doubled) {
  Shape plate = TileSquare(4, 14);
  p.Fill(plate, Rgba{0.05f, 0.02f, 0.1f, 0.38f});
  if (doubled) {
    // A steel cage in front of the gem, the lock hanging on it.
    Rgba steel = Hex(0xC5CCDA), steelDark = Hex(0x5E6578);
    // Three uprights and two rails joined by taking the smallest distance, so outline and gradient
    // run over the cage as one piece, without seams at the crossings.
    auto bars = [](Vec2 q) {
      float d = 1e9f;
      for (float x : {24.0f, 50.0f, 76.0f}) d = std::min(d, SdBox(q, {x, 50}, {3.2f, 42}, 3));
      for (float y : {14.0f, 86.0f}) d = std::min(d, SdBox(q, {50, y}, {42, 3.2f}, 3));
      return d;
    };
    SoftShadow(p, bars, {0, 2}, 3, 0.5f);
    p.Fill([&](Vec2 q) { return bars(q) - 1.4f; }, Hex(0x2B2F3B));
    p.Fill(bars, LinearGradient{{10, 10}, {90, 90}, steel, steelDark});
    GoldPadlock(p, {50, 60}, 44, Hex(0xE7EBF3), Hex(0x7D8598));
    return;
  }
  GoldPadlock(p, {50, 52}, 66, Hex(0xFFE58A), Hex(0xC7821B));
}

void Ice(Painter& p, int hp) {
  Shape ice = TileSquare(5, 14);
  p.Fill(ice, LinearGradient{{8, 8}, {92, 92}, Hex(0xE6FBFF, 0.62f), Hex(0x74C2F0, 0.5f)});
  // Facet streaks catching the light.
  p.Fill([&](Vec2 q) { return std::max(ice(q), SdPolygon(q, {{14, 40}, {40, 14}, {52, 14}, {14, 52}})); },
         Rgba{1, 1, 1, 0.35f});
  p.Fill([&](Vec2 q) { return std::max(ice(q), SdPolygon(q, {{14, 62}, {62, 14}, {67, 14}, {14, 67}})); },
         Rgba{1, 1, 1, 0.25f});
  p.Fill([&](Vec2 q) { return std::max(ice(q), SdPolygon(q, {{60, 90}, {90, 60}, {90, 70}, {70, 90}})); },
         Rgba{1, 1, 1, 0.18f});
  p.Fill(Outline(ice, 3.2f), Rgba{0.95f, 1, 1, 0.9f});
  p.Fill(Outline(Inflate(ice, -4.5f), 1.2f), Rgba{1, 1, 1, 0.35f});
  Rgba crack{1, 1, 1, 0.92f}, lip{0.2f, 0.45f, 0.7f, 0.45f};
  // Later cracks branch from earlier ones: two start at (44, 52), where this one ends, and the
  // last at (60, 58), a bend of the second. Moving one of these points means moving its partners.
  if (hp <= 2) Crack(p, {{30, 8}, {38, 26}, {33, 38}, {44, 52}}, 1.6f, crack, lip);
  if (hp <= 1) {
    Crack(p, {{44, 52}, {60, 58}, {66, 74}, {84, 80}}, 1.6f, crack, lip);
    Crack(p, {{44, 52}, {34, 66}, {16, 72}}, 1.4f, crack, lip);
    Crack(p, {{60, 58}, {76, 44}, {92, 40}}, 1.2f, crack, lip);
  }
}

// One chain across the tile from `a` to `b`: links alternately seen face on and edge on.
void Chain(Painter& p, Vec2 a, Vec2 b) {
  // a and b must differ, since the direction comes from their difference.
  Vec2 dir = Normalize(b - a);
  Vec2 side{-dir.y, dir.x};
  float length = Length(b - a);
  // With face-on links at even indices, an odd count puts an open link at both ends.
  int links = 7;
  float step = length / links;
  Rgba light = Hex(0xE4E8F0), dark = Hex(0x646B7E), edge = Hex(0x262A35);
  for (int i = 0; i < links; ++i) {
    // Links sit at the middle of their steps: from (6, 6) to (94, 94) the length is about 124.5
    // and a step 17.8, so the first centre is 8.9 along.
    Vec2 c = a + dir * (step * (i + 0.5f));
    // Turns a point into the chain's own axes, x along and y across, so the links can be described
    // as if the chain lay flat.
    auto local = [&](Vec2 q) {
      Vec2 d = q - c;
      return Vec2{Dot(d, dir), Dot(d, side)};
    };
    Shape link;
    if (i % 2 == 0) {
      link = [&, c](Vec2 q) {
        (void)c;
        // fabs makes a ring of the ellipse's edge, 2.6 to either side. A half length of 0.78 step
        // is more than half a step, so neighbouring links overlap.
        return std::fabs(SdEllipse(local(q), {0, 0}, {step * 0.78f, step * 0.44f})) - 2.6f;
      };
    } else {
      link = [&](Vec2 q) { return SdSegment(local(q), {-step * 0.75f, 0}, {step * 0.75f, 0}) - 2.8f; };
    }
    SoftShadow(p, link, {0, 2}, 3, 0.45f);
    p.Fill(Inflate(link, 1.3f), edge);
    p.Fill(link, LinearGradient{c + Vec2{-6, -6}, c + Vec2{6, 6}, light, dark});
  }
}

void Poison(Painter& p) {
  Shape tile = TileSquare(4, 14);
  // Toxic vapour rising from a pool of goo, bubbles in it, and a skull in the corner.
  p.Fill(tile, LinearGradient{{50, 96}, {50, 20}, Hex(0x7CF03C, 0.5f), Hex(0x7CF03C, 0.0f)});
  // The two waves move the surface between y 64 and 76; the max with the tile keeps the goo within
  // its rounded corners.
  auto pool = [&](Vec2 q) {
    float surface = 70 + 4 * std::sin(q.x * 0.16f) + 2 * std::sin(q.x * 0.37f + 1);
    return std::max(tile(q), surface - q.y);
  };
  p.Fill(pool, LinearGradient{{50, 66}, {50, 96}, Hex(0x9BFF55, 0.75f), Hex(0x3C9E1E, 0.85f)});
  // A band 2.2 deep along the whole edge of the pool, sides and bottom as well as the surface.
  p.Fill([&](Vec2 q) { return std::max(pool(q), -(pool(q) + 2.2f)); }, Hex(0xE4FFB8, 0.8f));
  struct Bubble {
    Vec2 at;
    float r;
  };
  // The first three bubbles lie in the goo; the other three float above it, smaller the higher
  // they are.
  for (Bubble b : {Bubble{{26, 82}, 6}, Bubble{{58, 86}, 4.5f}, Bubble{{74, 78}, 5.5f}, Bubble{{40, 56}, 4},
                   Bubble{{66, 44}, 3}, Bubble{{30, 34}, 2.5f}}) {
    auto bubble = [&](Vec2 q) { return SdCircle(q, b.at, b.r); };
    p.Fill(bubble, RadialGradient{b.at + Vec2{-b.r * 0.3f, -b.r * 0.3f}, b.r * 1.4f, Hex(0xE6FFC8, 0.35f), Hex(0x8FE04A, 0.7f)});
    p.Fill(Outline(bubble, 1.3f), Hex(0xF2FFE0, 0.95f));
    p.Fill([&](Vec2 q) { return SdCircle(q, b.at + Vec2{-b.r * 0.38f, -b.r * 0.38f}, b.r * 0.26f); }, Rgba{1, 1, 1, 0.95f});
  }
  const Vec2 c{76, 24};
  auto badge = [&](Vec2 q) { return SdCircle(q, c, 15); };
  SoftShadow(p, badge, {0, 2}, 3, 0.4f);
  p.Fill(Inflate(badge, 1.8f), Hex(0x1E0A2E));
  p.Fill(badge, LinearGradient{c + Vec2{0, -15}, c + Vec2{0, 15}, Hex(0xB45CF0), Hex(0x5A1E96)});
  // Head and jaw are joined by min, then the eyes and the gap between the teeth are cut out by
  // max, so the purple badge shows through the holes.
  auto skull = [&](Vec2 q) {
    float head = std::min(SdCircle(q, c + Vec2{0, -2}, 8), SdBox(q, c + Vec2{0, 5}, {4.6f, 3.4f}, 1.2f));
    float eyes = std::min(SdCircle(q, c + Vec2{-3.2f, -2}, 2.3f), SdCircle(q, c + Vec2{3.2f, -2}, 2.3f));
    float teeth = SdBox(q, c + Vec2{0, 7}, {0.5f, 1.6f}, 0);
    return std::max({head, -eyes, -teeth});
  };
  p.Fill(skull, Hex(0xF6F0FF));
}

void Target(Painter& p) {
  Rgba red = Hex(0xFF3440), white{1, 1, 1, 0.95f};
  // The whole mark is one distance function, so growing it by 4 and by 1.6 gives a glow and a
  // white edge that follow its outline. The fills run from widest to narrowest so that each leaves
  // its rim showing.
  auto reticle = [](Vec2 q) {
    float ring = std::fabs(SdCircle(q, kCentre, 34)) - 3.2f;
    float inner = std::fabs(SdCircle(q, kCentre, 14)) - 2.2f;
    float ticks = std::min({SdBox(q, {50, 12}, {2.6f, 10}, 1.5f), SdBox(q, {50, 88}, {2.6f, 10}, 1.5f),
                            SdBox(q, {12, 50}, {10, 2.6f}, 1.5f), SdBox(q, {88, 50}, {10, 2.6f}, 1.5f)});
    float dot = SdCircle(q, kCentre, 3.4f);
    return std::min({ring, inner, ticks, dot});
  };
  p.Fill([&](Vec2 q) { return reticle(q) - 4; }, WithAlpha(red, 0.25f), 6);
  p.Fill([&](Vec2 q) { return reticle(q) - 1.6f; }, white);
  p.Fill(reticle, red);
}

void Cell(Painter& p, Rgba base) {
  Shape cell = TileSquare(2.5f, 14);
  p.Fill(cell, LinearGradient{{50, 2}, {50, 98}, Shade(base, 0.78f), base});
  // Sunken: shadow along the top edge, light along the bottom.
  p.Fill([&](Vec2 q) { return std::max(cell(q), -(cell(q) + 5)); },
         [](Vec2 q) { return Rgba{0.02f, 0, 0.08f, 0.35f * (1 - std::clamp((q.y - 2) / 40, 0.0f, 1.0f))}; });
  p.Fill([&](Vec2 q) { return std::max(Outline(cell, 1.5f)(q), 70 - q.y); }, Rgba{1, 1, 1, 0.1f});
}

void Badge(Painter& p, Rgba top, Rgba bottom, Rgba rim, float rimWidth) {
  auto disc = [](Vec2 q) { return SdCircle(q, kCentre, 44); };
  SoftShadow(p, disc, {0, 3}, 5, 0.4f);
  p.Fill([&](Vec2 q) { return disc(q) - 1.8f; }, Rgba{0.1f, 0.03f, 0.08f, 0.9f});
  // The rim is a full disc, and the smaller disc painted next leaves rimWidth of it: 7 leaves a
  // ring from radius 37 to 44.
  p.Fill(disc, rim);
  p.Fill([&](Vec2 q) { return SdCircle(q, kCentre, 44 - rimWidth); }, LinearGradient{{50, 10}, {50, 90}, top, bottom});
  p.Fill([](Vec2 q) { return SdEllipse(q, {50, 30}, {24, 12}); }, Rgba{1, 1, 1, 0.3f}, 4);
}

void HpBadge(Painter& p, int hp) {
  Badge(p, Hex(0xFF7A8E), Hex(0xC3173F), kWhite, 7);
  float spacing = 20;
  for (int i = 0; i < hp; ++i) {
    // Centres the row on x 50: three pips stand at 30, 50 and 70, two at 40 and 60. The float
    // divisor matters, as whole-number division would push an even row off centre. With four pips
    // the outer ones would reach x 87.5, past the inner disc.
    Vec2 at{50 + (i - (hp - 1) / 2.0f) * spacing, 54};
    p.Fill([&](Vec2 q) { return SdCircle(q, at, 7.5f); }, Hex(0x7A0C22));
    p.Fill([&](Vec2 q) { return SdCircle(q, at + Vec2{0, -1}, 6.5f); }, kWhite);
  }
}

void BoardBack(Painter& p) {
  float w = p.designWidth(), h = p.designHeight();
  Vec2 c{w / 2, h / 2};
  auto box = [&](float inset, float radius) {
    // Copies what it needs, because the returned shape outlives the call to box.
    return [=](Vec2 q) { return SdBox(q, c, {w / 2 - inset, h / 2 - inset}, radius); };
  };
  p.Fill(box(0.5f, 22), Hex(0x1A0E08));
  p.Fill(box(2, 21), LinearGradient{{0, 0}, {0, h}, Hex(0xF2C46A), Hex(0x9C5E22)});
  RimLight(p, box(2, 21), 5, 0.5f, 0.4f);
  p.Fill(box(9, 15), Hex(0x3A200E));
  p.Fill(box(10.5f, 14), LinearGradient{{0, 0}, {0, h}, Hex(0x1B1830), Hex(0x262244)});
  p.Fill([&](Vec2 q) { return std::max(box(10.5f, 14)(q), -(box(10.5f, 14)(q) + 10)); },
         [&](Vec2 q) { return Rgba{0, 0, 0, 0.4f * (1 - std::clamp((q.y - 10) / 30, 0.0f, 1.0f))}; });
  // Rivets in the corners of the frame.
  for (Vec2 at : {Vec2{12, 12}, Vec2{w - 12, 12}, Vec2{12, h - 12}, Vec2{w - 12, h - 12}}) {
    p.Fill([&](Vec2 q) { return SdCircle(q, at, 4); }, Hex(0xFFF0B8));
    // The darker disc, shifted towards the lower right, leaves a bright crescent at the upper
    // left.
    p.Fill([&](Vec2 q) { return SdCircle(q, at + Vec2{0.8f, 0.8f}, 2.6f); }, Hex(0xB5782A));
  }
}

const Recipe kRecipes[] = {
    {"tile_block_1", DesignSpace::Unit100, [](Painter& p) { Block(p, 1); }},
    {"tile_block_2", DesignSpace::Unit100, [](Painter& p) { Block(p, 2); }},
    {"tile_block_3", DesignSpace::Unit100, [](Painter& p) { Block(p, 3); }},
    {"tile_lock", DesignSpace::Unit100, [](Painter& p) { Lock(p, false); }},
    {"tile_lock_2", DesignSpace::Unit100, [](Painter& p) { Lock(p, true); }},
    {"tile_ice_1", DesignSpace::Unit100, [](Painter& p) { Ice(p, 1); }},
    {"tile_ice_2", DesignSpace::Unit100, [](Painter& p) { Ice(p, 2); }},
    {"tile_ice_3", DesignSpace::Unit100, [](Painter& p) { Ice(p, 3); }},
    {"tile_chain_1", DesignSpace::Unit100, [](Painter& p) { Chain(p, {6, 6}, {94, 94}); }},
    {"tile_chain_2",
     DesignSpace::Unit100,
     [](Painter& p) {
       // The chain drawn second lies on top where the two cross.
       Chain(p, {6, 94}, {94, 6});
       Chain(p, {6, 6}, {94, 94});
     }},
    {"tile_poison", DesignSpace::Unit100, Poison},
    {"tile_target", DesignSpace::Unit100, Target},
    {"cell_light", DesignSpace::Unit100, [](Painter& p) { Cell(p, Hex(0x514A7E)); }},
    {"cell_dark", DesignSpace::Unit100, [](Painter& p) { Cell(p, Hex(0x3B3562)); }},
    {"board_back", DesignSpace::CanvasPixels, BoardBack},
    {"badge_red", DesignSpace::Unit100, [](Painter& p) { Badge(p, Hex(0xFF6B5E), Hex(0xD81E2C), kWhite, 9); }},
    {"badge_round", DesignSpace::Unit100, [](Painter& p) { Badge(p, Hex(0xFFFFFF), Hex(0xC9C9D4), Hex(0x8C8C99), 5); }},
    {"badge_cooldown", DesignSpace::Unit100, [](Painter& p) { Badge(p, Hex(0x3C3470), Hex(0x17132E), Hex(0xF4C046), 7); }},
    {"badge_hp_1", DesignSpace::Unit100, [](Painter& p) { HpBadge(p, 1); }},
    {"badge_hp_2", DesignSpace::Unit100, [](Painter& p) { HpBadge(p, 2); }},
    {"badge_hp_3", DesignSpace::Unit100, [](Painter& p) { HpBadge(p, 3); }},
};

}  // namespace

std::span<const Recipe> TileRecipes() { return kRecipes; }

}  // namespace Vexlar::Art
