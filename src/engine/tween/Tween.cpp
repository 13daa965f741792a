/*
 * Steers tweens through weak handles and lays out sequences before they play. A method that
 * touches the node first gets an owning pointer from Live, and does nothing when the node is gone
 * or killed. Adding a part passes two gates, Building for the sequence and Nestable for the part,
 * before the part is placed on the timeline. Delay, loops and layout can change only until the
 * node is locked, because an enclosing sequence computes its own length from them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenNode.h"
#include "engine/util/Log.h"

namespace Engine {

using TweenDetail::CallNode;
using TweenDetail::Node;
using TweenDetail::SequenceNode;

bool TweenHandle::IsActive() const {
  auto node = Live();
  return node && node->IsActive();
}

bool TweenHandle::IsPlaying() const {
  auto node = Live();
  if (!node || !node->IsActive()) return false;
  // Only the root's flag counts: a part paused before it was nested keeps its own flag, but its
  // sequence moves it regardless.
  const Node* root = node.get();
  while (root->parent != nullptr) root = root->parent;
  return !root->paused;
}

void TweenHandle::Kill(bool complete) const {
  if (auto node = Live()) node->Kill(complete);
}

void TweenHandle::Pause() const {
  auto node = Live();
  if (node && node->parent == nullptr) node->paused = true;
}

void TweenHandle::Play() const {
  auto node = Live();
  if (node && node->parent == nullptr) node->paused = false;
}

float TweenHandle::Duration() const {
  auto node = Live();
  return node && !node->killed ? static_cast<float>(node->TotalDuration()) : 0.0f;
}

bool TweenHandle::operator==(const TweenHandle& other) const {
  // Compares ownership instead of addresses, so handles to one tween stay equal after its node is
  // destroyed, and two default-constructed handles are equal.
  return !node_.owner_before(other.node_) && !other.node_.owner_before(node_);
}

std::shared_ptr<Node> TweenHandle::Live() const {
  auto node = node_.lock();
  // A killed node can stay in the manager's list until the next Compact, so a successful lock
  // alone does not mean the tween is live.
  return node && !node->killed ? node : nullptr;
}

void TweenHandle::SetDelayOf(float seconds) const {
  auto node = Live();
  if (node && !node->locked) node->delay = std::max(0.0f, seconds);
}

void TweenHandle::SetLoopsOf(int count, LoopType type) const {
  auto node = Live();
  if (!node || node->locked) return;
  node->loops = count;
  node->loopType = type;
}

void TweenHandle::SetTimeScaleOf(float scale) const {
  // Clamped at 0, which freezes the tween; a negative scale would run its time backwards.
  if (auto node = Live()) node->timeScale = std::max(0.0f, scale);
}

void TweenHandle::SetIdOf(std::string id) const {
  if (auto node = Live()) node->textId = std::move(id);
}

void TweenHandle::SetIdOf(const void* id) const {
  if (auto node = Live()) node->pointerId = id;
}

void TweenHandle::SetTargetOf(const Object* target) const {
  auto node = Live();
  if (!node) return;
  node->target = Ref<const Object>(target);
  // Kept apart from the reference to tell a tween that never had a target from one whose target
  // was destroyed; the object is null in both cases.
  node->hasTarget = target != nullptr;
}

void TweenHandle::SetHook(Hook hook, std::function<void()> callback) const {
  auto node = Live();
  if (!node) return;
  auto action = callback ? std::make_shared<const TweenDetail::Action>(std::move(callback)) : nullptr;
  switch (hook) {
    case Hook::Start: node->onStart = std::move(action); break;
    case Hook::Update: node->onUpdate = std::move(action); break;
    case Hook::StepComplete: node->onStepComplete = std::move(action); break;
    case Hook::Complete: node->onComplete = std::move(action); break;
    case Hook::Kill: node->onKill = std::move(action); break;
  }
}

Tween Tween::SetEase(Ease ease) const {
  if (auto node = Live()) node->ease = ease;
  return *this;
}

namespace {

// The sequence behind a handle if it can still take parts; otherwise logs why not.
SequenceNode* Building(const std::shared_ptr<Node>& node) {
  if (!node) {
    Log::Error("tween: cannot add to a sequence that has finished or been killed");
    return nullptr;
  }
  if (node->locked) {
    Log::Error("tween: cannot add to a sequence that has started playing or been nested");
    return nullptr;
  }
  // The cast is unchecked: it relies on Sequence handles being made around a SequenceNode, as
  // CreateSequence does.
  return static_cast<SequenceNode*>(node.get());
}

// The part behind a handle if it can go into `sequence`; otherwise logs why not.
std::shared_ptr<Node> Nestable(SequenceNode& sequence, std::shared_ptr<Node> part) {
  if (!part) {
    Log::Error("tween: cannot add a tween that has finished or been killed to a sequence");
    return nullptr;
  }
  if (part->locked) {
    Log::Error("tween: cannot add a tween that has started playing or is already in a sequence");
    return nullptr;
  }
  // A node that is its own parent would make the walks up to the root endless. Longer cycles
  // cannot form, because a nested sequence is locked and takes no more parts.
  if (part.get() == &sequence) {
    Log::Error("tween: cannot add a sequence to itself");
    return nullptr;
  }
  // The parent must be set before Lock, which looks at it to cut a part's endless loops down to
  // one.
  part->parent = &sequence;
  part->Lock();
  part->time = 0;
  return part;
}

std::shared_ptr<Node> MakeCall(std::function<void()> callback) {
  auto node = std::make_shared<CallNode>();
  if (callback) node->action = std::make_shared<const TweenDetail::Action>(std::move(callback));
  return node;
}

}  // namespace

Sequence Sequence::Append(const TweenHandle& tween) const {
  auto self = Live();
  SequenceNode* sequence = Building(self);
  if (sequence == nullptr) return *this;
  if (auto part = Nestable(*sequence, tween.Live())) sequence->AddPart(part, sequence->duration);
  return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
  auto self = Live();
  SequenceNode* sequence = Building(self);
  if (sequence == nullptr) return *this;
  if (auto part = Nestable(*sequence, tween.Live())) sequence->AddPart(part, sequence->lastStart);
  return *this;
}

Sequence Sequence::Insert(float at, const TweenHandle& tween) const {
  auto self = Live();
  SequenceNode* sequence = Building(self);
  if (sequence == nullptr) return *this;
  if (auto part = Nestable(*sequence, tween.Live())) sequence->AddPart(part, std::max(0.0f, at));
  return *this;
}

Sequence Sequence::Prepend(const TweenHandle& tween) const {
  auto self = Live();
  SequenceNode* sequence = Building(self);
  if (sequence == nullptr) return *this;
  if (auto part = Nestable(*sequence, tween.Live())) {
    // The part is locked by now, so its length is finite. Shifting comes first, or the new part
    // would move along with the rest; the flag puts it ahead of others at 0 when the shift was
    // zero.
    sequence->Shift(part->TotalDuration());
    sequence->AddPart(part, 0, true);
  }
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  auto self = Live();
  if (SequenceNode* sequence = Building(self)) {
    // An interval is a gap without a part. Recording its start lets a following Join run alongside
    // it: with a duration of 2 and an interval of 1, Join starts at 2.
    sequence->lastStart = sequence->duration;
    sequence->duration += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
  auto self = Live();
  if (SequenceNode* sequence = Building(self)) {
    sequence->Shift(std::max(0.0f, seconds));
    sequence->lastStart = 0;
  }
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  auto self = Live();
  if (SequenceNode* sequence = Building(self)) {
    auto part = Nestable(*sequence, MakeCall(std::move(callback)));
    sequence->AddPart(part, sequence->duration);
  }
  return *this;
}

Sequence Sequence::InsertCallback(float at, std::function<void()> callback) const {
  auto self = Live();
  if (SequenceNode* sequence = Building(self)) {
    auto part = Nestable(*sequence, MakeCall(std::move(callback)));
    sequence->AddPart(part, std::max(0.0f, at));
  }
  return *this;
}

Sequence::operator Tween() const { return Tween(node_); }

}  // namespace Engine
