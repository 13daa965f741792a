#pragma once

#include <any>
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
class Enemy;
class GamePlay;

// Until the board's flying gem effects exist, this stands in for their arrival: half a second after
// a gem skill fires, the boss's bar follows the damage it dealt and the player's bars the heal or
// mana it gave (through PLAYER_SOURCE_ACTIVE_HIT_TEXT, as the effects will post it). The effects
// replace this component.
class BoardEffectsStandIn : public Engine::Component {
 public:
  Engine::Ref<Enemy> enemy;
  float delayArrive = 0.5f;
  Timer timer;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { timer.Clear(); }
  void Update(float dt) override { timer.Update(dt); }
  void OnActiveSkillGem(const std::any& param);

 private:
  bool listening_ = false;
};

// A small panel that shows a text for a few seconds (the buffs' descriptions), until the lobby's
// tooltip takes its place.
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
// units their buff bars and binds the screens to the units' callbacks.
void InstallBattleHud(Engine::GameObject& canvas, GamePlay& gamePlay, CombatUnits& units);

}  // namespace Vexlar
