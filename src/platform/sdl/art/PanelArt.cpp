// Panels, buttons and bars (drawn in canvas pixels at the size shown, so borders and corners keep
// their width), and the white effect shapes that particles and overlays tint.
#include "platform/sdl/art/ArtKit.h"

namespace Vexlar::Art {

namespace {

// A negative bottomInset stands for "same as inset", so zero is still a real value. The centre
// lies midway between the two insets, which keeps the box right when they differ: with h 100,
// inset 2 and bottomInset 12 it runs from y 2 to 88, centred on 45.
Shape Box(const Painter& p, float inset, float radius, float bottomInset = -1) {
  float w = p.designWidth(), h = p.designHeight();
  float bottom = bottomInset < 0 ? inset : bottomInset;
  Vec2 c{w / 2, (inset + h - bottom) / 2};
  Vec2 half{w / 2 - inset, (h - bottom - inset) / 2};
  // Cutting the radius to the shorter half side turns an oversized one into a pill, which the bars
  // rely on when they ask for h / 2.
  float r = std::min(radius, std::min(half.x, half.y));
  return [c, half, r](Vec2 q) { return SdBox(q, c, half, r); };
}

struct PanelStyle {
  Rgba edge, borderTop, borderBottom, bodyTop, bodyBottom;
  float radius, border;
};

// Paints from the outside in: each box covers all but a thin ring of the one before, so the order
// of the fills makes the outline, the border and the body.
void PaintPanel(Painter& p, const PanelStyle& s) {
  float h = p.designHeight();
  p.Fill(Box(p, 0.5f, s.radius), s.edge);
  Shape border = Box(p, 2, s.radius - 1.5f);
  p.Fill(border, LinearGradient{{0, 0}, {0, h}, s.borderTop, s.borderBottom});
  RimLight(p, border, 3, 0.35f, 0.25f);
  // A border of 5 puts the body at inset 7, and a radius of 18 gives it corners of 18 - 1.5 - 3 =
  // 13.5.
  Shape body = Box(p, 2 + s.border, s.radius - 1.5f - s.border * 0.6f);
  p.Fill(Inflate(body, 1), WithAlpha(s.edge, 0.6f));
  p.Fill(body, LinearGradient{{0, 0}, {0, h}, s.bodyTop, s.bodyBottom});
  // A soft light across the top of the body.
  p.Fill([&](Vec2 q) { return std::max(body(q), q.y - std::min(60.0f, h * 0.35f)); },
         [&](Vec2 q) { return Rgba{1, 1, 1, 0.08f * (1 - std::clamp(q.y / std::min(60.0f, h * 0.35f), 0.0f, 1.0f))}; });
}

void PanelDark(Painter& p) {
  float h = p.designHeight();
  Shape body = Box(p, 1, 12);
  p.Fill(Inflate(body, 0.8f), Hex(0x07060F, 0.9f));
  p.Fill(body, Hex(0x15122B, 0.88f));
  // The max keeps points inside the body but no deeper than 10: at distance -4 it gives -4 and
  // paints, at -12 it gives 2 and does not. BarFill, Cell and others cut their inner bands the
  // same way.
  p.Fill([&](Vec2 q) { return std::max(body(q), -(body(q) + 10)); },
         [&](Vec2 q) { return Rgba{0, 0, 0, 0.45f * (1 - std::clamp((q.y - 1) / std::min(24.0f, h), 0.0f, 1.0f))}; });
  p.Fill([&](Vec2 q) { return std::max(Outline(body, 1.2f)(q), h - 14 - q.y); }, Rgba{1, 1, 1, 0.12f});
}

void Header(Painter& p) {
  float w = p.designWidth(), h = p.designHeight();
  float notch = std::min(h * 0.32f, w * 0.1f);
  auto ribbon = [w, h, notch](Vec2 q) {
    float body = SdBox(q, {w / 2, h / 2}, {w / 2 - 1, h / 2 - 1}, 3);
    float left = SdPolygon(q, {{0, 0}, {notch, h / 2}, {0, h}});
    float right = SdPolygon(q, {{w, 0}, {w - notch, h / 2}, {w, h}});
    // Negating a distance swaps inside and outside, so the max takes the two end triangles out of
    // the box.
    return std::max({body, -left, -right});
  };
  Shape inner = Inflate(ribbon, -2.5f);
  p.Fill(ribbon, Hex(0x5A2A06));
  p.Fill(inner, LinearGradient{{0, 0}, {0, h}, Hex(0xFFD861), Hex(0xE08A1E)});
  p.Fill([&](Vec2 q) { return std::max(inner(q), h * 0.8f - q.y); }, Hex(0xB0600E, 0.8f));
  p.Fill([&](Vec2 q) { return std::max(inner(q), q.y - h * 0.42f); }, Rgba{1, 1, 1, 0.22f});
  // Stitching along both edges.
  p.Fill([&](Vec2 q) {
    float d = std::min(std::fabs(q.y - 6), std::fabs(q.y - (h - 6))) - 0.7f;
    float dash = std::fabs(std::fmod(q.x, 8.0f) - 4) - 2;
    return std::max({d, dash, inner(q) + notch * 0.6f});
  }, Hex(0xFFF1C2, 0.8f));
}

void Background(Painter& p) {
  float w = p.designWidth(), h = p.designHeight();
  p.Fill([](Vec2) { return -1.0f; }, LinearGradient{{0, 0}, {0, h}, Hex(0xFFFFFF), Hex(0xAEAEC4)});
  // A faint lattice of diamonds.
  p.Fill([](Vec2 q) {
    // The terms are zero where the sum or the difference is 30, 90, 150 and so on. fmod keeps the
    // sign of its first argument, so without the 6000 the second set of lines would go missing
    // where y exceeds x; being a multiple of 60, it does not shift them.
    float a = std::fabs(std::fmod(q.x + q.y, 60.0f) - 30), b = std::fabs(std::fmod(q.x - q.y + 6000, 60.0f) - 30);
    return std::min(a, b) - 0.8f;
  }, Rgba{1, 1, 1, 0.35f});
  p.Fill([](Vec2) { return -1.0f; }, [w, h](Vec2 q) {
    // Elliptical distance from a point slightly above the middle: there is no tint up to 0.45, and
    // nearly the full tint in the lower corners, where t is about 1.03.
    float t = Length({(q.x - w / 2) / (w * 0.75f), (q.y - h * 0.45f) / (h * 0.7f)});
    return Rgba{0.2f, 0.15f, 0.3f, 0.55f * Smoothstep(0.45f, 1.05f, t)};
  });
}

void PaintButton(Painter& p, Rgba base) {
  float h = p.designHeight();
  // Never thinner than 3, so a low button still shows its lower edge: height 20 gives 3, height 60
  // gives 6.
  float lip = std::max(3.0f, h * 0.1f);
  float radius = std::min(h * 0.34f, 22.0f);
  p.Fill(Box(p, 0.5f, radius), Shade(base, 0.25f));
  p.Fill(Box(p, 2, radius - 1.5f), Shade(base, 0.58f));
  // The raised bottom uncovers a strip of the darker fill below: at height 60 the body ends at 52
  // and the strip runs on to 58.
  Shape body = Box(p, 2, radius - 1.5f, lip + 2);
  p.Fill(body, LinearGradient{{0, 2}, {0, h - lip}, Lighten(base, 0.3f), Shade(base, 0.92f)});
  RimLight(p, body, 3, 0.45f, 0.25f);
  Shape gloss = Box(p, 5, radius - 4, h * 0.5f + 1);
  p.Fill(gloss, LinearGradient{{0, 4}, {0, h * 0.5f}, Rgba{1, 1, 1, 0.38f}, Rgba{1, 1, 1, 0.06f}});
}

void BarBack(Painter& p) {
  float h = p.designHeight();
  Shape outer = Box(p, 0.5f, h / 2);
  p.Fill(outer, Hex(0x0B0918));
  Shape well = Box(p, 2, h / 2);
  p.Fill(well, LinearGradient{{0, 0}, {0, h}, Hex(0x151226), Hex(0x2E2950)});
  p.Fill([&](Vec2 q) { return std::max(Outline(outer, 1.2f)(q), h * 0.6f - q.y); }, Rgba{1, 1, 1, 0.18f});
}

void BarFill(Painter& p, Rgba base) {
  float h = p.designHeight();
  Shape fill = Box(p, 2.5f, h / 2);
  p.Fill(fill, LinearGradient{{0, 2}, {0, h - 2}, Lighten(base, 0.35f), Shade(base, 0.78f)});
  Shape gloss = Box(p, 5, h / 2, h * 0.55f);
  p.Fill(gloss, Rgba{1, 1, 1, 0.32f});
  p.Fill([&](Vec2 q) { return std::max(fill(q), -(fill(q) + 1.2f)); }, Rgba{0, 0, 0, 0.25f});
}

// The middle of the 100 x 100 space that PaintSprite gives Unit100 recipes, whatever the pixel
// size.
constexpr Vec2 kCentre{50, 50};

void Glow(Painter& p) {
  p.Fill([](Vec2 q) { return SdCircle(q, kCentre, 50); }, [](Vec2 q) {
    // Squaring the falloff makes alpha a quarter at half the radius and zero at the rim, so the
    // disc has no visible edge.
    float t = std::clamp(Length(q - kCentre) / 50, 0.0f, 1.0f);
    return Rgba{1, 1, 1, (1 - t) * (1 - t)};
  });
}

void Smoke(Painter& p) {
  struct Puff {
    Vec2 at;
    float r;
  };
  for (Puff puff : {Puff{{38, 56}, 22}, Puff{{62, 58}, 20}, Puff{{50, 38}, 22}, Puff{{30, 40}, 14}, Puff{{70, 40}, 14}}) {
    p.Fill([&](Vec2 q) { return SdCircle(q, puff.at, puff.r); }, Rgba{1, 1, 1, 0.38f}, 10);
  }
}

void BoltStroke(Painter& p) {
  float w = p.designWidth(), h = p.designHeight();
  // Tapers the stroke from 1 at mid length to 0.2 at both ends, for halo and core alike.
  auto width = [w](float x) { return 1 - std::fabs(x / w - 0.5f) * 1.6f; };
  p.Fill([&](Vec2 q) { return std::fabs(q.y - h / 2) - h * 0.38f * width(q.x); }, Rgba{0.7f, 0.85f, 1, 0.45f}, h * 0.3f);
  p.Fill([&](Vec2 q) { return std::fabs(q.y - h / 2) - h * 0.09f * width(q.x); }, kWhite);
}

void Vignette(Painter& p) {
  float w = p.designWidth(), h = p.designHeight();
  p.Fill([](Vec2) { return -1.0f; }, [w, h](Vec2 q) {
    // t is 1 at the middle of each side and about 1.41 in the corners, so the corners are fully
    // opaque and the side middles about 0.65.
    float t = Length({(q.x - w / 2) / (w / 2), (q.y - h / 2) / (h / 2)});
    return Rgba{1, 1, 1, Smoothstep(0.55f, 1.3f, t)};
  });
}

// The values go by position and five neighbours share one type, so a changed field order in
// PanelStyle would mix up the colours without a compile error.
const PanelStyle kPanel{Hex(0x0C0A1C), Hex(0x8E98E8), Hex(0x3A3C8C), Hex(0x302E66), Hex(0x1C1A3E), 18, 5};
const PanelStyle kPanelLight{Hex(0x3A1E08), Hex(0xD69A56), Hex(0x8A5226), Hex(0xFFF7E6), Hex(0xEAD5AE), 18, 5};
const PanelStyle kPanelWhite{Hex(0x3C3C48), Hex(0xD8D8E0), Hex(0x8E8E9C), Hex(0xFFFFFF), Hex(0xE2E2EA), 18, 4};

// PaintSprite looks entries up by name, and the space decides the units a painter draws in.
// fx_glow, fx_circle and fx_ring are also named in IsRound, so they must keep looking the same at
// every angle.
const Recipe kRecipes[] = {
    {"panel", DesignSpace::CanvasPixels, [](Painter& p) { PaintPanel(p, kPanel); }},
    {"panel_light", DesignSpace::CanvasPixels, [](Painter& p) { PaintPanel(p, kPanelLight); }},
    {"panel_dark", DesignSpace::CanvasPixels, PanelDark},
    {"panel_white", DesignSpace::CanvasPixels, [](Painter& p) { PaintPanel(p, kPanelWhite); }},
    {"panel_header", DesignSpace::CanvasPixels, Header},
    {"panel_background", DesignSpace::CanvasPixels, Background},
    {"button_green", DesignSpace::CanvasPixels, [](Painter& p) { PaintButton(p, Hex(0x4CC83A)); }},
    {"button_blue", DesignSpace::CanvasPixels, [](Painter& p) { PaintButton(p, Hex(0x3A88F0)); }},
    {"button_red", DesignSpace::CanvasPixels, [](Painter& p) { PaintButton(p, Hex(0xEC4234)); }},
    {"button_yellow", DesignSpace::CanvasPixels, [](Painter& p) { PaintButton(p, Hex(0xFFB41E)); }},
    {"button_grey", DesignSpace::CanvasPixels, [](Painter& p) { PaintButton(p, Hex(0x8A8B9A)); }},
    {"button_white", DesignSpace::CanvasPixels, [](Painter& p) { PaintButton(p, Hex(0xF2F2F6)); }},
    {"bar_back", DesignSpace::CanvasPixels, BarBack},
    {"bar_fill", DesignSpace::CanvasPixels, [](Painter& p) { BarFill(p, Hex(0xE6E6EE)); }},
    {"bar_fill_red", DesignSpace::CanvasPixels, [](Painter& p) { BarFill(p, Hex(0xEE3A3A)); }},
    {"bar_fill_green", DesignSpace::CanvasPixels, [](Painter& p) { BarFill(p, Hex(0x46D03E)); }},
    {"bar_fill_blue", DesignSpace::CanvasPixels, [](Painter& p) { BarFill(p, Hex(0x3A86FF)); }},
    {"bar_fill_yellow", DesignSpace::CanvasPixels, [](Painter& p) { BarFill(p, Hex(0xFFC423)); }},
    {"fx_glow", DesignSpace::Unit100, Glow},
    {"fx_spark", DesignSpace::Unit100, [](Painter& p) {
       p.Fill([](Vec2 q) { return SdCircle(q, kCentre, 30); }, Rgba{1, 1, 1, 0.35f}, 24);
       Sparkle(p, kCentre, 48, kWhite);
     }},
    {"fx_circle", DesignSpace::Unit100, [](Painter& p) { p.Fill([](Vec2 q) { return SdCircle(q, kCentre, 48); }, kWhite); }},
    {"fx_ring", DesignSpace::Unit100, [](Painter& p) {
       Shape ring = Outline([](Vec2 q) { return SdCircle(q, kCentre, 40); }, 7);
       p.Fill(Inflate(ring, 3), Rgba{1, 1, 1, 0.35f}, 6);
       p.Fill(ring, kWhite);
     }},
    {"fx_smoke", DesignSpace::Unit100, Smoke},
    {"fx_bolt", DesignSpace::Native, BoltStroke},
    {"fx_shadow", DesignSpace::Unit100, [](Painter& p) {
       p.Fill([](Vec2 q) { return SdEllipse(q, kCentre, {40, 34}); }, Rgba{0, 0, 0, 0.5f}, 18);
     }},
    {"fx_vignette", DesignSpace::Native, Vignette},
};

}  // namespace

std::span<const Recipe> PanelRecipes() { return kRecipes; }

}  // namespace Vexlar::Art
