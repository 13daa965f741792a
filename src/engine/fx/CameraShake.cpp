/*
 * Runs one shake at a time: Shake sets up a seeded motion and resets the clock, Advance moves the
 * clock and writes the motion's offset for that time, and reaching the end or calling Stop writes
 * zero. OnEnable registers the frame callback that drives Advance, and OnDisable removes it.
 */
#include "engine/fx/CameraShake.h"

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

namespace Engine {

namespace {

// Spreads consecutive shake numbers over the whole seed space (SplitMix64's finaliser).
uint64_t MixSeed(uint64_t seed, uint64_t index) {
  // Without the + 1, seed 0 with index 0 would mix to 0.
  uint64_t z = seed + 0x9E3779B97F4A7C15ULL * (index + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

void CameraShake::Shake(float duration, float strength, int vibrato, float randomness, bool fadeOut,
                        std::function<void()> onComplete, const Object* owner) {
  motion_ = ShakeMotion(duration, strength, vibrato, randomness, fadeOut,
                        MixSeed(seed, static_cast<uint64_t>(shakeCount_)));
  ++shakeCount_;
  elapsed_ = 0;
  shaking_ = true;
  onComplete_ = std::move(onComplete);
  // Kept apart from the token, because an empty token and an expired one both lock to null.
  owned_ = owner != nullptr;
  owner_ = owner != nullptr ? owner->LifeToken() : std::weak_ptr<const bool>();
  Write({0, 0});
}

void CameraShake::Stop() {
  shaking_ = false;
  onComplete_ = nullptr;
  Write({0, 0});
}

void CameraShake::Advance(float dt) {
  if (!shaking_) return;
  elapsed_ += dt;
  // A frame that lands within rounding of the end is the last one.
  if (elapsed_ < motion_.duration() - 1e-5f) {
    Write(motion_.OffsetAt(elapsed_));
    return;
  }
  shaking_ = false;
  Write({0, 0});
  // Taken out first: the callback may start the next shake.
  std::function<void()> done = std::move(onComplete_);
  onComplete_ = nullptr;
  if (owned_) {
    auto life = owner_.lock();
    // The owner counts as gone when its token has expired or reads false.
    if (!life || !*life) return;
  }
  if (done) done();
}

Camera* CameraShake::Target() const {
  if (Camera* c = camera.Get()) return c;
  return gameObject().GetComponent<Camera>();
}

void CameraShake::Write(Vec2 offset) {
  offset_ = offset;
  if (Camera* c = Target()) c->shakeOffset = offset;
}

void CameraShake::OnEnable() {
  Ref<CameraShake> self(this);
  tickId_ = Runtime::Current().AddAnimationSystem([self](float dt) {
    if (CameraShake* s = self.Get(); s != nullptr && s->IsActiveAndEnabled()) s->Advance(dt);
  });
}

void CameraShake::OnDisable() {
  // Stopped here because no later tick would bring the camera's offset back to zero.
  if (shaking_) Stop();
  if (tickId_ != 0) Runtime::Current().RemoveAnimationSystem(tickId_);
  // Zero marks that no callback is registered, so a second disable removes nothing.
  tickId_ = 0;
}

}  // namespace Engine
