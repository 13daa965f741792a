#pragma once

#include <cstdint>

namespace Vexlar {

// The two units as the turn loop asks about them. The real `Player` and `Enemy` (hit points, mana,
// buffs, the boss's skill rotation) come with the units' issue and implement this; the loop needs
// nothing more from them.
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
  // TurnBot's seam: the boss picks its next skill, which re-arms its countdown.
  virtual void SelectNextBossSkill() = 0;
};

// The counters of one unit that the loop reads, as the units' issue names them.
struct UnitRecord {
  int32_t currentHp = 0;
  int32_t maxHp = 0;
  int32_t currentTurn = 0;
  int32_t maxTurnMove = 40;
  int32_t speedMove = 4;
  int32_t nextTurnMove = 0;
};

// The units until the units' issue replaces them: plain records with no skills, buffs or damage, so
// nothing changes hit points. `maxHp` must be set (by the scene or a test) before the battle starts:
// a boss with 0 hit points loses at the first check, as the rules say.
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
};

}  // namespace Vexlar
