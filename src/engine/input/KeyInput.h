#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {

// The keys the game answers. A phone's back key arrives as AcBack; both mean "back".
enum class Key { Escape, AcBack };

// "escape" or "back" (a script's spelling), else nullopt.
std::optional<Key> ParseKey(std::string_view name);

// Takes a back press for its object: the alert box, a popup stack, a battle's booster shop.
// Handlers with a higher `order` are asked first (a canvas drawn above another asks before it);
// among equals the one enabled most recently, so a popup shown over a screen answers before the
// screen. A handler only answers while it is enabled and its object active.
class BackKeyHandler : public Component {
 public:
  int order = 0;
  // True when the press was taken; false passes it on to the next handler.
  std::function<bool()> onBack;

  void OnEnable() override;
  void OnDisable() override;
};

// Key presses, queued by the platform (or a script) and delivered first thing in the next frame,
// after the pointer events. Key repeats are the platform's to drop: one press, one delivery.
class KeyInput {
 public:
  void Queue(Key key) { queue_.push_back(key); }
  void ProcessQueued();
  // Offers a back press to the live handlers in their order until one takes it; true when one did.
  bool DeliverBack();

  // The handlers that would be asked, in the order they would be.
  std::vector<BackKeyHandler*> BackHandlersInOrder() const;

 private:
  friend class BackKeyHandler;
  struct Entry {
    Ref<BackKeyHandler> handler;
    uint64_t enabledAt = 0;
  };
  void Add(BackKeyHandler& handler);
  void Remove(BackKeyHandler& handler);

  std::vector<Key> queue_;
  std::vector<Entry> handlers_;
  uint64_t nextEnable_ = 1;
};

}  // namespace Engine
