// Single tweens on a manager of their own, stepped the way the runtime steps them headless
// (fixed 1/60 s Updates). Time is only ever driven by Update.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

constexpr float kFrame = 1.0f / 60;

class TweenTest : public testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      ++frame;
      tweens.Update(kFrame);
    }
  }

  // Records "<frame> <what>" so a test can read which Update fired what, and in which order.
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(std::to_string(frame) + " " + what); };
  }

  // A tween that writes into `value` and notes every callback.
  Tween Track(float from, float to, float duration) {
    return tweens.FromTo(from, to, duration, [this](float v) { value = v; ++writes; })
        .OnStart(Note("start"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
  }

  TweenManager tweens;
  int frame = 0;
  float value = -1;
  int writes = 0;
  std::vector<std::string> log;
};

// Stands in for a game object: something a tween can target that can die under it.
class Thing : public Object {
 public:
  void Die() { MarkDead(); }
};

using Events = std::vector<std::string>;

TEST_F(TweenTest, ButtonPressReachesExactlyItsEndOnTheTwelfthFrame) {
  // The press tween of a button: 1 to 1.1 over 0.2 s, OutBack.
  Tween press = Track(1, 1.1f, 0.2f).SetEase(Ease::OutBack);
  float highest = 0;
  for (int i = 0; i < 11; ++i) {
    Step();
    highest = std::max(highest, value);
    ASSERT_TRUE(press.IsActive()) << "frame " << frame;
  }
  EXPECT_GT(highest, 1.1f) << "OutBack overshoots before it settles";
  EXPECT_NE(value, 1.1f);
  Step();
  EXPECT_EQ(value, 1.1f);
  EXPECT_FALSE(press.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
  Step(5);
  EXPECT_EQ(writes, 12) << "nothing after the end";
  EXPECT_EQ(log, (Events{"1 start", "12 step", "12 complete", "12 kill"}));
}

TEST_F(TweenTest, CompletesOnTheFrameItsTimeIsReachedWhateverTheFloatRounding) {
  // Durations whose float values round up and down against sums of 1/60 f steps.
  struct Case {
    float duration;
    int frames;
  };
  const std::vector<Case> cases = {{0.1f, 6},  {0.2f, 12}, {0.25f, 15}, {0.3f, 18}, {0.35f, 21}, {0.55f, 33},
                                   {0.7f, 42}, {0.8f, 48}, {1.1f, 66},  {2.3f, 138}, {0.75f, 45}, {7.0f, 420}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    TweenManager manager;
    float v = 0;
    int completions = 0;
    Tween t = manager.FromTo(0.3f, 0.9f, c.duration, [&](float x) { v = x; }).OnComplete([&] { ++completions; });
    for (int i = 0; i < c.frames - 1; ++i) manager.Update(kFrame);
    EXPECT_TRUE(t.IsActive());
    manager.Update(kFrame);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(v, 0.9f);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, DelayWaitsThenCarriesItsExcessIntoTheFirstLoop) {
  float current = 5;
  Tween t = tweens.To([&] { return current; }, [&](float v) { current = v; }, 15, 0.1f)
                .SetDelay(0.025f)
                .OnStart(Note("start"))
                .OnComplete(Note("complete"));
  Step();
  EXPECT_EQ(current, 5) << "untouched during the delay";
  current = 10;  // moved by someone else before the tween starts: it starts from here
  Step();
  // 2/60 s played, 0.025 s of it delay: 1/120 s into the loop.
  EXPECT_NEAR(current, 10 + 5 * (1.0f / 120) / 0.1f, 1e-4f);
  Step(5);
  EXPECT_TRUE(t.IsActive());
  Step();  // 8/60 s >= 0.125 s
  EXPECT_EQ(current, 15);
  EXPECT_EQ(log, (Events{"2 start", "8 complete"}));
}

TEST_F(TweenTest, LoopsOfEachKind) {
  // 0 to 10 over 0.1 s = 6 frames a loop.
  struct Sample {
    int frame;
    float value;
  };
  struct Case {
    LoopType type;
    int loops;
    std::vector<Sample> samples;
  };
  const std::vector<Case> cases = {
      // A new loop that starts exactly on a frame shows its start on that frame.
      {LoopType::Restart, 3, {{3, 5}, {6, 0}, {9, 5}, {12, 0}, {15, 5}, {18, 10}}},
      {LoopType::Yoyo, 2, {{3, 5}, {6, 10}, {9, 5}, {12, 0}}},
      {LoopType::Yoyo, 3, {{6, 10}, {12, 0}, {15, 5}, {18, 10}}},
      {LoopType::Incremental, 3, {{3, 5}, {6, 10}, {9, 15}, {12, 20}, {18, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops);
    TweenManager manager;
    float v = -1;
    int steps = 0;
    int completions = 0;
    Tween t = manager.FromTo(0, 10, 0.1f, [&](float x) { v = x; })
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completions; });
    int at = 0;
    for (const Sample& s : c.samples) {
      for (; at < s.frame; ++at) manager.Update(kFrame);
      EXPECT_NEAR(v, s.value, 1e-4f) << "frame " << s.frame;
    }
    EXPECT_EQ(v, c.samples.back().value) << "exact at the end";
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, StepComplete_SeesTheEndOfTheLoopBeforeTheNextOneStarts) {
  std::vector<float> seen;
  tweens.FromTo(0, 10, 0.1f, [this](float v) { value = v; })
      .SetLoops(2, LoopType::Restart)
      .OnStepComplete([&] { seen.push_back(value); });
  Step(6);
  EXPECT_EQ(value, 0);
  Step(6);
  EXPECT_EQ(seen, (std::vector<float>{10, 10}));
}

TEST_F(TweenTest, LongStepCrossesSeveralLoopsAndKeepsTheRest) {
  Tween t = Track(0, 10, 0.1f).SetLoops(5, LoopType::Restart);
  tweens.Update(0.25f);
  EXPECT_EQ(log, (Events{"0 start", "0 step", "0 step"}));
  EXPECT_NEAR(value, 5, 1e-4f);
  tweens.Update(0.3f);
  EXPECT_EQ(value, 10);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(std::count(log.begin(), log.end(), "0 step"), 5);
  EXPECT_EQ(log.back(), "0 kill");
}

TEST_F(TweenTest, EndlessLoopsNeverDropTime) {
  // 0.07 s loops do not divide into frames; if a loop boundary threw away the rest of its frame,
  // loops would take 5 whole frames (120 in 10 s) instead of 0.07 s (142 in 10 s).
  int steps = 0;
  Tween t = tweens.FromTo(0, 1, 0.07f, [](float) {}).SetLoops(-1).OnStepComplete([&] { ++steps; });
  Step(600);
  EXPECT_EQ(steps, 142);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
}

TEST_F(TweenTest, ZeroLengthTweenAndDelayedCallActOnTheNextUpdate) {
  bool called = false;
  tweens.DelayedCall(0, [&] { called = true; });
  Track(0, 4, 0);
  EXPECT_FALSE(called) << "never from inside the call that made it";
  EXPECT_EQ(writes, 0);
  Step();
  EXPECT_TRUE(called);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(log, (Events{"1 start", "1 step", "1 complete", "1 kill"}));

  // An endless loop of nothing would never end an Update: it plays once.
  int steps = 0;
  tweens.FromTo(0, 1, 0, [](float) {}).SetLoops(-1).OnStepComplete([&] { ++steps; });
  Step(3);
  EXPECT_EQ(steps, 1);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTime) {
  int calls = 0;
  Tween call = tweens.DelayedCall(0.1f, [&] { ++calls; });
  call.OnComplete(Note("complete"));  // its own action is not replaced by OnComplete
  Step(5);
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
  Step(10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log, (Events{"6 complete"}));
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
  struct Case {
    bool complete;
    float valueAfter;
    Events log;
  };
  const std::vector<Case> cases = {
      {false, 5, {"1 start", "3 kill"}},
      {true, 10, {"1 start", "3 step", "3 complete", "3 kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complete);
    log.clear();
    frame = 0;
    Tween t = Track(0, 10, 0.1f);
    Step(3);
    t.Kill(c.complete);
    EXPECT_FLOAT_EQ(value, c.valueAfter);
    EXPECT_FALSE(t.IsActive());
    int before = writes;
    Step(10);
    EXPECT_EQ(writes, before) << "not updated again";
    t.Kill(true);  // inert now
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(TweenTest, KillWithCompleteBeforeStartOrOnAnEndlessTween) {
  // Before the first Update: plays the whole way, delay and start value included.
  float current = 2;
  tweens.To([&] { return current; }, [&](float v) { current = v; }, 8, 0.5f)
      .SetDelay(1)
      .OnStart(Note("start"))
      .Kill(true);
  EXPECT_EQ(current, 8);
  EXPECT_EQ(log, (Events{"0 start"}));

  // Endless ping-pong: ends with the loop it is in, here the second, which plays back to the start.
  log.clear();
  Tween pulse = Track(0, 10, 0.1f).SetLoops(-1, LoopType::Yoyo);
  Step(8);
  pulse.Kill(true);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(log, (Events{"1 start", "6 step", "8 step", "8 complete", "8 kill"}));
}

TEST_F(TweenTest, HandlesToFinishedTweensAreInert) {
  Tween finished = Track(0, 1, 0.05f);
  Step(3);
  ASSERT_FALSE(finished.IsActive());
  Tween fresh = Track(0, 1, 1);
  finished.Kill();
  finished.Pause();
  finished.SetDelay(3).SetLoops(4).OnComplete(Note("late"));
  EXPECT_EQ(finished.Duration(), 0);
  EXPECT_TRUE(fresh.IsActive()) << "a finished handle never reaches a newer tween";
  EXPECT_EQ(std::count(log.begin(), log.end(), "3 kill"), 1);

  Tween none;
  none.Kill(true);
  none.Play();
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());
}

TEST_F(TweenTest, PauseHoldsTimeAndPlayResumesIt) {
  Tween t = Track(0, 10, 0.1f);
  Step(3);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  Step(20);
  EXPECT_FLOAT_EQ(value, 5);
  t.Play();
  Step(2);
  EXPECT_TRUE(t.IsActive());
  Step();
  EXPECT_EQ(value, 10);
  EXPECT_EQ(log.back(), "26 kill");
}

TEST_F(TweenTest, TimeScaleStretchesOneTween) {
  struct Case {
    float scale;
    float duration;
    int frames;
  };
  // 20 steps of 0.9 f x 1/60 f fall a few nanoseconds short of 0.3 f: still the 20th frame.
  for (const Case& c : {Case{0.5f, 0.2f, 24}, Case{0.9f, 0.3f, 20}, Case{1.5f, 0.2f, 8}}) {
    SCOPED_TRACE(c.scale);
    Tween scaled = Track(0, 10, c.duration).SetTimeScale(c.scale);
    Step(c.frames - 1);
    EXPECT_TRUE(scaled.IsActive());
    Step();
    EXPECT_FALSE(scaled.IsActive());
    EXPECT_EQ(value, 10);
  }
}

TEST_F(TweenTest, KillFromInsideItsOwnCallbacks) {
  struct Case {
    std::string name;
    bool complete;
    float valueAfter;
    int updates;
    Events log;
  };
  const std::vector<Case> cases = {
      {"plain", false, 5, 3, {"1 start", "3 kill"}},
      // The move of that Update finishes, then the tween plays on to its end in one more move.
      {"complete", true, 10, 4, {"1 start", "3 step", "3 complete", "3 kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    frame = 0;
    Tween t = Track(0, 10, 0.1f);
    int updates = 0;
    t.OnUpdate([&, t] {
      if (++updates == 3) t.Kill(c.complete);
    });
    Step(10);
    EXPECT_FLOAT_EQ(value, c.valueAfter);
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(TweenTest, StepCompleteCanEndTheLoopingEarly) {
  Tween t = Track(0, 10, 0.1f).SetLoops(3);
  int loopsSeen = 0;
  t.OnStepComplete([&, t] {
    if (++loopsSeen == 2) t.Kill();
  });
  Step(30);
  EXPECT_EQ(loopsSeen, 2);
  EXPECT_EQ(value, 10) << "the second loop's end, not the third loop's start";
  EXPECT_EQ(log, (Events{"1 start", "12 kill"}));
}

TEST_F(TweenTest, CallbacksMayKillOthersAndStartNewOnes) {
  // A's completion kills B (later in the list, so not yet moved this Update) and starts C.
  float b = -1;
  float c = -1;
  Tween second;
  Tween third;
  tweens.FromTo(0, 1, 0.05f, [](float) {}).OnComplete([&] {
    second.Kill();
    third = tweens.FromTo(0, 6, 0.1f, [&](float v) { c = v; });
  });
  second = tweens.FromTo(0, 1, 1, [&](float v) { b = v; });
  Step(2);
  float bBefore = b;
  Step();  // A completes
  EXPECT_EQ(b, bBefore) << "a tween killed during Update is not moved again";
  EXPECT_EQ(c, -1) << "a tween made during Update waits for the next one";
  EXPECT_TRUE(third.IsActive());
  Step(5);
  EXPECT_TRUE(third.IsActive());
  Step();
  EXPECT_EQ(c, 6);
}

TEST_F(TweenTest, CallbackThatKillsEverythingStopsTheRestOfTheUpdate) {
  int laterWrites = 0;
  tweens.FromTo(0, 1, 1, [](float) {}).OnUpdate([this] { tweens.KillAll(); });
  Tween later = tweens.FromTo(0, 1, 1, [&](float) { ++laterWrites; });
  Step(3);
  EXPECT_EQ(laterWrites, 0);
  EXPECT_FALSE(later.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, CallbackMayReplaceItselfAndChangeTheRunningTween) {
  Tween t = Track(0, 10, 0.1f);
  int firstRuns = 0;
  int secondRuns = 0;
  t.OnUpdate([&, t, padding = std::string(64, 'x')] {
    ++firstRuns;
    // Replacing the callback that is running must not free it under itself.
    t.OnUpdate([&] { ++secondRuns; }).SetEase(Ease::InQuad);
    EXPECT_EQ(padding.size(), 64u);
  });
  Step(3);
  EXPECT_EQ(firstRuns, 1);
  EXPECT_EQ(secondRuns, 2);
  EXPECT_NEAR(value, 10 * 0.25f, 1e-4f) << "the new ease applies from the next Update";
}

TEST_F(TweenTest, KillByIdOrPointer) {
  int owner = 0;
  Tween a = tweens.FromTo(0, 1, 1, [](float) {}).SetId("swap");
  Tween b = tweens.FromTo(0, 1, 1, [](float) {}).SetId(std::string("swap"));
  Tween c = tweens.FromTo(0, 1, 1, [](float) {}).SetId("fall");
  Tween d = tweens.FromTo(0, 1, 1, [](float) {}).SetId(&owner);
  EXPECT_EQ(tweens.Kill("swap"), 2);
  EXPECT_EQ(tweens.Kill("swap"), 0);
  EXPECT_EQ(tweens.Kill(&owner), 1);
  EXPECT_FALSE(a.IsActive() || b.IsActive() || d.IsActive());
  EXPECT_TRUE(c.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenTest, KilledWithCompleteById) {
  Tween t = Track(0, 10, 1).SetId("fade");
  Step();
  EXPECT_EQ(tweens.Kill("fade", true), 1);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(log, (Events{"1 start", "1 step", "1 complete", "1 kill"}));
}

TEST_F(TweenTest, TweenOfADeadTargetIsDroppedWithoutCallingIt) {
  auto thing = std::make_unique<Thing>();
  Tween t = Track(0, 10, 0.1f).SetTarget(thing.get());
  t.OnUpdate(Note("update"));
  Step(2);
  thing->Die();
  Step();
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(log, (Events{"1 start", "1 update", "2 update"})) << "no OnKill either: it belongs to the target";
  EXPECT_EQ(tweens.KillAll(*thing), 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, TargetDyingInsideACallbackStopsTheRestOfTheUpdate) {
  auto thing = std::make_unique<Thing>();
  Tween t = Track(0, 10, 0.05f).SetTarget(thing.get());
  t.OnUpdate([&] {
    if (frame == 3) thing->Die();
  });
  Step(5);
  EXPECT_EQ(log, (Events{"1 start"})) << "neither the end callbacks nor OnKill";
}

TEST_F(TweenTest, DelayedCallOfADeadTargetNeverRuns) {
  Thing thing;
  bool called = false;
  tweens.DelayedCall(0.05f, [&] { called = true; }, &thing);
  Step();
  thing.Die();
  Step(5);
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, VectorAndColourValues) {
  Vec2 position{1, 1};
  Color tint = Color::White();
  tweens.To([&] { return position; }, [&](Vec2 p) { position = p; }, Vec2{3, -5}, 0.1f).SetLoops(2, LoopType::Incremental);
  tweens.FromTo(Color::White(), Color{0.5f, 0.25f, 0, 0}, 0.1f, [&](Color c) { tint = c; });
  Step(3);
  EXPECT_NEAR(position.x, 2, 1e-4f);
  EXPECT_NEAR(position.y, -2, 1e-4f);
  EXPECT_NEAR(tint.g, 0.625f, 1e-4f);
  EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
  Step(9);
  EXPECT_EQ(position, (Vec2{5, -11}));
  EXPECT_EQ(tint, (Color{0.5f, 0.25f, 0, 0}));
}

}  // namespace
}  // namespace Engine
