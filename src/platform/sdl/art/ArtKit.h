#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/sdl/art/Painter.h"

namespace Vexlar::Art {

// A shape as a value, for helpers that take any outline.
using Shape = std::function<float(Vec2)>;

// How a recipe's design box maps onto the picture: a 100 x 100 box (icons, gems, tiles), the
// sprite's native size from the catalogue (body parts), or canvas pixels at the size it is shown
// (panels, buttons and bars, so corners and borders keep their width on any size).
enum class DesignSpace { Unit100, Native, CanvasPixels };

struct Recipe {
  std::string_view name;
  DesignSpace space;
  void (*paint)(Painter&);
};

// The families of recipes, one file each.
std::span<const Recipe> GemRecipes();
std::span<const Recipe> TileRecipes();
std::span<const Recipe> IconRecipes();
std::span<const Recipe> PanelRecipes();
std::span<const Recipe> FigureRecipes();
std::span<const Recipe> SceneRecipes();

// Light comes from the upper left in every picture.
inline const Vec2 kLight = Normalize({-0.55f, -0.85f});

// Shared pieces.
Shape PolygonShape(std::vector<Vec2> points);
Shape Inflate(Shape shape, float by);             // grow (or shrink with a negative amount)
Shape Moved(Shape shape, Vec2 offset);            // the same shape `offset` further
Shape Outline(Shape shape, float width);          // a band of `width` centred on the edge
void SoftShadow(Painter& p, const Shape& shape, Vec2 offset, float soft, float alpha);
// Light from kLight on a rounded body: lit along the upper-left rim, shaded along the lower right.
void RimLight(Painter& p, const Shape& shape, float width, float lit, float shade);
// A four-pointed twinkle with a soft halo.
void Sparkle(Painter& p, Vec2 centre, float size, Rgba colour);
// A cut stone: the outline's facets lit by their direction, a flat table inside, a sheen, a
// twinkle and a dark edge.
void FacetedGem(Painter& p, std::span<const Vec2> outline, Vec2 centre, float tableScale, Rgba base);
// White symbol with a dark edge (emblems on skill gems, icons).
void Emblem(Painter& p, const Shape& shape, Rgba fill, Rgba edge, float edgeWidth);

// Outlines used in several families.
std::vector<Vec2> TeardropOutline(Vec2 tip, Vec2 centre, float radius, int steps);
std::vector<Vec2> HeartOutline(Vec2 centre, float size, int steps);
std::vector<Vec2> BoltOutline(Vec2 centre, float size);
Shape PadlockShape(Vec2 centre, float size);  // body with a shackle, keyhole cut out
Shape SwordShape(Vec2 centre, float size, float degrees);

}  // namespace Vexlar::Art
