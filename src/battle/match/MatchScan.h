#pragma once

#include <memory>
#include <vector>

#include "battle/match/DataChainTilesClear.h"
#include "battle/match/DataTileCross.h"

namespace Vexlar {

class GameBoard;

// What a scan of the board found: stand-alone lines and crossing groups (a line is in one or the
// other, never both). The order of lines and groups is the order clearing uses.
struct MatchResult {
  ChainList listChainHorizontal;
  ChainList listChainVertical;
  std::vector<DataTileCross> listTilesCross;

  bool Found() const {
    return !listChainHorizontal.empty() || !listChainVertical.empty() || !listTilesCross.empty();
  }
};

// The match search of CheckMerge, step by step (the state calls Run; tests call the steps).
// It reads and marks the cells' scratch marks and nothing else of the board.
class MatchScan {
 public:
  // Clears the board's scratch marks and every list.
  void ResetData(GameBoard& board);
  // The line scan over the cells in index order, then CheckIntersect and RemoveChainInListCross.
  void CheckFullMapCanClear(GameBoard& board);
  // Groups every horizontal line with the vertical lines it shares a cell with.
  void CheckIntersect();
  // Puts the crossing of H and V at `shared` into the first group holding H or V, or a new group.
  void CheckListTileCross(const Engine::Ref<TileComponent>& shared, const std::shared_ptr<DataChainTilesClear>& hor,
                          const std::shared_ptr<DataChainTilesClear>& ver);
  // Removes the lines that went into groups from the stand-alone lists.
  void RemoveChainInListCross();
  // The first cell of `hor`, in its order, that is also in `ver`; null when none.
  static Engine::Ref<TileComponent> CheckSameTile(const DataChainTilesClear& hor, const DataChainTilesClear& ver);

  // ResetData, CheckFullMapCanClear, and the three lists.
  MatchResult Run(GameBoard& board);

  ChainList listChainHorizontal;
  ChainList listChainVertical;
  std::vector<DataTileCross> listTilesCross;
  ChainList listChainHorDuplicate;
  ChainList listChainVerDuplicate;
};

// One whole scan: what CheckMerge calls. Boards without a line are told by the fast kernel
// (battle/kernels/BoardBits.h) and only get their scratch marks cleared.
MatchResult FindMatches(GameBoard& board);
// Whether the scan would find anything (fast kernel; the reference scan for boards the masks
// cannot hold). Leaves the scratch marks as they were when the kernel answers.
bool BoardHasLine(GameBoard& board);

}  // namespace Vexlar
