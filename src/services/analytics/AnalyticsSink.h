#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Vexlar {

// One named parameter of an analytics event. The game's hooks send texts; the one-parameter forms
// of GameTracking::Log may also send whole or real numbers.
using AnalyticsValue = std::variant<std::string, int64_t, double>;
struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
  bool operator==(const AnalyticsParameter&) const = default;
};
// Parameters in the order they were added; the order is kept all the way to the service.
using AnalyticsParams = std::vector<AnalyticsParameter>;

// The outcome of the service's dependency check at start-up.
enum class AnalyticsDependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
std::string_view AnalyticsDependencyStatusName(AnalyticsDependencyStatus status);

// The analytics service as the game sees it: a dependency check at start-up and named events. The
// check answers through the callback (at once or later, always on the main thread).
class IAnalyticsSink {
 public:
  virtual ~IAnalyticsSink() = default;
  virtual void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> onDone) = 0;
  virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

// What runs while nothing is installed: the check answers "missing" and events are dropped.
class NoAnalyticsSink : public IAnalyticsSink {
 public:
  void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> onDone) override;
  void LogEvent(const std::string& name, const AnalyticsParams& params) override;
};

// The process-wide service. Install(nullptr) puts the default back.
namespace Analytics {
IAnalyticsSink& Current();
void Install(std::shared_ptr<IAnalyticsSink> sink);
}  // namespace Analytics

}  // namespace Vexlar
