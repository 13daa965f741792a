/*
 * Turns each event into one JSON line and appends it to the file, taking the time from the
 * injected clock, the running game or the system, in that order. The file is opened anew for each
 * event, so no handle is held between events.
 */
#include "services/analytics/AnalyticsStandIn.h"

#include <fstream>
#include <iostream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/time/Clock.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
  // Each value keeps its own JSON type: the text "3" is written with quotes, the whole number 3
  // without.
  return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

// Milliseconds are plenty for ordering events, and keep the line short.
double EpochSeconds(std::chrono::system_clock::time_point t) {
  // The cast cuts off what is below a millisecond, so 1500.7 ms becomes 1500 and then 1.5 s.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
  return static_cast<double>(ms) / 1000.0;
}

}  // namespace

AnalyticsStandIn::AnalyticsStandIn(std::filesystem::path file, Now now) : file_(std::move(file)), now_(std::move(now)) {}

void AnalyticsStandIn::CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> onDone) {
  if (onDone) onDone(AnalyticsDependencyStatus::Available);
}

void AnalyticsStandIn::LogEvent(const std::string& name, const AnalyticsParams& params) {
  std::chrono::system_clock::time_point when;
  if (now_) when = now_();
  else if (Engine::Runtime::HasCurrent()) when = Engine::Runtime::Current().clock().Now();
  else when = std::chrono::system_clock::now();

  nlohmann::ordered_json line;
  line["time"] = EpochSeconds(when);
  line["name"] = name;
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  // A name that comes twice keeps its first position but takes the later value.
  for (const AnalyticsParameter& param : params) fields[param.name] = ToJson(param.value);
  line["params"] = std::move(fields);

  // A text that is not valid UTF-8 is written with replacement characters rather than lost.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  if (out) out << text << '\n' << std::flush;
  // Tested after the flush, so one check covers a file that did not open and a write that failed.
  if (out) {
    failing_ = false;
    return;
  }
  // Each lost event is counted, though only the first of a run of failures is reported.
  ++failedWrites_;
  if (failing_) return;
  failing_ = true;
  DebugCustom::LogError("Analytics: cannot write '{0}' to {1}; events are dropped until a write succeeds", name,
                        file_.string());
  std::cerr << "vexlar: cannot write analytics events to " << file_.string() << "; they are dropped\n";
}

}  // namespace Vexlar
