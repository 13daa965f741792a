#pragma once

#include "battle/board/TileComponent.h"
#include "battle/loop/GameStateBase.h"

namespace Vexlar {

// Swipe: waits for one gesture of the player. On entry after a move (isDoubleCheck false) it first
// re-checks the board through CheckMerge; otherwise it opens input (the cells' callbacks and the
// overlay). A gesture is a press on a cell, then either a drag onto a neighbour it may swap with
// (the swap starts; CheckMerge follows swipeToCheckMergeState later), a drag anywhere else (given
// up; press again), or a release without a drag (a re-check costing no move, or, on the special
// gem, firing it). One gesture per visit.
class GameSwipeState : public GameStateBase {
 public:
  TileList listTileCanSwipe;
  bool isActiveSpecialGem = false;
  float timeToSuggestMove = 5;  // idle seconds before the optional move hint (MoveHint) shows a swap

  // The cell callbacks' targets (installed while input is open).
  void OnPointerDown(TileComponent& tile);
  void OnPointerEnter(TileComponent& tile);
  void OnPointerFinish();

  bool IsAcceptingInput() const { return accepting_; }
  // While input is open: a fresh gesture with this state's handlers installed again (a booster that
  // waited for a gem tap had replaced them). Does nothing once the visit's gesture was made.
  void RestoreInteract();

 protected:
  void OnEnter() override;
  void OnExit() override;

 private:
  void ResetData();
  void InstallInteract();
  static void RemoveInteract();
  void ChangeStateCheckMerge();
  void FireSpecialGem(TileComponent& tile);

  bool accepting_ = false;
};

}  // namespace Vexlar
