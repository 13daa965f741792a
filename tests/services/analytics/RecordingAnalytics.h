#pragma once

#include <string>
#include <variant>
#include <vector>

#include "services/analytics/AnalyticsInitial.h"
#include "services/analytics/AnalyticsSink.h"

namespace Vexlar::Testing {

// "name k=v k=v" in the order sent, so a whole sequence of events compares as a list of texts.
inline std::string EventText(const std::string& name, const AnalyticsParams& params) {
  std::string text = name;
  for (const AnalyticsParameter& p : params) {
    text += " " + p.name + "=";
    if (const auto* s = std::get_if<std::string>(&p.value)) text += *s;
    else if (const auto* i = std::get_if<int64_t>(&p.value)) text += std::to_string(*i) + "i";
    else text += std::to_string(std::get<double>(p.value)) + "d";
  }
  return text;
}

// An analytics service that keeps every event in memory; its dependency check answers `status`.
class RecordingAnalytics : public IAnalyticsSink {
 public:
  AnalyticsDependencyStatus status = AnalyticsDependencyStatus::Available;
  std::vector<std::string> events;
  int checks = 0;

  void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> onDone) override {
    ++checks;
    onDone(status);
  }
  void LogEvent(const std::string& name, const AnalyticsParams& params) override {
    events.push_back(EventText(name, params));
  }
};

// Installs a recording service for the test's life and leaves analytics not ready afterwards.
class RecordingAnalyticsScope {
 public:
  RecordingAnalyticsScope() {
    AnalyticsInitial::isAnalyticsReady = false;
    Analytics::Install(sink);
  }
  ~RecordingAnalyticsScope() {
    Analytics::Install(nullptr);
    AnalyticsInitial::isAnalyticsReady = false;
  }
  RecordingAnalyticsScope(const RecordingAnalyticsScope&) = delete;
  RecordingAnalyticsScope& operator=(const RecordingAnalyticsScope&) = delete;

  std::shared_ptr<RecordingAnalytics> sink = std::make_shared<RecordingAnalytics>();
};

}  // namespace Vexlar::Testing
