#include "platform/sdl/art/Recipes.h"

#include <algorithm>

#include "engine/render/SpriteNames.h"

namespace Vexlar::Art {

namespace {

const std::vector<const Recipe*>& Table() {
  static const std::vector<const Recipe*> table = [] {
    std::vector<const Recipe*> all;
    for (auto family : {GemRecipes(), TileRecipes(), IconRecipes(), PanelRecipes(), FigureRecipes()}) {
      for (const Recipe& r : family) all.push_back(&r);
    }
    return all;
  }();
  return table;
}

void PaintChecker(int w, int h, std::vector<uint32_t>& argb) {
  argb.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  int cell = std::max(4, std::min(w, h) / 6);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
      argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = magenta ? 0xFFFF00FFu : 0xFF101010u;
    }
  }
}

}  // namespace

const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe* r : Table()) {
    if (r->name == name) return r;
  }
  return nullptr;
}

std::vector<const Recipe*> AllRecipes() { return Table(); }

bool PaintSprite(std::string_view name, int pixelWidth, int pixelHeight, float pixelsPerCanvasPixel,
                 std::vector<uint32_t>& argb) {
  int w = std::max(pixelWidth, 1), h = std::max(pixelHeight, 1);
  const Recipe* recipe = FindRecipe(name);
  if (recipe == nullptr) {
    PaintChecker(w, h, argb);
    return false;
  }
  float designW = 100, designH = 100;
  if (recipe->space == DesignSpace::Native) {
    const Engine::SpriteInfo* info = Engine::FindSprite(name);
    designW = info != nullptr ? info->width : 100;
    designH = info != nullptr ? info->height : 100;
  } else if (recipe->space == DesignSpace::CanvasPixels) {
    float unit = pixelsPerCanvasPixel > 0 ? pixelsPerCanvasPixel : 1;
    designW = w / unit;
    designH = h / unit;
  }
  Painter painter(w, h, designW, designH);
  recipe->paint(painter);
  argb = painter.ToArgb();
  return true;
}

}  // namespace Vexlar::Art
