/*
 * Checks how the skeleton animation wrappers start animations, keep start and end callbacks by
 * animation name, and pass on skeleton events. Most tests use a fixture with a boss object: they
 * call the wrapper, advance the runtime's frames, and compare the order of the notes left by the
 * callbacks. The last two build their own scene, one for a wrapper created before its skeleton and
 * one for the SkeletonGraphic wrapper, which differs in how it treats unknown names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SampleSkeletons.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/util/Log.h"
#include "services/tween/SkeletonAnimOT.h"

namespace {

using Engine::GameObject;

// Long enough for any of the sample animations to play through.
constexpr int kPlayThrough = 300;

class SkeletonAnimWorld : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0f / 60);
  }
  // Makes a callback that appends the text to calls, so a single list shows both which callbacks
  // ran and in what order. The text is captured by value because the callback runs in later
  // frames.
  std::function<void()> Note(std::string text) {
    return [this, text] { calls.push_back(text); };
  }
  Engine::Runtime runtime;
  GameObject& boss = GameObject::Create("Boss");
  Engine::SkeletonAnimation& anim = boss.AddComponent<Engine::SkeletonAnimation>(Engine::SampleBossSkeleton());
  Vexlar::SkeletonAnimWorldOT& wrapper = boss.AddComponent<Vexlar::SkeletonAnimWorldOT>();
  std::vector<std::string> calls;
};

TEST_F(SkeletonAnimWorld, StartThenEndEachRunOnce) {
  wrapper.SetAnimation("attack", false, Note("attack end"), Note("attack start"));
  Frames(kPlayThrough);
  EXPECT_EQ(calls, (std::vector<std::string>{"attack start", "attack end"}));
}

TEST_F(SkeletonAnimWorld, ReplacedAnimationNeverRunsItsEndCallback) {
  wrapper.SetAnimation("attack", false, Note("attack end"), Note("attack start"));
  // Two frames let the attack start but not finish, so it is cut off by the next play rather than
  // completed.
  Frames(2);
  wrapper.SetAnimation("hurt", false, Note("hurt end"), Note("hurt start"));
  Frames(kPlayThrough);
  EXPECT_EQ(calls, (std::vector<std::string>{"attack start", "hurt start", "hurt end"}));
}

TEST_F(SkeletonAnimWorld, PlayingTheSameNameAgainKeepsOnlyTheNewCallbacks) {
  wrapper.SetAnimation("attack", false, Note("first end"), Note("first start"));
  Frames(2);
  // Both plays share the key \"attack\", so the second pair takes the place of the first. The
  // interrupted play must not run either its own end callback or the new one early.
  wrapper.SetAnimation("attack", false, Note("second end"), Note("second start"));
  Frames(kPlayThrough);
  EXPECT_EQ(calls, (std::vector<std::string>{"first start", "second start", "second end"}));
}

TEST_F(SkeletonAnimWorld, LoopingAnimationRunsItsEndCallbackEveryLoop) {
  int ends = 0;
  wrapper.SetAnimation("idle", true, [&] { ++ends; });
  Frames(kPlayThrough * 2);
  const auto* entry = anim.state().GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  // Requires at least two loops, so the equality below cannot pass with both counts at zero or
  // with an end callback that runs just once.
  EXPECT_GE(entry->completedLoops(), 2);
  EXPECT_EQ(ends, entry->completedLoops());
}

// Callbacks stay stored: a later PlayAnimLoop of the same name (which stores nothing) runs them
// again, unless a removeCallBack play forgot them.
TEST_F(SkeletonAnimWorld, RemoveCallBackForgetsEveryStoredPair) {
  // With false, the idle pair survives the attack, so replaying idle adds a second \"idle start\".
  // With true, it is gone and the list stops at \"attack end\". The attack's own callbacks run in
  // both cases: forgetting must not swallow the pair passed in the same call.
  struct Case {
    bool removeCallBack;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {false, {"idle start", "attack start", "attack end", "idle start"}},
      {true, {"idle start", "attack start", "attack end"}},
  };
  for (const auto& c : cases) {
    calls.clear();
    // The cases share one wrapper, so pairs stored by the first would otherwise carry over into
    // the second.
    wrapper.callBackEndDic.clear();
    wrapper.callBackStartDic.clear();
    wrapper.SetAnimation("idle", true, Note("idle end"), Note("idle start"));
    Frames(1);
    wrapper.SetAnimation("fire", "attack", false, Note("attack end"), Note("attack start"), c.removeCallBack);
    Frames(kPlayThrough);
    wrapper.PlayAnimLoop("idle");
    Frames(1);
    EXPECT_EQ(calls, c.expected) << "removeCallBack " << c.removeCallBack;
    EXPECT_EQ(wrapper.callBackEndDic.count("idle"), c.removeCallBack ? 0u : 1u);
    EXPECT_EQ(anim.skeleton().skinName(), "fire");
  }
}

TEST_F(SkeletonAnimWorld, UnknownNamesAndSkinsAreRefused) {
  Engine::LogCapture log;
  wrapper.SetAnimation("attack", false, Note("attack end"));
  wrapper.SetAnimation("nope", false, Note("nope end"));
  // A refused name stores no callback and leaves the running animation alone. SkeletonAnimOT
  // differs: it stores the callback even for a name its skeleton lacks, as the last test shows.
  EXPECT_EQ(wrapper.callBackEndDic.count("nope"), 0u);
  EXPECT_EQ(anim.state().CurrentName(0), "attack");
  wrapper.SetSkin("nope");
  EXPECT_TRUE(log.Contains("Checknope"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Don't contain this skinName"));
  EXPECT_FALSE(wrapper.CheckContainSkin("nope"));
  EXPECT_TRUE(wrapper.CheckContainSkin("ice"));
}

TEST_F(SkeletonAnimWorld, SetAnimFallsBackToTheDefault) {
  // The third argument is the name to play when the first is missing. If that is missing too, the
  // current animation stays, so idle is still on track 0 after the second call.
  wrapper.SetAnim("missing", true, "idle");
  EXPECT_EQ(anim.state().CurrentName(0), "idle");
  wrapper.SetAnim("missing", true, "also missing");
  EXPECT_EQ(anim.state().CurrentName(0), "idle");
  wrapper.ResetAnim();
  EXPECT_EQ(anim.state().CurrentName(0), "");
}

TEST_F(SkeletonAnimWorld, EventsReachBothListenersWithTheTransform) {
  std::vector<std::string> events;
  const Engine::Transform* where = nullptr;
  wrapper.onEventAction = [&](const Engine::SkeletonEvent& e) { events.push_back(e.name); };
  wrapper.onEventAct = [&](const Engine::SkeletonEvent&, Engine::Transform& t) { where = &t; };
  wrapper.SetAnimation("attack", false);
  Frames(kPlayThrough);
  EXPECT_EQ(events, (std::vector<std::string>{"hit"}));
  // Compares addresses: the listener must be handed the boss's own transform, not a copy.
  EXPECT_EQ(where, &boss.transform());
}

TEST_F(SkeletonAnimWorld, NewDataIsSubscribedAgain) {
  // The new data has to be hooked up to the wrapper again; otherwise the animation would play
  // without either callback running.
  wrapper.SetSkeletonDataAsset(Engine::SampleCompanionSkeleton());
  wrapper.SetAnimation("win", false, Note("win end"), Note("win start"));
  Frames(kPlayThrough);
  EXPECT_EQ(calls, (std::vector<std::string>{"win start", "win end"}));
}

TEST(SkeletonAnimWorldWaking, FindsALateSkeletonOnceMoreAndOtherwiseReports) {
  Engine::Runtime runtime;
  Engine::LogCapture log;
  GameObject& found = GameObject::Create("Late");
  auto& lateWrapper = found.AddComponent<Vexlar::SkeletonAnimWorldOT>();
  // The skeleton arrives after the wrapper and on a child object, so the wrapper can find it only
  // by looking again, and below its own object. The object named \"Never\" gets none, which covers
  // the failure report.
  GameObject::Create("Body", &found).AddComponent<Engine::SkeletonAnimation>(Engine::SampleBossSkeleton());
  GameObject& never = GameObject::Create("Never");
  auto& lonely = never.AddComponent<Vexlar::SkeletonAnimWorldOT>();
  runtime.Frame(1.0f / 60);
  EXPECT_NE(lateWrapper.skeleton(), nullptr);
  EXPECT_TRUE(lateWrapper.addEvent);
  EXPECT_TRUE(log.Contains("add fail!!"));
  // Playing without a skeleton is reported in the log rather than crashing.
  lonely.SetAnimation("idle", true);
  EXPECT_TRUE(log.Contains("null skeleton"));
}

TEST(SkeletonAnimInterface, StartThenEndAndStoresEvenUnknownNames) {
  Engine::Runtime runtime;
  GameObject& popup = GameObject::Create("Popup");
  popup.AddComponent<Engine::SkeletonGraphic>(Engine::SampleCompanionSkeleton());
  auto& wrapper = popup.AddComponent<Vexlar::SkeletonAnimOT>();
  std::vector<std::string> calls;
  wrapper.SetAnimation("ice", "hurt", false, [&] { calls.push_back("end"); }, [&] { calls.push_back("start"); },
                       true);
  for (int i = 0; i < kPlayThrough; ++i) runtime.Frame(1.0f / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
  EXPECT_EQ(wrapper.skeleton()->skeleton().skinName(), "ice");
  wrapper.SetAnimation("nope", false, [] {});
  // Stored although the name is unknown, unlike in SkeletonAnimWorldOT, where the same call leaves
  // the count at 0.
  EXPECT_EQ(wrapper.callBackEndDic.count("nope"), 1u);
}

}  // namespace
