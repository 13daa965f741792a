#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class Text;
}

namespace Vexlar {

// The frame-rate readout: every `deltaTime` seconds of game time it shows 1 / (this frame's time),
// rounded to the nearest whole number (halves to the even one), in `tmp`. A frame that took no time
// (or less) says nothing about the rate, so it neither refreshes nor restarts the wait.
class FrameDebug : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> tmp;
  float refreshTime = 0;  // game time of the last refresh
  float deltaTime = 0.5f;

  void Update(float dt) override;

  // The text shown for one frame of `frameTime` seconds (> 0).
  static std::string RateText(float frameTime);
};

// A marker component of scenes that show the rate; it does nothing.
class FPS : public Engine::Component {};

}  // namespace Vexlar
