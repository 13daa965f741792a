#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Object;

// Plays every tween of the runtime. The runtime owns one and calls Update once a frame with the
// frame's delta (exactly 1/60 s headless), so headless runs play tweens as windowed ones do; a test
// can own one and step it itself.
//
// Timing, for a tween of delay d and loops of length D:
//  - A new tween starts counting at the next Update, whose whole delta it plays.
//  - A loop ends, and the tween completes, on the Update after which its played time reaches the
//    end (elapsed >= d + loops x D). Time is summed in double precision and a boundary missed by
//    less than 1e-5 s counts as reached, so twelve steps of 1/60 s end a 0.2 s tween on the twelfth.
//  - Time past a boundary is carried on: into the next loop, or from the delay into the first loop;
//    it is only discarded once the tween completes. A long step may cross several loops, each one's
//    OnStepComplete firing in turn.
//  - At the end the setter receives exactly the end value (the start value after an even number of
//    ping-pong loops).
//  - When one loop ends exactly on an Update and another follows, that Update leaves the value at the
//    start of the new loop (after OnStepComplete has seen the end of the old one).
//
// Callbacks run inside Update and may create, kill or change tweens, the running one included: a
// tween made during Update first moves on the next one, and a killed tween is not advanced or called
// again. Destroying the manager drops every tween without calling anything.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances every top-level tween by dt seconds of game time, times its own time scale.
  void Update(float dt);

  // A value from its current value (read through the getter when the tween starts, after its
  // delay) to `to` in `duration` seconds, written through the setter on every Update.
  Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
  Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration);
  Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
  // A value between two given values.
  Tween FromTo(float from, float to, float duration, std::function<void(float)> setter);
  Tween FromTo(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter);
  Tween FromTo(Color from, Color to, float duration, std::function<void(Color)> setter);
  // An empty sequence to fill before the next Update.
  Sequence CreateSequence();
  // Runs `callback` `seconds` from now (at the next Update for 0), unless `target` is destroyed first.
  Tween DelayedCall(float seconds, std::function<void()> callback, const Object* target = nullptr);

  // Kill the top-level tweens and sequences that match, as TweenHandle::Kill does, and answer how
  // many. A pointer matches a tween whose id or target it is; an object also matches the tweens
  // whose target is one of its components. Parts of a sequence are not searched: give the sequence
  // the id or target.
  int Kill(std::string_view id, bool complete = false);
  int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
  int Kill(const void* id, bool complete = false);
  int KillAll(const Object& target, bool complete = false);
  int KillAll(bool complete = false);

  // Top-level tweens and sequences that are waiting or playing.
  int ActiveCount() const;

 private:
  using NodePtr = std::shared_ptr<TweenDetail::Node>;

  Tween Add(NodePtr node);
  int KillMatching(const std::function<bool(const TweenDetail::Node&)>& match, bool complete);
  void Compact();

  std::vector<NodePtr> tweens_;
  bool updating_ = false;
};

}  // namespace Engine
