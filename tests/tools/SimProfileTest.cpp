// The simulator's player profiles, its new arguments and the catalogue shared across battles.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimBattle.h"
#include "SimOptions.h"
#include "SimProfile.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "data/progress/TalentDataManager.h"
#include "data/progress/UpgradeFactories.h"
#include "data/profile/ProfileFixture.h"

namespace Vexlar::Sim {
namespace {

std::filesystem::path ShippedAssets() { return std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"; }

// Lists the stage ids of the campaign's normal mode, chapter by chapter. The tests take a stage's
// position in this list as its place in play order, so whatever comes before it counts as earlier.
std::vector<std::string> StageIds() {
  std::vector<std::string> ids;
  const auto& campaign = Testing::ShippedGameData().staticData().campaignData;
  for (const auto& [level, chapter] : campaign.normalData->dictMode.map())
    for (const StageData& stage : chapter.arrStage) ids.push_back(stage.id);
  return ids;
}

// --- The progressed profile ------------------------------------------------------------------------

struct ReachCase {
  const char* stage;
  int32_t stagesWon;  // every stage before it, in play order
  int32_t chapter;    // unlocked by the stars of those wins
};

class ProgressedProfileTest : public ::testing::TestWithParam<ReachCase> {};

// Builds a profile that stands just before the given stage, then checks the summary's totals and,
// stage by stage, the stars stored in the profile itself. The two are checked apart because a
// correct summary would not show stars given to the wrong stage.
TEST_P(ProgressedProfileTest, EveryEarlierStageIsWonWithItsStarsAndTheChapterOpens) {
  const ReachCase& c = GetParam();
  Testing::MemoryProfile memory;
  PlayerData& profile = memory.LoadProfile();
  const ProgressSummary summary =
      BuildProgressedProfile(profile, Testing::ShippedGameData().staticData(), memory.setting, c.stage);
  EXPECT_EQ(summary.stagesWon, c.stagesWon);
  EXPECT_EQ(summary.totalStars, c.stagesWon * kStarsPerEarlierStage);
  EXPECT_EQ(summary.chapterUnlocked, c.chapter);
  const std::vector<std::string> ids = StageIds();
  // A stage the campaign lacks leaves the profile fresh: nothing before it is won.
  const auto found = std::find(ids.begin(), ids.end(), c.stage);
  // The number of stages expected to be won. For stage_1_5 it is 4: indexes 0 to 3 must hold the
  // earlier-stage stars, and index 4, the target itself, must hold 0 like those after it.
  const auto at = found == ids.end() ? 0 : found - ids.begin();
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(ids.size()); ++i) {
    SCOPED_TRACE(ids[static_cast<size_t>(i)]);
    EXPECT_EQ(profile.campaignDataManager->GetStageStar(ids[static_cast<size_t>(i)]), i < at ? kStarsPerEarlierStage : 0);
  }
}

// Four wins already open chapter 2, so stage_1_5 and stage_2_1 expect the same chapter. The stage
// id serves as the test's name, which works because GoogleTest accepts letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Stages, ProgressedProfileTest,
                         ::testing::Values(ReachCase{"stage_1_1", 0, 1}, ReachCase{"stage_1_5", 4, 2},
                                           ReachCase{"stage_2_1", 5, 2}, ReachCase{"stage_3_1", 10, 3},
                                           ReachCase{"no_such_stage", 0, 1}),
                         [](const auto& info) { return std::string(info.param.stage); });

// The lobby's spending stops only when nothing is affordable any more, and the first boss's
// fragments have become an equipped companion.
TEST(ProgressedProfile, SpendsUntilNoLevelIsAffordableAndEquipsTheUnlockedCompanions) {
  Testing::MemoryProfile memory;
  PlayerData& profile = memory.LoadProfile();
  const StaticData& catalogue = Testing::ShippedGameData().staticData();
  const ProgressSummary summary = BuildProgressedProfile(profile, catalogue, memory.setting, "stage_2_1");
  const int32_t gold = profile.GetCurrency(Currency::GOLD);
  EXPECT_EQ(summary.goldLeft, gold);
  // Strictly more was earned than is left, so some gold was really spent. Without this, a profile
  // that bought nothing could pass the checks on what remains.
  EXPECT_GT(summary.goldEarned, gold);

  const FactoryTalentUpgradeData talentPrices;
  for (TalentType type : {TalentType::HP_MAX, TalentType::MP_MAX, TalentType::HP_REGEN, TalentType::MP_REGEN,
                          TalentType::ATK_MAGIC, TalentType::ATK_PHYSIC}) {
    SCOPED_TRACE(std::string(EnumName(type)));
    // Prices the step up from the current level. It must cost strictly more than the gold left,
    // since a price equal to it could still be paid.
    EXPECT_GT(talentPrices.Execute(profile.talentDataManager->GetLevel(type), type).priceData.front().price, gold);
  }
  BabyBossDataManager& babies = *profile.babyBossDataManager;
  BabyBossDataManager::BabyPtr valkyrie;
  // Fills in valkyrie as well as answering, and has to be an ASSERT because the pointer is
  // dereferenced just below.
  ASSERT_TRUE(babies.IsUnlock("bb_valkyrie", valkyrie));
  EXPECT_TRUE(babies.IsEquipped(valkyrie->id));
  // Above level 1 means that the companion was upgraded too, not merely unlocked and equipped.
  EXPECT_GT(valkyrie->level, 1);
  const FactoryBabyBossUpgradePriceData companionPrices;
  const BBUpgradeData next = companionPrices.Execute(valkyrie->level, catalogue.babyBossData.GetData("bb_valkyrie")->statValue);
  // A companion level costs gold and fragments, so running short of either one is enough to stop.
  // Talents are checked against gold alone.
  EXPECT_TRUE(next.priceData.front().price > gold || next.numberFrag > babies.GetFragCount("bb_valkyrie"));
}

// Along the campaign a player only grows: no stat falls from one stage to the next.
TEST(ProgressedProfile, StatsNeverFallAlongTheCampaign) {
  // The first stage is compared with a default summary, each later one with the stage before it.
  ProgressSummary previous;
  for (const std::string& stage : StageIds()) {
    SCOPED_TRACE(stage);
    // A new profile for each stage, so growth comes from what the builder does for that stage and
    // not from progress piled up by earlier passes.
    Testing::MemoryProfile memory;
    const ProgressSummary now =
        BuildProgressedProfile(memory.LoadProfile(), Testing::ShippedGameData().staticData(), memory.setting, stage);
    EXPECT_GE(now.hp, previous.hp);
    EXPECT_GE(now.mp, previous.mp);
    EXPECT_GE(now.physicAtk, previous.physicAtk);
    EXPECT_GE(now.magicAtk, previous.magicAtk);
    EXPECT_GE(now.companions.size(), previous.companions.size());
    previous = now;
  }
  // The loop would also pass if no stat ever changed. Comparing the last stage with an untouched
  // profile proves that attack and health really grew.
  Testing::MemoryProfile fresh;
  const ProgressSummary first = Summarize(fresh.LoadProfile(), Testing::ShippedGameData().staticData());
  EXPECT_GT(previous.physicAtk, first.physicAtk);
  EXPECT_GT(previous.hp, first.hp);
}

// --- Arguments -------------------------------------------------------------------------------------

TEST(SimArgs, ProfilesAndAllStages) {
  std::string error;
  auto all = ParseSimArgs({"--all-stages", "--profile", "progressed", "--timing"}, error);
  ASSERT_TRUE(all) << error;
  EXPECT_TRUE(all->allStages);
  EXPECT_EQ(all->profile, ProfileKind::Progressed);
  EXPECT_TRUE(all->timing);
  auto show = ParseSimArgs({"--all-stages", "--show-profile"}, error);
  ASSERT_TRUE(show) << error;
  EXPECT_TRUE(show->showProfile);
  auto defaults = ParseSimArgs({"--stage", "s"}, error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_EQ(defaults->profile, ProfileKind::Fresh);

  // Each entry pairs a bad command line with a fragment its error must contain: an unknown
  // profile, a missing value, two pairs of options that exclude each other, and a value given to a
  // plain switch. Checking the fragment shows that the arguments were refused for the expected
  // reason.
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } wrong[] = {
      {{"--stage", "s", "--profile", "veteran"}, "'veteran'"},
      {{"--stage", "s", "--profile"}, "needs a value"},
      {{"--all-stages", "--stage", "s"}, "--all-stages"},
      {{"--list-stages", "--all-stages"}, "--list-stages"},
      {{"--all-stages=1"}, "takes no value"},
  };
  for (const auto& c : wrong) {
    SCOPED_TRACE(c.mentions);
    EXPECT_FALSE(ParseSimArgs(c.args, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

// --- The shared catalogue --------------------------------------------------------------------------

// A battle played over the session's catalogue ends exactly as one that loads its own, and asking
// for the stage list inside the session leaves the session's catalogue in place.
TEST(SimCatalogueSession, BattlesEndTheSameWithTheSharedCatalogue) {
  RegisterGameTools();
  BattleRequest request;
  request.stage = "stage_1_2";
  request.seed = 3;
  request.profile = ProfileKind::Progressed;
  request.assetsFolder = ShippedAssets();
  // Played before the session exists, so this battle has to load the catalogue itself. Its report
  // is the reference for the two battles below.
  const BattleReport alone = RunBattle(request);
  ASSERT_TRUE(alone.problem.empty()) << alone.problem;
  EXPECT_EQ(GameData::Instance(), nullptr);  // a battle on its own unloads what it loaded

  CatalogueSession session(ShippedAssets());
  const GameData* shared = GameData::Instance();
  ASSERT_NE(shared, nullptr);
  // Needs the catalogue as well, so it could replace or unload the session's copy; the pointer
  // checks in the loop would reveal that.
  EXPECT_EQ(CampaignStageIds(ShippedAssets()).front(), "stage_1_1");
  // Two rounds, because a first battle that altered the shared catalogue might show its effect
  // only in the second. Stage, seed and profile stay the same, so the reports must match as JSON.
  for (int i = 0; i < 2; ++i) {
    const BattleReport inSession = RunBattle(request);
    ASSERT_TRUE(inSession.problem.empty()) << inSession.problem;
    EXPECT_EQ(BattleJson(inSession), BattleJson(alone));
    EXPECT_EQ(GameData::Instance(), shared);
  }
}

}  // namespace
}  // namespace Vexlar::Sim
