#pragma once

#include "battle/board/TileComponent.h"
#include "battle/loop/GameStateBase.h"

namespace Vexlar {

class ChildTileDisplay;

// Drop: every column's gems fall into the empty cells below them (whatever their spoil), the cells
// left empty at the top are refilled with random colour gems that fall in, `Ulti` blocks resting on
// the bottom row are removed, and then CheckMerge follows (or, when a block was removed, Drop again).
class GameDropState : public GameStateBase {
 public:
  bool changeCheckMergeState = true;  // false: run Drop again after this pass

  // Moves the gem of `from` (above) into the empty `to` (below): the gem's fields and display go
  // to `to`; `from` is left empty, without gem id. The cell's own fields stay with the cell.
  static void ChangeStatusOfTile(TileComponent& to, TileComponent& from);

 protected:
  void OnEnter() override;

 private:
  void DropTile();
  void HandleDropTileInCol(TileComponent& tile, TileList& empty);
  void HandleNewCreatTileCol(const TileList& empty);
  void RemoveTileBlockUlti();
  void CheckChangeState();
  // Presentation: the display slides down onto its cell after a staggered delay.
  void MoveDrop(ChildTileDisplay& display, float delay);
};

}  // namespace Vexlar
