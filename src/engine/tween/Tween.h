#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"

namespace Engine {

class Object;
class Tween;

namespace TweenDetail {
class Node;
}  // namespace TweenDetail

// What a tween does when one loop ends and another follows: start over from the start value,
// play back towards the start (ping-pong), or go on from where it ended by the same change again.
// A sequence plays Incremental loops as Restart.
enum class LoopType { Restart, Yoyo, Incremental };

// A weak handle to a tween, a sequence or a delayed call, for code that keeps one past the call that
// made it. Once the tween has completed or been killed the handle is inert: every method is safe to
// call and does nothing (IsActive answers false). A default-constructed handle is inert too.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Waiting out its delay, playing or paused; false once completed or killed. A tween inside a
  // sequence is active while its sequence is and it has not been killed itself.
  bool IsActive() const;
  bool IsPlaying() const;  // active and not paused

  // Stops the tween where it is, or with `complete` first plays it through to its end in one step
  // (end values applied, the callbacks of the skipped part fired, OnComplete last). An endless tween
  // completes at the end of the loop it is in. OnKill follows either way. Nothing for an inert handle.
  // From inside the tween's own callbacks (or its parts'), a plain kill fires nothing more after the
  // running callback; a completing one lets the current Update's move finish, then plays to the end.
  // Killing a part of a sequence mutes that part only; the sequence keeps its timing.
  void Kill(bool complete = false) const;
  // Top-level tweens only: a tween inside a sequence follows its sequence.
  void Pause() const;
  void Play() const;

  // Seconds from start to end including the delay and all loops (infinity for endless loops);
  // 0 for an inert handle.
  float Duration() const;

  bool operator==(const TweenHandle& other) const;

 protected:
  // For the chaining setters of the tween kinds and for the manager; all do nothing when inert.
  enum class Hook { Start, Update, StepComplete, Complete, Kill };

  explicit TweenHandle(std::weak_ptr<TweenDetail::Node> node) : node_(std::move(node)) {}

  std::shared_ptr<TweenDetail::Node> Live() const;
  void SetDelayOf(float seconds) const;
  void SetLoopsOf(int count, LoopType type) const;
  void SetTimeScaleOf(float scale) const;
  void SetIdOf(std::string id) const;
  void SetIdOf(const void* id) const;
  void SetTargetOf(const Object* target) const;
  void SetHook(Hook hook, std::function<void()> callback) const;

  std::weak_ptr<TweenDetail::Node> node_;

  friend class Sequence;
  friend class TweenManager;
};

// The settings every kind of tween shares, in chaining form (each returns the handle). Timing
// (delay, loops) is fixed at the tween's first Update, or when it is added to a sequence; later
// changes to it are ignored. Callbacks, id, target and time scale can change at any time.
template <typename Self>
class TweenSettings : public TweenHandle {
 public:
  // Seconds before the first loop starts; only once, not before every loop.
  Self SetDelay(float seconds) const { SetDelayOf(seconds); return Me(); }
  // count -1 loops forever; 0 and 1 both play once. A tween inside a sequence cannot loop forever
  // (it plays once).
  Self SetLoops(int count, LoopType type = LoopType::Restart) const { SetLoopsOf(count, type); return Me(); }
  // Multiplies the frame's delta for this tween (top-level tweens only).
  Self SetTimeScale(float scale) const { SetTimeScaleOf(scale); return Me(); }
  // For TweenManager::Kill(id).
  Self SetId(std::string id) const { SetIdOf(std::move(id)); return Me(); }
  Self SetId(const char* id) const { SetIdOf(std::string(id)); return Me(); }
  Self SetId(const void* id) const { SetIdOf(id); return Me(); }
  // The object the tween animates and its callbacks belong to. Once that object is destroyed the
  // tween is dropped without calling its setter or any callback again (OnKill included). Null clears.
  Self SetTarget(const Object* target) const { SetTargetOf(target); return Me(); }

  // OnStart: once, when the delay is over, before the first OnUpdate. OnUpdate: after each Update
  // that moved the tween. OnStepComplete: at the end of every loop, the last one included, with the
  // loop's end value applied. OnComplete: once, at the end. OnKill: when the tween goes away, after
  // completing or being killed. Inside a sequence, a tween's callbacks fire each time the sequence
  // plays through it forwards, and not while a ping-pong sequence plays it backwards.
  Self OnStart(std::function<void()> callback) const { SetHook(Hook::Start, std::move(callback)); return Me(); }
  Self OnUpdate(std::function<void()> callback) const { SetHook(Hook::Update, std::move(callback)); return Me(); }
  Self OnStepComplete(std::function<void()> callback) const {
    SetHook(Hook::StepComplete, std::move(callback));
    return Me();
  }
  Self OnComplete(std::function<void()> callback) const { SetHook(Hook::Complete, std::move(callback)); return Me(); }
  Self OnKill(std::function<void()> callback) const { SetHook(Hook::Kill, std::move(callback)); return Me(); }

 protected:
  TweenSettings() = default;
  explicit TweenSettings(std::weak_ptr<TweenDetail::Node> node) : TweenHandle(std::move(node)) {}

 private:
  Self Me() const { return static_cast<const Self&>(*this); }
};

// A value tween or a delayed call.
class Tween : public TweenSettings<Tween> {
 public:
  Tween() = default;

  // The curve of the value over one loop; Linear unless set.
  Tween SetEase(Ease ease) const;

 private:
  explicit Tween(std::weak_ptr<TweenDetail::Node> node) : TweenSettings(std::move(node)) {}
  friend class Sequence;
  friend class TweenManager;
};

// Tweens, intervals and callbacks laid out on one timeline and played as one tween, with its own
// delay, loops and callbacks. Build it completely before it first plays or is nested in another
// sequence; after that the layout is fixed and further additions are refused with an error in the
// log. A tween can be added to one sequence only, and only before it has started playing. Within one
// Update the parts are advanced in order of their start time.
class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;

  // At the current end of the sequence.
  Sequence Append(const TweenHandle& tween) const;
  // At the start time of the part added last (so it plays alongside it).
  Sequence Join(const TweenHandle& tween) const;
  // At `at` seconds from the start of the sequence.
  Sequence Insert(float at, const TweenHandle& tween) const;
  // At the start, moving everything already there later by the tween's length.
  Sequence Prepend(const TweenHandle& tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float at, std::function<void()> callback) const;

  // For code that keeps any tween (a sequence is one).
  operator Tween() const;  // NOLINT(google-explicit-constructor)

 private:
  explicit Sequence(std::weak_ptr<TweenDetail::Node> node) : TweenSettings(std::move(node)) {}
  friend class TweenManager;
};

}  // namespace Engine
