/*
 * Holds what the loop's states share and guards every change between them. ChangeState refuses
 * whatever would re-enter the loop after the outcome is decided. A swap has two halves: SwapTiles
 * starts the slide, and FinishSwap exchanges the gems in the model, reached from the animation's
 * end or from CompletePendingSwap.
 */
#include "battle/loop/GameContext.h"

#include <algorithm>
#include <string>

#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
#include "battle/board/GameBoard.h"
#include "battle/loop/BattleUnits.h"
#include "battle/loop/GameConfig.h"
#include "battle/loop/GamePlay.h"
#include "battle/match/MoveAvailability.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/GameSounds.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "services/DebugCustom.h"

namespace Vexlar {

// Only addresses are kept, so the machine, the units and the owner must outlive the context.
GameContext::GameContext(Machine& machine, IBattleUnits& battleUnits, GamePlay& owner)
    : stateMachine(&machine), units(&battleUnits), gamePlay_(&owner) {}

GameBoard& GameContext::board() const { return *gamePlay_->gameBoard.Get(); }
const GameConfig& GameContext::config() const { return *gamePlay_->gameConfig.Get(); }

void GameContext::ChangeState(GamePlayState next) {
  // After a loss is set, a late timer asking for Swipe ends here with a warning, while the first
  // request for End still passes.
  if (endEntered_ || (stateEndGame != StateEndGame::Continue && next != GamePlayState::End)) {
    DebugCustom::LogWarning("State " + std::string(ToString(next)) + " ignored: the battle has ended");
    return;
  }
  // Set before the machine is told, so a request made while End is being entered is already
  // refused.
  if (next == GamePlayState::End) endEntered_ = true;
  const auto index = static_cast<size_t>(next);
  if (index < enteredCount_.size()) ++enteredCount_[index];
  // Counting and reporting come before the change itself, because a state such as CheckMerge asks
  // for the next change from its own OnEnter; this keeps the reports in the order of the requests.
  if (onChangeState) onChangeState(next);
  stateMachine->Change(next, *this);
}

int64_t GameContext::EnteredCount(GamePlayState state) const {
  const auto index = static_cast<size_t>(state);
  return index < enteredCount_.size() ? enteredCount_[index] : 0;
}

void GameContext::PlayerEndTurn() { units->PlayerEndTurn(); }

void GameContext::ActiveBadTiles() { activeSkillBadTile.Invoke(*units); }

void GameContext::ActiveSoundCombo() {
  combo += 1;
  // The cap applies to the sound's name alone; combo itself goes on rising.
  int step = std::min(combo, Engine::Sounds::kComboCount);
  std::string name = std::string(Engine::Sounds::kComboPrefix) + std::to_string(step);
  if (Engine::Runtime::HasCurrent()) Engine::Runtime::Current().audio().Play(name, Engine::AudioTrack::Effects);
}

void GameContext::SwapTiles(TileComponent& tile1, TileComponent& tile2) {
  // There is room for one pending swap, and the record below must be taken from the gems as that
  // earlier swap leaves them.
  CompletePendingSwap();
  pendingSwap_ = PendingSwap{true, &tile1, &tile2, CaptureSwapRecord(tile2), {}};
  const float duration = config().contextSwapTile;
  ChildTileDisplay* display1 = tile1.Child().childDisplay.Get();
  ChildTileDisplay* display2 = tile2.Child().childDisplay.Get();
  Engine::Sequence sequence = Engine::Tweens::NewSequence();
  if (display1 != nullptr) sequence.Insert(0, Engine::Tweens::Move(display1->gameObject(), tile2.WorldPosition(), duration));
  if (display2 != nullptr) sequence.Insert(0, Engine::Tweens::Move(display2->gameObject(), tile1.WorldPosition(), duration));
  // With no display to move, the empty interval still holds the exchange back for the usual
  // duration.
  if (display1 == nullptr && display2 == nullptr) sequence.AppendInterval(duration);
  // The model follows the animation's end; the battle owns the sequence, so it dies with it.
  sequence.SetTarget(gamePlay_).OnComplete([this] { FinishSwap(); });
  pendingSwap_.sequence = sequence;
}

void GameContext::CompletePendingSwap() {
  if (!pendingSwap_.active) return;
  if (pendingSwap_.sequence.IsActive()) pendingSwap_.sequence.Kill(true);
  FinishSwap();  // when the sequence had already gone without completing
}

void GameContext::FinishSwap() {
  // When Kill completes the sequence, its callback has already been here before
  // CompletePendingSwap calls again; the flag keeps the exchange to one.
  if (!pendingSwap_.active) return;
  pendingSwap_.active = false;
  TileComponent* tile1 = pendingSwap_.tile1.Get();
  TileComponent* tile2 = pendingSwap_.tile2.Get();
  // A cell that has gone in the meantime drops the exchange.
  if (tile1 != nullptr && tile2 != nullptr) ExchangeTileGems(*tile1, *tile2, pendingSwap_.recordOfTile2);
  pendingSwap_.recordOfTile2 = {};
}

bool GameContext::CheckFullMapCanClear() {
  hasMoveToContinue = BoardHasMove(board(), /*countSpecialGem=*/true);
  return hasMoveToContinue;
}

void GameContext::CheckSwapTileAround(TileComponent& tile, Vector2Int v) {
  MoveAvailability test(board(), /*countSpecialGem=*/true, /*stopAtFirst=*/false);
  // The flag is carried into the temporary test and back out, so steps called in turn build on one
  // result.
  test.hasMoveToContinue = hasMoveToContinue;
  test.CheckSwapTileAround(tile, v);
  hasMoveToContinue = test.hasMoveToContinue;
}

void GameContext::TestSwap(TileComponent& tile1, TileComponent& tile2) {
  MoveAvailability test(board(), /*countSpecialGem=*/true, /*stopAtFirst=*/false);
  test.hasMoveToContinue = hasMoveToContinue;
  test.TestSwap(tile1, tile2);
  hasMoveToContinue = test.hasMoveToContinue;
}

void GameContext::AddToListResult(const TileList* listTile, TileList& listResult) {
  MoveAvailability::AddToListResult(listTile, listResult);
}

}  // namespace Vexlar
