// Icons: currencies, the HUD's symbols and the menu glyphs.
#include <numbers>

#include "platform/sdl/art/ArtKit.h"

namespace Vexlar::Art {

namespace {

constexpr Vec2 kCentre{50, 50};
constexpr float kPi = std::numbers::pi_v<float>;

// A shape painted as a shiny object: dark edge, gradient body, rim light and a soft sheen.
void Shiny(Painter& p, const Shape& shape, Rgba light, Rgba dark, Rgba edge, float edgeWidth = 2.4f) {
  // The layers go from back to front: the shadow, then the grown silhouette in the edge colour,
  // then the body, which covers all of that but a rim of edgeWidth.
  SoftShadow(p, shape, {0, 3}, 5, 0.45f);
  p.Fill(Inflate(shape, edgeWidth), edge);
  // The gradient is fixed to the design box, not to the shape, so a small part takes its tone from
  // where it sits. The hourglass's upper cap, around (50, 14), is about 12% of the way to dark,
  // and its lower cap, around (50, 86), about 85%.
  p.Fill(shape, LinearGradient{{28, 14}, {70, 90}, light, dark});
  RimLight(p, shape, 6, 0.55f, 0.35f);
}

void Coin(Painter& p) {
  auto coin = [](Vec2 q) { return SdCircle(q, kCentre, 42); };
  Shiny(p, coin, Hex(0xFFE680), Hex(0xD98A10), Hex(0x7A4300));
  // This gradient runs from dark to light, against the body's, so the face looks pressed into the
  // rim.
  p.Fill([](Vec2 q) { return SdCircle(q, kCentre, 32); }, LinearGradient{{30, 20}, {70, 84}, Hex(0xF2B530), Hex(0xFFE07A)});
  p.Fill(Outline([](Vec2 q) { return SdCircle(q, kCentre, 32); }, 2), Hex(0xB86E08));
  std::vector<Vec2> star = RegularPolygon({50, 51}, 19, 5, 0, 8.5f);
  // The same star moved down 1.5 units and painted first, so a dark lower edge shows beneath the
  // bright star.
  Shape starShape = PolygonShape(Shifted(star, {0, 1.5f}));
  p.Fill(starShape, Hex(0xB86E08));
  p.Fill(PolygonShape(star), Hex(0xFFF4C2));
  Sparkle(p, {30, 26}, 11, kWhite);
}

// The array reference makes the compiler insist on exactly five tints, which is what the shade
// indices below rely on.
void Diamond(Painter& p, const Rgba (&tints)[5], Rgba edge) {
  const Vec2 outline[] = {{28, 22}, {72, 22}, {90, 40}, {50, 88}, {10, 40}};
  Shape body = PolygonShape({std::begin(outline), std::end(outline)});
  SoftShadow(p, body, {0, 3}, 5, 0.45f);
  // There is no body fill between this and the facets, so the edge colour also forms the seams.
  p.Fill(Inflate(body, 1.2f), edge);
  const Vec2 facets[][3] = {{{10, 40}, {28, 22}, {36, 40}}, {{28, 22}, {36, 40}, {50, 22}}, {{36, 40}, {50, 22}, {64, 40}},
                            {{50, 22}, {64, 40}, {72, 22}}, {{64, 40}, {72, 22}, {90, 40}}, {{10, 40}, {36, 40}, {50, 88}},
                            {{36, 40}, {64, 40}, {50, 88}}, {{64, 40}, {90, 40}, {50, 88}}};
  // One tint index per facet, in the same order: five for the crown, then three for the pavilion.
  // A new facet needs an entry here too, and each entry must stay within 0 to 4.
  const int shade[] = {1, 0, 1, 0, 2, 3, 1, 4};
  for (size_t i = 0; i < std::size(facets); ++i) {
    std::vector<Vec2> f(std::begin(facets[i]), std::end(facets[i]));
    p.Fill([&](Vec2 q) { return SdPolygon(q, f) + 0.5f; }, tints[shade[i]]);
  }
  p.Fill([](Vec2 q) { return std::max(SdEllipse(q, {36, 31}, {10, 4}), q.y - 40); }, Rgba{1, 1, 1, 0.6f}, 3);
  Sparkle(p, {74, 20}, 12, kWhite);
}

void Bolt(Painter& p) {
  Shape bolt = PolygonShape(BoltOutline(kCentre, 84));
  Shiny(p, bolt, Hex(0xFFF58A), Hex(0xFF9F0F), Hex(0x7A3A00), 3);
}

void Heart(Painter& p) {
  Shape heart = PolygonShape(HeartOutline({50, 52}, 86, 48));
  Shiny(p, heart, Hex(0xFF8A8A), Hex(0xD0142C), Hex(0x5E0612));
  p.Fill([](Vec2 q) { return SdEllipse(q, {33, 34}, {9, 6}); }, Rgba{1, 1, 1, 0.75f}, 3);
}

void ManaDrop(Painter& p) {
  Shape drop = PolygonShape(TeardropOutline({50, 8}, {50, 60}, 30, 24));
  Shiny(p, drop, Hex(0x9AD8FF), Hex(0x1F5ED8), Hex(0x0A1F5E));
  p.Fill([](Vec2 q) { return SdEllipse(q, {38, 56}, {6, 11}); }, Rgba{1, 1, 1, 0.7f}, 3);
}

void Star(Painter& p, bool filled) {
  // Both states share this outline, so a full star and an empty one line up when one replaces the
  // other.
  std::vector<Vec2> star = RegularPolygon({50, 53}, 46, 5, 0, 21);
  if (filled) {
    FacetedGem(p, star, {50, 53}, 0.45f, Hex(0xFFC21F));
    return;
  }
  Shape shape = PolygonShape(star);
  p.Fill(Inflate(shape, 2.5f), Hex(0x7A7299));
  p.Fill(Inflate(shape, 1), Hex(0x120E22));
  p.Fill(shape, Hex(0x3D3856));
  p.Fill(PolygonShape(Scaled(star, {50, 53}, 0.72f)), Hex(0x2A2641));
}

void Hourglass(Painter& p) {
  auto glass = [](Vec2 q) {
    // Subtracting 2 grows the polygon by 2 units and rounds its corners.
    return SdPolygon(q, {{28, 18}, {72, 18}, {72, 26}, {54, 50}, {72, 74}, {72, 82}, {28, 82}, {28, 74}, {46, 50}, {28, 26}}) - 2;
  };
  p.Fill([&](Vec2 q) { return glass(q) - 2; }, Hex(0x1B2440));
  // Partly transparent, so the dark layer beneath tints the glass. The frame around it is that
  // layer's extra 2 units.
  p.Fill(glass, Rgba{0.75f, 0.9f, 1, 0.55f});
  // Sand: a little left above, a pile below, a thin stream between.
  p.Fill([&](Vec2 q) { return std::max(glass(q) + 2.5f, SdPolygon(q, {{40, 36}, {60, 36}, {51, 48}, {49, 48}})); }, Hex(0xFFC845));
  // Adding 2.5 to the glass distance keeps the sand that far inside the glass wall, whatever the
  // sand's own polygon covers.
  p.Fill([&](Vec2 q) { return std::max(glass(q) + 2.5f, SdPolygon(q, {{50, 62}, {72, 80}, {28, 80}})); }, Hex(0xF2A623));
  // The stream spans y 49 to 63, so it runs one unit into the pile, whose peak is at 62.
  p.Fill([](Vec2 q) { return SdBox(q, {50, 56}, {0.9f, 7}, 0.5f); }, Hex(0xFFC845));
  p.Fill([&](Vec2 q) { return std::max(glass(q), SdEllipse(q, {36, 30}, {3, 7})); }, Rgba{1, 1, 1, 0.6f});
  // Painted after the glass to hide its ends: the upper cap covers y 9 to 19 and the glass starts
  // at 16; the lower pair mirrors this.
  for (float y : {14.0f, 86.0f}) {
    auto cap = [y](Vec2 q) { return SdBox(q, {50, y}, {30, 5}, 3); };
    Shiny(p, cap, Hex(0xD9925A), Hex(0x7A3E1C), Hex(0x2E1408), 1.6f);
  }
  for (float x : {24.0f, 76.0f}) {
    // The posts run from y 16 to 84 and so reach into both caps, leaving no gap at the joins.
    auto post = [x](Vec2 q) { return SdBox(q, {x, 50}, {2.4f, 34}, 1.5f); };
    p.Fill(Inflate(post, 1.4f), Hex(0x2E1408));
    p.Fill(post, Hex(0xA7653A));
  }
}

void Sword(Painter& p) {
  // Blade and hilt apart, so each gets its own metal.
  auto rot = [](Vec2 q) {
    // Turns the point into the sword's own frame, where the blade points straight up. The blade's
    // tip at (0, -44) there lands at about (81, 19) in the picture, the upper right. A rotation
    // keeps lengths, so the distances measured in that frame remain true.
    Vec2 d = q - kCentre;
    float c = std::cos(kPi / 4), s = std::sin(kPi / 4);
    return Vec2{d.x * c + d.y * s, -d.x * s + d.y * c};
  };
  auto blade = [&](Vec2 q) {
    Vec2 l = rot(q);
    return SdPolygon(l, {{-5.5f, 14}, {-5.5f, -34}, {0, -44}, {5.5f, -34}, {5.5f, 14}});
  };
  auto hilt = [&](Vec2 q) {
    Vec2 l = rot(q);
    // The guard, grip and pommel overlap along the y axis (to 20.6, 19 to 37, from 34.8), so their
    // union is one piece with a single edge.
    return std::min({SdBox(l, {0, 17}, {17, 3.6f}, 2.5f), SdBox(l, {0, 28}, {3.4f, 9}, 1), SdCircle(l, {0, 40}, 5.2f)});
  };
  Shiny(p, blade, Hex(0xFFFFFF), Hex(0x8E9AB4), Hex(0x2A3042), 2);
  p.Fill([&](Vec2 q) {
    Vec2 l = rot(q);
    // Keeps only the half of the blade left of its middle line, which makes a ridge down the
    // centre.
    return std::max(blade(q), l.x);
  }, Rgba{1, 1, 1, 0.35f});
  // Comes after the blade because the guard, from y 13.4, has to cover the blade's square end at
  // 14.
  Shiny(p, hilt, Hex(0xFFE07A), Hex(0xB8700E), Hex(0x4A2A00), 2);
}

void MagicOrb(Painter& p) {
  auto stand = [](Vec2 q) { return SdPolygon(q, {{32, 90}, {68, 90}, {60, 74}, {40, 74}}) - 1.5f; };
  // The stand goes first, so the orb, which reaches down to y 76, sits over the stand's top at
  // about 72.5.
  Shiny(p, stand, Hex(0xFFD76A), Hex(0xA8620C), Hex(0x3E2200), 2);
  auto orb = [](Vec2 q) { return SdCircle(q, {50, 44}, 32); };
  SoftShadow(p, orb, {0, 3}, 5, 0.4f);
  p.Fill(Inflate(orb, 2.2f), Hex(0x2A0A4E));
  p.Fill(orb, RadialGradient{{42, 34}, 40, Hex(0xF2C8FF), Hex(0x5A14A8)});
  // A swirl of light inside.
  p.Fill([](Vec2 q) {
    Vec2 d = q - Vec2{50, 44};
    float r = Length(d), a = std::atan2(d.y, d.x);
    // Negative where the sine is within 0.2 of zero, which happens twice a turn, so there are two
    // arms. The radius term twists them by 26 * 0.16, about 4.2 radians, from the centre to the
    // rim. The angle's factor must stay a whole number, or a break would show where atan2 jumps
    // from pi to -pi.
    float band = std::fabs(std::sin(a * 1 + r * 0.16f)) * 6 - 1.2f;
    // Stops the swirl 6 units short of the orb's edge at 32.
    return std::max(band, r - 26);
  }, Rgba{1, 0.9f, 1, 0.35f});
  Sparkle(p, {58, 38}, 12, kWhite);
  Sparkle(p, {40, 54}, 7, Hex(0xFFE6FF));
  p.Fill([](Vec2 q) { return SdEllipse(q, {38, 28}, {10, 6}); }, Rgba{1, 1, 1, 0.55f}, 3);
}

void ShieldIcon(Painter& p) {
  // A heater shield: straight sides, then two curves meeting in a point.
  std::vector<Vec2> outline{{18, 14}, {50, 8}, {82, 14}, {82, 44}};
  auto curve = [&](Vec2 a, Vec2 c, Vec2 b) {
    // Starts at 1 because the curve's first point is already the last one in the outline.
    for (int i = 1; i <= 10; ++i) {
      float t = i / 10.0f;
      // A quadratic curve by repeated interpolation, with c as the control point. Halfway along
      // the right side, t = 0.5 gives (73, 72).
      outline.push_back(Lerp(Lerp(a, c, t), Lerp(c, b, t), t));
    }
  };
  // The order matters: the outline has to run on from (82, 44) to the point and back up the left
  // side. SdPolygon closes the last edge, to (18, 14), itself.
  curve({82, 44}, {80, 76}, {50, 92});
  curve({50, 92}, {20, 76}, {18, 44});
  Shape shield = PolygonShape(outline);
  Shiny(p, shield, Hex(0xE8EEF8), Hex(0x7C879E), Hex(0x1E2433));
  // A negative amount shrinks the shield, leaving a metal border about 6 units wide around the
  // blue field.
  Shape field = Inflate(shield, -6);
  p.Fill(field, LinearGradient{{30, 20}, {70, 90}, Hex(0x5EA2FF), Hex(0x1C4FB8)});
  auto cross = [](Vec2 q) { return std::min(SdBox(q, {50, 44}, {4.5f, 20}, 1.5f), SdBox(q, {50, 38}, {16, 4.5f}, 1.5f)); };
  p.Fill(Inflate(cross, 1.5f), Hex(0x5A3A00));
  p.Fill(cross, LinearGradient{{40, 20}, {60, 70}, Hex(0xFFEFA0), Hex(0xE5A21E)});
}

void Gear(Painter& p) {
  auto gear = [](Vec2 q) {
    Vec2 d = q - kCentre;
    float r = Length(d), a = std::atan2(d.y, d.x);
    // Eight teeth a turn. Stretching the sine by 2.2 and clamping it flattens the tops and gaps
    // and steepens the flanks, so the radius moves between 30 and 42.
    float teeth = std::clamp(std::sin(a * 8) * 2.2f, -1.0f, 1.0f);
    float outer = r - (36 + 6 * teeth);
    // The radial gap overstates the distance to a slanted flank, so it is scaled down. The second
    // term cuts out the centre hole of radius 13.
    return std::max(outer * 0.8f, -(r - 13));
  };
  Shiny(p, gear, Hex(0xEEF1F6), Hex(0x7A8296), Hex(0x232838));
  p.Fill(Outline([](Vec2 q) { return SdCircle(q, kCentre, 24); }, 2), Rgba{0.15f, 0.18f, 0.25f, 0.5f});
}

void CircleButtonIcon(Painter& p, Rgba light, Rgba dark, const Shape& glyph) {
  auto disc = [](Vec2 q) { return SdCircle(q, kCentre, 42); };
  Shiny(p, disc, light, dark, Shade(dark, 0.35f));
  // Painted before the glyph so the sheen doesn't wash over the symbol.
  p.Fill([](Vec2 q) { return SdEllipse(q, {50, 28}, {26, 12}); }, Rgba{1, 1, 1, 0.28f}, 4);
  Emblem(p, glyph, kWhite, Shade(dark, 0.4f), 2);
}

Shape CrossGlyph() {
  return [](Vec2 q) {
    Vec2 d = q - kCentre;
    // Turns the point by 45 degrees (0.7071 is the cosine), so two upright bars come out as a
    // diagonal cross.
    Vec2 r{(d.x + d.y) * 0.7071f, (d.y - d.x) * 0.7071f};
    return std::min(SdBox(r, {0, 0}, {20, 5}, 2.5f), SdBox(r, {0, 0}, {5, 20}, 2.5f));
  };
}

Shape PlusGlyph() {
  return [](Vec2 q) { return std::min(SdBox(q, kCentre, {20, 5.5f}, 2.5f), SdBox(q, kCentre, {5.5f, 20}, 2.5f)); };
}

Shape CheckGlyph() {
  // Two strokes sharing the corner (44, 66). Taking 6 off the distance to a line gives strokes 12
  // wide with round ends and a round joint.
  return [](Vec2 q) { return std::min(SdSegment(q, {30, 52}, {44, 66}), SdSegment(q, {44, 66}, {71, 36})) - 6; };
}

void BackArrow(Painter& p) {
  auto arrow = [](Vec2 q) {
    return SdPolygon(q, {{14, 50}, {48, 18}, {48, 36}, {86, 36}, {86, 64}, {48, 64}, {48, 82}}) - 2;
  };
  SoftShadow(p, arrow, {0, 3}, 5, 0.45f);
  p.Fill(Inflate(arrow, 3), Hex(0x1C1838));
  p.Fill(arrow, LinearGradient{{50, 18}, {50, 82}, kWhite, Hex(0xD2D6E6)});
}

void IconPadlock(Painter& p) {
  Shape lock = PadlockShape({50, 52}, 86);
  Shiny(p, lock, Hex(0xFFE58A), Hex(0xC7821B), Hex(0x4A2A00));
}

void Chest(Painter& p) {
  auto body = [](Vec2 q) { return SdBox(q, {50, 66}, {38, 20}, 5); };
  // A strongly rounded box cut off at y 48, so the upper corners keep their full curve while the
  // bottom is flat. It overlaps the body, which starts at 46, so no gap opens between them.
  auto lid = [](Vec2 q) { return std::max(SdBox(q, {50, 38}, {38, 18}, 16), q.y - 48); };
  // Shadow and edge are made from the union, so neither draws a line where lid and body meet.
  auto both = [&](Vec2 q) { return std::min(body(q), lid(q)); };
  SoftShadow(p, both, {0, 3}, 5, 0.45f);
  p.Fill(Inflate(both, 2.4f), Hex(0x2A1206));
  p.Fill(body, LinearGradient{{50, 46}, {50, 86}, Hex(0xB8683A), Hex(0x6E3418)});
  p.Fill(lid, LinearGradient{{50, 20}, {50, 48}, Hex(0xD98A4E), Hex(0x8C4622)});
  Rgba gold = Hex(0xFFCF4A), goldDark = Hex(0xB0700E);
  auto bands = [](Vec2 q) {
    return std::min({SdBox(q, {24, 58}, {4, 34}, 1.5f), SdBox(q, {76, 58}, {4, 34}, 1.5f), SdBox(q, {50, 48}, {39, 3.4f}, 1.5f)});
  };
  // The bands are longer than the chest on purpose; the overlap with its silhouette trims them to
  // the curved lid and the sides.
  p.Fill([&](Vec2 q) { return std::max(bands(q), both(q)); }, LinearGradient{{50, 20}, {50, 86}, gold, goldDark});
  auto plate = [](Vec2 q) { return SdBox(q, {50, 54}, {8, 10}, 3); };
  Shiny(p, plate, Hex(0xFFF0A0), goldDark, Hex(0x4A2A00), 1.6f);
  p.Fill([](Vec2 q) { return std::min(SdCircle(q, {50, 52}, 2.6f), SdBox(q, {50, 57}, {1.2f, 3.5f}, 0.5f)); }, Hex(0x3A2000));
  p.Fill([&](Vec2 q) { return std::max(lid(q), SdEllipse(q, {40, 28}, {18, 5})); }, Rgba{1, 1, 1, 0.25f}, 3);
}

// A rune brush: a wooden handle, a gold ferrule and an ink tip that glows where it writes, with
// the rune it has just drawn beside it.
void RuneBrush(Painter& p) {
  // Along the brush: x runs from the handle's end (upper right) to the tip (lower left).
  auto along = [](Vec2 q) {
    // Moves the origin to (54, 42) and turns the axes by 45 degrees. The result is mirrored as
    // well, but lengths are kept, so distances measured along the brush hold in the picture. The
    // handle's end at x = -42 lies at about (84, 12).
    Vec2 d = q - Vec2{54, 42};
    return Vec2{(d.y - d.x) * 0.7071f, (d.x + d.y) * 0.7071f};
  };
  auto handle = [&](Vec2 q) {
    Vec2 l = along(q);
    // The radius grows along the handle, from 5.5 at its free end to 5.5 + 0.06 * 40 = 7.9 at the
    // ferrule.
    return SdSegment(l, {-42, 0}, {-2, 0}) - (5.5f + 0.06f * (l.x + 42));
  };
  // Covers x from -3 to 11, overlapping the handle's end at -2 and the tip's start at 10.
  auto ferrule = [&](Vec2 q) { return SdBox(along(q), {4, 0}, {7, 8.6f}, 1.8f); };
  auto tip = [&](Vec2 q) {
    return SdPolygon(along(q), {{10, -8.6f}, {22, -10.5f}, {34, -6.5f}, {46, 0}, {34, 6.5f}, {22, 10.5f}, {10, 8.6f}}) - 0.5f;
  };
  // The rune: a stave with two branches and a foot, written in light.
  auto rune = [](Vec2 q) {
    return std::min({SdSegment(q, {74, 52}, {74, 90}), SdSegment(q, {74, 64}, {62, 52}), SdSegment(q, {74, 64}, {86, 52}),
                     SdSegment(q, {74, 80}, {64, 90})}) - 3;
  };
  // The rune is painted before the brush, so the brush lies over it wherever they meet.
  p.Fill(Inflate(rune, 5), Rgba{0.45f, 0.9f, 1, 0.35f}, 6);
  p.Fill(Inflate(rune, 1.2f), Hex(0x1A4A7A));
  p.Fill(rune, LinearGradient{{74, 52}, {74, 90}, Hex(0xE8FCFF), Hex(0x7FDCFF)});

  Shiny(p, handle, Hex(0xD9925A), Hex(0x7A3E1C), Hex(0x2E1408), 2);
  // Negative y along the brush is its upper left side, so this lights only that side, and the 1.5
  // keeps it clear of the edge.
  p.Fill([&](Vec2 q) { return std::max(handle(q) + 1.5f, along(q).y + 1); }, Rgba{1, 1, 1, 0.25f});
  Shiny(p, ferrule, Hex(0xFFE07A), Hex(0xB8700E), Hex(0x4A2A00), 1.8f);
  p.Fill([&](Vec2 q) { return std::max(ferrule(q), std::fabs(along(q).x - 4) - 0.8f); }, Hex(0x8A5208));
  SoftShadow(p, tip, {0, 3}, 4, 0.4f);
  p.Fill(Inflate(tip, 2), Hex(0x160A2E));
  p.Fill(tip, [&](Vec2 q) {
    float t = std::clamp((along(q).x - 10) / 34, 0.0f, 1.0f);
    // Squaring t holds the ink dark for longer and brightens it near the point: halfway along, the
    // mix is only a quarter.
    return Mix(Hex(0x2C1A5E), Hex(0x8A5CFF), t * t);
  });
  p.Fill([&](Vec2 q) { return std::max(tip(q) + 1.5f, along(q).y + 2); }, Rgba{1, 1, 1, 0.22f});
  // Takes a spot 45 units along the brush back to design space, about (22, 74), one unit short of
  // the end of the tip's polygon. The glow and the sparkle both sit there.
  const Vec2 point = Vec2{54, 42} + Vec2{-0.7071f, 0.7071f} * 45;
  p.Fill([&](Vec2 q) { return SdCircle(q, point, 4); }, Rgba{0.6f, 0.95f, 1, 0.8f}, 7);
  Sparkle(p, point, 12, kWhite);
}

// At namespace scope so that the captureless recipe below can name it.
const Rgba kDiamondTints[5] = {Hex(0xBFF0FF), Hex(0x72C8FF), Hex(0x2F86F0), Hex(0x1D5FCC), Hex(0x4FA8FF)};

const Recipe kRecipes[] = {
    {"icon_gold", DesignSpace::Unit100, Coin},
    {"icon_diamond", DesignSpace::Unit100, [](Painter& p) { Diamond(p, kDiamondTints, Hex(0x0E2A66)); }},
    {"icon_energy", DesignSpace::Unit100, Bolt},
    {"icon_heart", DesignSpace::Unit100, Heart},
    {"icon_mana", DesignSpace::Unit100, ManaDrop},
    {"icon_star", DesignSpace::Unit100, [](Painter& p) { Star(p, true); }},
    {"icon_star_empty", DesignSpace::Unit100, [](Painter& p) { Star(p, false); }},
    {"icon_hourglass", DesignSpace::Unit100, Hourglass},
    {"icon_sword", DesignSpace::Unit100, Sword},
    {"icon_magic", DesignSpace::Unit100, MagicOrb},
    {"icon_shield", DesignSpace::Unit100, ShieldIcon},
    {"icon_gear", DesignSpace::Unit100, Gear},
    {"icon_close", DesignSpace::Unit100, [](Painter& p) { CircleButtonIcon(p, Hex(0xFF7466), Hex(0xC8192A), CrossGlyph()); }},
    {"icon_back", DesignSpace::Unit100, BackArrow},
    {"icon_plus", DesignSpace::Unit100, [](Painter& p) { CircleButtonIcon(p, Hex(0x8CEB6A), Hex(0x2E9A22), PlusGlyph()); }},
    {"icon_lock", DesignSpace::Unit100, IconPadlock},
    {"icon_chest", DesignSpace::Unit100, Chest},
    {"icon_brush", DesignSpace::Unit100, RuneBrush},
    {"icon_check", DesignSpace::Unit100, [](Painter& p) { CircleButtonIcon(p, Hex(0x8CEB6A), Hex(0x2E9A22), CheckGlyph()); }},
};

}  // namespace

std::span<const Recipe> IconRecipes() { return kRecipes; }

}  // namespace Vexlar::Art
