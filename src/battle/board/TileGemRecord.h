#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/board/TileStates.h"
#include "engine/object/Ref.h"

namespace Vexlar {

struct BaseSkillBoss;
class ChildTileDisplay;
class TileComponent;

// The gem fields that move with a gem between cells (swaps, falls): the swap record. What stays
// with a cell (`cooldownLockData`, `isTileTutorial`, its timer) is not in it.
struct TileGemRecord {
  std::string uGemId;
  StateTile stateTile = StateTile::Normal;
  StateLock stateLock = StateLock::None;
  int32_t hpBadEffect = 0;
  Engine::Ref<ChildTileDisplay> childDisplay;
  const BaseSkillBoss* skillOnActive = nullptr;
  int32_t cooldownActive = 0;
};

// The model side of a swap, apart from its animation. The animation (which moves the displays)
// captures the second cell's record when it starts and, when it ends, calls ExchangeTileGems:
// tile2 takes tile1's current fields and tile1 takes the record. Each display is re-parented to the
// cell it now belongs to, keeping its world position (the animation left it there).
TileGemRecord CaptureSwapRecord(const TileComponent& tile);
void ExchangeTileGems(TileComponent& tile1, TileComponent& tile2, const TileGemRecord& recordOfTile2);
// Capture and exchange at once (no animation): for tests, scripts and model-only moves.
void SwapTileGems(TileComponent& tile1, TileComponent& tile2);

}  // namespace Vexlar
