/*
 * Joins two crossing lines into one list of cells to clear, without repeats.
 */
#include "battle/match/DataCross.h"

#include <algorithm>

namespace Vexlar {
namespace {

bool Has(const TileList& list, const Engine::Ref<TileComponent>& tile) {
  return std::find(list.begin(), list.end(), tile) != list.end();
}

}  // namespace

DataCross::DataCross(Engine::Ref<TileComponent> cross, const TileList& main, const TileList& other)
    : tileCross(std::move(cross)), listMainCross(main) {
  // With main A B C D, other E B F and crossing B, the list becomes A B C D E F, then A C D E F.
  listTilesClear = main;
  for (const auto& tile : other) {
    if (!Has(listTilesClear, tile)) listTilesClear.push_back(tile);
  }
  // `cross` was moved from above, so the member is compared.
  std::erase(listTilesClear, tileCross);
}

}  // namespace Vexlar
