#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/board/TileComponent.h"

namespace Vexlar {

// One line of three or more like gems: its cells in scan order (left to right or top to bottom)
// and the owned-gem id of its first cell. Lines are shared: the same line object may sit in the
// loop's lists and in a crossing group, and "the same line" means the same object.
struct DataChainTilesClear {
  DataChainTilesClear(TileList list, std::string gemId) : listTiles(std::move(list)), uGemId(std::move(gemId)) {}

  TileList listTiles;
  std::string uGemId;
};

using ChainList = std::vector<std::shared_ptr<DataChainTilesClear>>;

}  // namespace Vexlar
