#pragma once

#include "battle/loop/GameStateBase.h"
#include "battle/match/MatchScan.h"

namespace Vexlar {

// The small states of the turn loop, kept together because each is a few lines of the transition
// table. Swipe lives with the input (battle/input/), the seams for later issues in GameSeamStates.h.

// Start: the boss enters; 0.1 s later both units take their starting data (InitData); once more than
// 0.5 s of updates have passed, counting the first, on to Swipe. Each update advances the timer
// before the sum is checked, and leaving Start runs an InitData still pending, so a long first frame
// can never skip it.
class GameStartState : public GameStateBase {
 public:
  float timeChangeState = 0.5f;

  bool IsInitDataPending() const { return initPending_; }

 protected:
  void OnEnter() override;
  void OnUpdate(float dt) override;
  void OnExit() override;

 private:
  void InitData();

  float timeCounter_ = 0;
  bool initPending_ = false;
};

// CheckMerge: finishes a swap still sliding, scans the board and decides at once: a swap that
// matched counts as a move (bookkeeping) and goes to Merge, one that did not goes to ReturnBack;
// without a swap, Merge when something was found, else ActiveBadTiles. Leaving publishes the lists.
class GameCheckMergeState : public GameStateBase {
 public:
  const MatchResult& lastResult() const { return result_; }

 protected:
  void OnEnter() override;
  void OnExit() override;

 private:
  void CheckChangeState();
  void EndOfMoveBookkeeping();

  MatchResult result_;
};

// ReturnBack: slides the two gems back (the move does not count), then Swipe after
// returnToSwipeState.
class GameReturnBackState : public GameStateBase {
 protected:
  void OnEnter() override;
};

// Resolve: on the first update, CheckMap while the player lives, else the battle is lost (the revive
// booster comes with the boosters). Nothing in the loop enters it.
class GameResolveState : public GameStateBase {
 protected:
  void OnEnter() override;

 private:
  void Decide();
};

// CheckMap: Swipe when some swap would clear (a special gem does not count here), else lost. Its
// test stops at the first clearing swap, which it keeps in tileCheck1 / tileCheck2.
class GameCheckMapState : public GameStateBase {
 public:
  bool canMergeState = false;
  Engine::Ref<TileComponent> tileCheck1;
  Engine::Ref<TileComponent> tileCheck2;
  TileList listTiles;  // scratch of the reference steps

  // The fast kernel; the three below are the reference's steps on the live cells.
  bool CheckFullMapCanClear();
  void CheckSwapTileAround(TileComponent& tile, Vector2Int v);
  void TestSwap(TileComponent& tile1, TileComponent& tile2);
  static void AddToListResult(const TileList* listTile, TileList& listResult);

 protected:
  void OnEnter() override;
};

// End: records the outcome; 1.8 s later the boss's end presentation (its outcome sound, and for a
// slime its pose), 3 s after entry the one hand-off to the battle result
// (GamePlay::onHandleRewardsEndGame). It never leaves by itself.
class GameEndState : public GameStateBase {
 public:
  static constexpr float kTimePresentation = 1.8f;
  static constexpr float kTimeHandOff = 3;

  bool isWin = false;
  bool isSlime = false;
  bool hasHandedOff = false;

 protected:
  void OnEnter() override;
};

}  // namespace Vexlar
