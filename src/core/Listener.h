#pragma once

#include <any>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace Vexlar {

// A callback of the event bus, bound to the object that owns it. It is called with the sender and
// the payload (an empty std::any stands for no payload).
//
// Identity: two listeners are equal when they have the same owner and the same method (Bind), or the
// same owner and the same key (Make). So a component unregisters with a freshly built
// Listener::Bind(this, &Foo::OnBar). The owner is held weakly: once it is destroyed the bus never
// calls the listener, and equality still works for removing it.
class Listener {
 public:
  using Callback = std::function<void(Engine::Component& sender, const std::any& param)>;

  Listener() = default;

  // `method` is a member of `owner`'s class (or a base) taking (Engine::Component&, const std::any&),
  // (const std::any&) or nothing.
  template <typename C, typename Method>
  static Listener Bind(C* owner, Method method) {
    static_assert(std::is_base_of_v<Engine::Object, C>, "a listener's owner is an object of the tree");
    static_assert(std::is_member_function_pointer_v<Method>, "Bind takes a member function");
    Listener listener;
    if (owner == nullptr || method == nullptr) return listener;
    listener.owner_ = static_cast<const Engine::Object*>(owner);
    listener.key_ = MethodKey(method);
    listener.callback_ = [owner, method](Engine::Component& sender, const std::any& param) {
      if constexpr (std::is_invocable_v<Method, C*, Engine::Component&, const std::any&>) {
        (owner->*method)(sender, param);
      } else if constexpr (std::is_invocable_v<Method, C*, const std::any&>) {
        (owner->*method)(param);
      } else {
        static_assert(std::is_invocable_v<Method, C*>, "unsupported listener signature");
        (owner->*method)();
      }
    };
    return listener;
  }

  // A callable owned by `owner`, told apart from the owner's other listeners by `key`.
  static Listener Make(const Engine::Object* owner, const std::string& key, Callback callback);

  // False for a listener without an owner or a callable (what the bus calls a null callback).
  bool IsSet() const { return owner_.Address() != nullptr && static_cast<bool>(callback_); }
  // The owner while it is alive, else null.
  const Engine::Object* Owner() const { return owner_.Get(); }
  // Calls the callable if the owner is alive; false when it is gone.
  bool Invoke(Engine::Component& sender, const std::any& param) const;

  bool operator==(const Listener& other) const { return owner_ == other.owner_ && key_ == other.key_; }

 private:
  template <typename Method>
  static std::string MethodKey(Method method) {
    // The pointer's bytes identify the method (and, for a virtual one, its slot); the type name keeps
    // pointers of different classes apart.
    std::string key = "m:";
    key += typeid(Method).name();
    key += ':';
    char bytes[sizeof(Method)];
    std::memcpy(bytes, &method, sizeof(Method));
    key.append(bytes, sizeof(Method));
    return key;
  }

  Engine::Ref<const Engine::Object> owner_;
  std::string key_;
  Callback callback_;
};

}  // namespace Vexlar
