#pragma once

#include <functional>
#include <utility>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Vexlar {

// A handler put into a static hook on behalf of a component. It runs only while that component
// lives, and it remembers whose it is, so the owner can take it out again without emptying a hook
// that another owner has filled since.
template <typename... Args>
struct OwnedHandler {
  const void* owner = nullptr;
  Engine::Ref<Engine::Component> alive;
  std::function<void(Args...)> body;

  void operator()(Args... args) const {
    if (alive && body) body(std::forward<Args>(args)...);
  }
};

template <typename... Args>
void FillOwnedHook(std::function<void(Args...)>& hook, Engine::Component& owner, std::function<void(Args...)> body) {
  hook = OwnedHandler<Args...>{&owner, Engine::Ref<Engine::Component>(&owner), std::move(body)};
}

// Empties `hook` when it still holds `owner`'s handler; answers whether it did.
template <typename... Args>
bool EmptyOwnedHook(std::function<void(Args...)>& hook, const void* owner) {
  const auto* handler = hook.template target<OwnedHandler<Args...>>();
  if (handler == nullptr || handler->owner != owner) return false;
  hook = nullptr;
  return true;
}

// Whether `hook` holds `owner`'s handler.
template <typename... Args>
bool HookOwnedBy(const std::function<void(Args...)>& hook, const void* owner) {
  const auto* handler = hook.template target<OwnedHandler<Args...>>();
  return handler != nullptr && handler->owner == owner;
}

}  // namespace Vexlar
