#pragma once

#include "engine/fx/ParticleEmitter.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

// A one-shot burst of particles taken from the pool: it starts on its first update after it was
// handed out (one frame later), keeps to the object it follows (a gem picture) every frame while
// that lives, and switches itself off, back to the pool, once its last particle has died.
class PooledParticles : public Engine::Component {
 public:
  Engine::Ref<Engine::ParticleEmitter> emitter;

  // The object to stay on; none keeps the particles where they were handed out.
  void Follow(Engine::GameObject* target);
  bool IsWaitingToStart() const { return waiting_; }

  void OnEnable() override;
  void Update(float dt) override;

 private:
  Engine::Ref<Engine::GameObject> target_;
  bool following_ = false;
  bool waiting_ = false;
};

}  // namespace Vexlar
