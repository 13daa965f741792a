/*
 * Holds the process-wide analytics service and the fallback used while none is installed. Code
 * that calls Current() at each use follows a later Install by itself.
 */
#include "services/analytics/AnalyticsSink.h"

#include "services/DebugCustom.h"

namespace Vexlar {

std::string_view AnalyticsDependencyStatusName(AnalyticsDependencyStatus status) {
  switch (status) {
    case AnalyticsDependencyStatus::Available: return "Available";
    case AnalyticsDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case AnalyticsDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case AnalyticsDependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumeration, such as one made by a cast.
  return "UnavailableOther";
}

void NoAnalyticsSink::CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> onDone) {
  if (onDone) onDone(AnalyticsDependencyStatus::UnavailableMissing);
}

void NoAnalyticsSink::LogEvent(const std::string& name, const AnalyticsParams& /*params*/) {
  DebugCustom::Log("Analytics: no service installed; '{0}' is dropped", name);
}

namespace Analytics {

namespace {
std::shared_ptr<IAnalyticsSink>& Installed() {
  static std::shared_ptr<IAnalyticsSink> installed;
  return installed;
}
}  // namespace

// Use the reference at once rather than keep it: Install may release the last owner of the service
// it points to.
IAnalyticsSink& Current() {
  static NoAnalyticsSink none;
  const std::shared_ptr<IAnalyticsSink>& installed = Installed();
  return installed ? *installed : none;
}

void Install(std::shared_ptr<IAnalyticsSink> sink) { Installed() = std::move(sink); }

}  // namespace Analytics

}  // namespace Vexlar
