#pragma once

#include <memory>

#include "engine/object/Object.h"

namespace Engine {

// A weak handle to an object of the tree. It reads as null once the object is destroyed, so code that
// keeps a reference past the current call can always ask whether the target is still there.
// Two handles are equal when they point at the same object.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) {        // NOLINT(google-explicit-constructor)
    if (target != nullptr) {
      const Object* object = static_cast<const Object*>(target);
      life_ = object->LifeToken();
      flag_ = object->LifeFlag();
      ptr_ = target;
    }
  }
  template <typename U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const {
    // The engine runs on one thread, so while the token has an owner its flag can be read in place
    // instead of taking and dropping a share of it on every look (this is the hottest call of a
    // frame: every component of the tree is looked at through a handle).
    return (flag_ != nullptr && !life_.expired() && *flag_) ? ptr_ : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Identity, even after the object is gone (for removing it from a list it was registered in).
  const void* Address() const { return ptr_; }
  bool operator==(const Ref& other) const {
    // The token tells apart a new object that happens to reuse a freed one's address.
    return ptr_ == other.ptr_ && !life_.owner_before(other.life_) && !other.life_.owner_before(life_);
  }

 private:
  std::weak_ptr<const bool> life_;
  const bool* flag_ = nullptr;  // what `life_` points to; read only while it has not expired
  T* ptr_ = nullptr;
};

}  // namespace Engine
