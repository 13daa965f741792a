/*
 * Searches the board for runs of like gems and sorts them into stand-alone lines and crossing
 * groups. FindMatches asks the bit-mask kernel first and starts a MatchScan only when there is a
 * line to collect. Run then clears old results, gathers the horizontal and vertical runs, pairs
 * those that share a cell and takes the paired ones out of the stand-alone lists. The steps hand
 * their results on through the member lists, so they rely on that order and on ResetData having
 * gone first.
 */
#include "battle/match/MatchScan.h"

#include <algorithm>
#include <optional>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/kernels/BoardBits.h"

namespace Vexlar {
namespace {

// Lines are compared by pointer, so two separate objects holding the same cells would count as
// different lines.
void AddOnce(ChainList& list, const std::shared_ptr<DataChainTilesClear>& line) {
  if (std::find(list.begin(), list.end(), line) == list.end()) list.push_back(line);
}

// Where a line may start: a gem (not a hole, not taken by a spoil) in a matchable lock state, and
// not the special gem.
bool CanStartLine(const TileComponent& tile) {
  return IsMatchableLock(tile.GetStateLock()) && tile.GetStateTile() != StateTile::Special && !tile.IsTileTutorial() &&
         !tile.UGemId().empty();
}

}  // namespace

void MatchScan::ResetData(GameBoard& board) {
  board.ResetMap();
  listChainHorizontal.clear();
  listChainVertical.clear();
  listTilesCross.clear();
  listChainHorDuplicate.clear();
  listChainVerDuplicate.clear();
}

void MatchScan::CheckFullMapCanClear(GameBoard& board) {
  constexpr size_t kShortestLine = 3;
  for (const auto& ref : board.GetGameBoard()) {
    TileComponent* tile = ref.Get();
    if (tile == nullptr || !CanStartLine(*tile)) continue;
    if (!tile->isCheckedRight) {
      // The right and down marks are separate, so a cell already checked to the right is still
      // checked downwards. An L or T shape can thus give one line in each list, which
      // CheckIntersect pairs.
      tile->isCheckedRight = true;
      TileList run = tile->GetTilesByVector(Vector2Int::Right());
      if (run.size() >= kShortestLine) {
        listChainHorizontal.push_back(std::make_shared<DataChainTilesClear>(std::move(run), tile->UGemId()));
      }
    }
    if (!tile->isCheckedDown) {
      tile->isCheckedDown = true;
      TileList run = tile->GetTilesByVector(Vector2Int::Down());
      if (run.size() >= kShortestLine) {
        listChainVertical.push_back(std::make_shared<DataChainTilesClear>(std::move(run), tile->UGemId()));
      }
    }
  }
  CheckIntersect();
  RemoveChainInListCross();
}

void MatchScan::CheckIntersect() {
  // A line that has crossed one partner stays in its list, because it may cross others too, and
  // erasing it here would break the iteration. The duplicate lists remember it for
  // RemoveChainInListCross.
  for (const auto& hor : listChainHorizontal) {
    for (const auto& ver : listChainVertical) {
      const Engine::Ref<TileComponent> shared = CheckSameTile(*hor, *ver);
      if (!shared) continue;
      AddOnce(listChainHorDuplicate, hor);
      AddOnce(listChainVerDuplicate, ver);
      CheckListTileCross(shared, hor, ver);
    }
  }
}

void MatchScan::CheckListTileCross(const Engine::Ref<TileComponent>& shared,
                                   const std::shared_ptr<DataChainTilesClear>& hor,
                                   const std::shared_ptr<DataChainTilesClear>& ver) {
  // Groups are never merged: the first group holding either line takes the crossing.
  for (DataTileCross& group : listTilesCross) {
    if (group.HasHor(hor)) {
      AddOnce(group.listChainVer, ver);
      group.HandleListCross(shared, *hor, *ver);
    }
    if (group.HasVer(ver)) {
      AddOnce(group.listChainHor, hor);
      group.HandleListCross(shared, *hor, *ver);
      return;
    }
  }
  listTilesCross.emplace_back(shared, hor, ver);
}

void MatchScan::RemoveChainInListCross() {
  auto isIn = [](const ChainList& list) {
    return [&list](const std::shared_ptr<DataChainTilesClear>& line) {
      return std::find(list.begin(), list.end(), line) != list.end();
    };
  };
  std::erase_if(listChainHorizontal, isIn(listChainHorDuplicate));
  std::erase_if(listChainVertical, isIn(listChainVerDuplicate));
}

// A horizontal and a vertical line can meet in one cell at most, so the first hit is the whole
// answer.
Engine::Ref<TileComponent> MatchScan::CheckSameTile(const DataChainTilesClear& hor, const DataChainTilesClear& ver) {
  for (const auto& tile : hor.listTiles) {
    if (std::find(ver.listTiles.begin(), ver.listTiles.end(), tile) != ver.listTiles.end()) return tile;
  }
  return nullptr;
}

MatchResult MatchScan::Run(GameBoard& board) {
  ResetData(board);
  CheckFullMapCanClear(board);
  // The lists are copied into the result, which therefore outlives a temporary MatchScan; the line
  // objects are shared through their pointers.
  return {listChainHorizontal, listChainVertical, listTilesCross};
}

MatchResult FindMatches(GameBoard& board) {
  // Most scans (every settled board, every swap that returns) find nothing: the masks tell at once.
  if (!BoardHasLine(board)) {
    board.ResetMap();
    return {};
  }
  // On a board the masks cannot hold, BoardHasLine has already run a full scan, so this is the
  // second one; ResetData inside Run clears the marks the first left behind.
  return MatchScan().Run(board);
}

bool BoardHasLine(GameBoard& board) {
  if (const std::optional<BoardBits> bits = ReadBoardBits(board)) return AnyLine(*bits);
  return MatchScan().Run(board).Found();
}

}  // namespace Vexlar
