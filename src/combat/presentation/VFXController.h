#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "battle/board/TileComponent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

class CombatUnits;
class Enemy;
class EnemyUI;
class GamePlay;
class Player;
class PlayerUI;
struct DataActiveSkillGem;

// The battle's gem activation effects: when a gem skill fires, its share of the cleared gems fly
// to the boss or to the player's bars, and once they have all arrived the bars are told
// (PLAYER_SOURCE_ACTIVE_HIT_TEXT) and the numbers float up at the boss. A share with nothing to fly
// tells at once. It decides nothing: the skill's numbers were applied when it fired.
class VFXController : public Engine::Component {
 public:
  Engine::Ref<Player> player;
  Engine::Ref<Enemy> enemy;
  Engine::Ref<PlayerUI> playerUI;
  Engine::Ref<EnemyUI> enemyUI;

  // Builds the controller under `parent` and points the battle's effects at the HUD's icons and
  // at the boss (the flights' targets, the board's centre for the boss's effects, the target strike).
  static VFXController& Install(Engine::GameObject& parent, GamePlay& gamePlay, CombatUnits& units, PlayerUI& playerUI,
                                EnemyUI& enemyUI);

  // The cells of `data` that this firing animates: cell k goes to firing k mod totalTimesActive + 1.
  static TileList ShareOf(const DataActiveSkillGem& data);

  void OnActiveSkillGem(const std::any& param);
  // The numbers of a firing at the boss's anchor: physical and magic damage, mana, then healing
  // (not while the player carries the negate-healing curse); damage also plays the boss's hurt.
  void ShowFXText(const DataActiveSkillGem& data);
  // Firings whose effects are still flying.
  int32_t PendingShares() const { return pending_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Share;
  void Arrived(const std::shared_ptr<Share>& share);

  bool listening_ = false;
  int32_t pending_ = 0;
};

}  // namespace Vexlar
