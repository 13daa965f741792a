#pragma once

#include <string>

#include "core/Timer.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
class Text;
}

namespace Vexlar {

class CombatUnits;
class GamePlay;

// A small panel that shows a text for a few seconds (the buffs' descriptions) in a battle built on
// its own; the game's battle scene hands the descriptions to the lobby's tooltip instead.
class HudTooltip : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> text;
  float timeShow = 3;
  Timer timer;

  void Show(const std::string& content);
  void Update(float dt) override { timer.Update(dt); }
  void OnDestroy() override;
};

// Builds the battle HUD under the battle canvas (the player's and the boss's panels, the board's dim
// overlay, the skill-ready notice, the cancel-booster button, the floating numbers), gives both
// units their buff bars, binds the screens to the units' callbacks, and installs the board's gem
// activation effects (VFXController) aimed at the HUD's icons.
void InstallBattleHud(Engine::GameObject& canvas, GamePlay& gamePlay, CombatUnits& units);

}  // namespace Vexlar
