#pragma once

#include "battle/loop/GameStateBase.h"

namespace Vexlar {

// ActiveBadTiles: after a move, the outcome checks, the spoiled cells' carried skills, then the
// boss check.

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


}  // namespace Vexlar
