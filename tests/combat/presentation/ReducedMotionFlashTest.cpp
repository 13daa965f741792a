/*
 * Checks that with ReducedMotion on a boss still plays its hurt and attack but leaves out the
 * flashing. The fixture switches the option on before a test builds its boss, then steps the
 * runtime at 60 frames a second. One test reaches the body through the shared EventDispatcher, the
 * other calls the canvas directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/battle/BossRig.h"
#include "combat/presentation/SkeletonBossCanvas.h"
#include "combat/presentation/SkeletonEnemy.h"
#include "core/EventDispatcher.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/RectTransform.h"
#include "services/GameOptions.h"

namespace Vexlar {
namespace {

using Engine::GameObject;

// Reduced motion on, over a fresh runtime.
class CalmBoss : public ::testing::Test {
 protected:
  CalmBoss() {
    GameOptions::Reset();
    GameOptions::Set(GameOptions::Option::ReducedMotion, true);
  }
  // Listeners and options outlive the runtime, so both are cleared or the next test would start
  // with them.
  ~CalmBoss() override {
    EventDispatcher::Instance().ClearAllListener();
    GameOptions::Reset();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(1.0f / 60);
  }
  Engine::Runtime runtime;
};

TEST_F(CalmBoss, AHitPlaysTheHurtWithoutTheColourFlash) {
  GameObject& anchor = GameObject::Create("EnemyAnchor");
  auto& rig = anchor.AddComponent<Engine::SkeletonAnimation>(BattleBossSkeleton(BossSkill::Kiana));
  auto& body = anchor.AddComponent<SkeletonEnemy>();
  // Green is 0 here, so a flash towards this colour would pull rig.color.g below the 1 checked on
  // each frame.
  body.colorHit = {1, 0, 0, 1};
  body.RunWorldAnimIdle();
  Frames(1);
  EventDispatcher::Instance().PostEvent(EventID::BOSS_HURT, &body);
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    EXPECT_FALSE(body.IsFlashing());
    EXPECT_EQ(rig.color.g, 1);
  }
  EXPECT_EQ(rig.state().CurrentName(0), "Hurt");
}

TEST_F(CalmBoss, TheUnlockAttackLeavesOutItsFlashLayers) {
  GameObject& screen = GameObject::Create("Screen");
  screen.AddComponent<Engine::RectTransform>().Stretch();
  SkeletonBossCanvas& canvas = CreateSkeletonBossCanvas(screen, BossSkill::Yuuko);
  canvas.ActiveAnimIdle();
  Frames(1);
  canvas.ActiveAnimAttack();
  Frames(2);
  EXPECT_EQ(canvas.skeletonBoss->state().CurrentName(0), "Attack1");
  // Without the option the same call puts "VFX Unlock" and "Slash" on these two layers.
  EXPECT_EQ(canvas.skeletonUnlock->state().CurrentName(0), "");
  EXPECT_EQ(canvas.skeletonUnlock2->state().CurrentName(0), "");
}

}  // namespace
}  // namespace Vexlar
