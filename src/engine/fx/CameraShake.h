#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/fx/ShakeMotion.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {

class Camera;
class Object;

// Shakes a camera by writing its `shakeOffset` (its position stays put). Put it on the camera's
// object, or point `camera` at one. It advances in the frame's animation step with the game's
// delta; each shake draws from a generator of its own, seeded from `seed` and the number of shakes
// so far, so shakes never touch the game's shared generator and repeat exactly in a replay.
//
// A shake ends when its time is up: the offset returns to zero, then onComplete runs once. A new
// Shake() while one runs replaces it: the offset starts again from zero and the old onComplete is
// dropped, never called. Stop() and disabling also end a shake without calling it.
class CameraShake : public Component {
 public:
  uint64_t seed = 0x5EEDCA3EULL;
  // The camera to shake; the one on this object when unset.
  Ref<Camera> camera;

  // `vibrato`: direction changes per second; `randomness`: degrees (see ShakeMotion). With an
  // owner, onComplete is skipped when the owner is gone by then.
  void Shake(float duration, float strength, int vibrato = 10, float randomness = 90, bool fadeOut = true,
             std::function<void()> onComplete = {}, const Object* owner = nullptr);
  void Stop();
  bool IsShaking() const { return shaking_; }
  Vec2 offset() const { return offset_; }
  int shakeCount() const { return shakeCount_; }

  // Advances by dt: the frame's animation step calls it.
  void Advance(float dt);

  // Joins the frame's animation step while enabled; disabling ends a shake.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Camera* Target() const;
  void Write(Vec2 offset);

  ShakeMotion motion_;
  float elapsed_ = 0;
  bool shaking_ = false;
  Vec2 offset_;
  int shakeCount_ = 0;
  std::function<void()> onComplete_;
  std::weak_ptr<const bool> owner_;
  bool owned_ = false;
  int tickId_ = 0;
};

}  // namespace Engine
