/*
 * Checks a component that watches one skeleton for a named event and answers by showing a second
 * skeleton for three seconds. The fixture puts a boss with two timed events next to a hidden flame
 * and connects both to the component. The tests then start the boss's attack and step frames
 * across the event times.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/presentation/SkillBossEvent.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBuilder.h"

namespace {

using Engine::GameObject;
using Engine::SkeletonAnimation;

constexpr float kFrame = 1.0f / 60;

// A boss whose "Attack1" fires "Attack" at 0.5 s and "hit" at 0.6 s; and a flame with "Attack2 Flame".
std::shared_ptr<const Engine::SkeletonData> Watched() {
  Engine::SkeletonBuilder b("watched");
  b.Bone("root");
  b.Animation("Attack1", 1.0f).Event("Attack", 0.5f).Event("hit", 0.6f);
  b.Animation("Idle", 1.0f);
  return b.Build();
}

std::shared_ptr<const Engine::SkeletonData> Flame() {
  Engine::SkeletonBuilder b("flame");
  b.Bone("root");
  b.Animation("Attack2 Flame", 0.8f);
  return b.Build();
}

class BossEvent : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
  }
  void SetUp() override {
    // The scope covers the whole assembly, so watched and skeletonActive are already set when it
    // closes.
    Engine::Runtime::ConstructionScope building;
    GameObject& boss = GameObject::Create("Boss");
    watched = &boss.AddComponent<SkeletonAnimation>(Watched());
    GameObject& flameObject = GameObject::Create("Flame", &boss);
    flame = &flameObject.AddComponent<SkeletonAnimation>(Flame());
    flameObject.SetActive(false);
    event = &boss.AddComponent<Vexlar::SkillBossEvent>();
    event->watched = watched;
    event->skeletonActive = flame;
  }

  Engine::Runtime runtime;
  SkeletonAnimation* watched = nullptr;
  SkeletonAnimation* flame = nullptr;
  Vexlar::SkillBossEvent* event = nullptr;
};

TEST_F(BossEvent, TheNamedEventShowsTheSecondAnimationOnceAndHidesItThreeSecondsLater) {
  Frames(1);
  watched->SetAnimation(0, "Attack1", false);
  // 25 frames are about 0.42 s, short of both events. Ten more reach about 0.58 s, past "Attack"
  // at 0.5 s but not yet at "hit" at 0.6 s, so only the named event can have shown the flame.
  Frames(25);  // past "hit" alone would not do: the flame waits for "Attack"
  EXPECT_FALSE(flame->gameObject().activeSelf());
  Frames(10);
  ASSERT_TRUE(flame->gameObject().activeSelf());
  EXPECT_EQ(flame->state().CurrentName(0), "Attack2 Flame");
  EXPECT_FALSE(flame->state().GetCurrent(0)->loop());
  // The flame's clip lasts just 0.8 s, so it is the three-second timer and not the clip's end that
  // hides it.
  Frames(170);  // about 2.8 s after the event
  EXPECT_TRUE(flame->gameObject().activeSelf());
  Frames(20);
  EXPECT_FALSE(flame->gameObject().activeSelf());
  EXPECT_FALSE(event->IsShowing());
}

TEST_F(BossEvent, OtherEventsShowNothingAndAMissingFlameIsIgnored) {
  event->nameEvent = "Cast";
  Frames(1);
  watched->SetAnimation(0, "Attack1", true);
  Frames(130);  // two loops, both events passed twice
  EXPECT_FALSE(flame->gameObject().activeSelf());

  event->nameEvent = "hit";
  GameObject::Destroy(&flame->gameObject());
  // The attack still loops: 130 + 70 frames are about 3.3 s, which passes "hit" of the third loop
  // at 2.6 s. The flame's object is gone by then, so the check asks the component.
  Frames(70);
  EXPECT_FALSE(event->IsShowing());
}

}  // namespace
