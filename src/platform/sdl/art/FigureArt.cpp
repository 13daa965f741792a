// Body parts for skeletons: the boss (a winged, horned brute) and the companion (a round pet).
// Bodies are near white with soft shading so the slot colour of a skin gives them their colour;
// the outline is a dark version of the same colour once tinted.
#include <numbers>

#include "platform/sdl/art/ArtKit.h"

namespace Vexlar::Art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kSkinLight = Hex(0xFFFFFF);
const Rgba kSkinDark = Hex(0xB9B2C6);
const Rgba kEdge = Hex(0x3A3046);

// A fleshy part: dark edge, body lit from the upper left, rim light and a shaded underside.
void Flesh(Painter& p, const Shape& shape, Vec2 lightAt, Vec2 darkAt, float edge = 2.2f) {
  // The edge colour goes down first, grown by `edge`, and the body then covers all but that outer
  // ring, so the outline never eats into the shape.
  p.Fill(Inflate(shape, edge), kEdge);
  p.Fill(shape, LinearGradient{lightAt, darkAt, kSkinLight, kSkinDark});
  // The rim is three edges wide but at least 4: the default 2.2 gives 6.6, and 1.6 gives 4.8.
  RimLight(p, shape, std::max(4.0f, edge * 3), 0.5f, 0.3f);
}

// A shape along a quadratic curve from `a` (width `wa`) to `b` (width `wb`), for horns and tails.
Shape Tapered(Vec2 a, Vec2 control, Vec2 b, float wa, float wb, int steps = 24) {
  // Walks the curve once, setting a point on each side at half the local width. `control` must
  // differ from both ends, or the direction there has no length.
  std::vector<Vec2> left, right;
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    Vec2 pt = Lerp(Lerp(a, control, t), Lerp(control, b, t), t);
    Vec2 tangent = Normalize(Lerp(control - a, b - control, t));
    Vec2 normal{-tangent.y, tangent.x};
    // For a horn from 30 to 2 wide this is 15 at the root, 8 halfway and 1 at the tip.
    float w = (wa + (wb - wa) * t) / 2;
    left.push_back(pt + normal * w);
    right.push_back(pt - normal * w);
  }
  std::vector<Vec2> outline(left.begin(), left.end());
  // The second side is added backwards so the outline runs up one side and down the other without
  // crossing itself.
  outline.insert(outline.end(), right.rbegin(), right.rend());
  return PolygonShape(std::move(outline));
}

// A limb lying along +x: round at both ends, `startWidth` thick at the joint.
Shape Limb(float w, float h, float startWidth, float endWidth) {
  return [=](Vec2 q) {
    // The round ends stop 2 short of the box on both sides. A 128 x 56 arm, 44.8 thick at the
    // joint and 34.72 at the far end, has its axis from 24.4 to 108.64. The box must be long
    // enough to keep x1 above x0.
    float x0 = startWidth / 2 + 2, x1 = w - endWidth / 2 - 2;
    float t = std::clamp((q.x - x0) / (x1 - x0), 0.0f, 1.0f);
    float r = (startWidth + (endWidth - startWidth) * t) / 2;
    return SdSegment(q, {x0, h / 2}, {x1, h / 2}) - r;
  };
}

void Torso(Painter& p) {
  // Subtracting 18 rounds the corners and also grows the body, so the top edge at y 34 ends up at
  // y 16 and the bottom at y 158.
  auto body = [](Vec2 q) { return SdPolygon(q, {{26, 34}, {124, 34}, {104, 140}, {46, 140}}) - 18; };
  Flesh(p, body, {30, 10}, {120, 160});
  // Chest muscles and a middle line, faint so the palette does the work.
  Rgba crease{0.2f, 0.1f, 0.3f, 0.25f};
  for (float cx : {52.0f, 98.0f}) {
    // A thin ring around a circle of radius 26, cut to the part below y 52, leaves just the lower
    // curve of each muscle.
    p.Fill([cx](Vec2 q) { return std::max(std::fabs(SdCircle(q, {cx, 40}, 26)) - 1.4f, 52 - q.y); }, crease);
  }
  p.Fill([](Vec2 q) { return SdSegment(q, {75, 70}, {75, 128}) - 1.2f; }, crease);
  p.Fill([](Vec2 q) { return SdEllipse(q, {58, 40}, {26, 14}); }, Rgba{1, 1, 1, 0.3f}, 10);
}

