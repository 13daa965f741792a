// The campaign's difficulty curve, checked loosely on a few seeds so that a content change that
// breaks it is caught: the first stage is won by a new player, a chapter's boss is hard but
// winnable, the next chapter's first stage is easier again, and three stars are there to be won.
// docs/balance.md holds the full curve (tools/balance-report/).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "SimBattle.h"

namespace Vexlar::Sim {
namespace {

constexpr uint64_t kSeeds = 12;

struct StageRun {
  double winRate = 0;
  int32_t threeStars = 0;
};

StageRun Play(const std::string& stage, ProfileKind profile) {
  StageRun run;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    BattleRequest request;
    request.stage = stage;
    request.seed = seed;
    request.bot = BotKind::Greedy;
    request.profile = profile;
    request.assetsFolder = std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets";
    const BattleReport report = RunBattle(request);
    EXPECT_TRUE(report.problem.empty()) << stage << " seed " << seed << ": " << report.problem;
    run.winRate += report.win ? 1.0 / kSeeds : 0;
    run.threeStars += report.stars == 3 ? 1 : 0;
  }
  return run;
}

TEST(CampaignBalance, TheCurveFallsAcrossAChapterAndRisesAtTheNext) {
  RegisterGameTools();
  CatalogueSession session(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets");
  const StageRun first = Play("stage_1_1", ProfileKind::Fresh);
  const StageRun boss = Play("stage_1_5", ProfileKind::Progressed);
  const StageRun nextChapter = Play("stage_2_1", ProfileKind::Progressed);

  EXPECT_GE(first.winRate, 0.9) << "a new player must win the first stage";
  EXPECT_GE(boss.winRate, 0.25) << "the chapter's boss must stay winnable";
  EXPECT_LE(boss.winRate, 0.9) << "the chapter's boss must be a fight";
  EXPECT_GT(nextChapter.winRate, boss.winRate) << "a new chapter starts easier than the boss before it";
  for (const auto& [name, run] : {std::pair{"stage_1_1", first}, {"stage_1_5", boss}, {"stage_2_1", nextChapter}}) {
    SCOPED_TRACE(name);
    EXPECT_GT(run.threeStars, 0) << "three stars must be possible";
  }
}

}  // namespace
}  // namespace Vexlar::Sim
