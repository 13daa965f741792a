/*
 * Looks for a swap of two neighbouring gems that would make a line. BoardHasMove answers from the
 * bit masks when the board fits them and otherwise falls back to MoveAvailability, which tries the
 * swaps on the live cells. There CheckFullMapCanClear walks the cells, CheckSwapTileAround filters
 * the pairs and TestSwap makes the trial and undoes it. The outcome gathers in hasMoveToContinue
 * and the two tileCheck references.
 */
#include "battle/match/MoveAvailability.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/kernels/BoardBits.h"

namespace Vexlar {

// Only a pointer to the board is kept, so the board must outlive this object.
MoveAvailability::MoveAvailability(GameBoard& board, bool countSpecialGem, bool stopAtFirst)
    : board_(&board), countSpecialGem_(countSpecialGem), stopAtFirst_(stopAtFirst) {}

bool MoveAvailability::CheckFullMapCanClear() {
  hasMoveToContinue = false;
  tileCheck1 = nullptr;
  tileCheck2 = nullptr;
  for (const Engine::Ref<TileComponent>& ref : board_->GetGameBoard()) {
    TileComponent* tile = ref.Get();
    if (tile == nullptr) continue;
    // This sets the flag without touching tileCheck1 and tileCheck2, so a true result can come
    // with both still null.
    if (countSpecialGem_ && IsFirableSpecialGem(*tile, *board_)) hasMoveToContinue = true;
    if (stopAtFirst_ && hasMoveToContinue) break;
    if (tile->GetStateLock() == StateLock::None) {
      // Right and down are enough to try each adjacent pair once: the pair of columns 2 and 3 in a
      // row is tried from column 2, never again from column 3.
      CheckSwapTileAround(*tile, Vector2Int::Right());
      if (stopAtFirst_ && hasMoveToContinue) break;
      CheckSwapTileAround(*tile, Vector2Int::Down());
      if (stopAtFirst_ && hasMoveToContinue) break;
    }
  }
  return hasMoveToContinue;
}

void MoveAvailability::CheckSwapTileAround(TileComponent& tile, Vector2Int v) {
  TileComponent* neighbour = board_->GetTile(tile.x + v.x, tile.y + v.y);
  if (neighbour == nullptr || tile.GetStateLock() != StateLock::None ||
      neighbour->GetStateLock() != StateLock::None) {
    return;
  }
  // Holes and taken gems hold no gem to swap.
  if (!tile.IsSwappable() || !neighbour->IsSwappable()) return;
  TestSwap(tile, *neighbour);
}

void MoveAvailability::TestSwap(TileComponent& tile1, TileComponent& tile2) {
  // Only the ids change places; states and displays stay put. The board is wrong until the second
  // exchange, so nothing may return in between; the break below leaves just the loop.
  std::swap(tile1.Child().uGemId, tile2.Child().uGemId);
  bool lines = false;
  for (TileComponent* c : {&tile1, &tile2}) {
    // One direction at a time: a like gem beside and one below is no line, and CheckMerge would
    // clear nothing.
    for (auto [forward, backward] : {std::pair{Vector2Int::Right(), Vector2Int::Left()},
                                     std::pair{Vector2Int::Down(), Vector2Int::Up()}}) {
      listTiles.clear();
      const TileList ahead = c->GetTilesByVector(forward);
      const TileList behind = c->GetTilesByVector(backward);
      AddToListResult(&ahead, listTiles);
      AddToListResult(&behind, listTiles);
      // A cell found in both runs is counted once. With two cells ahead and two behind that share
      // the swapped cell, the list holds 3 and the swap counts; adding the sizes would give 4.
      if (listTiles.size() > 2) lines = true;
    }
    if (lines) break;
  }
  std::swap(tile1.Child().uGemId, tile2.Child().uGemId);
  listTiles.clear();
  if (!lines) return;
  // Without stopAtFirst_ later swaps also get here, and this test keeps the first pair.
  if (!tileCheck1) {
    tileCheck1 = &tile1;
    tileCheck2 = &tile2;
  }
  hasMoveToContinue = true;
}

void MoveAvailability::AddToListResult(const TileList* listTile, TileList& listResult) {
  if (listTile == nullptr) return;
  for (const Engine::Ref<TileComponent>& tile : *listTile) {
    const bool present = std::any_of(listResult.begin(), listResult.end(),
                                     [&](const Engine::Ref<TileComponent>& t) { return t.Get() == tile.Get(); });
    if (!present) listResult.push_back(tile);
  }
}

bool MoveAvailability::IsFirableSpecialGem(const TileComponent& tile, const GameBoard& board) {
  if (tile.GetStateTile() != StateTile::Special || !tile.IsPressable()) return false;
  const std::optional<std::string> special = board.SpecialUGemId();
  return special.has_value() && tile.UGemId() == *special;
}

bool BoardHasMove(GameBoard& board, bool countSpecialGem) {
  if (const std::optional<BoardBits> bits = ReadBoardBits(board)) return HasMove(*bits, countSpecialGem);
  return ReferenceBoardHasMove(board, countSpecialGem);
}

bool ReferenceBoardHasMove(GameBoard& board, bool countSpecialGem) {
  return MoveAvailability(board, countSpecialGem, /*stopAtFirst=*/false).CheckFullMapCanClear();
}

}  // namespace Vexlar
