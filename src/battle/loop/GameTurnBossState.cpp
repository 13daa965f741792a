/*
 * Plays the boss's turn as three timed steps: OnEnter dims the board, Cast follows 1.5 s later,
 * and EndTurn 2.8 s after that, about 4.3 s in all. Each step schedules the next on the state's
 * timer, so leaving the state early drops the remaining ones.
 */
#include "battle/loop/GameTurnBossState.h"

#include "battle/loop/BattleUnits.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "services/DebugCustom.h"

namespace Vexlar {

void GameTurnBossState::OnEnter() {
  NewTimer();
  context->units->ReduceBuffDuration();
  if (GamePlayUI* ui = context->gamePlay().gamePlayUI.Get()) {
    ui->ActiveBoardBlock();
    ui->TurnOffNoticeSkill();
  }
  timer.After(1.5f, [this] { Cast(); });
}

void GameTurnBossState::Cast() {
  DebugCustom::Log("========== BOT ACTIVE SKILL ===========");
  // The skill lands when the boss's attack animation completes; a boss without one casts nothing.
  if (!context->units->CastBossSkill()) DebugCustom::Log("TurnBot: the boss has no attack animation; nothing lands");
  // Scheduled whether or not a skill was cast, so a boss without an attack animation still ends
  // its turn.
  timer.After(2.8f, [this] { EndTurn(); });
}

void GameTurnBossState::EndTurn() {
  IBattleUnits& units = *context->units;
  GamePlayUI* ui = context->gamePlay().gamePlayUI.Get();
  if (ui != nullptr) ui->ActiveBoardNormal();
  if (!units.IsPlayerDead()) {
    if (ui != nullptr) ui->TurnOffImgHurt();
    context->ChangeState(GamePlayState::Swipe);
  } else {
    context->stateEndGame = StateEndGame::Lose;
    context->ChangeState(GamePlayState::End);
  }
  // Runs on both outcomes, after the state change is requested.
  units.SelectNextBossSkill();
}

}  // namespace Vexlar