void Belly(Painter& p) {
  auto belly = [](Vec2 q) { return SdEllipse(q, {42.5f, 47.5f}, {38, 43}); };
  // Belly skips Flesh to get a thinner, partly transparent edge, softer than that of the other
  // body parts.
  p.Fill(Inflate(belly, 1.5f), WithAlpha(kEdge, 0.7f));
  p.Fill(belly, LinearGradient{{20, 10}, {70, 95}, kWhite, Hex(0xD8D2E2)});
  // Plates across the belly.
  for (float y : {26.0f, 44.0f, 62.0f, 78.0f}) {
    p.Fill([&](Vec2 q) { return std::max(std::fabs(SdEllipse(q, {42.5f, y - 30}, {46, 32})) - 1.2f, belly(q) + 3); },
           Rgba{0.25f, 0.15f, 0.35f, 0.3f});
  }
}

void Head(Painter& p) {
  // Skull and jaw are joined before Flesh sees them, so one edge runs round both and none is drawn
  // where they overlap.
  auto head = [](Vec2 q) {
    float skull = SdEllipse(q, {57.5f, 44}, {52, 40});
    float jaw = SdBox(q, {57.5f, 70}, {40, 24}, 20);
    return std::min(skull, jaw);
  };
  Flesh(p, head, {30, 8}, {90, 100});
  // Brow shadow where the eyes sit, a lit forehead.
  p.Fill([&](Vec2 q) { return std::max(SdEllipse(q, {57.5f, 46}, {36, 10}), head(q) + 4); }, Rgba{0.15f, 0.05f, 0.25f, 0.14f}, 8);
  p.Fill([&](Vec2 q) { return std::max(SdCircle(q, {50, 22}, 16), head(q) + 2); }, Rgba{1, 1, 1, 0.3f}, 12);
}

// The two circles overlap between y 5 and 35 and from about x 2.4 to 49.6, which sets the size of
// the eye.
void Eye(Painter& p) {
  // Almond: the overlap of two circles; a slit pupil and a catch light.
  auto eye = [](Vec2 q) { return std::max(SdCircle(q, {26, 31}, 26), SdCircle(q, {26, 9}, 26)); };
  p.Fill(Inflate(eye, 2.2f), Hex(0x1A1020));
  p.Fill(eye, RadialGradient{{22, 14}, 26, kWhite, Hex(0xD2D2D2)});
  p.Fill([&](Vec2 q) { return std::max(SdEllipse(q, {27, 20}, {4.5f, 13}), eye(q)); }, Hex(0x140A14));
  p.Fill([](Vec2 q) { return SdCircle(q, {19, 15}, 3.2f); }, kWhite);
}

void Mouth(Painter& p) {
  // A grin between two curves, fangs hanging from the upper one.
  std::vector<Vec2> outline;
  // Appends 17 points of a quadratic curve to the shared outline, so the order of the calls
  // matters: the upper lip runs left to right and the lower one back again, closing the loop.
  // Halfway along, the lips are at y 9.5 and 19.5.
  auto curve = [&](Vec2 a, Vec2 c, Vec2 b) {
    for (int i = 0; i <= 16; ++i) {
      float t = i / 16.0f;
      outline.push_back(Lerp(Lerp(a, c, t), Lerp(c, b, t), t));
    }
  };
  curve({4, 5}, {40, 14}, {76, 5});
  curve({76, 5}, {40, 34}, {4, 5});
  Shape mouth = PolygonShape(outline);
  p.Fill(Inflate(mouth, 1.6f), Hex(0x120810));
  p.Fill(mouth, LinearGradient{{40, 8}, {40, 24}, Hex(0x6E5E70), Hex(0xA898A8)});
  for (float x : {22.0f, 58.0f}) {
    // Fangs are not clipped to the mouth: their tips at y 21 hang below the lower lip, which is at
    // about 15.9 there.
    auto fang = [x](Vec2 q) { return SdPolygon(q, {{x - 5, 8}, {x + 5, 8}, {x, 21}}); };
    p.Fill(Inflate(fang, 1), Hex(0x120810));
    p.Fill(fang, kWhite);
  }
}

