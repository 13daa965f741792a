#pragma once

#include <any>
#include <map>
#include <memory>
#include <vector>

#include "core/EventID.h"
#include "core/Listener.h"
#include "engine/object/Ref.h"
#include "services/Singleton.h"

namespace Vexlar {

// The event bus: listeners registered per event, called at once, synchronously, in registration
// order, by PostEvent. An event has an entry only while it has listeners.
//
// Promises of a post: it calls the listeners registered when it starts; a listener removed during
// the post (by itself or by another listener) is not called any more; one added during the post
// waits for the next post; a listener whose owner is destroyed is never called and is dropped; a
// listener that throws is logged and unregistered for good, and the post goes on with the next.
// A post may be nested inside a listener; the inner one runs to completion first.
//
// Misuse is a programming error: NONE, a missing or destroyed sender and a null listener fail a
// DebugCustom::Assert (AssertionFailed is thrown and the operation does nothing).
class EventDispatcher : public Singleton<EventDispatcher> {
 public:
  // Appends; the same listener registered twice is called twice per post.
  void RegisterListener(EventID eventID, const Listener& listener);
  // Removes the first equal listener; an unknown one is ignored.
  void RemoveListener(EventID eventID, const Listener& listener);
  void PostEvent(EventID eventID, Engine::Ref<Engine::Component> sender, const std::any& param = {});

  void ClearAllListener();
  // The number of events that have listeners.
  size_t ListenerCount() const { return listenersDict_.size(); }
  // Drops the listeners whose owner is destroyed, and the events left without listeners.
  void RemoveRedundancies();

 private:
  struct Registration {
    Listener listener;
    bool removed = false;  // seen by a post walking an older snapshot
  };
  using List = std::vector<std::shared_ptr<Registration>>;

  // Unregisters one registration; false when it is no longer in the list.
  bool Unregister(EventID eventID, const Registration& registration, size_t* index = nullptr);

  std::map<EventID, List> listenersDict_;
};

// The poster's shorthand: EventDispatcher::Instance().PostEvent(eventID, &sender, param).
struct EventDispatcherExtension {
  static void PostEvent(Engine::Component& sender, EventID eventID, const std::any& param = {});
};

}  // namespace Vexlar
