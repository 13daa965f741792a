#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "data/DataEnums.h"

namespace Vexlar {

struct BaseSkillBoss;

// The two units as the turn loop and the board ask about them. The combat code's units implement
// it over `Player` and `Enemy`; the battle needs nothing more from them.
class IBattleUnits {
 public:
  virtual ~IBattleUnits() = default;

  // Start: the boss enters the battle screen; 0.1 s later both units take their starting data.
  virtual void SetEnemyInGame() = 0;
  virtual void SetDataStart() = 0;

  // A move that matched: both units' buffs tick, the player's counter rises, the boss's falls.
  virtual void ReduceBuffDuration() = 0;
  virtual void PlayerEndTurn() = 0;

  // What ActiveBadTiles, TurnBot and Resolve decide on.
  virtual bool IsEnemyDead() const = 0;        // boss hit points <= 0
  virtual bool IsPlayerDead() const = 0;       // player hit points <= 0
  virtual bool IsTurnLimitExceeded() const = 0;  // player.currentTurn > player.maxTurnMove
  virtual bool IsBossTurnDue() const = 0;      // enemy.nextTurnMove <= 0
  // The boss picks its next skill, which re-arms its countdown.
  virtual void SelectNextBossSkill() = 0;

  // TurnBot's cast: the skill's sound and the boss's attack animation; the skill's effect lands when
  // that animation completes. False when the boss has no animation: nothing lands.
  virtual bool CastBossSkill() = 0;
  // A spoiled cell's carried boss skill fires on the units.
  virtual void ActiveSkillBoss(const BaseSkillBoss& skill) = 0;
  // Which boss this is (its sounds and effects).
  virtual BossSkill GetBossNameSet() const = 0;
  // The player's physical hit on the boss with a scale (the touch mini-game); the damage dealt.
  virtual int32_t AttackBoss(float scaleValue) = 0;
  // Adds the members "player" and "enemy" to the dump's battle member.
  virtual void FillDump(nlohmann::json& battle) const = 0;
  // The battle is over (End, 1.8 s in): the boss's sound for the outcome — its defeat when the
  // player won, its victory otherwise — and, with `withAnimation`, the matching pose. Presentation
  // only: the result does not wait for it.
  virtual void PlayEndPresentation(bool playerWon, bool withAnimation) = 0;
};

// The counters of one unit that the loop reads, named as the units name them.
struct UnitRecord {
  int32_t currentHp = 0;
  int32_t maxHp = 0;
  int32_t currentTurn = 0;
  int32_t maxTurnMove = 40;
  int32_t speedMove = 4;
  int32_t nextTurnMove = 0;
};

// Units as plain records with no skills, buffs or damage, so nothing changes hit points: the battle
// of unit tests that build a board without the combat code. `maxHp` must be set before the battle
// starts: a boss with 0 hit points loses at the first check, as the rules say.
class BattleUnitRecords : public IBattleUnits {
 public:
  UnitRecord player;
  UnitRecord enemy;

  void SetEnemyInGame() override {}
  void SetDataStart() override;
  void ReduceBuffDuration() override {}
  void PlayerEndTurn() override;
  bool IsEnemyDead() const override { return enemy.currentHp <= 0; }
  bool IsPlayerDead() const override { return player.currentHp <= 0; }
  bool IsTurnLimitExceeded() const override { return player.currentTurn > player.maxTurnMove; }
  bool IsBossTurnDue() const override { return enemy.nextTurnMove <= 0; }
  void SelectNextBossSkill() override { enemy.nextTurnMove = enemy.speedMove; }
  bool CastBossSkill() override { return false; }
  void ActiveSkillBoss(const BaseSkillBoss&) override {}
  BossSkill GetBossNameSet() const override { return BossSkill::Slime1; }
  int32_t AttackBoss(float) override { return 0; }
  void FillDump(nlohmann::json& battle) const override;
  void PlayEndPresentation(bool, bool) override {}
};

}  // namespace Vexlar
