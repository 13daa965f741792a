/*
 * Trades the gems of two cells by copying the moving fields out of each slot and applying them to
 * the other.
 */
#include "battle/board/TileGemRecord.h"

#include "battle/board/ChildTile.h"
#include "battle/board/TileComponent.h"

namespace Vexlar {

TileGemRecord CaptureSwapRecord(const TileComponent& tile) { return tile.Child().CaptureGem(); }

void ExchangeTileGems(TileComponent& tile1, TileComponent& tile2, const TileGemRecord& recordOfTile2) {
  // Must run before tile1 is overwritten; tile2's old gem then survives only in the record.
  tile2.Child().ApplyGem(tile1.Child().CaptureGem());
  tile1.Child().ApplyGem(recordOfTile2);
}

void SwapTileGems(TileComponent& tile1, TileComponent& tile2) {
  ExchangeTileGems(tile1, tile2, CaptureSwapRecord(tile2));
}

}  // namespace Vexlar
