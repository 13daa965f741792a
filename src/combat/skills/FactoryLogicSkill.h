#pragma once

#include <cstdint>
#include <functional>

#include "combat/units/UnitMath.h"
#include "engine/object/Ref.h"

namespace Engine {
class Random;
}

namespace Vexlar {

class Enemy;
class GameBoard;
class Player;
class TileComponent;

// The shared toolbox through which gem skills, companion skills and boosters deal damage, heal,
// fill mana and act on the board. One per battle.
class FactoryLogicSkill {
 public:
  // `random` is the game's shared generator (tests pass a seeded one).
  FactoryLogicSkill(Engine::Ref<GameBoard> board, Engine::Random& random);

  // The companion slots cast a random companion skill (set by them; skipped when unset).
  static inline std::function<void()> onRandomActiveBaby;
  // Whether the player's team holds a companion (set by the companion slots; unset reads false).
  static inline std::function<bool()> hasEquippedCompanion;
  static void ClearCallbacks();

  // The damage the boss received.
  int32_t PlayerHitPhysic(Player& player, Enemy& enemy, float scaleValue);
  int32_t PlayerHitMagic(Player& player, Enemy& enemy, float scaleValue);
  // The amount computed (also when a curse blocks the heal).
  int32_t PlayerRegenHp(Player& player, float scaleValue, RegenHPType sourceTypeRegen);
  int32_t PlayerRegenMana(Player& player, float scaleValue, RegenManaType sourceTypeRegen);
  void TransferToHp(Player& player, int32_t dmgDeal, float percentHeal);

  // Skill gems out of normal gems (Normal kind, no spoil); null / nothing when there is none.
  TileComponent* CreateNewSkillGem();
  void ConvertNormalGemToSkillGem(int32_t n);
  void SetToGemSkill(TileComponent& tile);

  void ReduceHpBadTiles(int32_t maxNumberTilesReduce, int32_t valueReduce);
  void RemoveAllBadTiles(int32_t maxNumberTiles);
  void ActiveRandomSkillBaby(Player& player, Enemy& enemy);

 private:
  Engine::Ref<GameBoard> board_;
  Engine::Random& random_;
};

}  // namespace Vexlar
