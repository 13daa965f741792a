/*
 * Shakes the camera or a single object, and fits the camera's view to the screen shape. The camera
 * controller keeps one shared reference, claimed on waking and released on destruction, and hands
 * the shaking to an engine component on the camera, whose completion puts the camera back. The
 * object shake instead advances its own clock while it runs, adding an offset to the position
 * recorded on waking.
 */
#include "services/tween/CameraController.h"

#include <cmath>
#include <utility>

#include "engine/fx/CameraShake.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "services/GameOptions.h"

namespace Vexlar {

namespace {
Engine::Ref<CameraController> gInstance;
}  // namespace

CameraController* CameraController::Ins() {
  if (auto* live = gInstance.Get()) return live;
  auto* camera = Engine::Camera::Main();
  if (camera == nullptr) return nullptr;
  if (auto* existing = camera->gameObject().GetComponent<CameraController>()) {
    gInstance = existing;
    return existing;
  }
  // gInstance is not set here; the new component claims it in its own Awake.
  return &camera->gameObject().AddComponent<CameraController>();
}

void CameraController::Awake() {
  if (auto* other = gInstance.Get(); other != nullptr && other != this) {
    Engine::GameObject::Destroy(this);
    return;
  }
  gInstance = this;
  auto* camera = gameObject().GetComponent<Engine::Camera>();
  if (camera == nullptr) camera = Engine::Camera::Main();
  cam = camera;
  if (camera != nullptr) initPos = camera->transform().position();
}

void CameraController::OnDestroy() {
  // A duplicate being destroyed must not unregister the live controller.
  if (gInstance.Get() == this) gInstance = nullptr;
}

Engine::CameraShake* CameraController::Shaker() {
  auto* camera = cam.Get();
  if (camera == nullptr) return nullptr;
  auto& object = camera->gameObject();
  if (auto* shake = object.GetComponent<Engine::CameraShake>()) return shake;
  auto& shake = object.AddComponent<Engine::CameraShake>();
  shake.camera = camera;
  return &shake;
}

void CameraController::ShakeCamera(float duration, std::function<void()> onComplete) {
  ShakeCamera(duration, 0.04f, 10, std::move(onComplete));
}

void CameraController::ShakeCamera(float duration, float strength, int freq, std::function<void()> onComplete) {
  auto* camera = cam.Get();
  auto* shake = Shaker();
  if (camera == nullptr || shake == nullptr) return;
  // Drops whatever offset an interrupted shake left, so it cannot carry over into the new one.
  camera->transform().SetPosition(initPos);
  shake->Stop();
  // The completion holds a Ref, not `this`: if the controller is gone, the position reset is
  // skipped but onComplete still runs.
  Engine::Ref<CameraController> self(this);
  // Reduced motion keeps the shake's clock and completion, only without reach: whatever waits for
  // the shake waits exactly as long either way.
  const float reach = GameOptions::ReducedMotion() ? 0.0f : strength;
  shake->Shake(
      duration, reach, freq, 90, true,
      [self, done = std::move(onComplete)] {
        if (auto* c = self.Get(); c != nullptr && c->cam) c->cam->transform().SetPosition(c->initPos);
        if (done) done();
      },
      this);
}

float AutoCameraSize::GetRateCamSize() const {
  // The casts avoid integer division, which would give 0 here. With the defaults, 0.5 / 0.5625 is
  // about 0.889, so Update sets a size of about 44.87.
  const float reference = static_cast<float>(SizeWidthScreen) / static_cast<float>(SizeHeightScreen);
  const float screen = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  return reference / screen;
}

void AutoCameraSize::Update(float) {
  if (auto* camera = gameObject().GetComponent<Engine::Camera>()) camera->orthographicSize = GetRateCamSize() * SizeSample;
}

void ShakeTransform::Awake() { origin_ = transform().localPosition; }

void ShakeTransform::Shake() {
  transform().localPosition = origin_;
  motion_ = Engine::ShakeMotion(duration, strength, 10, 90, true, seed + static_cast<uint64_t>(shakeCount_));
  ++shakeCount_;
  elapsed_ = 0;
  shaking_ = true;
}

void ShakeTransform::Update(float dt) {
  if (!shaking_) return;
  elapsed_ += dt;
  if (elapsed_ >= motion_.duration()) {
    shaking_ = false;
    transform().localPosition = origin_;
    return;
  }
  // Reduced motion zeroes the offset but not the clock, so IsShaking() lasts equally long.
  Engine::Vec2 offset = GameOptions::ReducedMotion() ? Engine::Vec2{} : motion_.OffsetAt(elapsed_);
  // Rounds the offset, not the sum, so a fractional origin_ keeps its fraction.
  if (snap) offset = {std::round(offset.x), std::round(offset.y)};
  transform().localPosition = origin_ + offset;
}

}  // namespace Vexlar
