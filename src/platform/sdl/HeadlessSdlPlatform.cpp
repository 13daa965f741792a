/*
 * Draws the current frame into a memory surface through SDL's software renderer and saves it as a
 * PNG. Construction loads the fonts and, if that works, installs them as the engine's text
 * metrics. Surface, renderer and FrameRenderer wait for the first screenshot, and later ones reuse
 * them.
 */
#include "platform/sdl/HeadlessSdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <iostream>

#include "engine/render/FrameDrawing.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/Screenshot.h"

namespace Vexlar::Sdl {

namespace {
constexpr int kWidth = static_cast<int>(Engine::RectTransform::kCanvasWidth);
constexpr int kHeight = static_cast<int>(Engine::RectTransform::kCanvasHeight);
}  // namespace

std::unique_ptr<Engine::Platform> HeadlessSdlPlatform::Make(std::string&) {
  return std::make_unique<HeadlessSdlPlatform>();
}

HeadlessSdlPlatform::HeadlessSdlPlatform() : fonts_(std::make_unique<Fonts>()) {
  if (fonts_->Loaded()) {
    Engine::TextMetrics::Install(fonts_.get());
  } else {
    std::cerr << "vexlar: " << fonts_->error() << "; texts are not drawn\n";
  }
}

HeadlessSdlPlatform::~HeadlessSdlPlatform() {
  if (fonts_->Loaded()) Engine::TextMetrics::Install(nullptr);
  // The order matters: frames_ owns textures of renderer_ and refers to the fonts, so it goes
  // first, and the renderer draws into surface_, so the surface goes last. The metrics were
  // uninstalled above, before fonts_ is freed.
  frames_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

bool HeadlessSdlPlatform::Screenshot(Engine::Runtime&, const std::filesystem::path& file, std::string& error) {
  if (renderer_ == nullptr) {
    IMG_Init(IMG_INIT_PNG);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_ == nullptr) {
      error = std::string("cannot make the software renderer: ") + SDL_GetError();
      return false;
    }
    frames_ = std::make_unique<FrameRenderer>(renderer_, *fonts_);
  }
  frames_->Draw(Engine::CollectFrameDrawing(), Engine::FitCanvas(kWidth, kHeight));
  return SaveRendererPng(renderer_, 0, 0, kWidth, kHeight, file, error);
}

}  // namespace Vexlar::Sdl
