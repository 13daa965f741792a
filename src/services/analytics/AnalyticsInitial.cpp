/*
 * Runs the current service's dependency check on waking; until it answers "available",
 * GameTracking::Log drops every event, because it tests the flag set here.
 */
#include "services/analytics/AnalyticsInitial.h"

#include "services/DebugCustom.h"
#include "services/analytics/AnalyticsSink.h"

namespace Vexlar {

void AnalyticsInitial::Awake() {
  Analytics::Current().CheckAndFixDependencies([](AnalyticsDependencyStatus status) {
    if (status == AnalyticsDependencyStatus::Available) {
      isAnalyticsReady = true;
      return;
    }
    DebugCustom::LogError("Could not resolve all analytics dependencies: {0}", AnalyticsDependencyStatusName(status));
  });
}

}  // namespace Vexlar
