#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

// Holds the tweens to stop with its object: those registered for destruction when the object is
// destroyed, those registered for disabling whenever it is disabled.
class TweenExtension : public Engine::Component {
 public:
  std::vector<Engine::Tween> killOnDestroy;
  std::vector<Engine::Tween> killOnDisable;

  void OnDisable() override;
  void OnDestroy() override;
};

// Ties a tween's life to an object (adding its TweenExtension when missing); answers the tween.
class TweenExt {
 public:
  static Engine::Tween KillOnDestroy(Engine::Tween tween, Engine::Component& component);
  static Engine::Tween KillOnDisable(Engine::Tween tween, Engine::Component& component);
  static Engine::Tween KillOnDisable(Engine::Tween tween, Engine::GameObject& object);
};

}  // namespace Vexlar
