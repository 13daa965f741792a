#pragma once

#include <cstdint>

#include "battle/board/TileComponent.h"

namespace Vexlar {

class ChildTile;
class GameBoard;

// How clears wear spoiled cells down. The bad tiles' issue moves these onto GameBoard and
// ChildTile (with the hit-point pictures); clearing calls only these three.

// hpBadEffect -= n; at 0 a Lock or LockNormal2 cell loses its gem (refilled by the next Drop),
// any other spoil ends and the gem stays.
void ReduceHpBadEffect(ChildTile& child, int32_t n);
// Every Lock, LockTarget or LockNormal2 cell with hit points among the 8 neighbours of the cleared
// cells loses one, once however many cleared cells it touches.
void ReduceHpTilesLockAround(GameBoard& board, const TileList& listTileClear);
// Every Freeze or Chain cell of the line with hit points loses one.
void ReduceHpTilesFreeze(const TileList& listTileClear);

}  // namespace Vexlar
