/*
 * Turns reports into events for the analytics service: waking fills the report hooks with one
 * handler, which sends a report at once under this tracker's own event and parameter names.
 */
#include "services/analytics/LogPrefixTracking.h"

#include <utility>

#include "services/SingletonSupport.h"
#include "services/analytics/GameTracking.h"

namespace Vexlar {

std::string LogPrefixTracking::EventName(TrackedEvent event) {
  if (event == TrackedEvent::UpdateTalent) return "fa_pdate_talent";
  return std::string(kPrefix) + GameTracking::EventName(event);
}

AnalyticsParams LogPrefixTracking::Params(TrackedEvent event, AnalyticsParams params) {
  // Only names change here; values and order stay, so an UpdateTalent report's "talent" goes out
  // as "type_talent" with its value intact.
  for (AnalyticsParameter& param : params) {
    if (event == TrackedEvent::UpdateTalent && param.name == "talent") param.name = "type_talent";
    if (event == TrackedEvent::TutorialFinish && param.name == "finish") param.name = "tutorial";
  }
  return params;
}

void LogPrefixTracking::Awake() {
  SingletonSupport::SurviveSceneChanges(*this);
  FillReportHooks(*this, [](TrackedEvent event, AnalyticsParams params) {
    Analytics::Current().LogEvent(EventName(event), Params(event, std::move(params)));
  });
}

void LogPrefixTracking::OnDestroy() { EmptyReportHooks(*this); }

}  // namespace Vexlar
