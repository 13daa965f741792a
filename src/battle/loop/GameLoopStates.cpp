/*
 * Runs the short states of the turn loop, from the battle's start through match checks and undone
 * swaps to its end. They work on entry, on updates or from timers set on entry, and ask the
 * context for each change. The selected cells, the match lists and the outcome travel between
 * states on the context. A state that decides a loss must set stateEndGame before asking for End,
 * because End reads it on entry.
 */
#include "battle/loop/GameLoopStates.h"

#include <array>
#include <optional>
#include <string>

#include "battle/board/GameBoard.h"
#include "battle/kernels/BoardBits.h"
#include "battle/loop/BattleUnits.h"
#include "battle/loop/GameConfig.h"
#include "battle/loop/GamePlay.h"
#include "battle/match/MoveAvailability.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/profile/UserRecords.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

constexpr size_t kReportedGemSlots = 5;

// The selected stage; the stage on the board when nothing was selected (a battle started directly).
std::string StageIdPlayed(const GamePlay& gamePlay) {
  return DynamicValue::SelectedStageId.empty() ? gamePlay.stage.id : DynamicValue::SelectedStageId;
}

// The design ids of the gems in equipped slots 0..4; "" for an empty slot or when no profile is loaded.
std::array<std::string, kReportedGemSlots> EquippedGemIds() {
  std::array<std::string, kReportedGemSlots> ids;
  const GameData* data = GameData::Instance();
  const PlayerData* profile = data != nullptr ? data->playerData() : nullptr;
  if (profile == nullptr || profile->gemDataManager == nullptr) return ids;
  const auto& slots = profile->gemDataManager->EquipUserGem;
  // Both limits count: with three slots the last two ids stay empty, and slots past the fifth are
  // not reported.
  for (size_t i = 0; i < ids.size() && i < slots.size(); ++i)
    if (slots[i] != nullptr) ids[i] = slots[i]->gemId;
  return ids;
}

}  // namespace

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
  // The comparison is strict: with updates of 0.25 s the sum is exactly 0.5 after two, so the
  // change comes on the third.
  if (timeCounter_ > timeChangeState) context->ChangeState(GamePlayState::Swipe);
}

void GameStartState::OnExit() {
  if (initPending_) InitData();
}

void GameStartState::InitData() {
  // Both the timer and OnExit call this. Without the flag the units could take their starting data
  // twice, and BattleUnitRecords would then begin at move 2.
  if (!initPending_) return;
  initPending_ = false;
  // The units, then the boosters' and companions' bars (the combat's start data), then analytics.
  context->units->SetDataStart();
  const std::string chapter = std::to_string(DynamicValue::SelectedChapterLevel());
  const std::string stage = StageIdPlayed(context->gamePlay());
  // The logging hooks are optional; an empty one is skipped.
  if (GamePlay::OnLogStagePlay) GamePlay::OnLogStagePlay(chapter, stage);
  if (GamePlay::OnLogSkillGemInGame) {
    const std::array<std::string, kReportedGemSlots> gems = EquippedGemIds();
    GamePlay::OnLogSkillGemInGame(gems[0], gems[1], gems[2], gems[3], gems[4], chapter, stage);
  }
}

// --- CheckMerge -----------------------------------------------------------------------------------

void GameCheckMergeState::OnEnter() {
  context->CompletePendingSwap();
  result_ = FindMatches(context->board());
  // Must come after the scan is stored, since the change requested inside leads to OnExit, which
  // publishes result_.
  CheckChangeState();
}

void GameCheckMergeState::OnExit() {
  // Copied rather than moved, so lastResult() still answers after the state has been left.
  context->listTilesCross = result_.listTilesCross;
  context->listChainHorizontal = result_.listChainHorizontal;
  context->listChainVertical = result_.listChainVertical;
}

void GameCheckMergeState::CheckChangeState() {
  const bool found = result_.Found();
  // Both cells set means a player's swap is being judged. Any other scan must not count as a move,
  // whatever it finds.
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
  // Reached only for a swap that matched, so an undone swap costs no turn and does not bring the
  // boss's skill closer.
  context->isPlayerMoveDone = true;
  context->isDoubleCheck = false;
  // Both units' buffs count down once per move, before any of its clears take effect.
  context->units->ReduceBuffDuration();
  context->PlayerEndTurn();
}

// --- ReturnBack -----------------------------------------------------------------------------------

