/*
 * Checks how a boss looks, moves and sounds, from its rig data up to the calls the battle makes.
 * The rig tests inspect the built skeletons alone. The fixture tests put a rig, its body or its
 * sound and effect players on a fresh object, step a shared runtime at 60 frames a second and read
 * back the current animation, the skin and the clips handed to a recording function. The delays
 * are counted in game time, so a frame count is what moves a test past a lock, a flash or a
 * stagger.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/battle/BossRig.h"
#include "combat/presentation/BossPresentation.h"
#include "combat/presentation/SkeletonEnemy.h"
#include "combat/presentation/SoundBossSkill.h"
#include "combat/presentation/VFXBossInGame.h"
#include "core/EventDispatcher.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

using Engine::GameObject;
using Engine::SkeletonAnimation;
using Vexlar::BossSkill;
using Vexlar::TypeSkillBoss;

constexpr float kFrame = 1.0f / 60;

// Casts every number from 0 to Slime5, which relies on the enumerators running without gaps and on
// Slime5 being the last; a boss added after it would be left out.
std::vector<BossSkill> AllBosses() {
  std::vector<BossSkill> bosses;
  for (int i = 0; i <= static_cast<int>(BossSkill::Slime5); ++i) bosses.push_back(static_cast<BossSkill>(i));
  return bosses;
}

std::string Name(BossSkill boss) { return std::string(Vexlar::EnumName(boss)); }

// Every rig must carry every name the battle plays, build clean, and keep its blows inside the turn.
TEST(BossRigs, EachBossHasACleanRigWithEveryBattleNameAndAttacksInsideTheTurn) {
  std::vector<BossSkill> bosses = AllBosses();
  bosses.push_back(static_cast<BossSkill>(99));  // an unknown boss falls back to the sample
  for (BossSkill boss : bosses) {
    // An unknown value has an empty name, so the trace gets a word of its own.
    SCOPED_TRACE(Name(boss).empty() ? "unknown" : Name(boss));
    std::vector<std::string> errors;
    auto data = Vexlar::BuildBossRig(boss, errors);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    for (const char* animation : {"Idle", "Attack1", "Attack2", "Attack3", "Hurt", "Win", "Lose"})
      EXPECT_NE(data->FindAnimation(animation), nullptr) << animation;
    for (const char* attack : {"Attack1", "Attack2", "Attack3"}) {
      const Engine::AnimationData* a = data->FindAnimation(attack);
      // The absence was already reported by the loop above; going on would read the duration
      // through a null pointer.
      if (a == nullptr) continue;
      EXPECT_GT(a->duration, 0) << attack;
      EXPECT_LT(a->duration, 2.8f) << attack << " must land within the boss's turn";
    }
    for (int skin = 1; skin <= 5; ++skin)
      EXPECT_NE(data->FindSkin("Skin" + std::to_string(skin)), nullptr) << skin;
    // The shared rig is built once and is the same one every time it is asked for.
    EXPECT_EQ(Vexlar::BattleBossSkeleton(boss), Vexlar::BattleBossSkeleton(boss));
  }
}

TEST(BossRigs, EveryBossAndEverySlimeLooksItsOwn) {
  std::set<std::string> names;
  // The key holds red, green and blue through std::to_string, six decimals each, so colours that
  // differ by less than that count as the same look.
  std::map<std::string, int> looks;  // the main body colour, as text
  for (BossSkill boss : AllBosses()) {
    auto data = Vexlar::BattleBossSkeleton(boss);
    names.insert(data->name);
    // Relies on the slimes standing at the end of the enumeration. Their rigs name the body slot
    // blob, the others torso.
    const bool slime = boss >= BossSkill::Slime1;
    const int slot = data->FindSlot(slime ? "blob" : "torso");
    ASSERT_GE(slot, 0) << Name(boss);
    const Engine::Color c = data->slots[static_cast<size_t>(slot)].color;
    ++looks[std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b)];
    // The phase skins change the body's colour, so a phase change shows.
    const Engine::SkinData* enraged = data->FindSkin("Skin5");
    ASSERT_NE(enraged, nullptr);
    const Engine::SkinEntry* entry = enraged->Find(slot);
    ASSERT_TRUE(entry != nullptr && entry->color.has_value()) << Name(boss);
    EXPECT_FALSE(entry->color->r == c.r && entry->color->g == c.g && entry->color->b == c.b) << Name(boss);
  }
  // Sets and map keys drop duplicates, so a size equal to the number of bosses means that no two
  // share a name.
  EXPECT_EQ(names.size(), AllBosses().size());
  EXPECT_EQ(looks.size(), AllBosses().size()) << "two bosses share a body colour";
}

class BossPresentation : public ::testing::Test {
 protected:
  // The dispatcher is a single shared instance; without this, listeners left by one test would
  // still be registered in the next.
  void TearDown() override { Vexlar::EventDispatcher::Instance().ClearAllListener(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
  }

  Engine::Runtime runtime;
};

TEST_F(BossPresentation, SkeletonEnemyShowsPhaseSkinsAndReturnsToIdleAfterAHurt) {
  GameObject& anchor = GameObject::Create("EnemyAnchor");
  auto& rig = anchor.AddComponent<SkeletonAnimation>(Vexlar::BattleBossSkeleton(BossSkill::Kiana));
  auto& body = anchor.AddComponent<Vexlar::SkeletonEnemy>();
  // Pure red leaves the red channel at 1 and pulls green and blue down, which is why the flash is
  // read from green.
  body.colorHit = {1, 0, 0, 1};
  body.RunWorldAnimIdle();
  Frames(1);

  for (auto phase : {Vexlar::PhaseSkinBoss::Skin1, Vexlar::PhaseSkinBoss::Skin3, Vexlar::PhaseSkinBoss::Skin5}) {
    body.SetPhase(phase);
    // The skin's name is built from the enumerator's number, so Skin3 must have the value 3.
    EXPECT_EQ(rig.skeleton().skinName(), "Skin" + std::to_string(static_cast<int>(phase)));
  }

  // The board's hit event moves the body: hurt once, then idle again; the flash comes and goes.
  Vexlar::EventDispatcher::Instance().PostEvent(Vexlar::EventID::BOSS_HURT, &body);
  Frames(3);
  EXPECT_EQ(rig.state().CurrentName(0), "Hurt");
  EXPECT_LT(rig.color.g, 1) << "flashing towards the hit colour";
  // 15 frames since the hit, 0.25 s.
  Frames(12);  // past the 0.2 s flash
  EXPECT_FALSE(body.IsFlashing());
  EXPECT_EQ(rig.color.g, 1);
  // 35 frames since the hit, about 0.58 s, so the body has had time to go back to a looping idle.
  Frames(20);  // past the 0.5 s hurt
  EXPECT_EQ(rig.state().CurrentName(0), "Idle");
  EXPECT_TRUE(rig.state().GetCurrent(0)->loop());
}

TEST_F(BossPresentation, SkeletonEnemyNeverCutsAnAttackOrTheEndShort) {
  struct Case {
    const char* playing;
    bool loop;
  };
  for (const Case& c : {Case{"Attack2", false}, Case{"Lose", false}, Case{"Win", false}}) {
    SCOPED_TRACE(c.playing);
    GameObject& anchor = GameObject::Create("EnemyAnchor");
    auto& rig = anchor.AddComponent<SkeletonAnimation>(Vexlar::BattleBossSkeleton(BossSkill::Armala));
    auto& body = anchor.AddComponent<Vexlar::SkeletonEnemy>();
    int attackCompleted = 0;
    // Counts only the completion of the animation under test, so one that belongs to Hurt or Idle
    // does not add to it.
    rig.state().onComplete.Add(rig, [&](const Engine::TrackEntry& e) { attackCompleted += e.name() == c.playing; });
    rig.SetAnimation(0, c.playing, c.loop);
    Frames(5);
    body.RunWorldAnimHurt();
    Frames(5);
    EXPECT_EQ(rig.state().CurrentName(0), c.playing);
    // With the ten frames before, this makes 3.5 s, longer than the 2.8 s an attack may last. An
    // animation cut short by the hurt would leave the count at 0.
    Frames(200);
    EXPECT_EQ(attackCompleted, 1) << "the battle waits for this completion";
    GameObject::Destroy(&anchor);
    Frames(1);
  }
}

// Collects clip names in the order they are asked for. The function from Player keeps a pointer to
// this log, so the log must outlive whatever may still call that function.
struct PlayLog {
  std::vector<std::string> clips;
  Vexlar::BossSoundPlayer Player() {
    return [this](const std::string& clip) { clips.push_back(clip); };
  }
};

TEST_F(BossPresentation, SoundBossSkillNamesEachBossesSounds) {
  struct Case {
    BossSkill boss;
    TypeSkillBoss type;
    const char* skill;
    std::set<std::string> hurts;  // every name the hurt may take
    const char* lose;
    const char* win;
  };
  // A slime names its attack by its own number whatever the skill type, so Slime4 with Ultimate
  // gives Slime4_Attack, while hurt, lose and win are shared by the slimes. Some bosses have
  // several numbered hurt clips, and the set lists each of them.
  const Case cases[] = {
      {BossSkill::Eri, TypeSkillBoss::NormalAtk, "Eri_NormalAtk", {"Eri_Hurt"}, "Eri_Lose", "Eri_Win"},
      {BossSkill::Kiana, TypeSkillBoss::Skill1, "Kiana_Skill1", {"Kiana_Hurt"}, "Kiana_Lose", "Kiana_Win"},
      {BossSkill::Thoerys, TypeSkillBoss::Skill2, "Thoerys_Skill2", {"Thoerys_Hurt"}, "Thoerys_Lose", "Thoerys_Win"},
      {BossSkill::Valkyrie, TypeSkillBoss::Ultimate, "Valkyrie_Ultimate",
       {"Valkyrie_Hurt_1", "Valkyrie_Hurt_2", "Valkyrie_Hurt_3"}, "Valkyrie_Lose", "Valkyrie_Win"},
      {BossSkill::Armala, TypeSkillBoss::Skill1, "Armala_Skill1", {"Armala_Hurt_1", "Armala_Hurt_2", "Armala_Hurt_3"},
       "Armala_Lose", "Armala_Win"},
      {BossSkill::Carly, TypeSkillBoss::Skill2, "Carly_Skill2", {"Carly_Hurt_1", "Carly_Hurt_2"}, "Carly_Lose",
       "Carly_Win"},
      {BossSkill::Slime1, TypeSkillBoss::NormalAtk, "Slime1_Attack", {"Slime_Hurt"}, "Slime_Lose", "Slime_Win"},
      {BossSkill::Slime4, TypeSkillBoss::Ultimate, "Slime4_Attack", {"Slime_Hurt"}, "Slime_Lose", "Slime_Win"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.boss));
    PlayLog log;
    GameObject& host = GameObject::Create("Sound");
    auto& sound = host.AddComponent<Vexlar::SoundBossSkill>(c.boss, 7, log.Player());
    sound.ActiveSoundSkill(c.type);
    sound.ActiveSoundLose();
    sound.ActiveSoundWin();
    // The exact list also shows that skill, lose and win follow each other without a lock between
    // them.
    EXPECT_EQ(log.clips, (std::vector<std::string>{c.skill, c.lose, c.win}));
    // Enough hurts, each after the lock has passed, to meet every variant.
    std::set<std::string> heard;
    // 100 frames are about 1.67 s, beyond even the 1.5 s lock of a slime. A call that met the lock
    // would return an empty name, and that would spoil the comparison of the sets.
    for (int i = 0; i < 40; ++i) {
      heard.insert(sound.ActiveSoundHurt());
      Frames(100);
    }
    EXPECT_EQ(heard, c.hurts);
    GameObject::Destroy(&host);
  }
}

TEST_F(BossPresentation, SoundBossSkillLocksTheHurtSoundForItsDelay) {
  struct Case {
    BossSkill boss;
    int lockedFrames;  // 1 s for a boss, 1.5 s for a slime
  };
  for (const Case& c : {Case{BossSkill::Eri, 60}, Case{BossSkill::Slime3, 90}}) {
    SCOPED_TRACE(Name(c.boss));
    PlayLog log;
    GameObject& host = GameObject::Create("Sound");
    auto& sound = host.AddComponent<Vexlar::SoundBossSkill>(c.boss, 7, log.Player());
    EXPECT_FALSE(sound.ActiveSoundHurt().empty());
    // Two frames short of the lock, then four more to land two frames past it: for Eri the checks
    // fall at frames 58 and 62.
    Frames(c.lockedFrames - 2);
    EXPECT_TRUE(sound.ActiveSoundHurt().empty()) << "a second hit inside the delay stays silent";
    Frames(4);
    EXPECT_FALSE(sound.ActiveSoundHurt().empty());
    // The first and the third call; the silent one must not reach the player.
    EXPECT_EQ(log.clips.size(), 2u);
    GameObject::Destroy(&host);
  }
}

TEST_F(BossPresentation, HurtVariantsDrawFromTheirOwnGeneratorNotTheGames) {
  runtime.random().Seed(1234);
  // A twin of the game's generator with the same seed. Their next numbers agree at the end only if
  // nothing drew from the game's one in between.
  Engine::Random expected(1234);
  std::vector<std::string> first, second;
  PlayLog plays;  // outlives both players, which keep a reference to it
  for (std::vector<std::string>* run : {&first, &second}) {
    GameObject& host = GameObject::Create("Sound");
    auto& sound = host.AddComponent<Vexlar::SoundBossSkill>(BossSkill::Valkyrie, 99, plays.Player());
    for (int i = 0; i < 12; ++i) {
      run->push_back(sound.ActiveSoundHurt());
      // 70 frames are about 1.17 s, past the one-second lock, so each of the 12 calls picks a take
      // instead of being silenced.
      Frames(70);
    }
    GameObject::Destroy(&host);
  }
  EXPECT_EQ(first, second) << "the same seed gives the same takes";
  EXPECT_EQ(runtime.random().NextU64(), expected.NextU64()) << "the game's generator was drawn from";
}

TEST_F(BossPresentation, SkillEffectsPlayTheirSoundsStaggeredAndSlimesBorrowTheirModels) {
  using Sounds = std::vector<std::pair<int, std::string>>;  // frame after the call, clip
  struct Case {
    BossSkill boss;
    TypeSkillBoss type;
    Sounds sounds;
  };
  // The frames follow from the delays: 24 is 0.4 s, 18 is 0.3 s and 12 is 0.2 s. The empty lists,
  // among them the one for a number that names no boss, expect silence.
  const Case cases[] = {
      {BossSkill::Eri, TypeSkillBoss::Skill1, {{0, "Skill_Eri_Katana"}, {24, "Skill_Eri_Katana"}, {48, "Skill_Eri_Katana"}}},
      {BossSkill::Eri, TypeSkillBoss::Ultimate, {{12, "Skill_Eri_Bleed"}}},
      {BossSkill::Slime3, TypeSkillBoss::Ultimate, {{0, "Skill_Yuuko_VinesGrow"}}},
      {BossSkill::Slime2, TypeSkillBoss::Skill1,
       {{0, "Skill_Edchina_FireBall"}, {18, "Skill_Edchina_FireBall"}, {36, "Skill_Edchina_FireBall"}}},
      {BossSkill::Kiana, TypeSkillBoss::NormalAtk, {{0, "Skill_NormalAttack"}}},
      {BossSkill::Valkyrie, TypeSkillBoss::Skill2, {}},
      {BossSkill::Valkyrie, TypeSkillBoss::Ultimate, {}},
      {BossSkill::Armala, TypeSkillBoss::Skill2, {}},
      {BossSkill::Armala, TypeSkillBoss::Ultimate, {}},
      {static_cast<BossSkill>(20), TypeSkillBoss::NormalAtk, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.boss) + " " + std::string(Vexlar::EnumName(c.type)));
    Sounds heard;
    // Captured by reference and also used as the loop counter below. It is still 0 while
    // ActiveBabyVfx runs, so a clip played inside the call is noted at frame 0.
    int frame = 0;
    GameObject& host = GameObject::Create("VFX");
    auto& vfx = host.AddComponent<Vexlar::VFXBossInGame>(
        c.boss, [&](const std::string& clip) { heard.emplace_back(frame, clip); });
    Frames(1);
    vfx.ActiveBabyVfx(c.type);
    // 240 frames are 4 s, far beyond the latest expected clip at frame 48, so a late extra one
    // would be caught too.
    for (frame = 1; frame <= 240; ++frame) runtime.Frame(kFrame);
    // A frame either side: the stagger is counted in game time, frames land close to it.
    ASSERT_EQ(heard.size(), c.sounds.size());
    for (size_t i = 0; i < heard.size(); ++i) {
      EXPECT_EQ(heard[i].second, c.sounds[i].second);
      EXPECT_NEAR(heard[i].first, c.sounds[i].first, 1) << heard[i].second;
    }
    // Once the sounds are out, no delayed work may be left waiting on the object.
    EXPECT_EQ(vfx.PendingCount(), 0);
    GameObject::Destroy(&host);
  }
}

// The battle's calls find the presentation on the rig's object, and do nothing without a rig.
TEST_F(BossPresentation, BattleHooksPoseTheInstalledBossAndIgnoreAMissingOne) {
  struct Case {
    bool bossWon;
    const char* animation;
  };
  for (const Case& c : {Case{true, "Win"}, Case{false, "Lose"}}) {
    GameObject& anchor = GameObject::Create("EnemyAnchor");
    auto& rig = anchor.AddComponent<SkeletonAnimation>(Vexlar::BattleBossSkeleton(BossSkill::Slime2));
    Vexlar::InstallBossPresentation(rig, BossSkill::Slime2);
    Vexlar::InstallBossPresentation(rig, BossSkill::Slime2);  // twice installs once
    ASSERT_NE(anchor.GetComponent<Vexlar::SoundBossSkill>(), nullptr);
    rig.SetAnimation(0, "Idle", true);
    Vexlar::PlayBossPhase(&rig, Vexlar::PhaseSkinBoss::Skin4);
    Vexlar::PlayBossHurt(&rig);
    // A hurt sound has just started its lock, which proves that the hook reached the sound
    // component as well as the body.
    EXPECT_TRUE(anchor.GetComponent<Vexlar::SoundBossSkill>()->isOnActiveHurt());
    // About 0.67 s, enough for the 0.5 s hurt to finish before the end pose is asked for.
    Frames(40);
    Vexlar::PlayBossEnd(&rig, c.bossWon);
    Frames(5);
    EXPECT_EQ(rig.state().CurrentName(0), c.animation);
    // The phase skin set at the start has to survive both the hurt and the end pose.
    EXPECT_EQ(rig.skeleton().skinName(), "Skin4");
    GameObject::Destroy(&anchor);
    Frames(1);
  }
  // With no rig to look on, these calls have to return without doing anything; reaching the end of
  // the test is the check.
  Vexlar::PlayBossHurt(nullptr);
  Vexlar::PlayBossEnd(nullptr, true);
  Vexlar::PlayBossSkillEffect(nullptr, TypeSkillBoss::Skill1);
}

}  // namespace
