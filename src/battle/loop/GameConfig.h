#pragma once

#include "engine/object/Component.h"
#include "engine/tween/Ease.h"

namespace Vexlar {

// The delays of the turn loop, in seconds (the battle scene may set other values). Each is read
// when its delay is scheduled.
class GameConfig : public Engine::Component {
 public:
  // Swipe and its undo.
  float contextSwapTile = 0.15f;         // the swap animation
  float swipeToCheckMergeState = 0.3f;   // Swipe -> CheckMerge after a swap starts
  float timeDelayAfterUseDiamond = 2;    // Swipe -> Drop after the special gem is fired
  float returnToSwipeState = 0.5f;       // ReturnBack -> Swipe

  // Merge -> Drop, by what the clear created.
  float mergeToDropState = 0.4f;
  float mergeToDropStateSpecialGem = 1;
  float mergeToDropStateSkillGem = 0.3f;

  // Drop: the pause before deciding, then on to CheckMerge or another Drop; the refill.
  float dropCheckNextState = 0.5f;
  float dropToCheckMergeState = 0.5f;
  float dropToDropState = 0.5f;
  float dropCreatNewTiles = 0.25f;

  // Gem movement of Merge and Drop.
  float delayToTileMerge = 0.1f;
  float timeToTileMerge = 0.1f;
  float delayToDrop = 0.1f;
  float timeToDrop = 0.15f;
  Engine::Ease typeEaseToDrop = Engine::Ease::Linear;
};

}  // namespace Vexlar
