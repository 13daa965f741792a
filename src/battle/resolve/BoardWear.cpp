/*
 * Takes hit points off spoiled cells when gems are cleared. ReduceHpTilesLockAround looks at the
 * neighbours of the cleared cells, ReduceHpTilesFreeze at the given cells themselves. Both gather
 * their targets first and then pass each one to ReduceHpBadEffect, which decides what becomes of a
 * cell that reaches zero.
 */
#include "battle/resolve/BoardWear.h"

#include <algorithm>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"

namespace Vexlar {

namespace {

void AddOnce(TileList& list, TileComponent* tile) {
  if (std::none_of(list.begin(), list.end(), [&](const Engine::Ref<TileComponent>& t) { return t.Get() == tile; })) {
    list.emplace_back(tile);
  }
}

bool WornByNeighbours(StateLock s) {
  return s == StateLock::Lock || s == StateLock::LockTarget || s == StateLock::LockNormal2;
}

}  // namespace

void ReduceHpBadEffect(ChildTile& child, int32_t n) {
  child.hpBadEffect -= n;
  if (child.hpBadEffect > 0) {
    child.RefreshLockDisplay();
    return;
  }
  // Surplus damage is dropped: 1 point hit for 3 gives -2, which is stored as 0.
  child.hpBadEffect = 0;
  if (child.stateLock == StateLock::Lock || child.stateLock == StateLock::LockNormal2) {
    child.RemoveChildTile();
    child.uGemId.clear();  // an empty cell must never match before it is refilled
  } else {
    child.ResetStatusTile();
  }
}

void ReduceHpTilesLockAround(GameBoard& board, const TileList& listTileClear) {
  if (board.listVectReduceBadEffect.empty()) board.SetListVectCheckBadEffect();
  // Wearing waits until the search is over, so a cell that breaks cannot alter the rest of the
  // search, and one touching three cleared cells loses 1 point, not 3.
  TileList worn;
  for (const Engine::Ref<TileComponent>& ref : listTileClear) {
    const TileComponent* tile = ref.Get();
    if (tile == nullptr) continue;
    for (Vector2Int v : board.listVectReduceBadEffect) {
      TileComponent* near = board.GetTile(tile->x + v.x, tile->y + v.y);
      if (near != nullptr && WornByNeighbours(near->GetStateLock()) && near->HpBadEffect() > 0) AddOnce(worn, near);
    }
  }
  for (const Engine::Ref<TileComponent>& tile : worn) ReduceHpBadEffect(tile->Child(), 1);
}

void ReduceHpTilesFreeze(const TileList& listTileClear) {
  TileList worn;
  for (const Engine::Ref<TileComponent>& ref : listTileClear) {
    TileComponent* tile = ref.Get();
    if (tile == nullptr) continue;
    const StateLock s = tile->GetStateLock();
    if ((s == StateLock::Freeze || s == StateLock::Chain) && tile->HpBadEffect() > 0) AddOnce(worn, tile);
  }
  for (const Engine::Ref<TileComponent>& tile : worn) ReduceHpBadEffect(tile->Child(), 1);
}

}  // namespace Vexlar
