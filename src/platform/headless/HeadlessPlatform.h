#pragma once

#include "engine/platform/Platform.h"

namespace Vexlar {

// No window and no device: frames of exactly 1/60 s, stepped as fast as the machine goes.
class HeadlessPlatform : public Engine::Platform {
 public:
  static constexpr float kFrameDelta = 1.0f / 60.0f;

  std::string Name() const override { return "headless"; }
  bool Windowed() const override { return false; }
  void PumpEvents(Engine::Runtime&) override {}
  float NextFrameDelta() override { return kFrameDelta; }
  void Present(Engine::Runtime&) override {}
  bool Screenshot(Engine::Runtime&, const std::filesystem::path&, std::string& error) override;
};

}  // namespace Vexlar
