#pragma once

#include <functional>
#include <string_view>

#include "services/analytics/AnalyticsSink.h"

namespace Engine {
class Component;
}

namespace Vexlar {

// What the game reports, one value per hook the game raises (the advertisement counters aside).
enum class TrackedEvent {
  StagePlay,
  StageWin,
  StageLose,
  SkillGemInGame,
  BabyUsedInGame,
  BoosterUsed,
  BoosterReset,
  BuyBooster,
  BuyBoosterFree,
  OpenChestFrag,
  UpdateTalent,
  UpdateLvlBaby,
  UnlockSkillGem,
  TutorialStart,
  TutorialWelcome,
  TutorialUnlockBb,
  TutorialEquipBb,
  TutorialFinish,
  TutorialSwipeStep,
  AdOpen,
  AdFailed,
};

// Receives each report with its parameters, named and ordered as the main tracker sends them.
using EmitTrackedEvent = std::function<void(TrackedEvent, AnalyticsParams)>;

// Fills every report hook of the battle, the combat, the lobby and the advertising service with a
// handler bound to `owner` (skipped once `owner` is gone). Whatever another owner put there before
// is replaced.
void FillReportHooks(Engine::Component& owner, EmitTrackedEvent emit);
// Empties the report hooks that still hold `owner`'s handlers; the others are left alone.
void EmptyReportHooks(const Engine::Component& owner);

}  // namespace Vexlar
