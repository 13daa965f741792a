#include "battle/loop/GameTurnBossState.h"

#include "battle/loop/BattleUnits.h"
#include "battle/loop/GamePlay.h"
#include "services/DebugCustom.h"

namespace Vexlar {

void GameTurnBossState::OnEnter() {
  NewTimer();
  context->units->ReduceBuffDuration();
  timer.After(1.5f, [this] { Cast(); });
}

void GameTurnBossState::Cast() {
  DebugCustom::Log("========== BOT ACTIVE SKILL ===========");
  // The skill lands when the boss's attack animation completes; a boss without one casts nothing.
  if (!context->units->CastBossSkill()) DebugCustom::Log("TurnBot: the boss has no attack animation; nothing lands");
  timer.After(2.8f, [this] { EndTurn(); });
}

void GameTurnBossState::EndTurn() {
  IBattleUnits& units = *context->units;
  if (!units.IsPlayerDead()) {
    context->ChangeState(GamePlayState::Swipe);
  } else {
    context->stateEndGame = StateEndGame::Lose;
    context->ChangeState(GamePlayState::End);
  }
  units.SelectNextBossSkill();
}

}  // namespace Vexlar
