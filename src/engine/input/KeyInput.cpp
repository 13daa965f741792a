/*
 * Collects back handlers as they are enabled and offers queued key presses to them. OnEnable and
 * OnDisable register a handler with the current runtime's KeyInput, if there is one. ProcessQueued
 * drains the queue and sends a back press through DeliverBack, which sorts the live handlers and
 * asks them in turn until one returns true.
 */
#include "engine/input/KeyInput.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/util/Log.h"

namespace Engine {

std::optional<Key> ParseKey(std::string_view name) {
  if (name == "escape") return Key::Escape;
  if (name == "back") return Key::AcBack;
  return std::nullopt;
}

void BackKeyHandler::OnEnable() {
  if (Runtime::HasCurrent()) Runtime::Current().keys().Add(*this);
}

void BackKeyHandler::OnDisable() {
  if (Runtime::HasCurrent()) Runtime::Current().keys().Remove(*this);
}

void KeyInput::Add(BackKeyHandler& handler) {
  // Removing first keeps a handler to one entry and gives it a new enabledAt; the sweep also drops
  // entries whose handler is gone.
  Remove(handler);
  handlers_.push_back({Ref<BackKeyHandler>(&handler), nextEnable_++});
}

void KeyInput::Remove(BackKeyHandler& handler) {
  std::erase_if(handlers_, [&](const Entry& e) { return e.handler.Get() == &handler || !e.handler; });
}

std::vector<BackKeyHandler*> KeyInput::BackHandlersInOrder() const {
  std::vector<const Entry*> live;
  for (const Entry& e : handlers_) {
    if (BackKeyHandler* h = e.handler.Get(); h != nullptr && h->IsActiveAndEnabled()) live.push_back(&e);
  }
  std::sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) {
    if (a->handler->order != b->handler->order) return a->handler->order > b->handler->order;
    return a->enabledAt > b->enabledAt;
  });
  std::vector<BackKeyHandler*> out;
  out.reserve(live.size());
  for (const Entry* e : live) out.push_back(e->handler.Get());
  return out;
}

bool KeyInput::DeliverBack() {
  // Refs, not pointers: a handler may close (and destroy) the next one while it runs.
  std::vector<Ref<BackKeyHandler>> order;
  for (BackKeyHandler* h : BackHandlersInOrder()) order.emplace_back(h);
  for (auto& ref : order) {
    BackKeyHandler* h = ref.Get();
    // Checked again here, since a handler asked earlier may have disabled this one and still
    // returned false.
    if (h == nullptr || !h->IsActiveAndEnabled() || !h->onBack) continue;
    if (h->onBack()) return true;
  }
  Log::Info("back key: no screen takes it here");
  return false;
}

void KeyInput::ProcessQueued() {
  // Taken out first, so a key queued by a handler waits for the next call.
  auto presses = std::move(queue_);
  queue_.clear();
  for (Key key : presses) {
    switch (key) {
      case Key::Escape:
      case Key::AcBack: DeliverBack(); break;
    }
  }
}

}  // namespace Engine
