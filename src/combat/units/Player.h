#pragma once

#include <cstdint>
#include <functional>

#include "combat/units/BaseUnit.h"
#include "core/Timer.h"
#include "engine/util/Signal.h"

namespace Vexlar {

class PlayerTempData;

// The player in battle. Attack and regeneration are read from the profile's derived stats at the
// moment of use; hit points and mana live here. The HUD listens through the static callbacks, which
// the player clears when its battle is torn down.
class Player : public BaseUnit {
 public:
  // Advanced every frame: the delayed notifications of damage taken run on it.
  Timer timer;
  int32_t maxTurnMove = 40;
  int32_t currentTurn = 0;
  // The derived stats; set by the scene (null reads every stat as 0).
  const PlayerTempData* tempData = nullptr;

  // Single-slot callbacks (an unset one is skipped), and the one with several listeners.
  static inline std::function<void(float maxHp)> onSetupStartGame;
  static inline std::function<void(int32_t currentHp, int32_t maxHp, RegenHPType)> onChangeBarHp;
  static inline std::function<void(int32_t currentMana, int32_t maxMana, RegenManaType)> onChangeBarMana;
  static inline Engine::Signal<int32_t> onCheckManaBaby;  // (currentMana)
  static inline std::function<void(int32_t currentTurn, int32_t maxTurnMove)> onUpdateTurnMove;
  static inline std::function<void(TypeText, int32_t value)> onActiveText;
  static inline std::function<void(int32_t healed, int32_t currentHp, int32_t maxHp)> onRegenSpecialGem;
  // The HUD's negate-healing indicator (shown while a curse blocks heals).
  static inline std::function<void(bool shown)> onShowNegateHealing;
  static void ClearCallbacks();

  void Update(float dt) override;
  void OnDestroy() override;

  void SetDataPlayerStart();
  void PlayerTakeDamage(int32_t damageInput, TypeDamage typeDamage);
  int32_t GetDamageReceive(int32_t damage, TypeDamage typeDamage) const;
  void PlayerRegenHp(int32_t value, RegenHPType regenHPType);
  void PlayerShowHpRegen(int32_t value);
  void PlayerRegenMana(int32_t manaGain, RegenManaType regenManaType);
  void PlayerReduceMana(int32_t manaReduce);
  void UpdateTurnMove();
  void EndTurn() { UpdateTurnMove(); }
  void AddMaxTurnMove(int32_t valueAdd);
  bool CheckLive() const;
  // After a buff count-down: hides the negate-healing indicator once the curse is gone.
  void RefreshNegateHealing();

  // The derived stats as the formulas read them.
  int32_t PhysicAttack() const;
  int32_t MagicAttack() const;
  int32_t HpMaxStat() const;
  int32_t MpMaxStat() const;
  int32_t RegenHpStat() const;
  int32_t RegenMpStat() const;
};

}  // namespace Vexlar
