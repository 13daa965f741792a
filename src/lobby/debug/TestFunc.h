#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Vexlar {

// Two battle test buttons: `btn` posts BOSS_CHANGE_PHASE with phase 1 (the touch mini-game starts
// it), `btnReplay` lays the running battle's board out again. Bound when the component wakes.
class TestFunc : public Engine::Component {
 public:
  Engine::Ref<Engine::Button> btn;
  Engine::Ref<Engine::Button> btnReplay;

  void Awake() override;
};

// The test buttons ("DebugTest" with "Phase" and "Replay") at the top left of `battleCanvas`.
TestFunc& BuildBattleTestButtons(Engine::GameObject& battleCanvas);

}  // namespace Vexlar
