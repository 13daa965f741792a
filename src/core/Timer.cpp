#include "core/Timer.h"

#include <vector>

#include "engine/random/Uuid.h"

namespace Vexlar {

std::shared_ptr<TimerElement> Timer::After(float delay, std::function<void()> action, bool repeatable,
                                           std::string tag) {
  if (tag.empty()) tag = Engine::NewUuid();
  auto element = std::make_shared<TimerElement>(delay, std::move(action), repeatable);
  auto known = orderOfTag_.find(tag);
  if (known != orderOfTag_.end()) {
    slots_[known->second].element = element;
  } else {
    uint64_t order = nextOrder_++;
    orderOfTag_.emplace(tag, order);
    slots_.emplace(order, Slot{std::move(tag), element});
  }
  return element;
}

void Timer::Update(float dt) {
  std::vector<Slot> pass;
  pass.reserve(slots_.size());
  for (const auto& [order, slot] : slots_) pass.push_back(slot);
  std::weak_ptr<int> alive = alive_;

  for (const Slot& slot : pass) {
    if (alive.expired()) return;
    if (!IsLive(slot)) continue;
    TimerElement& element = *slot.element;
    element.currentTime += dt;
    if (!(element.currentTime > element.delay)) continue;
    if (element.action) {
      try {
        element.action();
      } catch (...) {
        if (!alive.expired()) Settle(slot);
        throw;
      }
      if (alive.expired()) return;
    }
    Settle(slot);
  }
}

void Timer::Settle(const Slot& slot) {
  TimerElement& element = *slot.element;
  if (!element.repeatable) {
    // Only if it is still this element: the action may have scheduled a new one under its own tag.
    if (IsLive(slot)) Remove(slot.tag);
    return;
  }
  if (element.repeatTime == 0) {
    element.currentTime = 0;  // the excess over the delay is dropped
    return;
  }
  if (--element.repeatTime == 0) {
    element.repeatable = false;  // time kept: it fires once more at the next pass, then goes
  } else {
    element.currentTime = 0;
  }
}

bool Timer::IsLive(const Slot& slot) const {
  auto known = orderOfTag_.find(slot.tag);
  if (known == orderOfTag_.end()) return false;
  auto it = slots_.find(known->second);
  return it != slots_.end() && it->second.element == slot.element;
}

bool Timer::Remove(std::string_view tag) {
  auto known = orderOfTag_.find(std::string(tag));
  if (known == orderOfTag_.end()) return false;
  slots_.erase(known->second);
  orderOfTag_.erase(known);
  return true;
}

void Timer::Clear() {
  slots_.clear();
  orderOfTag_.clear();
}

std::shared_ptr<TimerElement> Timer::Find(std::string_view tag) const {
  auto known = orderOfTag_.find(std::string(tag));
  if (known == orderOfTag_.end()) return nullptr;
  return slots_.at(known->second).element;
}

}  // namespace Vexlar
