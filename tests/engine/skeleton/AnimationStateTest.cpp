#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonBuilder.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

using Engine::AnimationState;
using Engine::SkeletonEvent;
using Engine::TrackEntry;

constexpr float kFrame = 1.0f / 60;

// One bone and three animations: "once" (0.5 s, an event halfway), "cycle" (0.5 s, events at its
// start, inside it and on its very end) and "short" (0.2 s).
std::shared_ptr<const Engine::SkeletonData> Fixture() {
  Engine::SkeletonBuilder b("fixture");
  b.Bone("root");
  b.Animation("once", 0.5f).Translate("root", {{0, {0, 0}}, {0.5f, {1, 0}}}).Event("mid", 0.25f);
  b.Animation("cycle", 0.5f)
      .Rotate("root", {{0, 0}, {0.5f, 90}})
      .Event("begin", 0)
      .Event("tick", 0.2f)
      .Event("end", 0.5f);
  b.Animation("short", 0.2f).Translate("root", {{0, {0, 0}}, {0.2f, {0, 1}}});
  auto data = b.Build();
  EXPECT_TRUE(b.errors().empty());
  return data;
}

// Writes every notification as "frame:kind name[/event]".
struct Recorder {
  explicit Recorder(AnimationState& state) {
    state.onStart.Add([this](const TrackEntry& e) { Note("start", e.name()); });
    state.onComplete.Add([this](const TrackEntry& e) { Note("complete", e.name()); });
    state.onEnd.Add([this](const TrackEntry& e) { Note("end", e.name()); });
    state.onEvent.Add([this](const TrackEntry& e, const SkeletonEvent& ev) { Note("event", e.name() + "/" + ev.name); });
  }
  void Note(const std::string& kind, const std::string& what) {
    log.push_back(std::to_string(frame) + ":" + kind + " " + what);
    plain.push_back(kind + " " + what);
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(plain.begin(), plain.end(), entry)); }
  std::vector<std::string> log;    // with frame numbers
  std::vector<std::string> plain;  // without
  int frame = 0;
};

class SkeletonAnimationState : public ::testing::Test {
 protected:
  void Step(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) {
      ++recorder.frame;
      state.Update(dt);
    }
  }
  AnimationState state{Fixture()};
  Recorder recorder{state};
};

TEST_F(SkeletonAnimationState, NonLoopingCompletesOnceOnItsLastFrame) {
  ASSERT_TRUE(state.SetAnimation(0, "once", false));
  EXPECT_TRUE(recorder.log.empty()) << "notifications wait for the update";
  Step(90);
  // 0.5 s is frame 30 and the event at 0.25 s is frame 15; nothing more after the end.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"1:start once", "15:event once/mid", "30:complete once"}));
  EXPECT_EQ(state.CurrentName(0), "once") << "a finished animation holds its last pose until replaced";
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->AnimationTime(), 0.5f);
}

TEST_F(SkeletonAnimationState, LoopingCompletesAtTheEndOfEveryLoop) {
  state.SetAnimation(0, "cycle", true);
  std::vector<std::string> completions;
  state.onComplete.Add([&](const TrackEntry& e) {
    completions.push_back(std::to_string(recorder.frame) + "/" + std::to_string(e.completedLoops()));
  });
  Step(95);
  EXPECT_EQ(completions, (std::vector<std::string>{"30/1", "60/2", "90/3"}));
}

// Whatever the step, the same passes give the same notifications in the same order: a step that
// jumps over an event still fires it once, and a loop wrap fires the end-of-loop event, then the
// completion, then the next loop's start event.
TEST_F(SkeletonAnimationState, EventsFireOncePerPassWhateverTheStep) {
  struct Case {
    float dt;
    int steps;
  };
  const Case cases[] = {{kFrame, 126}, {0.1f, 21}, {0.3f, 7}, {0.7f, 3}, {2.1f, 1}};
  std::vector<std::string> expected = {"start cycle"};
  for (int loop = 0; loop < 4; ++loop) {
    expected.insert(expected.end(), {"event cycle/begin", "event cycle/tick", "event cycle/end", "complete cycle"});
  }
  expected.push_back("event cycle/begin");  // 2.0 s starts a fifth loop; its tick at 2.2 s is not reached

  for (const Case& c : cases) {
    SCOPED_TRACE("dt " + std::to_string(c.dt));
    AnimationState fresh(Fixture());
    Recorder record(fresh);
    fresh.SetAnimation(0, "cycle", true);
    for (int i = 0; i < c.steps; ++i) fresh.Update(c.dt);
    EXPECT_EQ(record.plain, expected);
  }
}

TEST_F(SkeletonAnimationState, OneLargeStepOverANonLoopingAnimationFiresEverythingOnce) {
  state.SetAnimation(0, "once", false);
  Step(1, 2.0f);
  Step(1, 2.0f);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"1:start once", "1:event once/mid", "1:complete once"}));
}

