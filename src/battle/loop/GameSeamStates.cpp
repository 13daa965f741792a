/*
 * Decides what follows once a move has played out: the end of the battle, another swipe or the
 * boss's turn. OnEnter checks the outcomes first, then fires the carried skills if a player's move
 * is pending. The delayed steps run on the state's own timer, so they happen only while this state
 * stays current.
 */
#include "battle/loop/GameSeamStates.h"

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/loop/BattleUnits.h"
#include "battle/loop/GameConfig.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "services/DebugCustom.h"

namespace Vexlar {

// --- ActiveBadTiles -------------------------------------------------------------------------------

namespace {

// A fired carried skill may kill the player; its hit lands before this.
constexpr float kDeathCheckDelay = 0.7f;

}  // namespace

int32_t GameActiveBadTilesState::GetBadTilesSkillGameBoard() const {
  int32_t count = 0;
  for (const Engine::Ref<TileComponent>& tile : context->board().GetGameBoard()) {
    if (tile && tile->Child().skillOnActive != nullptr) ++count;
  }
  return count;
}

void GameActiveBadTilesState::OnEnter() {
  NewTimer();
  IBattleUnits& units = *context->units;
  // The win is tested before the turn limit, so a last allowed move that kills the enemy wins even
  // if it also exceeds the limit.
  if (units.IsEnemyDead()) {
    context->stateEndGame = StateEndGame::Win;
    context->ChangeState(GamePlayState::End);
    return;
  }
  if (context->isPlayerMoveDone && units.IsTurnLimitExceeded()) {
    context->stateEndGame = StateEndGame::Lose;
    context->ChangeState(GamePlayState::End);
    return;
  }
  if (context->isPlayerMoveDone) {
    // The flag is used up here, so one move leads to one boss check. An entry without a new move
    // goes to the map check below.
    context->isPlayerMoveDone = false;
    if (GetBadTilesSkillGameBoard() == 0) {
      BossCheck();
      return;
    }
    DebugCustom::Log("ActiveBadTiles: {0} spoiled cells carry a boss skill", GetBadTilesSkillGameBoard());
    context->ActiveBadTiles();
    // The wait applies only when skills were fired. If the boss is then due, its turn starts about
    // 2.7 s after entry: 0.7 s here and 2 s in BossCheck.
    timer.After(kDeathCheckDelay, [this] { CheckPlayerThenBoss(); });
    return;
  }
  // No move is pending, so play goes on only if the map can still be cleared; otherwise the battle
  // is lost.
  if (context->CheckFullMapCanClear()) {
    context->ChangeState(GamePlayState::Swipe);
  } else {
    context->stateEndGame = StateEndGame::Lose;
    context->ChangeState(GamePlayState::End);
  }
}

void GameActiveBadTilesState::CheckPlayerThenBoss() {
  if (context->units->IsPlayerDead()) {
    context->stateEndGame = StateEndGame::Lose;
    context->ChangeState(GamePlayState::End);
    return;
  }
  BossCheck();
}

void GameActiveBadTilesState::BossCheck() {
  if (!context->units->IsBossTurnDue()) {
    context->ChangeState(GamePlayState::Swipe);
    return;
  }
  // Input is closed for the whole 2 s wait, as the state does not change until it ends.
  if (GamePlayUI* ui = context->gamePlay().gamePlayUI.Get()) ui->BlockInteract();
  timer.After(2, [this] { context->ChangeState(GamePlayState::TurnBot); });
}

}  // namespace Vexlar
