/*
 * Keeps one listener list per event and runs posts over them. Each registration is a separate
 * shared object: PostEvent walks a copied list of pointers to these objects, and every path that
 * drops a registration sets its removed flag before erasing it. A post already under way learns of
 * the removal through that flag. Nothing here locks, so calls must not overlap across threads.
 */
#include "core/EventDispatcher.h"

#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "services/DebugCustom.h"
#include "services/TypeName.h"

namespace Vexlar {

namespace {

// Null is tested first because typeid on a dereferenced null pointer throws; a listener may
// destroy its own owner before it fails. A component Foo on an object named Boss gives "Boss
// (Foo)".
std::string DescribeOwner(const Engine::Object* owner) {
  if (owner == nullptr) return "(destroyed owner)";
  if (auto* object = dynamic_cast<const Engine::GameObject*>(owner)) return object->name();
  std::string type = ShortTypeName(typeid(*owner));
  if (auto* component = dynamic_cast<const Engine::Component*>(owner)) {
    return component->gameObject().name() + " (" + type + ")";
  }
  return type;
}

}  // namespace

void EventDispatcher::RegisterListener(EventID eventID, const Listener& listener) {
  DebugCustom::Assert(listener.IsSet(), "AddListener, event {0}, callback = null !!", eventID);
  DebugCustom::Assert(eventID != EventID::NONE, "RegisterListener, event = None !!");
  auto registration = std::make_shared<Registration>();
  registration->listener = listener;
  listenersDict_[eventID].push_back(std::move(registration));
}

void EventDispatcher::RemoveListener(EventID eventID, const Listener& listener) {
  DebugCustom::Assert(listener.IsSet(), "RemoveListener, event {0}, callback = null !!", eventID);
  DebugCustom::Assert(eventID != EventID::NONE, "AddListener, event = None !!");
  auto it = listenersDict_.find(eventID);
  if (it == listenersDict_.end()) {
    DebugCustom::LogWarning("RemoveListener, event : {0}, no listener found", eventID);
    return;
  }
  for (const auto& registration : it->second) {
    if (registration->listener == listener) {
      // Return at once: Unregister erases from the list this loop walks, and may erase the map
      // entry holding it.
      Unregister(eventID, *registration);
      return;
    }
  }
}

void EventDispatcher::PostEvent(EventID eventID, Engine::Ref<Engine::Component> sender, const std::any& param) {
  DebugCustom::Assert(eventID != EventID::NONE, "PostEvent, event = None !!");
  Engine::Component* from = sender.Get();
  DebugCustom::Assert(from != nullptr, "PostEvent, event {0}, sender = null !!", eventID);
  auto it = listenersDict_.find(eventID);
  if (it == listenersDict_.end()) {
    DebugCustom::LogWarning("PostEvent, event : {0}, no listener for this event", eventID);
    return;
  }
  // A snapshot: listeners may register or unregister (themselves or others) while we walk.
  const List snapshot = it->second;
  for (const auto& registration : snapshot) {
    if (registration->removed) continue;
    // The reference stays valid even if the callback unregisters itself, because the snapshot
    // shares ownership of the registration.
    const Listener& listener = registration->listener;
    if (listener.Owner() == nullptr) {
      Unregister(eventID, *registration);
      continue;
    }
    std::string failure;
    try {
      listener.Invoke(*from, param);
      continue;
    } catch (const std::exception& error) {
      failure = error.what();
    } catch (...) {
      failure = "unknown error";
    }
    DebugCustom::LogWarning("Error when PostEvent : {0}, message : {1}", eventID, failure);
    size_t index = 0;
    // False when the listener was already removed during its own call; then only the warning is
    // logged. The index is the position in the current list, not the snapshot: if A removes itself
    // and B then throws, B is reported at 0.
    if (Unregister(eventID, *registration, &index)) {
      DebugCustom::LogError("Remove listener at {0} that cause the exception, message: {1}", index, failure);
      DebugCustom::LogError(DescribeOwner(listener.Owner()));
    }
  }
}

// Matches by address, not by listener equality, so of two equal registrations exactly the given
// one goes.
bool EventDispatcher::Unregister(EventID eventID, const Registration& registration, size_t* index) {
  auto it = listenersDict_.find(eventID);
  if (it == listenersDict_.end()) return false;
  List& list = it->second;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() != &registration) continue;
    list[i]->removed = true;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    if (index != nullptr) *index = i;
    // Dropping the empty entry keeps ListenerCount a count of events with listeners; list dangles
    // afterwards.
    if (list.empty()) listenersDict_.erase(it);
    return true;
  }
  return false;
}

void EventDispatcher::ClearAllListener() {
  for (auto& [eventID, list] : listenersDict_) {
    // Stops a running post from calling the rest of its snapshot.
    for (auto& registration : list) registration->removed = true;
  }
  listenersDict_.clear();
}

void EventDispatcher::RemoveRedundancies() {
  for (auto it = listenersDict_.begin(); it != listenersDict_.end();) {
    List& list = it->second;
    // Walks backwards, so an erase shifts only entries already checked: with three listeners it
    // visits 2, 1, 0.
    for (size_t i = list.size(); i-- > 0;) {
      if (list[i]->listener.Owner() != nullptr) continue;
      list[i]->removed = true;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    it = list.empty() ? listenersDict_.erase(it) : std::next(it);
  }
}

void EventDispatcherExtension::PostEvent(Engine::Component& sender, EventID eventID, const std::any& param) {
  EventDispatcher::Instance().PostEvent(eventID, &sender, param);
}

}  // namespace Vexlar