void Horn(Painter& p) {
  // The root is at the bottom, 30 wide, and the horn bends left on its way up to a tip 2 wide.
  Shape horn = Tapered({24, 96}, {6, 48}, {34, 4}, 30, 2);
  p.Fill(Inflate(horn, 2), kEdge);
  p.Fill(horn, LinearGradient{{10, 10}, {40, 96}, kWhite, Hex(0xC7BCAA)});
  // Growth rings.
  for (float y : {78.0f, 62.0f, 46.0f}) {
    // The x term tilts the rings, 1 up for every 4 to the right, and the clip keeps them 1.5
    // inside the horn.
    p.Fill([&](Vec2 q) { return std::max(std::fabs(q.y - y + (q.x - 24) * 0.25f) - 1.2f, horn(q) + 1.5f); },
           Rgba{0.3f, 0.2f, 0.1f, 0.3f});
  }
  // Lit last, so the rim passes over the rings as well as the horn.
  RimLight(p, horn, 5, 0.5f, 0.3f);
}

// `w` and `h` are the part's box, and the proportions follow from them, so one routine serves both
// the upper arm and the clawed forearm.
void Arm(Painter& p, float w, float h, bool claws) {
  Shape limb = Limb(w, h, h * 0.8f, h * 0.62f);
  if (claws) {
    for (float dy : {-0.22f, 0.0f, 0.22f}) {
      // Factors of 1, 1.2 and 1.5 on `dy` fan the claws apart: at height 50 an outer one starts 11
      // off the middle and ends 16.5 off it, plus 4 lower. They are drawn before the limb so that
      // it hides their roots.
      Shape claw = Tapered({w - h * 0.3f, h / 2 + dy * h}, {w - 4, h / 2 + dy * h * 1.2f}, {w - 1.5f, h / 2 + dy * h * 1.5f + h * 0.08f}, h * 0.16f, 1);
      p.Fill(Inflate(claw, 1.5f), kEdge);
      p.Fill(claw, Hex(0xF2EEE6));
    }
  }
  Flesh(p, limb, {0, 0}, {0, h});
  // A muscle swell near the joint.
  p.Fill([&](Vec2 q) { return std::max(SdEllipse(q, {w * 0.32f, h * 0.38f}, {w * 0.2f, h * 0.16f}), limb(q) + 2); },
         Rgba{1, 1, 1, 0.35f}, 6);
}

void Claw(Painter& p) {
  auto palm = [](Vec2 q) { return SdCircle(q, {24, 32}, 19); };
  for (float a : {-35.0f, 0.0f, 35.0f}) {
    float r = a * kPi / 180;
    Vec2 base{30 + std::cos(r) * 12, 32 + std::sin(r) * 12};
    Vec2 tip{30 + std::cos(r) * 32, 32 + std::sin(r) * 32 + 8};
    // The control point sits 5 above the middle of the straight line, so each claw arches and then
    // hooks down. At angle 0 it runs from {42, 32} by way of {52, 31} to {62, 40}.
    Shape claw = Tapered(base, Lerp(base, tip, 0.5f) + Vec2{0, -5}, tip, 12, 1);
    p.Fill(Inflate(claw, 1.8f), kEdge);
    p.Fill(claw, LinearGradient{base, tip, kWhite, Hex(0xCFC6B8)});
  }
  // The palm comes last: it reaches x 43 and so covers the middle claw's root at 42.
  Flesh(p, palm, {10, 14}, {40, 52});
}

