/*
 * Builds and describes the profile of a player who has come some way through the campaign.
 * BuildProgressedProfile walks the stages in play order, pays each earlier one through PayWin, and
 * after each stage unlocks companions and spends the gold, so later stages start from what earlier
 * ones bought. All changes go through the profile's own managers, and the catalogue is only read.
 * Summarize then reads the finished profile into plain values and can also be used by itself.
 */
#include "SimProfile.h"

#include <cmath>
#include <limits>
#include <optional>

#include "data/Campaign.h"
#include "data/DataEnums.h"
#include "data/GameSetting.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "data/progress/PlayerTempData.h"
#include "data/progress/TalentDataManager.h"
#include "data/progress/UpgradeFactories.h"
#include "data/StaticValue.h"

namespace Vexlar::Sim {

namespace {

// The order matters twice: it decides which talent is bought first when prices are equal, and it
// is the order of the talents in the summary.
constexpr TalentType kTalentTypes[] = {TalentType::HP_MAX,    TalentType::MP_MAX,    TalentType::HP_REGEN,
                                       TalentType::MP_REGEN,  TalentType::ATK_MAGIC, TalentType::ATK_PHYSIC};

// The stages in play order, each with its chapter level.
std::vector<std::pair<int32_t, const StageData*>> StagesInOrder(const StaticData& catalogue) {
  // The pointers lead into the catalogue's own stage records, so the list is good only while the
  // catalogue stays loaded.
  std::vector<std::pair<int32_t, const StageData*>> stages;
  const CampaignStaticData& campaign = catalogue.campaignData;
  if (!campaign.normalData) return stages;
  for (const auto& [level, chapter] : campaign.normalData->dictMode.map())
    for (const StageData& stage : chapter.arrStage) stages.emplace_back(level, &stage);
  return stages;
}

// A won battle paid as the result pays it: the gold of the stars (new stars in full, stars already
// held at the sharing rate), the first-clear rewards on a first win, and the record.
int32_t PayWin(PlayerData& profile, const StaticData& catalogue, const GameSetting& setting, const StageData& stage,
               int32_t stars) {
  CampaignDataManager& campaign = *profile.campaignDataManager;
  // Read before the win is recorded below, since both the split of the gold and the first-win test
  // depend on the stars held until now.
  const int32_t held = campaign.GetStageStar(stage.id);
  auto priceOf = [&](int32_t k) {
    return static_cast<size_t>(k) < stage.rewards.size() ? stage.rewards[static_cast<size_t>(k)].price : 0;
  };
  // Each price is cut to a whole number by itself. With star prices 10 and 15, a sharing rate of
  // 0.5 and 2 stars, a first win pays 10 + 15 = 25; a replay with 2 stars held pays 5 + 7 = 12,
  // and the second loop adds nothing.
  int32_t gold = 0;
  for (int32_t k = 0; k < std::min(held, 3); ++k)
    gold += static_cast<int32_t>(std::trunc(setting.valueRewardSharing * static_cast<float>(priceOf(k))));
  for (int32_t k = held; k < std::min(stars, 3); ++k) gold += priceOf(k);
  profile.AddCurrency(Currency::GOLD, gold);
  if (held <= 0) {
    for (const PriceData& reward : stage.firstRewards) {
      switch (reward.currency) {
        case Currency::GOLD:
          profile.AddCurrency(Currency::GOLD, reward.price);
          // First-clear gold goes into the returned total too. Fragments and items do not, and
          // they are granted only when the catalogue knows their id.
          gold += reward.price;
          break;
        case Currency::FRAG:
          if (catalogue.babyBossData.GetData(reward.bbFragId) != nullptr)
            profile.babyBossDataManager->AddFrag(reward.bbFragId, reward.price);
          break;
        case Currency::ITEM:
          if (catalogue.itemData.GetData(reward.itemId) != nullptr)
            profile.itemDataManager->AddQuantityItem(reward.itemId, reward.price);
          break;
        default: break;
      }
    }
  }
  bool isNewRecording = false;
  campaign.RecordFinishStage(stage.id, stars, isNewRecording);
  return gold;
}

// The companion screen's unlock: the fragments it asks for are spent and the companion joins at
// level 1; the team screen then puts it in the first free slot.
void UnlockAndEquipCompanions(PlayerData& profile, const StaticData& catalogue) {
  BabyBossDataManager& babies = *profile.babyBossDataManager;
  for (const BabyBossData* record : catalogue.babyBossData.Data) {
    BabyBossDataManager::BabyPtr owned;
    if (babies.IsUnlock(record->id, owned)) continue;
    if (babies.GetFragCount(record->id) < StaticValue::numberUnlockBB) continue;
    babies.AddFrag(record->id, -StaticValue::numberUnlockBB);
    babies.Unlock(record->id, 1);
  }
  for (const BabyBossDataManager::BabyPtr& baby : babies.AcquireUserBabyBoss) {
    if (babies.IsEquipped(baby->id)) continue;
    std::string message;
    if (!babies.Select(baby->id, message)) break;  // no slot left
  }
}

// One purchase the lobby offers: a talent level or an equipped companion's level.
struct Purchase {
  int32_t gold = std::numeric_limits<int32_t>::max();
  // CheapestAffordable sets either this or companion, and SpendGold tells the two kinds of
  // purchase apart by whether this holds a value.
  std::optional<TalentType> talent;
  BabyBossDataManager::BabyPtr companion;
  int32_t fragments = 0;
};

// Looks at the talents first and then at the equipped companions, and replaces the candidate only
// with a strictly cheaper one, so a talent at 50 wins over a companion at 50. Nullopt means
// nothing can be bought, which ends the loop in SpendGold.
std::optional<Purchase> CheapestAffordable(PlayerData& profile, const StaticData& catalogue) {
  const int32_t gold = profile.GetCurrency(Currency::GOLD);
  std::optional<Purchase> best;
  const FactoryTalentUpgradeData talentPrices;
  for (TalentType type : kTalentTypes) {
    if (catalogue.TalentStaticData.GetData(type) == nullptr) continue;
    const UpgradeData next = talentPrices.Execute(profile.talentDataManager->GetLevel(type), type);
    if (next.priceData.empty()) continue;
    const int32_t price = next.priceData.front().price;
    // A price of zero or less is passed over: buying it would leave the gold as it was, and
    // SpendGold relies on each purchase using some up.
    if (price <= 0 || price > gold || (best && price >= best->gold)) continue;
    best = Purchase{price, type, nullptr, 0};
  }
  BabyBossDataManager& babies = *profile.babyBossDataManager;
  const FactoryBabyBossUpgradePriceData companionPrices;
  for (const BabyBossDataManager::BabyPtr& baby : babies.EquipUserBabyBoss) {
    if (baby == nullptr || baby->level >= babies.EffectiveMaxLevel()) continue;
    const BabyBossData* record = catalogue.babyBossData.GetData(baby->bbId);
    if (record == nullptr) continue;
    const BBUpgradeData next = companionPrices.Execute(baby->level, record->statValue);
    if (next.priceData.empty()) continue;
    const int32_t price = next.priceData.front().price;
    // A companion's level needs enough fragments as well as gold, so a cheap one short of
    // fragments does not block a dearer purchase.
    if (price <= 0 || price > gold || next.numberFrag > babies.GetFragCount(baby->bbId) ||
        (best && price >= best->gold))
      continue;
    best = Purchase{price, std::nullopt, baby, next.numberFrag};
  }
  return best;
}

// The talent screen's and the companion screen's level-ups, paid as those screens pay them.
void SpendGold(PlayerData& profile, const StaticData& catalogue) {
  // The search is repeated after each purchase because the level bought changes the next price and
  // the gold left.
  while (std::optional<Purchase> buy = CheapestAffordable(profile, catalogue)) {
    if (buy->talent) {
      profile.AddCurrency(Currency::GOLD, -buy->gold);
      profile.talentDataManager->UpLevelTalent(*buy->talent, 1);
      continue;
    }
    std::string message;
    // The level-up comes before the payment, so a refused one costs nothing. It ends the loop
    // because the next search would pick the same purchase again.
    if (!profile.babyBossDataManager->Levelup(buy->companion->id, message)) break;
    profile.AddCurrency(Currency::GOLD, -buy->gold);
    profile.babyBossDataManager->AddFrag(buy->companion->bbId, -buy->fragments);
  }
}

}  // namespace

const char* ProfileName(ProfileKind kind) { return kind == ProfileKind::Fresh ? "fresh" : "progressed"; }

ProgressSummary Summarize(PlayerData& profile, const StaticData& catalogue) {
  ProgressSummary summary;
  CampaignDataManager& campaign = *profile.campaignDataManager;
  for (const auto& [level, stage] : StagesInOrder(catalogue)) summary.stagesWon += campaign.GetStageStar(stage->id) > 0;
  summary.totalStars = campaign.GetTotalStar();
  summary.chapterUnlocked = campaign.CurChapterlevel();
  summary.goldLeft = profile.GetCurrency(Currency::GOLD);
  BabyBossDataManager& babies = *profile.babyBossDataManager;
  for (const BabyBossDataManager::BabyPtr& baby : babies.AcquireUserBabyBoss)
    summary.companions.push_back(baby->bbId + " " + std::to_string(baby->level) +
                                 (babies.IsEquipped(baby->id) ? "" : " (not equipped)"));
  for (TalentType type : kTalentTypes)
    summary.talents.push_back(std::string(EnumName(type)) + " " + std::to_string(profile.talentDataManager->GetLevel(type)));
  // The stats are read as they stand and not worked out here; BuildProgressedProfile calls
  // CalculateStat before it asks for the summary.
  const PlayerTempData& stats = *profile.tempData;
  summary.hp = stats.HpMax();
  summary.mp = stats.MpMax();
  summary.physicAtk = stats.PhysicAttack();
  summary.magicAtk = stats.MagicAttack();
  summary.regenHp = stats.RegenHp();
  summary.regenMp = stats.RegenMp();
  return summary;
}

ProgressSummary BuildProgressedProfile(PlayerData& profile, const StaticData& catalogue, const GameSetting& setting,
                                       const std::string& stageId) {
  int32_t earned = 0;
  const auto stages = StagesInOrder(catalogue);
  bool found = false;
  for (const auto& [level, stage] : stages) found = found || stage->id == stageId;
  // The stage is looked up before anything is paid. Without this, an unknown id would never meet
  // the break below and the whole campaign would be paid out.
  if (found) {
    for (const auto& [level, stage] : stages) {
      if (stage->id == stageId) break;
      earned += PayWin(profile, catalogue, setting, *stage, kStarsPerEarlierStage);
      for (int32_t i = 0; i < kReplaysPerEarlierStage; ++i)
        earned += PayWin(profile, catalogue, setting, *stage, kStarsPerEarlierStage);
      // A player opens the lobby between battles: what was earned is spent before the next stage.
      UnlockAndEquipCompanions(profile, catalogue);
      // Spending follows the equipping because only equipped companions are offered for a
      // level-up.
      SpendGold(profile, catalogue);
    }
  }
  profile.CalculateStat();
  ProgressSummary summary = Summarize(profile, catalogue);
  // The total is kept apart from the profile, whose balance shows only what was not spent.
  summary.goldEarned = earned;
  return summary;
}

}  // namespace Vexlar::Sim
