#pragma once

#include "engine/object/Component.h"

namespace Vexlar {

// Keeps its object (its whole root) across scene loads from the moment it wakes.
class DontDestroyObject : public Engine::Component {
 public:
  void Awake() override;
};

// Marks the root of a scene's interface; it has no behaviour of its own.
class RootScene : public Engine::Component {};

}  // namespace Vexlar
