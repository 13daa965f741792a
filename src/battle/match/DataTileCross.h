#pragma once

#include <memory>
#include <vector>

#include "battle/match/DataChainTilesClear.h"
#include "battle/match/DataCross.h"

namespace Vexlar {

// A crossing group: lines connected through shared cells, with one DataCross per crossing cell and
// each of its lines once.
struct DataTileCross {
  // A new group of one horizontal and one vertical line crossing at `shared`.
  DataTileCross(const Engine::Ref<TileComponent>& shared, const std::shared_ptr<DataChainTilesClear>& hor,
                const std::shared_ptr<DataChainTilesClear>& ver);

  // Registers the crossing of `hor` and `ver` at `shared` unless the group already has a crossing
  // at that cell; main = the longer line, `hor` when equally long.
  void HandleListCross(const Engine::Ref<TileComponent>& shared, const DataChainTilesClear& hor,
                       const DataChainTilesClear& ver);
  bool HasHor(const std::shared_ptr<DataChainTilesClear>& line) const;
  bool HasVer(const std::shared_ptr<DataChainTilesClear>& line) const;

  std::vector<DataCross> listCross;
  ChainList listChainHor;
  ChainList listChainVer;
};

}  // namespace Vexlar
