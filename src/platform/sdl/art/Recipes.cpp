/*
 * Finds a sprite's recipe by name and runs it into an ARGB buffer. PaintSprite works out the
 * design space the recipe draws in, splits the picture into bands of rows and runs the whole
 * recipe once for each band, on other threads where it can get them. A painting function therefore
 * has to give the same picture on every run and must not write to shared state. The lookup table
 * is built once from the families' recipe lists and holds pointers into them.
 */
#include "platform/sdl/art/Recipes.h"

#include <algorithm>
#include <future>
#include <span>
#include <system_error>
#include <thread>

#include "engine/render/SpriteNames.h"

namespace Vexlar::Art {

namespace {

// Built on the first call; the language makes that initialisation thread-safe. The lists behind
// the spans must live as long as the table, since only addresses are stored.
const std::vector<const Recipe*>& Table() {
  static const std::vector<const Recipe*> table = [] {
    std::vector<const Recipe*> all;
    for (auto family : {GemRecipes(), TileRecipes(), IconRecipes(), PanelRecipes(), FigureRecipes(), SceneRecipes()}) {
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

// Painting is the larger part of a screen's first frame (a full-screen panel alone takes tens of
// ms), so a picture is painted in bands of rows on several threads. Bands smaller than this are
// not worth a thread.
constexpr int kMinBandRows = 16;
constexpr int kMinBandPixels = 4096;
constexpr unsigned kMaxBands = 8;

unsigned BandCount(int w, int h) {
  static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const int byRows = h / kMinBandRows;
  // A 64 x 64 picture gives 4 by rows but 1 by pixels, so the smaller count keeps it on the
  // calling thread.
  const int byPixels = w * h / kMinBandPixels;
  return std::clamp<unsigned>(static_cast<unsigned>(std::min(byRows, byPixels)), 1u, std::min(cores, kMaxBands));
}

void PaintBand(const Recipe& recipe, int w, int h, float designW, float designH, int rowBegin, int rowEnd,
               std::span<uint32_t> out) {
  Painter painter(w, h, designW, designH, rowBegin, rowEnd);
  recipe.paint(painter);
  painter.ToArgb(out);
}

}  // namespace

bool IsRound(std::string_view name) { return name == "fx_glow" || name == "fx_circle" || name == "fx_ring"; }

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
    // 300 pixels at 1.5 per canvas pixel give a design width of 200.
    designW = w / unit;
    designH = h / unit;
  }
  argb.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  const unsigned bands = BandCount(w, h);
  // Neighbouring bands share a boundary, so no row is skipped or painted twice: 100 rows in 3
  // bands split at 0, 33, 66 and 100.
  auto rowOf = [&](unsigned band) { return static_cast<int>(static_cast<int64_t>(h) * band / bands); };
  auto rows = [&](int begin, int end) {
    return std::span<uint32_t>(argb).subspan(static_cast<size_t>(begin) * static_cast<size_t>(w),
                                             static_cast<size_t>(end - begin) * static_cast<size_t>(w));
  };
  // Each band writes only its own rows of `argb`; the futures are waited for before it is read.
  std::vector<std::future<void>> others;
  for (unsigned band = 1; band < bands; ++band) {
    const int begin = rowOf(band), end = rowOf(band + 1);
    try {
      // async copies its arguments: cref avoids a copy of the recipe, and the copied span still
      // points into argb, which must not be resized until the bands are done.
      others.push_back(std::async(std::launch::async, PaintBand, std::cref(*recipe), w, h, designW, designH, begin,
                                  end, rows(begin, end)));
    } catch (const std::system_error&) {
      // No thread to be had: this band is painted here instead.
      PaintBand(*recipe, w, h, designW, designH, begin, end, rows(begin, end));
    }
  }
  PaintBand(*recipe, w, h, designW, designH, 0, rowOf(1), rows(0, rowOf(1)));
  // get also rethrows whatever a band threw.
  for (auto& other : others) other.get();
  return true;
}

}  // namespace Vexlar::Art
