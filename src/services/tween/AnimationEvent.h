#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/Component.h"

namespace Vexlar {

// Named callbacks an animation calls by name (authored on the object). The first entry of a name
// wins; a duplicate is reported when the component wakes.
class AnimationEvent : public Engine::Component {
 public:
  struct Entry {
    std::string EventName;
    std::function<void()> OnCall;
  };
  std::vector<Entry> Events;
  std::unordered_map<std::string, std::function<void()>> dictEvents;

  void CallEvent(std::string_view eventName);
  // The callback, or an empty one (with an error in the log).
  std::function<void()> GetEvent(std::string_view eventName);

  void Awake() override;

 private:
  void ReportMissing(std::string_view eventName) const;
};

}  // namespace Vexlar
