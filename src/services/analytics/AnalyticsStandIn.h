#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "services/analytics/AnalyticsSink.h"

namespace Vexlar {

// Our own analytics service: nothing is sent anywhere. Each event is appended to a file as one JSON
// line {"time": seconds since the epoch, "name": ..., "params": {...}} with the parameters in the
// order they were sent. The dependency check succeeds at once. A write that fails is reported once
// (until a write succeeds again) and the event is dropped; the game goes on.
class AnalyticsStandIn : public IAnalyticsSink {
 public:
  using Now = std::function<std::chrono::system_clock::time_point()>;
  static constexpr const char* kFileName = "analytics.jsonl";

  // `now` unset reads the running game's clock (the system clock when no runtime is current).
  explicit AnalyticsStandIn(std::filesystem::path file, Now now = {});

  void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> onDone) override;
  void LogEvent(const std::string& name, const AnalyticsParams& params) override;

  const std::filesystem::path& file() const { return file_; }
  int failedWrites() const { return failedWrites_; }

 private:
  std::filesystem::path file_;
  Now now_;
  int failedWrites_ = 0;
  bool failing_ = false;
};

}  // namespace Vexlar
