#pragma once

#include "battle/board/TileComponent.h"
#include "battle/board/Vector2Int.h"
#include "engine/object/Ref.h"

namespace Vexlar {

class GameBoard;

// The move test step by step, on the live cells (trial swaps exchange gem ids and undo them): the
// reference the fast kernel (battle/kernels/BoardBits.h) is checked against. The context's copy
// counts a special gem and tries every pair; CheckMap's stops at the first move and does not.
class MoveAvailability {
 public:
  MoveAvailability(GameBoard& board, bool countSpecialGem, bool stopAtFirst);

  // Every cell in index order: a special gem that may be fired counts; a cell in lock state None
  // tries its right and lower neighbours. Returns hasMoveToContinue.
  bool CheckFullMapCanClear();
  // Tries the swap of `tile` with the cell at `tile` + v when both are in lock state None.
  void CheckSwapTileAround(TileComponent& tile, Vector2Int v);
  // Exchanges the two gem ids, counts the swap when it makes a horizontal or vertical line of three
  // or more through a swapped cell, and exchanges them back.
  void TestSwap(TileComponent& tile1, TileComponent& tile2);
  // Appends each cell of `listTile` not already in `listResult`; nothing when `listTile` is null.
  static void AddToListResult(const TileList* listTile, TileList& listResult);
  // The special gem counts as a move only while it can be fired: a pressable cell that still holds
  // the special id (a spoil may have taken it while the cell stays Special).
  static bool IsFirableSpecialGem(const TileComponent& tile, const GameBoard& board);

  bool hasMoveToContinue = false;
  // The first swap that counted, in the order tried; null when none.
  Engine::Ref<TileComponent> tileCheck1;
  Engine::Ref<TileComponent> tileCheck2;
  TileList listTiles;  // scratch: the run through the cell being tried

 private:
  GameBoard* board_;
  bool countSpecialGem_;
  bool stopAtFirst_;
};

// --- The game's entry points --------------------------------------------------------------------
// The move test the loop runs (fast kernel; the reference for boards the masks cannot hold).
bool BoardHasMove(GameBoard& board, bool countSpecialGem);
// The same test through the reference only.
bool ReferenceBoardHasMove(GameBoard& board, bool countSpecialGem);

}  // namespace Vexlar