void Leg(Painter& p) {
  auto leg = [](Vec2 q) {
    float t = std::clamp((q.y - 20) / 80, 0.0f, 1.0f);
    // The radius shrinks with height on the leg, 22 at y 20, 18 at y 60 and 14 at y 100, and stays
    // constant beyond those ends.
    return SdSegment(q, {28, 20}, {28, 100}) - (22 - 8 * t);
  };
  Flesh(p, leg, {0, 0}, {56, 120});
}

void Foot(Painter& p) {
  // Ellipse and box both end at y 44, which gives the rounded foot a flat sole.
  auto foot = [](Vec2 q) { return std::min(SdEllipse(q, {36, 28}, {30, 16}), SdBox(q, {30, 36}, {26, 8}, 6)); };
  for (float y : {22.0f, 32.0f, 42.0f}) {
    // Toes start at x 56, under the foot drawn afterwards, whose ellipse reaches 66.
    Shape toe = Tapered({56, y - 2}, {70, y - 2}, {78, y + 3}, 8, 1);
    p.Fill(Inflate(toe, 1.5f), kEdge);
    p.Fill(toe, Hex(0xF2EEE6));
  }
  Flesh(p, foot, {10, 10}, {60, 46});
}

void Wing(Painter& p) {
  // Joint at the left (where the bone is), wrist up and out, fingers spreading down to the tips.
  const Vec2 joint{8, 64}, wrist{78, 12};
  const Vec2 tips[] = {{146, 20}, {140, 62}, {112, 92}, {66, 100}};
  // The outline starts up the arm and along the first finger; the scallops then add the rest in
  // tip order, finishing just below the joint.
  std::vector<Vec2> membrane{joint, wrist, tips[0]};
  // Scalloped trailing edge between the finger tips.
  auto scallop = [&](Vec2 a, Vec2 b) {
    Vec2 mid = Lerp(a, b, 0.5f);
    // The control point is pulled towards the wrist by 22% of the gap, and the curve dips by half
    // of that: tips 42.4 apart give a pull of 9.3 and a dip of about 4.7.
    Vec2 inward = Normalize(wrist - mid) * (Length(b - a) * 0.22f);
    // Starts at 1 because `a` is already the outline's last point.
    for (int i = 1; i <= 8; ++i) {
      float t = i / 8.0f;
      membrane.push_back(Lerp(Lerp(a, mid + inward, t), Lerp(mid + inward, b, t), t));
    }
  };
  for (size_t i = 0; i + 1 < std::size(tips); ++i) scallop(tips[i], tips[i + 1]);
  scallop(tips[3], joint + Vec2{6, 14});
  Shape skin = PolygonShape(membrane);
  p.Fill(Inflate(skin, 1.8f), kEdge);
  p.Fill(skin, LinearGradient{{40, 10}, {120, 100}, Hex(0xEDE8F2), Hex(0xA89FB8)});
  // Bones: arm to the wrist, fingers from the wrist.
  auto bones = [&](Vec2 q) {
    float d = SdSegment(q, joint, wrist) - 4.5f;
    for (Vec2 t : tips) d = std::min(d, SdSegment(q, wrist, t) - 2.4f);
    return std::min(d, SdCircle(q, wrist, 5.5f));
  };
  // All bones are one shape here, so the dark edge goes round the whole fan and not across the
  // wrist where they meet.
  p.Fill(Inflate(bones, 1.6f), kEdge);
  p.Fill(bones, LinearGradient{{0, 0}, {150, 105}, kWhite, Hex(0xC9C2D4)});
  Shape claw = Tapered(wrist + Vec2{2, -4}, wrist + Vec2{4, -12}, wrist + Vec2{-2, -18}, 5, 1);
  p.Fill(Inflate(claw, 1.2f), kEdge);
  p.Fill(claw, kWhite);
}

