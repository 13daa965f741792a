#pragma once

#include <memory>

#include "platform/headless/HeadlessPlatform.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Vexlar::Sdl {

class Fonts;
class FrameRenderer;

// The executable's --headless platform: no window and exact 1/60 s frames as fast as the machine
// goes, like the plain headless one, but a screenshot draws the current frame with SDL's software
// renderer onto a 540 x 960 surface. No video device is involved, so the PNG has the same bytes
// on every run and every machine (given the same FreeType).
class HeadlessSdlPlatform : public HeadlessPlatform {
 public:
  static std::unique_ptr<Engine::Platform> Make(std::string& error);
  HeadlessSdlPlatform();
  ~HeadlessSdlPlatform() override;

  std::string Name() const override { return "headless (software drawing)"; }
  bool Screenshot(Engine::Runtime& runtime, const std::filesystem::path& file, std::string& error) override;

 private:
  std::unique_ptr<Fonts> fonts_;
  // Made at the first screenshot and kept, with the painted sprites.
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameRenderer> frames_;
};

}  // namespace Vexlar::Sdl
