/*
 * Runs delayed calls for components through a timer on a host component, which is added to the
 * object at the first call and shared by its components. The host's Update drives the timer.
 */
#include "services/InvokeHelper.h"

#include <cstdio>
#include <string>

#include "core/Timer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace Vexlar {

namespace {

class InvokeHost : public Engine::Component {
 public:
  Timer timer;
  void Update(float dt) override { timer.Update(dt); }
};

// Tags are per component, since one host serves every component of its object.
std::string TagOf(const Engine::Component& component, std::string_view task) {
  // The address keeps equal task names on two components apart, so cancelling one leaves the
  // other.
  char owner[32];
  std::snprintf(owner, sizeof owner, "%p/", static_cast<const void*>(&component));
  return owner + std::string(task);
}

}  // namespace

void InvokeHelper::InvokeExtension(Engine::Component& component, std::string_view task, std::function<void()> call,
                                   float delay) {
  Engine::GameObject& object = component.gameObject();
  auto* host = object.GetComponent<InvokeHost>();
  if (host == nullptr) host = &object.AddComponent<InvokeHost>();
  // The call holds a Ref, not a plain reference, so it can tell when it fires whether the
  // component still exists.
  Engine::Ref<Engine::Component> owner(&component);
  // Without a task name the tag stays empty, and CancelInvokeExtension cannot reach the call.
  std::string tag = task.empty() ? std::string() : TagOf(component, task);
  host->timer.After(
      delay,
      [owner, call = std::move(call)] {
        if (owner && call) call();
      },
      false, std::move(tag));
}

void InvokeHelper::CancelInvokeExtension(Engine::Component& component, std::string_view task) {
  if (task.empty()) return;
  if (auto* host = component.gameObject().GetComponent<InvokeHost>()) host->timer.Remove(TagOf(component, task));
}

}  // namespace Vexlar