void Tail(Painter& p) {
  Shape tail = Tapered({4, 17}, {50, 4}, {92, 17}, 20, 6);
  auto spade = [](Vec2 q) { return SdPolygon(q, {{88, 17}, {100, 5}, {113, 17}, {100, 29}}) - 1; };
  // The tail ends at x 92 and the spade begins near 87, so the two overlap and Flesh outlines them
  // as one.
  auto shape = [&](Vec2 q) { return std::min(tail(q), spade(q)); };
  Flesh(p, shape, {0, 0}, {0, 34}, 1.8f);
}

void Crown(Painter& p) {
  auto crown = [](Vec2 q) {
    return SdPolygon(q, {{8, 58}, {8, 20}, {28, 38}, {48, 6}, {68, 38}, {88, 20}, {88, 58}}) - 1.5f;
  };
  SoftShadow(p, crown, {0, 2}, 4, 0.4f);
  p.Fill(Inflate(crown, 2), Hex(0x4A2A00));
  p.Fill(crown, LinearGradient{{20, 6}, {70, 60}, Hex(0xFFEA8A), Hex(0xD08A12)});
  RimLight(p, crown, 5, 0.6f, 0.3f);
  p.Fill([](Vec2 q) { return SdBox(q, {48, 52}, {40, 4}, 2); }, Hex(0xB06E08, 0.8f));
  const Rgba gems[] = {Hex(0xE4283C), Hex(0x2C7CF2), Hex(0x2CC456)};
  const Vec2 spots[] = {{28, 44}, {48, 40}, {68, 44}};
  for (int i = 0; i < 3; ++i) {
    // The dark disc is 1.5 larger than the stone and stays visible as its setting.
    p.Fill([&](Vec2 q) { return SdCircle(q, spots[i], 6.5f); }, Hex(0x4A2A00));
    // Moving the gradient's centre up and left puts the bright spot on the side the light comes
    // from.
    p.Fill([&](Vec2 q) { return SdCircle(q, spots[i], 5); }, RadialGradient{spots[i] + Vec2{-2, -2}, 7, Lighten(gems[i], 0.5f), gems[i]});
  }
  Sparkle(p, {48, 8}, 8, kWhite);
}

void PetBody(Painter& p) {
  auto body = [](Vec2 q) { return SdEllipse(q, {56, 50}, {50, 42}); };
  Flesh(p, body, {20, 10}, {90, 96});
  // The pale patch sits 10 lower than the body's centre yet ends at y 86, still inside the body's
  // lower edge at 92.
  p.Fill([&](Vec2 q) { return SdEllipse(q, {56, 60}, {30, 26}); }, Rgba{1, 1, 1, 0.45f}, 4);
}

void PetHead(Painter& p) {
  // The small circle reaches y 19 and the head's ellipse starts at 16, so the knob on top is
  // joined to the head.
  auto head = [](Vec2 q) { return std::min(SdEllipse(q, {56, 56}, {50, 40}), SdCircle(q, {56, 12}, 7)); };
  Flesh(p, head, {20, 10}, {90, 100});
  for (float x : {22.0f, 90.0f}) p.Fill([x](Vec2 q) { return SdEllipse(q, {x, 70}, {10, 6}); }, Hex(0xFF8FA8, 0.55f), 4);
}

void PetEar(Painter& p) {
  auto ear = [](Vec2 q) { return SdPolygon(q, {{6, 58}, {20, 4}, {34, 58}}) - 3; };
  Flesh(p, ear, {6, 10}, {34, 58});
  p.Fill([](Vec2 q) { return SdPolygon(q, {{13, 52}, {20, 20}, {27, 52}}) - 1; }, Hex(0xFFB3C4, 0.8f));
}

void PetEye(Painter& p) {
  auto eye = [](Vec2 q) { return SdCircle(q, {16, 16}, 14); };
  p.Fill(Inflate(eye, 1.5f), Hex(0x0A0810));
  // The lighter centre is 4 below the middle of the eye, opposite the larger catch light at the
  // upper left.
  p.Fill(eye, RadialGradient{{16, 20}, 14, Hex(0x4A3A6A), Hex(0x16121F)});
  p.Fill([](Vec2 q) { return SdCircle(q, {11, 10}, 4.5f); }, kWhite);
  p.Fill([](Vec2 q) { return SdCircle(q, {20, 21}, 2.2f); }, kWhite);
}

