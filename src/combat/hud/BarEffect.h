#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class Image;
}

namespace Vexlar {

// The fill of a unit bar: slides to a new value and, when the bar grows, glows while it fills and
// fades back in half that time. `FillValue` is the truth; the image follows it every frame.
class BarEffect : public Engine::Component {
 public:
  static constexpr float kGlowPeak = 10;

  Engine::Ref<Engine::Image> bar;
  // A white layer over the bar, as opaque as the glow is strong.
  Engine::Ref<Engine::Image> glow;
  float FillValue = 0;
  // The glow's brightness multiplier (1: none, kGlowPeak: brightest).
  float MulplymarkColor = 1;

  // Attaches to the image's object, taking its fill as the start, with the glow layer over it.
  static BarEffect& Attach(Engine::Image& image);

  void SetFill(float value, float duration);
  void HightLight(float duration);
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  void Apply();
};

}  // namespace Vexlar
