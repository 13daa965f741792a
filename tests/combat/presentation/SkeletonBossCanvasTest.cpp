/*
 * Builds the boss picture used on the screens outside battle and checks what its calls leave on
 * each skeleton layer. Most tests go through Make, call the canvas, run frames and then read the
 * animation on track 0 and whether the layer is visible. The sound test instead adds the component
 * to a bare object and collects the clip names it hands to a callback. Timed checks count frames
 * of 1/60 s against the clip lengths.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/presentation/SkeletonBossCanvas.h"
#include "engine/Runtime.h"
#include "engine/audio/GameSounds.h"
#include "engine/audio/SoundBank.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::GameObject;
using Engine::SkeletonGraphic;
using Vexlar::BossSkill;
using Vexlar::SkeletonBossCanvas;

constexpr float kFrame = 1.0f / 60;

class BossCanvas : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
  }

  // Builds the picture under a stretched parent of its own. No animation is started, so a test
  // that expects Idle has to call ActiveAnimIdle itself.
  SkeletonBossCanvas& Make(BossSkill boss) {
    GameObject& screen = GameObject::Create("Screen");
    screen.AddComponent<Engine::RectTransform>().Stretch();
    return Vexlar::CreateSkeletonBossCanvas(screen, boss);
  }

  static std::string Current(const Engine::Ref<SkeletonGraphic>& layer) { return layer->state().CurrentName(0); }
  // Reads the state in the hierarchy, so a layer under an inactive parent counts as hidden even if
  // its own switch is on.
  static bool Shown(const Engine::Ref<SkeletonGraphic>& layer) { return layer->gameObject().activeInHierarchy(); }

  Engine::Runtime runtime;
};

// The screens' hurt rule differs from the battle's: Thoerys has numbered takes here as well.
TEST_F(BossCanvas, HurtSoundTakesFollowEachBossesVariants) {
  struct Case {
    BossSkill boss;
    std::set<std::string> takes;
  };
  const Case cases[] = {
      {BossSkill::Eri, {"Eri_Hurt"}},
      {BossSkill::Kiana, {"Kiana_Hurt"}},
      {BossSkill::Valkyrie, {"Valkyrie_Hurt_1", "Valkyrie_Hurt_2", "Valkyrie_Hurt_3"}},
      {BossSkill::Thoerys, {"Thoerys_Hurt_1", "Thoerys_Hurt_2", "Thoerys_Hurt_3"}},
      {BossSkill::Armala, {"Armala_Hurt_1", "Armala_Hurt_2", "Armala_Hurt_3"}},
      {BossSkill::Carly, {"Carly_Hurt_1", "Carly_Hurt_2"}},
  };
  Engine::SoundBank bank;
  Engine::AddGameSounds(bank);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Vexlar::EnumName(c.boss)));
    std::vector<std::string> clips;
    GameObject& host = GameObject::Create("Picture");
    auto& canvas = host.AddComponent<SkeletonBossCanvas>(c.boss, 11, [&](const std::string& clip) { clips.push_back(clip); });
    for (int i = 0; i < 40; ++i) canvas.ActiveAnimHurt();  // no lock on these screens: one sound per call
    ASSERT_EQ(clips.size(), 40u);
    // The set drops repeats, and comparing it whole fails both when a listed take is never heard
    // in the 40 calls and when a clip outside the list turns up.
    const std::set<std::string> heard(clips.begin(), clips.end());
    EXPECT_EQ(heard, c.takes);
    for (const auto& clip : heard) EXPECT_TRUE(bank.Has(clip)) << clip << " has no recipe";
    GameObject::Destroy(&host);
  }
}

TEST_F(BossCanvas, PictureIsBuiltHiddenBackgroundsAndUsesTheBossesRig) {
  SkeletonBossCanvas& canvas = Make(BossSkill::Kurumi);
  // These are asserts because the lines below dereference the layers and objects, and a missing
  // one must end the test here.
  ASSERT_TRUE(canvas.skeletonBoss && canvas.skeletonUnlock && canvas.skeletonUnlock2 && canvas.skeletonBgOtherLayer);
  ASSERT_TRUE(canvas.objBackground && canvas.bgLobby);
  EXPECT_EQ(canvas.bossName, BossSkill::Kurumi);
  EXPECT_EQ(canvas.skeletonBoss->skeleton().data().name, "boss_Kurumi");
  EXPECT_TRUE(Shown(canvas.skeletonBoss));
  EXPECT_EQ(Current(canvas.skeletonBoss), "") << "idle is the caller's to start";
  for (const auto* layer : {&canvas.skeletonUnlock, &canvas.skeletonUnlock2, &canvas.skeletonBgOtherLayer})
    EXPECT_FALSE(Shown(*layer));
  EXPECT_FALSE(canvas.objBackground->activeSelf());
  EXPECT_FALSE(canvas.bgLobby->activeSelf());

  canvas.ActiveBg();
  EXPECT_TRUE(canvas.objBackground->activeInHierarchy());
  canvas.TurnOffBg();
  EXPECT_FALSE(canvas.objBackground->activeInHierarchy());
}

TEST_F(BossCanvas, HurtAndAttackPlayOnceThenSettleIntoIdle) {
  SkeletonBossCanvas& canvas = Make(BossSkill::Edchina);
  canvas.ActiveAnimIdle();
  Frames(1);
  EXPECT_EQ(Current(canvas.skeletonBoss), "Idle");
  EXPECT_TRUE(canvas.skeletonBoss->state().GetCurrent(0)->loop());

  canvas.ActiveAnimHurt();
  Frames(2);
  EXPECT_EQ(Current(canvas.skeletonBoss), "Hurt");
  // With the 2 frames before, 42 frames are 0.7 s, past the end of the hurt. The return to a
  // looping Idle happens without a further call from the test.
  Frames(40);  // the hurt is 0.5 s
  EXPECT_EQ(Current(canvas.skeletonBoss), "Idle");
  EXPECT_TRUE(canvas.skeletonBoss->state().GetCurrent(0)->loop());

  // The unlock: the attack with both effect layers shown and playing.
  canvas.ActiveAnimAttack();
  Frames(2);
  EXPECT_EQ(Current(canvas.skeletonBoss), "Attack1");
  EXPECT_TRUE(Shown(canvas.skeletonUnlock));
  EXPECT_TRUE(Shown(canvas.skeletonUnlock2));
  EXPECT_EQ(Current(canvas.skeletonUnlock), "VFX Unlock");
  EXPECT_EQ(Current(canvas.skeletonUnlock2), "Slash");
  // 92 frames since the attack began are about 1.5 s, so the 1 s clip is over.
  Frames(90);  // the attack is 1 s
  EXPECT_EQ(Current(canvas.skeletonBoss), "Idle");
}

TEST_F(BossCanvas, AnimationNameTheRigLacksLeavesWhatPlays) {
  SkeletonBossCanvas& canvas = Make(BossSkill::Yuuko);
  canvas.ActiveAnimIdle();
  canvas.animAttack = "Attack9";
  canvas.animHurt = "Stagger";
  canvas.ActiveAnimAttack();
  canvas.ActiveAnimHurt();
  // Two seconds is longer than both the 1 s attack and the 0.5 s hurt, so Idle is checked well
  // after either clip would have run out.
  Frames(120);
  EXPECT_EQ(Current(canvas.skeletonBoss), "Idle");
}

TEST_F(BossCanvas, LobbyBackgroundHidesEriUnlockLayersAndTurnsValkyriesExtraLayer) {
  struct Case {
    BossSkill boss;
    bool unlockLayersShown;  // after an unlock showed them
    bool extraLayerPlays;
  };
  // Eri loses the unlock layers, Valkyrie keeps them and gains the extra layer, and Kiana stands
  // for a boss with neither rule.
  for (const Case& c : {Case{BossSkill::Eri, false, false}, Case{BossSkill::Valkyrie, true, true},
                        Case{BossSkill::Kiana, true, false}}) {
    SCOPED_TRACE(std::string(Vexlar::EnumName(c.boss)));
    SkeletonBossCanvas& canvas = Make(c.boss);
    // The attack shows the unlock layers first. Without it, Eri's hidden layers would prove
    // nothing, as the picture is built with them hidden.
    canvas.ActiveAnimAttack();
    canvas.ActiveBgSkeletonLobby();
    Frames(1);
    EXPECT_TRUE(canvas.bgLobby->activeInHierarchy());
    EXPECT_EQ(Shown(canvas.skeletonUnlock), c.unlockLayersShown);
    EXPECT_EQ(Shown(canvas.skeletonUnlock2), c.unlockLayersShown);
    EXPECT_EQ(Shown(canvas.skeletonBgOtherLayer), c.extraLayerPlays);
    if (c.extraLayerPlays) {
      EXPECT_EQ(Current(canvas.skeletonBgOtherLayer), "2");
      EXPECT_TRUE(canvas.skeletonBgOtherLayer->state().GetCurrent(0)->loop());
    }
    // The parent is destroyed so that the picture goes with it and the next boss does not share
    // the runtime with the last one's layers.
    GameObject::Destroy(canvas.gameObject().parent());
    Frames(1);
  }
}

}  // namespace
