#pragma once

#include <any>
#include <deque>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/EventID.h"
#include "core/Listener.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace Vexlar::Testing {

// Records the payloads of posted events, one list per event listened to, for the life of the scene
// that holds its listener objects.
class EventProbe {
 public:
  // The payloads of every later post of `id`, in order; the list stays valid for the probe's life.
  std::vector<std::any>& Listen(EventID id) {
    std::vector<std::any>& log = posts_.emplace_back();
    Engine::Component& owner = Engine::GameObject::Create("Listener").AddComponent<Engine::Component>();
    EventDispatcher::Instance().RegisterListener(
        id, Listener::Make(&owner, "probe", [&log](Engine::Component&, const std::any& param) { log.push_back(param); }));
    return log;
  }

 private:
  std::deque<std::vector<std::any>> posts_;
};

}  // namespace Vexlar::Testing