void PetWing(Painter& p) {
  auto wing = [](Vec2 q) {
    float d = SdEllipse(q, {30, 24}, {26, 18});
    // Three feather tips, each 14 further right, 6 higher and 1.5 smaller in radius than the one
    // before: 11, 9.5 and 8.
    for (int i = 0; i < 3; ++i) d = std::min(d, SdCircle(q, {26 + i * 14.0f, 40 - i * 6.0f}, 11 - i * 1.5f));
    return d;
  };
  Flesh(p, wing, {10, 8}, {60, 56});
  for (int i = 0; i < 2; ++i) {
    // These circles must match the feathers in `wing`. Staying 2 inside the joined shape drops the
    // rim where it is the wing's own outline and leaves the creases inside it.
    p.Fill([&](Vec2 q) { return std::max(std::fabs(SdCircle(q, {26 + i * 14.0f, 40 - i * 6.0f}, 11 - i * 1.5f)) - 1, wing(q) + 2); },
           Rgba{0.2f, 0.1f, 0.3f, 0.25f});
  }
}

void PetTail(Painter& p) {
  Shape tail = Tapered({4, 24}, {36, 30}, {48, 10}, 14, 8);
  auto tuft = [](Vec2 q) { return SdCircle(q, {50, 12}, 10); };
  // The tuft covers the tail's end at {48, 10}, so the tip needs no shape of its own.
  auto shape = [&](Vec2 q) { return std::min(tail(q), tuft(q)); };
  Flesh(p, shape, {0, 0}, {64, 40}, 1.8f);
}

void PetFoot(Painter& p) {
  auto foot = [](Vec2 q) { return SdEllipse(q, {18, 13}, {16, 10}); };
  Flesh(p, foot, {4, 4}, {30, 24}, 1.6f);
  for (float x : {12.0f, 18.0f, 24.0f}) p.Fill([x](Vec2 q) { return SdSegment(q, {x, 18}, {x, 22}) - 0.8f; }, WithAlpha(kEdge, 0.5f));
}

// `paint` is a plain function pointer, so the lambdas for the arms capture nothing and pass their
// sizes as constants. Coordinates in these painters are in the sprite's native size; changing that
// size in the catalogue means redrawing the part.
const Recipe kRecipes[] = {
    {"part_torso", DesignSpace::Native, Torso},
    {"part_belly", DesignSpace::Native, Belly},
    {"part_head", DesignSpace::Native, Head},
    {"part_eye", DesignSpace::Native, Eye},
    {"part_mouth", DesignSpace::Native, Mouth},
    {"part_horn", DesignSpace::Native, Horn},
    {"part_arm", DesignSpace::Native, [](Painter& p) { Arm(p, 128, 56, false); }},
    {"part_forearm", DesignSpace::Native, [](Painter& p) { Arm(p, 112, 50, true); }},
    {"part_claw", DesignSpace::Native, Claw},
    {"part_leg", DesignSpace::Native, Leg},
    {"part_foot", DesignSpace::Native, Foot},
    {"part_wing", DesignSpace::Native, Wing},
    {"part_tail", DesignSpace::Native, Tail},
    {"part_crown", DesignSpace::Native, Crown},
    {"part_pet_body", DesignSpace::Native, PetBody},
    {"part_pet_head", DesignSpace::Native, PetHead},
    {"part_pet_ear", DesignSpace::Native, PetEar},
    {"part_pet_eye", DesignSpace::Native, PetEye},
    {"part_pet_wing", DesignSpace::Native, PetWing},
    {"part_pet_tail", DesignSpace::Native, PetTail},
    {"part_pet_foot", DesignSpace::Native, PetFoot},
};

}  // namespace

// The span points into the static table, so it stays valid for as long as the program runs.
std::span<const Recipe> FigureRecipes() { return kRecipes; }

}  // namespace Vexlar::Art
