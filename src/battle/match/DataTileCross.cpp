/*
 * Builds a group of crossing lines from its first pair and adds further crossings to it.
 * HandleListCross records only the crossing; a line that joins later must be put in listChainHor
 * or listChainVer separately.
 */
#include "battle/match/DataTileCross.h"

#include <algorithm>

namespace Vexlar {

DataTileCross::DataTileCross(const Engine::Ref<TileComponent>& shared, const std::shared_ptr<DataChainTilesClear>& hor,
                             const std::shared_ptr<DataChainTilesClear>& ver)
    : listChainHor{hor}, listChainVer{ver} {
  HandleListCross(shared, *hor, *ver);
}

void DataTileCross::HandleListCross(const Engine::Ref<TileComponent>& shared, const DataChainTilesClear& hor,
                                    const DataChainTilesClear& ver) {
  for (const DataCross& cross : listCross) {
    if (cross.tileCross == shared) return;
  }
  // A vertical line of 5 and a horizontal one of 3 make the vertical main, with 5 + 3 - 2 = 6
  // cells to clear besides the crossing.
  const bool verIsLonger = ver.listTiles.size() > hor.listTiles.size();
  const TileList& main = verIsLonger ? ver.listTiles : hor.listTiles;
  const TileList& other = verIsLonger ? hor.listTiles : ver.listTiles;
  listCross.emplace_back(shared, main, other);
}

// Compares pointers, so another line object with equal cells does not count.
bool DataTileCross::HasHor(const std::shared_ptr<DataChainTilesClear>& line) const {
  return std::find(listChainHor.begin(), listChainHor.end(), line) != listChainHor.end();
}

bool DataTileCross::HasVer(const std::shared_ptr<DataChainTilesClear>& line) const {
  return std::find(listChainVer.begin(), listChainVer.end(), line) != listChainVer.end();
}

}  // namespace Vexlar
