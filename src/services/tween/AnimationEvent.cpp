/*
 * Turns the authored list of named callbacks into a lookup table on waking, then runs one or hands
 * it out by name. A name that is not in the table is logged as an error and nothing runs.
 */
#include "services/tween/AnimationEvent.h"

#include "engine/object/GameObject.h"
#include "engine/util/Log.h"

namespace Vexlar {

void AnimationEvent::Awake() {
  for (const auto& e : Events) {
    if (!dictEvents.emplace(e.EventName, e.OnCall).second) {
      Engine::Log::Error("Contain 2 AnimationEvent with name \"" + e.EventName + "\" in \"" + gameObject().name() +
                         "\"!!!");
    }
  }
}

void AnimationEvent::ReportMissing(std::string_view eventName) const {
  Engine::Log::Error("Don't have AnimationEvent with name <color=green>" + std::string(eventName) +
                     "</color> in <color=green>" + gameObject().name() + "</color> !");
}

void AnimationEvent::CallEvent(std::string_view eventName) {
  auto it = dictEvents.find(std::string(eventName));
  if (it == dictEvents.end()) {
    ReportMissing(eventName);
    return;
  }
  if (it->second) {
    // Runs a copy, so the callback may change dictEvents, even its own entry, without destroying
    // the function being executed.
    auto callback = it->second;
    callback();
  }
}

std::function<void()> AnimationEvent::GetEvent(std::string_view eventName) {
  auto it = dictEvents.find(std::string(eventName));
  if (it == dictEvents.end()) {
    ReportMissing(eventName);
    return {};
  }
  return it->second;
}

}  // namespace Vexlar
