#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Object.h"

namespace Engine {

// A list of callbacks, each optionally bound to an owner object: a callback whose owner is gone is
// never called and is dropped. Invoking walks a snapshot, so callbacks may add or clear entries.
template <typename... Args>
class Signal {
 public:
  void Add(std::function<void(Args...)> callback) { entries_.push_back({std::move(callback), {}, false}); }
  void Add(const Object& owner, std::function<void(Args...)> callback) {
    entries_.push_back({std::move(callback), owner.LifeToken(), true});
  }
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }
  size_t Count() const { return entries_.size(); }

  void Invoke(Args... args) {
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (e.owned) {
        auto life = e.owner.lock();
        if (!life || !*life) continue;
      }
      if (e.callback) e.callback(args...);
    }
    Prune();
  }

 private:
  struct Entry {
    std::function<void(Args...)> callback;
    std::weak_ptr<const bool> owner;
    bool owned;
  };
  void Prune() {
    std::erase_if(entries_, [](const Entry& e) {
      if (!e.owned) return false;
      auto life = e.owner.lock();
      return !life || !*life;
    });
  }
  std::vector<Entry> entries_;
};

}  // namespace Engine
