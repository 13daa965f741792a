#pragma once

#include "battle/loop/GameStateBase.h"

namespace Vexlar {

// The boss's turn: both units' buffs count down, the boss casts its selected skill (the effect lands
// when its attack animation completes), and 2.8 s after the cast the player's death is checked and
// the boss selects its next skill.
class GameTurnBossState : public GameStateBase {
 protected:
  void OnEnter() override;

 private:
  void Cast();
  void EndTurn();
};

}  // namespace Vexlar