// A listener may replace the animation from inside a notification: the old entry ends, the new one
// starts in the same update and plays from the next; nothing more of the old one is delivered.
TEST_F(SkeletonAnimationState, ListenerMaySetAnimationFromInsideANotification) {
  struct Case {
    std::string trigger;  // the notification that replaces "once" with "cycle"
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"complete",
       {"1:start once", "15:event once/mid", "30:complete once", "30:end once", "30:start cycle",
        "31:event cycle/begin", "42:event cycle/tick"}},
      {"event",
       {"1:start once", "15:event once/mid", "15:end once", "15:start cycle", "16:event cycle/begin",
        "27:event cycle/tick", "45:event cycle/end", "45:complete cycle", "45:event cycle/begin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    AnimationState fresh(Fixture());
    Recorder record(fresh);
    auto replace = [&](const TrackEntry& e) {
      if (e.name() == "once") fresh.SetAnimation(0, "cycle", true);
    };
    if (c.trigger == "complete") fresh.onComplete.Add(replace);
    if (c.trigger == "event") fresh.onEvent.Add([&](const TrackEntry& e, const SkeletonEvent&) { replace(e); });
    fresh.SetAnimation(0, "once", false);
    for (int i = 0; i < 45; ++i) {
      ++record.frame;
      fresh.Update(kFrame);
    }
    EXPECT_EQ(record.log, c.expected);
    EXPECT_EQ(fresh.CurrentName(0), "cycle");
  }
}

// A queued entry takes over where the one before it ends (plus its delay) and gets the rest of
// that frame, so a chain keeps exact time: its own completion falls 0.5 s after it took over.
TEST_F(SkeletonAnimationState, QueuedAnimationTakesOverAtTheEndOfThePreviousOne) {
  struct Case {
    float delay;
    int takeOverFrame;
    int completeFrame;
  };
  for (const Case& c : {Case{0, 30, 60}, Case{0.25f, 45, 75}}) {
    SCOPED_TRACE(c.delay);
    AnimationState fresh(Fixture());
    Recorder record(fresh);
    fresh.SetAnimation(0, "once", false);
    fresh.AddAnimation(0, "cycle", true, c.delay);
    for (int i = 0; i < c.completeFrame; ++i) {
      ++record.frame;
      fresh.Update(kFrame);
    }
    std::string at = std::to_string(c.takeOverFrame) + ":";
    std::vector<std::string> expected = {"1:start once", "15:event once/mid", "30:complete once",
                                         at + "end once", at + "start cycle", at + "event cycle/begin"};
    expected.push_back(std::to_string(c.takeOverFrame + 12) + ":event cycle/tick");
    expected.push_back(std::to_string(c.completeFrame) + ":event cycle/end");
    expected.push_back(std::to_string(c.completeFrame) + ":complete cycle");
    expected.push_back(std::to_string(c.completeFrame) + ":event cycle/begin");
    EXPECT_EQ(record.log, expected);
  }
}

TEST_F(SkeletonAnimationState, QueuedAnimationGetsTheRestOfTheStepItTookOverIn) {
  state.SetAnimation(0, "once", false);
  state.AddAnimation(0, "short", false);
  Step(2, 0.35f);  // "once" ends at 0.5 s, which leaves "short" its whole 0.2 s in the second step
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"1:start once", "1:event once/mid", "2:complete once", "2:end once",
                                                    "2:start short", "2:complete short"}));
}

TEST_F(SkeletonAnimationState, QueuedAfterALoopWaitsForTheLoopInProgress) {
  state.SetAnimation(0, "cycle", true);
  Step(40);  // in the second loop
  state.AddAnimation(0, "short", false);
  recorder.log.clear();
  Step(40);
  // The loop in progress plays out; the loop that would begin at 1.0 s never does.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"42:event cycle/tick", "60:event cycle/end", "60:complete cycle",
                                                    "60:end cycle", "60:start short", "72:complete short"}));
}

TEST_F(SkeletonAnimationState, AddAnimationOnAnEmptyTrackWaitsForItsDelay) {
  state.AddAnimation(0, "short", false, 0.25f);
  Step(40);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"15:start short", "27:complete short"}));
}

TEST_F(SkeletonAnimationState, UnknownNamesAndTracksChangeNothing) {
  state.SetAnimation(0, "once", false);
  EXPECT_FALSE(state.SetAnimation(0, "nope", true));
  EXPECT_FALSE(state.AddAnimation(0, "nope", true));
  EXPECT_FALSE(state.SetAnimation(-1, "once", true));
  EXPECT_FALSE(state.AddAnimation(-1, "once", true));
  state.ClearTrack(7);
  EXPECT_EQ(state.GetCurrent(7), nullptr);
  Step(30);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"1:start once", "15:event once/mid", "30:complete once"}));
}

TEST_F(SkeletonAnimationState, ReplacingAndClearingEndOnlyWhatStarted) {
  state.SetAnimation(0, "cycle", true);
  Step(5);
  state.SetAnimation(0, "once", false);
  state.AddAnimation(0, "short", false);  // queued, never starts
  Step(1);
  state.ClearTrack(0);
  Step(1);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"1:start cycle", "1:event cycle/begin", "6:end cycle",
                                                    "6:start once", "7:end once"}));
  EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(SkeletonAnimationState, TimeScalesOfStateTrackAndEntryMultiply) {
  struct Case {
    float stateScale;
    float trackScale;
    float entryScale;
    int completeFrame;
  };
  for (const Case& c : {Case{1, 1, 1, 30}, Case{2, 1, 1, 15}, Case{1, 0.5f, 1, 60}, Case{2, 0.5f, 3, 10},
                        Case{0, 1, 1, -1}}) {
    SCOPED_TRACE(std::to_string(c.stateScale) + " " + std::to_string(c.trackScale) + " " + std::to_string(c.entryScale));
    AnimationState fresh(Fixture());
    fresh.timeScale = c.stateScale;
    fresh.SetTrackTimeScale(0, c.trackScale);
    fresh.SetAnimation(0, "once", false);
    fresh.GetCurrent(0)->timeScale = c.entryScale;
    int frame = 0;
    int completedAt = -1;
    fresh.onComplete.Add([&](const TrackEntry&) { completedAt = frame; });
    for (frame = 1; frame <= 90; ++frame) fresh.Update(kFrame);
    EXPECT_EQ(completedAt, c.completeFrame);
  }
}

}  // namespace
