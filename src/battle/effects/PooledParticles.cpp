/*
 * Runs a pooled burst as a small state machine: enabling resets it, the first update seeds and
 * plays it, and later updates check whether it is still alive.
 */
#include "battle/effects/PooledParticles.h"

#include "battle/effects/BoardEffects.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"

namespace Vexlar {

void PooledParticles::Follow(Engine::GameObject* target) {
  target_ = target;
  following_ = target != nullptr;
  if (target != nullptr) transform().SetPosition(target->transform().position());
}

void PooledParticles::OnEnable() {
  // Follow must be called after activation, because this reset drops a target set earlier.
  waiting_ = true;
  following_ = false;
  target_ = nullptr;
  if (Engine::ParticleEmitter* particles = emitter.Get()) particles->Stop(true);
}

void PooledParticles::Update(float /*dt*/) {
  if (following_) {
    if (const Engine::GameObject* target = target_.Get()) {
      transform().SetPosition(target->transform().position());
    } else {
      following_ = false;  // the gem went away; the burst finishes where it was
    }
  }
  Engine::ParticleEmitter* particles = emitter.Get();
  if (waiting_) {
    waiting_ = false;
    if (particles != nullptr) {
      particles->seed = BoardEffects::EffectRandom().NextU64();
      particles->Play();
    }
    // The alive test waits for the next update, so the burst is not switched off in the frame it
    // starts.
    return;
  }
  if (particles == nullptr || !particles->IsAlive()) gameObject().SetActive(false);
}

}  // namespace Vexlar
