#pragma once

// The tween library's insides, shared by its .cpp files; game code uses Tween.h and TweenManager.h.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine::TweenDetail {

// How close a time must come to a boundary (the end of a delay, a loop or the whole tween) to count
// as having reached it. Steps, time scales and durations are floats that round differently (twenty
// steps of 0.9 f x 1/60 f fall nanoseconds short of 0.3 f), and that rounding must never push a
// completion to the next frame. Times are kept unrounded, so the slack only decides which side of a
// boundary a moment falls on; no time is lost or gained by it.
inline constexpr double kReachSlack = 1e-5;

using Action = std::function<void()>;
// Callbacks are held by shared pointer so that one may replace itself while it runs.
using SharedAction = std::shared_ptr<const Action>;

// Where a node stands at a given node time.
struct LoopPlace {
  int64_t loop = 0;
  double position = 0;  // time into the loop, 0..duration
  bool end = false;     // the last loop is over
};

// One tween, sequence or callback. A node's time runs from 0 through its delay and then its loops;
// GoTo moves it there. Moving forwards with `fire` plays the way between (loop ends, callbacks, the
// parts of a sequence, in order); any other move just sets the state of the new time, silently.
// Values are a function of the node's time alone, so a silent move needs no history.
class Node {
 public:
  virtual ~Node() = default;
  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Settings.
  double duration = 0;  // one loop
  double delay = 0;
  int loops = 1;  // -1 endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  double timeScale = 1;
  std::string textId;
  const void* pointerId = nullptr;
  Ref<const Object> target;
  bool hasTarget = false;
  SharedAction onStart;
  SharedAction onUpdate;
  SharedAction onStepComplete;
  SharedAction onComplete;
  SharedAction onKill;

  // State.
  Node* parent = nullptr;  // the sequence that owns this node, if any
  double time = 0;
  int64_t loop = 0;
  double position = 0;
  bool locked = false;  // timing fixed (started, or placed in a sequence)
  bool started = false;  // the delay is over (in the sequence's current pass, for a nested node)
  bool completed = false;
  bool paused = false;
  bool killed = false;
  bool dying = false;  // being played to its end by Kill(true)

  // Fixes the timing; loops forever only with a positive duration.
  void Lock();
  double TotalDuration() const;
  bool TargetGone() const;
  // Killed, asked to die, or its target (or an enclosing sequence's) is gone: stop firing.
  bool Stopped() const;
  bool IsActive() const;
  bool Encloses(const Node* other) const;

  void GoTo(double newTime, bool fire);
  // Kills now, or when the node's own GoTo returns if it is running (called from its callbacks).
  // A plain kill asked for while running stops the rest of that move at once; a completing one lets
  // the move finish and then plays on to the end.
  void Kill(bool complete);
  // Marks it and everything in it killed, fires OnKill (children first); no callback when the
  // target is gone.
  void Finalize();
  // Marks it and everything in it killed without any callback: its target is gone.
  void Drop();

  // The position within the content for a place in loop `k` (ping-pong loops play it backwards).
  double ContentPosition(int64_t k, double pos) const;

 protected:
  virtual void OnLock() {}
  // The delay is over and the node starts to play (for a nested node, on every pass).
  virtual void Enter() {}
  // Moves the content from `from` to `to` within loop `k`.
  virtual void Seek(int64_t /*k*/, double /*from*/, double /*to*/, bool /*fire*/) {}
  // A new loop begins; `k` is its number.
  virtual void NextLoop(int64_t /*k*/) {}
  // Back before the start of the node (state and values as before it first played).
  virtual void ResetToStart() {}
  // The end has been reached, before OnStepComplete and OnComplete; false to stop.
  virtual bool ReachEnd() { return true; }
  virtual void ForEachChild(const std::function<void(Node&)>& /*visit*/) {}

  // Runs a callback unless the node has stopped; answers whether it may go on.
  bool Fire(const SharedAction& action);

 private:
  enum class Pending { None, Kill, Complete };

  LoopPlace Locate(double t) const;
  void Play(double newTime);
  void SetSilently(double newTime);
  void ReachTheEnd();
  void KillNow(bool complete);

  Pending pending_ = Pending::None;
  int busy_ = 0;
};

// The arithmetic a value tween needs, for each kind of value.
inline float Add(float a, float b) { return a + b; }
inline float Sub(float a, float b) { return a - b; }
inline float Mul(float a, float s) { return a * s; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec2 Mul(Vec2 a, float s) { return a * s; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Mul(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// Lands exactly on `b` at the end, where a + (b - a) could be off by a rounding.
template <typename T>
T Lerp(const T& a, const T& b, float e) {
  return e == 1 ? b : Add(a, Mul(Sub(b, a), e));
}

// A value animated from a start to an end value through a setter. With a getter, the start value is
// read when the tween starts (after its delay); without, it is given.
template <typename T>
class ValueNode final : public Node {
 public:
  std::function<T()> getter;
  std::function<void(T)> setter;
  T from{};
  T to{};

 protected:
  void Enter() override {
    if (captured_) return;
    captured_ = true;
    if (getter && !TargetGone()) from = getter();
  }
  void Seek(int64_t k, double /*start*/, double end, bool /*fire*/) override { Apply(ValueAt(k, end)); }
  void ResetToStart() override { Apply(ValueAt(0, 0)); }

 private:
  T ValueAt(int64_t k, double pos) const {
    double share = duration > 0 ? std::clamp(pos / duration, 0.0, 1.0) : 1.0;
    float e = EvaluateEase(ease, static_cast<float>(share));
    if (loopType != LoopType::Incremental || k == 0) return Lerp(from, to, e);
    T change = Sub(to, from);
    return Lerp(Add(from, Mul(change, static_cast<float>(k))), Add(from, Mul(change, static_cast<float>(k + 1))), e);
  }
  void Apply(const T& value) {
    if (setter && !TargetGone()) setter(value);
  }

  bool captured_ = false;
};

// A callback placed in a sequence, or a delayed call: no value, an action at its end.
class CallNode final : public Node {
 public:
  SharedAction action;

 protected:
  bool ReachEnd() override { return Fire(action); }
};

// The parts of a sequence, kept in order of their start time (ties in the order they were added).
class SequenceNode final : public Node {
 public:
  struct Part {
    std::shared_ptr<Node> node;
    double start = 0;
  };

  // `first`: before the parts that start at the same time, not after them.
  void AddPart(std::shared_ptr<Node> node, double start, bool first = false);
  void Shift(double by);

  // The length of the sequence is its node's `duration`, kept up to date as parts are added.
  std::vector<Part> parts;
  double lastStart = 0;  // where Join puts the next part

 protected:
  void Seek(int64_t k, double start, double end, bool fire) override;
  void NextLoop(int64_t k) override;
  void ResetToStart() override;
  void ForEachChild(const std::function<void(Node&)>& visit) override;
};

}  // namespace Engine::TweenDetail
