/*
 * Switches the battle object on after `delay`, counted by a timer that Update moves forward.
 */
#include "battle/scene/LoadingDelayInGame.h"

#include "engine/object/GameObject.h"

namespace Vexlar {

void LoadingDelayInGame::Start() {
  timer = Timer();
  timer.After(delay, [this] {
    if (Engine::GameObject* battle = prefabGamePlay.Get()) battle->SetActive(true);
  });
}

void LoadingDelayInGame::Update(float dt) { timer.Update(dt); }

}  // namespace Vexlar
