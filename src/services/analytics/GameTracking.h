#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "services/analytics/AnalyticsHooks.h"
#include "services/analytics/AnalyticsSink.h"

namespace Vexlar {

// The game's analytics tracker. Survives scene changes. When it wakes it fills every report hook
// and the advertisement request and loaded hooks with its own handlers, replacing another
// tracker's; when it is destroyed it empties those that are still its own. Events go to the
// installed service only once analytics is ready (AnalyticsInitial); earlier ones are dropped.
class GameTracking : public Engine::Component {
 public:
  static constexpr const char* LOG_STAGE_PLAY = "log_stage_play";
  static constexpr const char* LOG_STAGE_WIN = "log_stage_win";
  static constexpr const char* LOG_STAGE_LOSE = "log_stage_lose";
  static constexpr const char* SKILL_GEM_IN_GAME = "skill_gem_in_game";
  static constexpr const char* BABY_USED_IN_GAME = "baby_used_in_game";
  static constexpr const char* BOOSTER_USED_IN_GAME = "booster_used_in_game";
  static constexpr const char* BOOSTER_RESET_IN_GAME = "booster_reset_in_game";
  static constexpr const char* BUY_BOOSTER = "buy_booster";
  static constexpr const char* BUY_BOOSTER_FREE = "buy_booster_free";
  static constexpr const char* OPEN_CHEST_FRAG = "open_chest_frag";
  static constexpr const char* UPDATE_TALENT = "update_talent";
  static constexpr const char* UPDATE_LVL_BABY = "update_lvl_baby";
  static constexpr const char* UNLOCK_SKILL_GEM = "unlock_skill_gem";
  static constexpr const char* TUTORIAL_START = "tutorial_start";
  static constexpr const char* TUTORIAL_WELCOME = "tutorial_welcome";
  static constexpr const char* TUTORIAL_UNLOCK_BB = "tutorial_unlock_bb";
  static constexpr const char* TUTORIAL_EQUIP_BB = "tutorial_equip_bb";
  static constexpr const char* TUTORIAL_FINISH = "tutorial_finish";
  static constexpr const char* TUTORIAL_SWIPE_STEP = "tutorial_swipe_step";
  static constexpr const char* AD_OPEN = "ad_open";
  static constexpr const char* AD_FAILED = "ad_failed";

  // The event name this tracker sends for each report.
  static const char* EventName(TrackedEvent event);

  // Advertisement load requests and loaded advertisements seen in this run.
  int32_t countAdsRequest = 0;
  int32_t countAdsLoaded = 0;

  void Awake() override;
  void OnDestroy() override;

  // Sends `message` with its parameters in order; nothing while analytics is not ready.
  static void Log(const std::string& message, const AnalyticsParams& param);
  // One-parameter and bare events.
  static void Log(const std::string& message, const std::string& key, const std::string& value);
  static void Log(const std::string& message, const std::string& key, const char* value);
  static void Log(const std::string& message, const std::string& key, int32_t value);
  static void Log(const std::string& message, const std::string& key, int64_t value);
  static void Log(const std::string& message, const std::string& key, double value);
  static void Log(const std::string& message);

  // The debug panel's advertisement check: logs both counters of the live tracker.
  static void LogAdsCounters();
  // The tracker that filled the hooks last and still lives, or null.
  static GameTracking* Current();
};

}  // namespace Vexlar
