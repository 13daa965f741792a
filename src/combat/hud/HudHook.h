#pragma once

#include <functional>

#include "engine/object/Ref.h"

namespace Vexlar::Hud {

// A unit callback bound to one HUD screen. It remembers which screen set it, so that screen clears
// the slot only while it still holds its own hook (a newer screen may have taken the slot since).
template <typename Owner, typename... Args>
struct Hook {
  Engine::Ref<Owner> owner;
  const Owner* address = nullptr;
  void (Owner::*method)(Args...) = nullptr;

  void operator()(Args... args) const {
    if (Owner* live = owner.Get()) (live->*method)(args...);
  }
};

template <typename Owner, typename... Args>
void Assign(std::function<void(Args...)>& slot, Owner* owner, void (Owner::*method)(Args...)) {
  slot = Hook<Owner, Args...>{owner, owner, method};
}

template <typename Owner, typename... Args>
void Release(std::function<void(Args...)>& slot, const Owner* owner) {
  const auto* hook = slot.template target<Hook<Owner, Args...>>();
  if (hook != nullptr && hook->address == owner) slot = nullptr;
}

}  // namespace Vexlar::Hud
