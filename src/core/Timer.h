#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vexlar {

// One scheduled callback of a Timer. It fires once its accumulated time is strictly more than its
// delay. A repeating element fires again every `delay`; with `repeatTime` > 0 it fires that many
// times plus one more, and then goes away.
class TimerElement {
 public:
  TimerElement(float delay, std::function<void()> action, bool repeatable)
      : delay(delay), action(std::move(action)), repeatable(repeatable) {}

  float delay;
  std::function<void()> action;  // may be empty: the element then only runs out
  bool repeatable;
  int32_t repeatTime = 0;  // remaining repeats; 0 means no limit
  float currentTime = 0;   // seconds since the element was armed or last fired
};

// Tagged delayed callbacks, advanced only by their owner's Update with the frame delta, so pending
// delays die with the owner. One element per tag: scheduling under a tag that is in use replaces the
// element there (the old one never fires); an empty tag gets a fresh unique one. Elements due in the
// same pass fire in the order their tags were first scheduled.
//
// Update walks the elements present when it starts. An element scheduled during the pass waits for
// the next pass; an element removed or replaced during the pass is not visited any more. An action
// that throws ends the pass: the exception leaves Update, the thrower is settled as if it had fired
// (a one-shot is dropped, a repeating one counts the repeat) and the elements not yet visited keep
// their state. An action may destroy or replace the timer itself; the pass then stops.
class Timer {
 public:
  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  Timer(Timer&&) = default;
  Timer& operator=(Timer&&) = default;

  std::shared_ptr<TimerElement> After(float delay, std::function<void()> action, bool repeatable = false,
                                      std::string tag = {});
  void Update(float dt);

  // Drops the element under `tag` unfired; false when there is none.
  bool Remove(std::string_view tag);
  void Clear();
  size_t Count() const { return slots_.size(); }
  std::shared_ptr<TimerElement> Find(std::string_view tag) const;

 private:
  struct Slot {
    std::string tag;
    std::shared_ptr<TimerElement> element;
  };
  struct PassEntry {
    uint64_t order;
    std::shared_ptr<TimerElement> element;
  };
  // What happens to an element after its action ran (or threw).
  void Settle(const PassEntry& entry);

  // Slots keyed by the order their tag was first scheduled; a replacement keeps the slot.
  std::map<uint64_t, Slot> slots_;
  std::unordered_map<std::string, uint64_t> orderOfTag_;
  uint64_t nextOrder_ = 0;
  // Expires when this timer is destroyed or assigned over, so a pass can notice it from an action.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::vector<PassEntry> passStorage_;  // Update's pass, kept between passes
};

}  // namespace Vexlar
