#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/ui/Button.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

// Turns its object about the view axis at `rotateSpeed` degrees per second, or, with
// `randomValue`, at a speed drawn between minMax's two values when it wakes (from a generator of
// its own seeded by `seed`, never the game's shared one).
class ObjectRotator : public Engine::Component {
 public:
  float rotateSpeed = 90;
  bool randomValue = false;
  Engine::Vec2 minMax{0, 0};
  uint64_t seed = 0x407A7EULL;

  void Awake() override;
  void Update(float dt) override;
};

// A button whose click (or ClickInvoke()) runs one callback.
class CommonButton : public Engine::Button {
 public:
  std::function<void()> onInteract;

  void Awake() override;
};

namespace UIUtilities {
// Destroys every child of the object (at the end of the frame, as every destroy).
void DeleteAllChild(Engine::GameObject& object);
}  // namespace UIUtilities

namespace TMath {
// s mapped linearly from a1..a2 to b1..b2, clamped to b1..b2 (either order).
float RemapClamp(float s, float a1, float a2, float b1, float b2);
// 0 for 0, else 1 or -1.
int Sign(float t);
}  // namespace TMath

}  // namespace Vexlar
