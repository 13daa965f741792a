#pragma once

#include <string>

#include "engine/object/Component.h"
#include "services/analytics/AnalyticsHooks.h"
#include "services/analytics/AnalyticsSink.h"

namespace Vexlar {

// A second tracker, not placed in the game: the same report hooks (not the advertisement counters),
// each event sent at once, without waiting for readiness, under the main tracker's name with the
// prefix "fa_". Two differ: the talent event is "fa_pdate_talent" with "type_talent" and
// "lvl_talent", and "fa_tutorial_finish" carries "tutorial". Survives scene changes; empties its own
// hooks when destroyed.
class LogPrefixTracking : public Engine::Component {
 public:
  static constexpr const char* kPrefix = "fa_";

  // The name and parameters this tracker sends for a report named and ordered as the main one.
  static std::string EventName(TrackedEvent event);
  static AnalyticsParams Params(TrackedEvent event, AnalyticsParams params);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Vexlar
