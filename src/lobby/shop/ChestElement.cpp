/*
 * Sells the fragment chest, hands out its contents and keeps track of the daily free one. A paid
 * opening and an advertisement's free opening both go through GiveGold and GiveFragments, which
 * pay the profile and leave the totals in DynamicValue; ShowResult then opens the popup by name,
 * so the grants have to come first. The free claim is kept in the store under its own day key, and
 * ValidFreeChest clears it when the day changes.
 */
#include "lobby/shop/ChestElement.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <optional>

#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/profile/StoredValues.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"
#include "engine/ui/Graphic.h"
#include "lobby/shop/ShopKeys.h"
#include "lobby/shop/ShopPopup.h"
#include "lobby/ui/UIManager.h"
#include "services/DayClock.h"
#include "services/DebugCustom.h"
#include "services/Extentions.h"

namespace Vexlar {

namespace {

constexpr const char* kDone = "Done";

// Without a running game the lower bound is returned, so each chest's gold is then minGold.
int32_t RandomRange(int32_t minInclusive, int32_t maxExclusive) {
  if (!Engine::Runtime::HasCurrent()) return minInclusive;
  return Engine::Runtime::Current().random().Range(minInclusive, maxExclusive);
}

}  // namespace

// At a price of 300, one chest costs 300 and ten cost 9 * 300 = 2700. The product is made in 64
// bits and capped, because a wrapped negative cost would pass the balance check and add currency
// when charged.
int32_t ChestElement::CostOf(int32_t price, int32_t times) {
  const int64_t cost = static_cast<int64_t>(price) * (times <= 1 ? 1 : times - 1);
  return static_cast<int32_t>(std::min<int64_t>(cost, std::numeric_limits<int32_t>::max()));
}

void ChestElement::Start() {
  if (tmpPrice1) tmpPrice1->text = Extentions::ToShortStringK(CostOf(priceData.price, 1));
  if (tmpPrice10) tmpPrice10->text = Extentions::ToShortStringK(CostOf(priceData.price, 10));
  ValidFreeChest();
}

void ChestElement::NoteToday() { currenDay = Engine::Clock::ToLocal(DayClock::Now()).tm_mday + cheatDays_; }

void ChestElement::OnEnable() {
  NoteToday();
  RefreshVeils();
  const std::tm local = Engine::Clock::ToLocal(DayClock::Now());
  // Built in the stored "D/M/YYYY" form: tm_mon counts from 0 and tm_year from 1900. A missing
  // stored day compares as different. With the cheat the day number can pass the month's end, such
  // as 31 + 1 = 32, since the text is only compared for equality.
  const std::string noted = std::to_string(currenDay) + "/" + std::to_string(local.tm_mon + 1) + "/" +
                            std::to_string(local.tm_year + 1900);
  if (ShopStore::String(ShopKey::FreeGoldDay) != noted && objBtnFreeDone) objBtnFreeDone->SetActive(false);
}

void ChestElement::ValidFreeChest() {
  if (isLoadToday) return;
  isLoadToday = true;
  const std::string today = DayClock::Today();
  if (DayClock::IsNewDay(ShopStore::String(KEY_RESET_BOX_FRAG).value_or(""), today)) {
    // A new day, or none stored yet: the free chest is back.
    ProfileWriter writer;
    // The new day and the cleared claim share one commit, so the store cannot hold today's date
    // beside yesterday's claim.
    writer.String(std::string(KEY_RESET_BOX_FRAG), today);
    writer.String(std::string(KEY_BOX_FRAG), "");
    ShopStore::Commit(writer);
    if (objBtnFreeDone) objBtnFreeDone->SetActive(false);
    return;
  }
  if (objBtnFreeDone) objBtnFreeDone->SetActive(ShopStore::String(KEY_BOX_FRAG).has_value());
}

void ChestElement::RefreshVeils() {
  PlayerData* profile = ShopStore::Profile();
  // Without a profile the balance counts as 0, which veils both buttons for any price above 0.
  const int32_t held = profile != nullptr ? profile->GetCurrency(priceData.currency) : 0;
  if (btnBlockBox1) btnBlockBox1->SetActive(held < CostOf(priceData.price, 1));
  if (btnBlockBox10) btnBlockBox10->SetActive(held < CostOf(priceData.price, 10));
}

void ChestElement::OnClickBuy(int32_t times) {
  PlayerData* profile = ShopStore::Profile();
  if (profile == nullptr || times < 1) return;
  const int32_t cost = CostOf(priceData.price, times);
  if (profile->GetCurrency(priceData.currency) < cost) {
    ShowShopAlert("Not enough resource ");
    RefreshVeils();
    return;
  }
  // Charged only after the balance check, and saved once after both grants, so the save covers the
  // payment and what it bought.
  profile->AddCurrency(priceData.currency, -cost);
  GiveGold(times);
  GiveFragments(times);
  profile->Save(true);
  RefreshVeils();
  // Only chests actually opened are reported.
  if (OnLogOpenChest) OnLogOpenChest(std::to_string(times));
  ShowResult();
}

void ChestElement::OnClickFree() {
  // The callback keeps a Ref instead of `this`, as the advertisement may end after this element is
  // gone.
  Engine::Ref<ChestElement> self(this);
  WithRewardedAd([self] {
    if (ChestElement* chest = self.Get()) chest->OnBuyChestFree();
  });
}

void ChestElement::OnBuyChestFree() {
  if (ShopStore::Profile() == nullptr) return;
  // Checked again at the moment of granting, because the click itself does not look at the claim
  // before showing the advertisement.
  if (ShopStore::String(KEY_BOX_FRAG).has_value()) {
    DebugCustom::LogWarning("shop: today's free chest is already taken");
    if (objBtnFreeDone) objBtnFreeDone->SetActive(true);
    return;
  }
  GiveGold(1);
  GiveFragments(1);
  if (objBtnFreeDone) objBtnFreeDone->SetActive(true);
  ProfileWriter writer;
  writer.String(std::string(KEY_BOX_FRAG), kDone);
  ShopStore::Commit(writer);
  RefreshVeils();
  ShowResult();
}

void ChestElement::GiveGold(int32_t chests) {
  int64_t sum = 0;
  // Each chest draws its own amount. With 500 and 1000 as bounds one chest gives 500 to 999, and
  // ten give 5000 to 9990.
  for (int32_t i = 0; i < chests; ++i) sum += RandomRange(minGold, maxGold);
  const auto gold = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
  DebugCustom::Log("chest gold {0}", gold);
  DynamicValue::GoldGachaResult = gold;
  if (PlayerData* profile = ShopStore::Profile()) profile->AddCurrency(Currency::GOLD, gold);
}

void ChestElement::GiveFragments(int32_t chests) {
  gachaResult.clear();
  PlayerData* profile = ShopStore::Profile();
  if (profile == nullptr) return;
  const std::vector<const BabyBossData*>& catalogue = profile->catalogue().babyBossData.Data;
  const int32_t level = profile->campaignDataManager ? profile->campaignDataManager->CurChapterlevel()
                                                     : profile->setting().StartChapter;
  // The first `level` companions of the catalogue can drop.
  const int32_t pool = std::clamp<int32_t>(level, 0, static_cast<int32_t>(catalogue.size()));
  if (pool == 0) DebugCustom::LogError("shop: no companion can drop from a chest at chapter level {0}", level);
  for (int32_t chest = 0; chest < chests && pool > 0; ++chest) {
    for (int32_t draw = 0; draw < fragCount; ++draw) {
      // Drawn with repetition: ten chests of 3 fragments make 30 draws, and repeated companions
      // add up under one id in gachaResult.
      const BabyBossData* baby = catalogue[static_cast<size_t>(RandomRange(0, pool))];
      gachaResult[baby->id] += 1;
      if (profile->babyBossDataManager) profile->babyBossDataManager->AddFrag(baby->id, 1);
    }
  }
  DynamicValue::FragmentsGachaResult = gachaResult;
}

void ChestElement::ShowResult() {
  if (UIManager* ui = UIManager::Instance()) ui->OpenPopup("showergachapopup");
}

}  // namespace Vexlar
