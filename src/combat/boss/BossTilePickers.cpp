/*
 * Chooses the cells a boss skill spoils and sets the lock on each through Spoil. LockTileNormal
 * goes by the lock data to a random or a column pick, while LockTileUlti works on the row y = 0 or
 * hurries the Ulti cells already there. The draws come from the caller's generator, and an empty
 * result means that no new cell was locked.
 */
#include <algorithm>
#include <iterator>
#include <map>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "combat/boss/BossSkills.h"
#include "data/DesignRecords.h"
#include "engine/random/Random.h"

namespace Vexlar {

namespace {

TileComponent* Spoil(TileComponent& tile, const LockTileData& lockData) {
  tile.Child().SetTileLock(lockData);
  return &tile;
}

}  // namespace

std::vector<TileComponent*> LockTilesRandom(GameBoard& board, const LockTileData& lockData, Engine::Random& random) {
  const TileList candidates = board.GetTilesCanLock();
  const int32_t count = static_cast<int32_t>(candidates.size());
  // With 5 candidates and 8 locks asked for, 5 draws are made. An empty list gives 0 draws, so
  // Range is not called with an empty span.
  const int32_t picks = std::min(count, lockData.numbTilesLock);
  std::vector<TileComponent*> picked;
  // Each pick draws from the whole list again: a cell may come up twice, spoiling fewer distinct cells.
  for (int32_t i = 0; i < picks; ++i) {
    if (TileComponent* tile = candidates[static_cast<size_t>(random.Range(0, count))].Get()) {
      picked.push_back(Spoil(*tile, lockData));
    }
  }
  return picked;
}

std::vector<TileComponent*> LockTilesColumn(GameBoard& board, const LockTileData& lockData, Engine::Random& random) {
  std::vector<TileComponent*> picked;
  if (lockData.numbTilesLock <= 0) return picked;
  // The loop below reads cells 0 to numbTilesLock - 1 without a size check, so each list in this
  // map must hold at least that many.
  const std::map<int32_t, TileList> columns = board.GetDictRowNormalTiles(lockData.numbTilesLock);
  if (columns.empty()) return picked;
  auto chosen = columns.begin();
  // A map has no index, so the iterator is moved on by a random number of steps: 0, 1 or 2 for
  // three columns.
  std::advance(chosen, random.Range(0, static_cast<int>(columns.size())));
  const TileList& cells = chosen->second;
  for (int32_t i = 0; i < lockData.numbTilesLock; ++i) {
    if (TileComponent* tile = cells[static_cast<size_t>(i)].Get()) picked.push_back(Spoil(*tile, lockData));
  }
  return picked;
}

std::vector<TileComponent*> LockTileNormal(GameBoard& board, const LockTileData& lockData, Engine::Random& random) {
  switch (lockData.typeFreeze) {
    case FreezeType::Column:
      return LockTilesColumn(board, lockData, random);
    case FreezeType::Row:
      return {};  // named by the design data, but no row pick was ever designed
    default:
      return LockTilesRandom(board, lockData, random);
  }
}

std::vector<TileComponent*> LockTileUlti(GameBoard& board, const LockTileData& lockData, IBattleUnits* units,
                                         Engine::Random& random) {
  if (!lockData.isStackLock) {
    const TileList ultis = board.GetTilesByStateLock(StateLock::Ulti);
    if (!ultis.empty()) {
      // A non-stacking block already falls: hurry it on instead of dropping another.
      if (units != nullptr) {
        for (const Engine::Ref<TileComponent>& tile : ultis) {
          if (tile) tile->Child().ReduceCooldownSkill(*units);
        }
      }
      // Returned without units as well: no cell counts down then, yet no second block is dropped.
      return {};
    }
  }
  TileList candidates;
  for (int32_t x = 0; x < board.width; ++x) {
    TileComponent* tile = board.GetTile(x, 0);
    // Cells that already carry a lock are passed over, so a new block does not overwrite another
    // spoil.
    if (tile != nullptr && tile->GetStateLock() == StateLock::None) candidates.emplace_back(tile);
  }
  if (candidates.empty()) return {};
  TileComponent* tile = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))].Get();
  if (tile == nullptr) return {};
  return {Spoil(*tile, lockData)};
}

}  // namespace Vexlar
