#include "battle/loop/GameLoopStates.h"

#include "battle/board/GameBoard.h"
#include "battle/loop/BattleUnits.h"
#include "battle/loop/GameConfig.h"
#include "battle/loop/GamePlay.h"
#include "services/DebugCustom.h"

namespace Vexlar {

// --- Start ----------------------------------------------------------------------------------------

void GameStartState::OnEnter() {
  NewTimer();
  timeCounter_ = 0;
  initPending_ = true;
  context->units->SetEnemyInGame();
  timer.After(0.1f, [this] { InitData(); });
}

void GameStartState::OnUpdate(float dt) {
  timer.Update(dt);
  timeCounter_ += dt;
  if (timeCounter_ > timeChangeState) context->ChangeState(GamePlayState::Swipe);
}

void GameStartState::OnExit() {
  if (initPending_) InitData();
}

void GameStartState::InitData() {
  if (!initPending_) return;
  initPending_ = false;
  // The boosters', companions' and analytics' parts of the starting data come with their issues.
  context->units->SetDataStart();
}

// --- CheckMerge -----------------------------------------------------------------------------------

void GameCheckMergeState::OnEnter() {
  context->CompletePendingSwap();
  result_ = FindMatches(context->board());
  CheckChangeState();
}

void GameCheckMergeState::OnExit() {
  context->listTilesCross = result_.listTilesCross;
  context->listChainHorizontal = result_.listChainHorizontal;
  context->listChainVertical = result_.listChainVertical;
}

void GameCheckMergeState::CheckChangeState() {
  const bool found = result_.Found();
  const bool pendingSwap = context->tileSelected && context->tileSwap;
  if (pendingSwap) {
    if (found) {
      EndOfMoveBookkeeping();
      context->ChangeState(GamePlayState::Merge);
    } else {
      context->ChangeState(GamePlayState::ReturnBack);
    }
    return;
  }
  context->ChangeState(found ? GamePlayState::Merge : GamePlayState::ActiveBadTiles);
}

void GameCheckMergeState::EndOfMoveBookkeeping() {
  context->isPlayerMoveDone = true;
  context->isDoubleCheck = false;
  // Buffs and the curse indicator come with the units; the counters tick now.
  context->units->ReduceBuffDuration();
  context->PlayerEndTurn();
}

// --- ReturnBack -----------------------------------------------------------------------------------

void GameReturnBackState::OnEnter() {
  DebugCustom::Log("RETURN BACK STATE");
  NewTimer();
  TileComponent* selected = context->tileSelected.Get();
  TileComponent* swapped = context->tileSwap.Get();
  if (selected != nullptr && swapped != nullptr) context->SwapTiles(*swapped, *selected);
  timer.After(context->config().returnToSwipeState, [this] { context->ChangeState(GamePlayState::Swipe); });
}

// --- Resolve --------------------------------------------------------------------------------------

void GameResolveState::OnEnter() {
  NewTimer();
  timer.After(0, [this] { Decide(); });
}

void GameResolveState::Decide() {
  if (!context->units->IsPlayerDead()) {
    DebugCustom::Log("Player Live");
    context->ChangeState(GamePlayState::CheckMap);
    return;
  }
  // No revive booster exists yet (the boosters' issue adds the check here).
  context->stateEndGame = StateEndGame::Lose;
  context->ChangeState(GamePlayState::End);
}

// --- CheckMap -------------------------------------------------------------------------------------

void GameCheckMapState::OnEnter() {
  canMergeState = BoardHasClearingSwap(context->board(), /*countSpecialGem=*/false, /*stopAtFirst=*/true);
  if (canMergeState) {
    context->ChangeState(GamePlayState::Swipe);
    return;
  }
  context->stateEndGame = StateEndGame::Lose;
  context->ChangeState(GamePlayState::End);
  DebugCustom::Log("NO MORE MOVE => YOU LOSE");
}

// --- End ------------------------------------------------------------------------------------------

void GameEndState::OnEnter() {
  DebugCustom::Log("STATE END");
  NewTimer();
  isWin = context->stateEndGame == StateEndGame::Win;
  hasHandedOff = false;
  timer.After(1.8f, [] {
    // The boss's win/lose animation and sounds come with the boss presentation.
  });
  timer.After(3, [this] {
    if (hasHandedOff) return;
    hasHandedOff = true;
    DebugCustom::Log(isWin ? "End: won, handing the result over" : "End: lost, handing the result over");
    if (auto& handOff = context->gamePlay().onHandleRewardsEndGame) handOff(isWin);
  });
}

}  // namespace Vexlar
