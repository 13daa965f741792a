#pragma once

#include "core/Timer.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

// Part of the battle scene: switches the battle object on one second after the scene starts, on its
// own timer, so the battle begins the same way however the scene was reached.
class LoadingDelayInGame : public Engine::Component {
 public:
  Timer timer;
  Engine::Ref<Engine::GameObject> prefabGamePlay;
  float delay = 1;

  void Start() override;
  void Update(float dt) override;
};

}  // namespace Vexlar
