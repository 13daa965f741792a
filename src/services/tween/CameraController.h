#pragma once

#include <cstdint>
#include <functional>

#include "engine/fx/ShakeMotion.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class Camera;
class CameraShake;
}  // namespace Engine

namespace Vexlar {

// The scene's camera shake. One per scene: a second one removes itself when it wakes. It remembers
// where the camera stood when it woke and puts it back there before and after every shake. The
// shaking itself is the engine's CameraShake on the camera (added when missing), which has its own
// seeded generator, so a shake never changes a seeded game.
class CameraController : public Engine::Component {
 public:
  // The scene's controller; made on the main camera's object on first use when there is none.
  // Null when there is no camera either.
  static CameraController* Ins();

  Engine::Vec2 initPos;
  Engine::Ref<Engine::Camera> cam;

  // With reduced motion the camera stays put, and onComplete still runs after `duration`.
  void ShakeCamera(float duration, std::function<void()> onComplete = {});
  void ShakeCamera(float duration, float strength, int freq, std::function<void()> onComplete = {});

  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::CameraShake* Shaker();
};

// Fits the orthographic size of the camera on its object so the visible width stays that of a
// 1080 x 2160 reference screen. The screen size is a field: the window always letterboxes the
// 540 x 960 canvas, so that is the screen the camera sees unless a caller says otherwise.
class AutoCameraSize : public Engine::Component {
 public:
  float SizeSample = 50.48f;
  int SizeWidthScreen = 1080;
  int SizeHeightScreen = 2160;
  int screenWidth = 540;
  int screenHeight = 960;

  // (reference width / height) / (screen width / height).
  float GetRateCamSize() const;

  void Update(float dt) override;
};

// Shakes its object's position about where it stood when it woke, and puts it back at the end.
// Each shake draws from its own seeded path (seed and the number of shakes so far).
class ShakeTransform : public Engine::Component {
 public:
  float duration = 0.5f;
  float strength = 1;
  bool snap = false;
  uint64_t seed = 0x5A4ECAFEULL;

  void Shake();
  bool IsShaking() const { return shaking_; }

  void Awake() override;
  void Update(float dt) override;

 private:
  Engine::Vec2 origin_;
  float elapsed_ = 0;
  bool shaking_ = false;
  int shakeCount_ = 0;
  Engine::ShakeMotion motion_;
};

}  // namespace Vexlar
