#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

// The battle screen's side of the turn loop, narrowed to what the loop calls now: the overlay that
// closes input while the loop works. The battle HUD's issue adds the bars, texts and popups here.
class GamePlayUI : public Engine::Component {
 public:
  // An interface object over the whole screen that takes every press while it is active; the dump
  // shows it as active or not.
  Engine::Ref<Engine::GameObject> blockInteract;

  void BlockInteract();
  void OffBlockInteract();
  bool IsBlocked() const;
};

}  // namespace Vexlar
