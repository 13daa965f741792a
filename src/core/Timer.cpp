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
  // Most timers (one per cell, unit and state) wait with nothing scheduled on most frames.
  if (slots_.empty()) return;
  // The pass holds each element by its slot's order, not by a copy of its tag: a tag lives in its
  // slot exactly as long as its order does, so the order alone tells whether the slot is still there.
  // The storage is borrowed from the timer and given back, as an action may destroy the timer.
  std::vector<PassEntry> pass = std::move(passStorage_);
  pass.clear();
  pass.reserve(slots_.size());
  for (const auto& [order, slot] : slots_) pass.push_back(PassEntry{order, slot.element});
  std::weak_ptr<int> alive = alive_;

  for (const PassEntry& entry : pass) {
    if (alive.expired()) return;
    auto it = slots_.find(entry.order);
    if (it == slots_.end() || it->second.element != entry.element) continue;
    TimerElement& element = *entry.element;
    element.currentTime += dt;
    if (!(element.currentTime > element.delay)) continue;
    if (element.action) {
      try {
        element.action();
      } catch (...) {
        if (!alive.expired()) Settle(entry);
        throw;
      }
      if (alive.expired()) return;
    }
    Settle(entry);
  }
  pass.clear();
  passStorage_ = std::move(pass);
}

void Timer::Settle(const PassEntry& entry) {
  TimerElement& element = *entry.element;
  if (!element.repeatable) {
    // Only if it is still this element: the action may have scheduled a new one under its own tag.
    auto it = slots_.find(entry.order);
    if (it != slots_.end() && it->second.element == entry.element) {
      orderOfTag_.erase(it->second.tag);
      slots_.erase(it);
    }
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
