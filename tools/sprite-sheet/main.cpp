// Paints every sprite of the catalogue into one sheet, to look at the art without running the game,
// and checks that the catalogue and the recipes name the same sprites.
//   sprite-sheet OUT.png [CELL] [PREFIX]   (CELL: pixels per cell, 128 by default; PREFIX: only
//   the sprites whose names start with it)
// Exit 0 when every catalogue name has a recipe and every recipe is in the catalogue, 1 otherwise.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/SpriteNames.h"
#include "platform/sdl/art/Recipes.h"

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) == "--help") {
    std::printf("usage: sprite-sheet OUT.png [CELL] [PREFIX]\n");
    return argc < 2 ? 2 : 0;
  }
  int cell = argc > 2 ? std::atoi(argv[2]) : 128;
  std::string prefix = argc > 3 ? argv[3] : "";
  std::vector<Engine::SpriteInfo> sprites;
  for (const Engine::SpriteInfo& info : Engine::AllSprites()) {
    if (info.name.substr(0, prefix.size()) == prefix) sprites.push_back(info);
  }
  int failures = 0;
  for (const Vexlar::Art::Recipe* r : Vexlar::Art::AllRecipes()) {
    if (Engine::FindSprite(r->name) == nullptr) {
      std::fprintf(stderr, "recipe %.*s is not in the catalogue\n", static_cast<int>(r->name.size()), r->name.data());
      ++failures;
    }
  }
  int columns = 8;
  int rows = static_cast<int>((sprites.size() + columns - 1) / columns);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * cell, rows * cell, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(sheet, nullptr, 0xFF2A2740);
  for (size_t i = 0; i < sprites.size(); ++i) {
    const Engine::SpriteInfo& info = sprites[i];
    if (Vexlar::Art::FindRecipe(info.name) == nullptr) {
      std::fprintf(stderr, "sprite %.*s has no recipe\n", static_cast<int>(info.name.size()), info.name.data());
      ++failures;
    }
    // Fit the native aspect into the cell, leaving a margin.
    float fit = std::min((cell - 8) / info.width, (cell - 8) / info.height);
    int w = std::max(1, static_cast<int>(info.width * fit)), h = std::max(1, static_cast<int>(info.height * fit));
    std::vector<uint32_t> argb;
    Vexlar::Art::PaintSprite(info.name, w, h, fit, argb);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_Rect at{static_cast<int>(i % columns) * cell + (cell - w) / 2, static_cast<int>(i / columns) * cell + (cell - h) / 2, w, h};
    SDL_BlitSurface(s, nullptr, sheet, &at);
    SDL_FreeSurface(s);
  }
  if (IMG_SavePNG(sheet, argv[1]) != 0) {
    std::fprintf(stderr, "cannot write %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SDL_FreeSurface(sheet);
  return failures == 0 ? 0 : 1;
}
