#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/board/TileComponent.h"
#include "battle/board/TileGemRecord.h"
#include "battle/loop/GamePlayState.h"
#include "battle/match/DataChainTilesClear.h"
#include "battle/match/DataTileCross.h"
#include "core/State.h"
#include "core/StateMachine.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/util/Signal.h"

namespace Vexlar {

class GameBoard;
class GameConfig;
class GamePlay;
class IBattleUnits;

// What every state of one battle shares: the units, the move in progress, what the last
// CheckMerge found, the combo counter and the outcome. Owned by GamePlay for the whole battle.
class GameContext : public StateContextBase {
 public:
  using Machine = StateMachine<GamePlayState, GameContext>;

  GameContext(Machine& stateMachine, IBattleUnits& units, GamePlay& gamePlay);

  // --- Fields (the units stand behind one narrow interface until they exist) ---------------------
  Machine* stateMachine;
  IBattleUnits* units;
  Engine::Ref<TileComponent> tileSelected;  // the pressed cell; null outside a move
  Engine::Ref<TileComponent> tileSwap;      // the neighbour it was swapped with
  bool isPlayerMoveDone = false;            // a swap matched; ActiveBadTiles consumes it
  bool isDoubleCheck = false;               // false: the next Swipe first re-checks the board
  ChainList listChainHorizontal;
  ChainList listChainVertical;
  std::vector<DataTileCross> listTilesCross;
  StateEndGame stateEndGame = StateEndGame::Continue;
  int32_t combo = 0;
  bool hasMoveToContinue = false;
  Engine::Ref<TileComponent> tileSuggest;  // never filled: the game shows no hint

  // Cells that carry a boss skill subscribe here; ActiveBadTiles invokes it once per move.
  static inline Engine::Signal<IBattleUnits&> activeSkillBadTile;

  // --- The battle's parts ---------------------------------------------------------------------
  GamePlay& gamePlay() const { return *gamePlay_; }
  GameBoard& board() const;
  const GameConfig& config() const;

  // --- State changes ----------------------------------------------------------------------------
  // Every change a state makes goes here. Once the outcome is decided only End may still be
  // entered, and End only once: nothing enters the loop after the hand-off.
  void ChangeState(GamePlayState next);
  bool HasHandedOff() const { return endEntered_; }
  // How many times a state has been entered in this battle (scripts wait for an entry that may
  // pass within one frame, as CheckMerge does).
  int64_t EnteredCount(GamePlayState state) const;
  // Told of every change about to be made (observers of the loop: tests, later the HUD).
  std::function<void(GamePlayState next)> onChangeState;

  // --- Operations of the move -------------------------------------------------------------------
  // player + 1 move, boss countdown - 1.
  void PlayerEndTurn();
  void ActiveBadTiles();
  // combo + 1 and its sound ("Combo_1" .. "Combo_9").
  void ActiveSoundCombo();

  // Starts the animated exchange of two cells' gems: both displays slide for
  // GameConfig::contextSwapTile seconds and only when the slide ends do the cells' gem fields
  // change (tile2's were recorded when the slide began). A swap still running is finished first.
  void SwapTiles(TileComponent& tile1, TileComponent& tile2);
  // Finishes a running swap at once (displays at their ends, model exchanged); CheckMerge calls it
  // before scanning, so a long frame cannot let it scan the board as it was before the swap.
  void CompletePendingSwap();
  bool HasPendingSwap() const { return pendingSwap_.active; }

  // The move test of the loop: true when some swap of two neighbours in lock state None would make
  // a line of three or more through a swapped cell, or a special gem may be fired. Sets
  // hasMoveToContinue. Runs the fast kernel; the other three are the reference's steps
  // (battle/match/MoveAvailability.h), which the kernel is checked against.
  bool CheckFullMapCanClear();
  void CheckSwapTileAround(TileComponent& tile, Vector2Int v);
  void TestSwap(TileComponent& tile1, TileComponent& tile2);
  static void AddToListResult(const TileList* listTile, TileList& listResult);

 private:
  friend class GameEndState;

  struct PendingSwap {
    bool active = false;
    Engine::Ref<TileComponent> tile1;
    Engine::Ref<TileComponent> tile2;
    TileGemRecord recordOfTile2;
    Engine::Sequence sequence;
  };
  void FinishSwap();

  GamePlay* gamePlay_;
  PendingSwap pendingSwap_;
  bool endEntered_ = false;
  std::array<int64_t, 11> enteredCount_{};
};

}  // namespace Vexlar