void GameReturnBackState::OnEnter() {
  DebugCustom::Log("RETURN BACK STATE");
  NewTimer();
  TileComponent* selected = context->tileSelected.Get();
  TileComponent* swapped = context->tileSwap.Get();
  // Exchanging the same two cells again restores the board. The model changes only when the slide
  // ends, which with the default delays is at 0.15 s, well before Swipe at 0.5 s.
  if (selected != nullptr && swapped != nullptr) context->SwapTiles(*swapped, *selected);
  timer.After(context->config().returnToSwipeState, [this] { context->ChangeState(GamePlayState::Swipe); });
}

// --- Resolve --------------------------------------------------------------------------------------

void GameResolveState::OnEnter() {
  NewTimer();
  // The zero delay leaves the decision to the timer, so no change is requested while this state is
  // still being entered.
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
  // The mask search below only ever raises this flag, so a true left from an earlier visit would
  // hide a board without moves.
  canMergeState = false;
  CheckFullMapCanClear();
  if (canMergeState) {
    context->ChangeState(GamePlayState::Swipe);
    return;
  }
  // Set first: End takes anything but Win as a loss, and from here on the context lets only End
  // through.
  context->stateEndGame = StateEndGame::Lose;
  context->ChangeState(GamePlayState::End);
  DebugCustom::Log("NO MORE MOVE => YOU LOSE");
}

bool GameCheckMapState::CheckFullMapCanClear() {
  tileCheck1 = nullptr;
  tileCheck2 = nullptr;
  GameBoard& board = context->board();
  // When masks are available their answer is final, even if no swap is found. The cell-by-cell
  // test further down runs only when ReadBoardBits returns nothing.
  if (const std::optional<BoardBits> bits = ReadBoardBits(board)) {
    if (const std::optional<SwapAt> swap = FirstClearingSwap(*bits)) {
      canMergeState = true;
      tileCheck1 = board.GetTile(swap->x, swap->y);
      // The second cell is the first plus the direction: (2, 3) with v (1, 0) gives (3, 3).
      tileCheck2 = board.GetTile(swap->x + swap->v.x, swap->y + swap->v.y);
    }
    return canMergeState;
  }
  // Special gems are left out here, while GameContext::CheckFullMapCanClear counts them, so the
  // two can disagree on the same board.
  MoveAvailability test(board, /*countSpecialGem=*/false, /*stopAtFirst=*/true);
  canMergeState = test.CheckFullMapCanClear();
  tileCheck1 = test.tileCheck1;
  tileCheck2 = test.tileCheck2;
  return canMergeState;
}

void GameCheckMapState::CheckSwapTileAround(TileComponent& tile, Vector2Int v) {
  if (canMergeState) return;
  MoveAvailability test(context->board(), /*countSpecialGem=*/false, /*stopAtFirst=*/true);
  test.CheckSwapTileAround(tile, v);
  // Plain assignment loses nothing, because the early return has ruled out an earlier true.
  canMergeState = test.hasMoveToContinue;
}

void GameCheckMapState::TestSwap(TileComponent& tile1, TileComponent& tile2) {
  MoveAvailability test(context->board(), /*countSpecialGem=*/false, /*stopAtFirst=*/true);
  test.TestSwap(tile1, tile2);
  // Only raises the flag, so a swap that fails cannot undo one that succeeded before it.
  if (test.hasMoveToContinue) canMergeState = true;
}

void GameCheckMapState::AddToListResult(const TileList* listTile, TileList& listResult) {
  MoveAvailability::AddToListResult(listTile, listResult);
}

// --- End ------------------------------------------------------------------------------------------

void GameEndState::OnEnter() {
  DebugCustom::Log("STATE END");
  NewTimer();
  isWin = context->stateEndGame == StateEndGame::Win;
  const BossSkill boss = context->units->GetBossNameSet();
  // Relies on the five slimes standing together in BossSkill; a value placed between Slime1 and
  // Slime5 would count as a slime too.
  isSlime = boss >= BossSkill::Slime1 && boss <= BossSkill::Slime5;
  hasHandedOff = false;
  // Both delays run from entry, so the hand-off follows the presentation by 1.2 s. The outcome is
  // read from isWin when each timer fires.
  timer.After(kTimePresentation, [this] { context->units->PlayEndPresentation(isWin, isSlime); });
  timer.After(kTimeHandOff, [this] {
    if (hasHandedOff) return;
    // Set before the callback runs, so the result goes out at most once per entry. It is set even
    // when no handler is attached.
    hasHandedOff = true;
    DebugCustom::Log(isWin ? "End: won, handing the result over" : "End: lost, handing the result over");
    if (auto& handOff = context->gamePlay().onHandleRewardsEndGame) handOff(isWin);
  });
}

}  // namespace Vexlar
