#pragma once

#include "battle/loop/GameStateBase.h"

namespace Vexlar {

// The states whose work comes with the next issues, each already keeping its place and its times in
// the loop, so that issue only fills the marked step:
// - ActiveBadTiles: the outcome checks and the boss check are real; spoiled tiles fire when a cell
//   carries a boss skill (none does yet);
// - TurnBot: the boss's turn keeps its timing; no skill is cast yet.

class GameActiveBadTilesState : public GameStateBase {
 public:
  // The number of cells that carry a boss skill.
  int32_t GetBadTilesSkillGameBoard() const;

 protected:
  void OnEnter() override;

 private:
  void CheckPlayerThenBoss();
  void BossCheck();
};

class GameTurnBossState : public GameStateBase {
 protected:
  void OnEnter() override;

 private:
  void Cast();
  void EndTurn();
};

}  // namespace Vexlar
