/*
 * Adds two test buttons to the battle screen: one posts a boss phase change through the event
 * dispatcher, the other resets the running battle's board, or logs a warning when there is none.
 */
#include "lobby/debug/TestFunc.h"

#include <cstdint>

#include "battle/loop/GamePlay.h"
#include "combat/hud/HudWidgets.h"
#include "core/EventDispatcher.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/DebugCustom.h"

namespace Vexlar {

void TestFunc::Awake() {
  if (Engine::Button* phase = btn.Get()) {
    phase->onClick.Add(*this, [this] {
      // Spelled as int32_t because a listener that unpacks the payload must name its exact type.
      EventDispatcherExtension::PostEvent(*this, EventID::BOSS_CHANGE_PHASE, int32_t{1});
    });
  }
  if (Engine::Button* replay = btnReplay.Get()) {
    replay->onClick.Add(*this, [] {
      if (GamePlay* gamePlay = GamePlay::Instance()) {
        gamePlay->ResetBoard();
      } else {
        DebugCustom::LogWarning("Test replay: no battle is running");
      }
    });
  }
}

TestFunc& BuildBattleTestButtons(Engine::GameObject& battleCanvas) {
  Engine::Runtime::ConstructionScope scope;
  Engine::GameObject& root = Hud::Box(battleCanvas, "DebugTest", {8, 8}, {200, 40});
  auto& test = root.AddComponent<TestFunc>();
  // Awake binds only the buttons it finds set, so both references must be filled before it runs.
  test.btn = &LobbyUi::AddButton(root, "Phase", {0, 0}, {96, 40}, Engine::Sprites::ButtonRed, "Phase 1", 16);
  test.btnReplay = &LobbyUi::AddButton(root, "Replay", {104, 0}, {96, 40}, Engine::Sprites::ButtonRed, "Replay", 16);
  return test;
}

}  // namespace Vexlar
