/*
 * Owns the nodes of top-level tweens and moves them on each Update. The factory methods build a
 * node, put it in the list and return a weak handle, so a tween plays on whether or not the handle
 * is kept. Update checks a node's target, locks it, moves it and finalizes it once it has
 * completed. Only Compact removes entries, and never during the walk, which goes by index while
 * callbacks may append.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenNode.h"

namespace Engine {

using TweenDetail::CallNode;
using TweenDetail::Node;
using TweenDetail::SequenceNode;
using TweenDetail::ValueNode;

namespace {

template <typename T>
std::shared_ptr<Node> MakeValue(std::function<T()> getter, std::function<void(T)> setter, T from, T to,
                                float duration) {
  auto node = std::make_shared<ValueNode<T>>();
  node->getter = std::move(getter);
  node->setter = std::move(setter);
  node->from = from;
  node->to = to;
  // A duration of 0 is allowed: the end is then reached as soon as the delay is over.
  node->duration = std::max(0.0f, duration);
  return node;
}

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::Update(float dt) {
  if (updating_) return;  // called again from a callback: the outer Update goes on
  updating_ = true;
  Compact();
  // A negative or NaN delta becomes 0. A zero step still calls GoTo, so a tween without delay
  // starts on it.
  double step = dt > 0 ? dt : 0.0;
  // Tweens added by callbacks land past `count` and wait for the next Update.
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    NodePtr node = tweens_[i];  // a callback may kill it; keep it alive through its move
    if (node->killed || node->parent != nullptr || node->paused) continue;
    if (node->TargetGone()) {
      node->Drop();
      continue;
    }
    node->Lock();
    node->GoTo(node->time + step * node->timeScale, true);
    if (node->killed) continue;
    // A callback may have destroyed the target during the move; the node then goes without OnKill.
    if (node->TargetGone()) {
      node->Drop();
    } else if (node->completed) {
      node->Finalize();
    }
  }
  updating_ = false;
  Compact();
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration) {
  return Add(MakeValue<float>(std::move(getter), std::move(setter), 0, to, duration));
}

Tween TweenManager::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                       float duration) {
  return Add(MakeValue<Vec2>(std::move(getter), std::move(setter), {}, to, duration));
}

Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                       float duration) {
  return Add(MakeValue<Color>(std::move(getter), std::move(setter), {}, to, duration));
}

Tween TweenManager::FromTo(float from, float to, float duration, std::function<void(float)> setter) {
  return Add(MakeValue<float>(nullptr, std::move(setter), from, to, duration));
}

Tween TweenManager::FromTo(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter) {
  return Add(MakeValue<Vec2>(nullptr, std::move(setter), from, to, duration));
}

Tween TweenManager::FromTo(Color from, Color to, float duration, std::function<void(Color)> setter) {
  return Add(MakeValue<Color>(nullptr, std::move(setter), from, to, duration));
}

Sequence TweenManager::CreateSequence() {
  auto node = std::make_shared<SequenceNode>();
  tweens_.push_back(node);
  return Sequence(node);
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback, const Object* target) {
  auto node = std::make_shared<CallNode>();
  // Stored as duration, not delay, so it counts once per loop: 2 seconds with three loops total 6.
  node->duration = std::max(0.0f, seconds);
  if (callback) node->action = std::make_shared<const TweenDetail::Action>(std::move(callback));
  Tween tween = Add(node);
  tween.SetTarget(target);
  return tween;
}

int TweenManager::Kill(std::string_view id, bool complete) {
  // An empty id would match every tween that has no text id.
  if (id.empty()) return 0;
  return KillMatching([&](const Node& node) { return node.textId == id; }, complete);
}

int TweenManager::Kill(const void* id, bool complete) {
  if (id == nullptr) return 0;
  // KillMatching also asks IsActive, which is false once a target is destroyed, so a newer object
  // at the same address does not match through the old target.
  return KillMatching(
      [&](const Node& node) { return node.pointerId == id || (node.hasTarget && node.target.Address() == id); },
      complete);
}

int TweenManager::KillAll(const Object& target, bool complete) {
  const void* address = &target;
  return KillMatching(
      [&](const Node& node) {
        if (node.pointerId == address) return true;
        if (!node.hasTarget) return false;
        if (node.target.Address() == address) return true;
        // A target that is a component counts as belonging to its game object; a component passed
        // as `target` matches only by its own address.
        const auto* component = dynamic_cast<const Component*>(node.target.Get());
        return component != nullptr && static_cast<const Object*>(&component->gameObject()) == &target;
      },
      complete);
}

int TweenManager::KillAll(bool complete) {
  return KillMatching([](const Node&) { return true; }, complete);
}

int TweenManager::ActiveCount() const {
  // Paused tweens count too, since IsActive does not look at the pause flag.
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const NodePtr& n) { return n->parent == nullptr && n->IsActive(); }));
}

Tween TweenManager::Add(NodePtr node) {
  tweens_.push_back(node);
  return Tween(node);
}

int TweenManager::KillMatching(const std::function<bool(const Node&)>& match, bool complete) {
  // Completing runs callbacks, which may add tweens; walk a snapshot.
  auto snapshot = tweens_;
  int killed = 0;
  for (auto& node : snapshot) {
    // Checked as each node is reached, since callbacks of an earlier kill may have killed or
    // nested this one.
    if (node->parent != nullptr || !node->IsActive() || !match(*node)) continue;
    node->Kill(complete);
    ++killed;
  }
  // Shrinking the list during Update would shift the indexes it walks by; Update compacts when it
  // is done.
  if (!updating_) Compact();
  return killed;
}

void TweenManager::Compact() {
  // A nested node leaves the list here and lives on through its sequence's part list.
  std::erase_if(tweens_, [](const NodePtr& n) { return n->killed || n->parent != nullptr; });
}

}  // namespace Engine
