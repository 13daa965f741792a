/*
 * Checks the end of a battle at three levels. The first test records when the battle loop asks its
 * unit records for the end presentation; the second calls PlayBossEnd on a hand-built rig and
 * reads the pose and the clips; the third plays a scripted battle in process and compares two
 * state dumps. Together they follow the outcome from entering End, through the 1.8 s wait, to the
 * boss's animation and sound.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/loop/BattleFixture.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayState.h"
#include "combat/battle/BossRig.h"
#include "combat/presentation/BossPresentation.h"
#include "combat/presentation/SoundBossSkill.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/InProcessGame.h"

namespace {

using Vexlar::BossSkill;
using Vexlar::GamePlayState;
using Vexlar::Testing::BattleFixture;

// A 5 x 5 board without a move: the battle is lost at once.
constexpr std::string_view kStuckBoard =
    "B Y B R G\n"
    "Y R G Y B\n"
    "G B Y R G\n"
    "G B R B Y\n"
    "Y R Y G B\n";

// Unit records that remember when the end presentation was asked for, and with what.
class EndRecordingUnits : public Vexlar::BattleUnitRecords {
 public:
  // Set for each case; what GetBossNameSet returns from it decides whether the end is asked for
  // with an animation.
  BossSkill boss = BossSkill::Slime1;
  struct Call {
    // Game time in seconds, so the delay can be measured against the moment End was entered.
    double at;
    bool playerWon;
    bool withAnimation;
  };
  std::vector<Call> calls;

  BossSkill GetBossNameSet() const override { return boss; }
  void PlayEndPresentation(bool playerWon, bool withAnimation) override {
    calls.push_back({Engine::Runtime::Current().gameTime(), playerWon, withAnimation});
  }
};

// The rule of the end: 1.8 s after End is entered, once; a slime poses as well as sounding.
TEST(BossEnd, PresentationComesOnceAtOnePointEightSecondsAndPosesOnlyASlime) {
  struct Case {
    BossSkill boss;
    bool withAnimation;
  };
  for (const Case& c : {Case{BossSkill::Slime3, true}, Case{BossSkill::Slime5, true}, Case{BossSkill::Eri, false},
                        Case{BossSkill::Armala, false}}) {
    SCOPED_TRACE(std::string(Vexlar::EnumName(c.boss)));
    BattleFixture f;
    auto units = std::make_shared<EndRecordingUnits>();
    units->player.maxHp = units->enemy.maxHp = 100;
    units->boss = c.boss;
    f.units = units;
    // The fixture and the GamePlay each hold their own pointer to the records, so both are
    // replaced, and this is done before Begin starts the battle.
    f.gamePlay->units = units;
    f.Begin(kStuckBoard);
    ASSERT_TRUE(f.RunUntil(GamePlayState::End));
    const double enteredAt = f.runtime.gameTime();
    // 108 frames make 1.8 s: 107 stop at 1.783 s, and two more reach 1.817 s.
    f.Frames(107);  // just short of 1.8 s
    EXPECT_TRUE(units->calls.empty()) << "too early";
    f.Frames(2);
    ASSERT_EQ(units->calls.size(), 1u);
    // A tolerance of one and a half frames, 0.025 s, because the call can only come on a frame.
    EXPECT_NEAR(units->calls[0].at - enteredAt, 1.8, 1.5 / 60);
    EXPECT_FALSE(units->calls[0].playerWon);
    EXPECT_EQ(units->calls[0].withAnimation, c.withAnimation);
    f.Frames(300);
    EXPECT_EQ(units->calls.size(), 1u) << "the end plays once";
  }
}

// The presentation's side: the sound of the boss's outcome always, its pose only when asked.
TEST(BossEnd, PlayBossEndSoundsTheOutcomeAndPosesOnlyWhenAsked) {
  struct Case {
    BossSkill boss;
    bool bossWon;
    bool withAnimation;
    const char* animation;
    const char* sound;
  };
  const Case cases[] = {
      {BossSkill::Slime2, false, true, "Lose", "Slime_Lose"},
      {BossSkill::Slime2, true, true, "Win", "Slime_Win"},
      {BossSkill::Kiana, false, false, "Idle", "Kiana_Lose"},
      {BossSkill::Kiana, true, false, "Idle", "Kiana_Win"},
  };
  Engine::Runtime runtime;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Vexlar::EnumName(c.boss)) + (c.bossWon ? " won" : " lost"));
    std::vector<std::string> clips;
    Engine::GameObject& anchor = Engine::GameObject::Create("EnemyAnchor");
    auto& rig = anchor.AddComponent<Engine::SkeletonAnimation>(Vexlar::BattleBossSkeleton(c.boss));
    // Added by hand before the install, with a player that writes to the list, so that the clip
    // PlayBossEnd asks for can be read back.
    anchor.AddComponent<Vexlar::SoundBossSkill>(c.boss, 1, [&](const std::string& clip) { clips.push_back(clip); });
    Vexlar::InstallBossPresentation(rig, c.boss);
    rig.SetAnimation(0, "Idle", true);
    runtime.Frame(1.0f / 60);
    Vexlar::PlayBossEnd(&rig, c.bossWon, c.withAnimation);
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(rig.state().CurrentName(0), c.animation);
    EXPECT_EQ(clips, std::vector<std::string>{c.sound});
    // The player above captured clips by reference, so the anchor is destroyed, and a frame run,
    // before the list leaves scope.
    Engine::GameObject::Destroy(&anchor);
    runtime.Frame(1.0f / 60);
  }
}

// A whole battle against the first stage's slime, won: the slime melts and cries 1.8 s after End.
TEST(BossEnd, AWonBattleEndsWithTheSlimesDefeat) {
  Vexlar::Testing::TestFolder folder("vexlar-boss-end");
  const auto dump = [&](const char* name) { return (folder.path() / (std::string(name) + ".json")).string(); };
  const std::filesystem::path script = folder.path() / "s.vxs";
  // The two dumps bracket the delay: the first is taken 1.7 s after End, the second at 1.9 s.
  std::ofstream(script) << "seed 3\nplay 200\nstate End\nwait 1.7\ndump " << dump("before") << "\nwait 0.2\ndump "
                        << dump("after") << "\n";
  const Vexlar::Testing::GameRun run = Vexlar::Testing::RunGameInProcess(
      {"--headless", "--scene", "Scenes/InGameMirel", "--stage", "stage_1_1", "--script", script.string(),
       "--save-dir", (folder.path() / "save").string(), "--assets", VEXLAR_SOURCE_DIR "/assets"},
      folder.path());
  ASSERT_EQ(run.code, 0) << run.err;

  const auto read = [](const std::string& file) { return nlohmann::json::parse(std::ifstream(file)); };
  const nlohmann::json before = read(dump("before"));
  const nlohmann::json after = read(dump("after"));
  // Guards the premise: the seed and the stage have to give a win over Slime1, or the pose and
  // sound compared below would mean nothing.
  ASSERT_EQ(after["battle"]["stateEndGame"], "Win");
  ASSERT_EQ(after["battle"]["enemy"]["bossNameSet"], "Slime1");
  // Pairs the pose with the sound. The list of playing voices is searched for the one clip, as
  // others may be sounding at the same moment.
  const auto lost = [](const nlohmann::json& d) {
    bool sounding = false;
    for (const auto& voice : d["sound"]["playing"]) sounding = sounding || voice["clip"] == "Slime_Lose";
    return std::make_pair(d["battle"]["enemy"]["animation"] == "Lose", sounding);
  };
  EXPECT_EQ(lost(before), std::make_pair(false, false));
  EXPECT_EQ(lost(after), std::make_pair(true, true));
}

}  // namespace
