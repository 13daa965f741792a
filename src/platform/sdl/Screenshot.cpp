/*
 * Copies a rectangle of the renderer's target into a temporary ARGB surface, makes it opaque and
 * saves it as a PNG, passing back the SDL or SDL_image message when a step fails.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Vexlar::Sdl {

bool SaveRendererPng(SDL_Renderer* renderer, int x, int y, int width, int height, const std::filesystem::path& file,
                     std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the window has no area to take a screenshot of";
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (shot == nullptr) {
    error = std::string("cannot make the screenshot surface: ") + SDL_GetError();
    return false;
  }
  SDL_Rect area{x, y, width, height};
  bool ok = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (!ok) error = std::string("cannot read the frame back: ") + SDL_GetError();
  // The frame is opaque; a stray alpha below 255 from blending must not make the PNG see-through.
  if (ok) {
    for (int row = 0; row < height; ++row) {
      // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond width * 4.
      auto* px = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shot->pixels) + row * shot->pitch);
      for (int col = 0; col < width; ++col) px[col] |= 0xFF000000u;
    }
  }
  if (ok && IMG_SavePNG(shot, file.string().c_str()) != 0) {
    error = "cannot write " + file.string() + ": " + IMG_GetError();
    ok = false;
  }
  // Failures after the surface exists only clear ok, so this one free serves them and success
  // alike.
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace Vexlar::Sdl
