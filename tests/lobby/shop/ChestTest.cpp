/*
 * Checks what the shop's chests cost, what they give, when the free one counts as taken and how
 * the winnings are shown. The price rule is tested as a plain function; the other tests start the
 * shop through the Chests fixture, tap buttons by path and compare gold, fragments and stored
 * values before and after. The amounts drawn are random, so they are read from DynamicValue after
 * the tap and checked against a range and against the player's gold. After a direct change of gold
 * the veils over the buttons must be refreshed before tapping.
 */
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "lobby/shop/ChestElement.h"
#include "lobby/shop/PopupShowListFragment.h"
#include "lobby/shop/ShopLobby.h"
#include "lobby/shop/ShopPopup.h"
#include "lobby/shop/ShopScreens.h"
#include "lobby/ui/UIManager.h"

namespace Vexlar::Testing {
namespace {

// Ten chests at 3000 cost 9 x 3000 = 27000. Two at 250 still cost 250, so the count is not a plain
// multiplier.
TEST(ChestRules, OneChestCostsOnePriceAndTenCostNine) {
  const struct {
    int price;
    int times;
    int cost;
  } cases[] = {{3000, 1, 3000}, {3000, 10, 27000}, {250, 2, 250}, {0, 10, 0}};
  for (const auto& c : cases) EXPECT_EQ(ChestElement::CostOf(c.price, c.times), c.cost) << c.times;
}

class Chests : public ShopLobby {
 protected:
  inline static const std::string kChests = kShop + "Chests/";

  // Takes a snapshot of the fragment counts with an entry for each companion in the catalogue,
  // even at zero, so two snapshots can be compared and looked up by id.
  std::map<std::string, int> Fragments() {
    std::map<std::string, int> out;
    for (const BabyBossData* baby : GameData::Instance()->staticData().babyBossData.Data)
      out[baby->id] = profile->babyBossDataManager->GetFragCount(baby->id);
    return out;
  }
  static int Total(const std::map<std::string, int>& counts) {
    return std::accumulate(counts.begin(), counts.end(), 0, [](int sum, const auto& e) { return sum + e.second; });
  }
  bool Playing(const std::string& clip) {
    for (const auto& voice : runtime.audio().Voices())
      if (voice.clip == clip && !voice.paused) return true;
    return false;
  }
};

TEST_F(Chests, OneOrTenChestsChargeTheirCostAndGiveGoldDrawsAndThreeFragmentsEach) {
  Start(LocalTime(2026, 12, 18));
  std::vector<std::string> logged;
  ChestElement::OnLogOpenChest = [&](const std::string& times) { logged.push_back(times); };
  const struct {
    const char* button;
    int chests;
    int cost;
  } cases[] = {{"One", 1, 3000}, {"Ten", 10, 27000}};
  const std::string first = GameData::Instance()->staticData().babyBossData.Data.front()->id;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    SetGold(50000);
    // SetGold alone leaves the veils as they were, and a veil left over the Ten button would
    // swallow the tap.
    shop->chestElement->RefreshVeils();
    const auto before = Fragments();
    Tap(kChests + c.button);
    const int gold = DynamicValue::GoldGachaResult;
    // A chest gives 500 to 999 gold, so ten give between 5000 and 9990.
    EXPECT_GE(gold, 500 * c.chests);
    EXPECT_LE(gold, 999 * c.chests);
    // The draw is paid on top of the charge: for ten chests, 50000 - 27000 plus the gold drawn.
    EXPECT_EQ(Gold(), 50000 - c.cost + gold);
    const auto after = Fragments();
    EXPECT_EQ(Total(after) - Total(before), 3 * c.chests);
    // A fresh profile is at chapter level 1: every fragment goes to the catalogue's first companion.
    EXPECT_EQ(after.at(first) - before.at(first), 3 * c.chests);
    EXPECT_EQ(DynamicValue::FragmentsGachaResult, (std::map<std::string, int32_t>{{first, 3 * c.chests}}));
    EXPECT_EQ(registry->stackPopup.back(), "showergachapopup");
    // Closes the result popup so that the next round taps the shop again.
    registry->PopupBack();
    Frames(1);
  }
  // One report for each purchase, carrying the count as text, not one for each chest.
  EXPECT_EQ(logged, (std::vector<std::string>{"1", "10"}));
}

TEST_F(Chests, AShortPlayerIsVeiledAlertedAndNothingIsReported) {
  Start(LocalTime(2026, 12, 18));
  std::vector<std::string> logged;
  ChestElement::OnLogOpenChest = [&](const std::string& times) { logged.push_back(times); };
  // Enough for one chest at 3000 but not for ten at 27000, so just the Ten button is veiled.
  SetGold(5000);
  shop->chestElement->RefreshVeils();
  EXPECT_FALSE(Shown(kChests + "OneBlock"));
  EXPECT_TRUE(Shown(kChests + "TenBlock"));
  const auto before = Fragments();
  // The veil takes the tap; the operation itself alerts.
  Tap(kChests + "Ten");
  EXPECT_EQ(AlertText(), "");
  // Called directly to get past the veil and reach the operation's own check of the gold.
  shop->chestElement->OnClickBuy(10);
  EXPECT_EQ(AlertText(), "Not enough resource ");
  EXPECT_EQ(Gold(), 5000);
  EXPECT_EQ(Fragments(), before);
  EXPECT_TRUE(logged.empty()) << "a refused chest is not an opened one";
  EXPECT_TRUE(registry->stackPopup.empty());
}

TEST_F(Chests, TheChestPricesAreShownInTheShortForm) {
  Start(LocalTime(2026, 12, 18));
  // The Ten button shows the reduced price: 27000 as 27K, not 30K.
  EXPECT_EQ(TextAt(kChests + "One/Price"), "3K");
  EXPECT_EQ(TextAt(kChests + "Ten/Price"), "27K");
}

TEST_F(Chests, TheFreeChestNeedsAVideoGivesOneChestAndIsTakenOnceADay) {
  Start(LocalTime(2026, 12, 18));
  const int gold = Gold();
  ads->loaded = false;
  Tap(kChests + "Free");
  EXPECT_EQ(AlertText(), "There are no videos available at the moment.\n Please try again later.");
  EXPECT_EQ(Gold(), gold);
  EXPECT_FALSE(Shown(kChests + "FreeDone"));
  // A key that is missing and one that holds an empty text both count as not taken.
  EXPECT_EQ(Stored("freeBoxFrag").value_or(""), "");
  CloseAlert();

  ads->loaded = true;
  const auto before = Fragments();
  Tap(kChests + "Free");
  // Nothing is charged: the gold grows by exactly what was drawn.
  EXPECT_EQ(Gold(), gold + DynamicValue::GoldGachaResult);
  EXPECT_EQ(Total(Fragments()) - Total(before), 3);
  EXPECT_TRUE(Shown(kChests + "FreeDone"));
  EXPECT_EQ(*Stored("freeBoxFrag"), "Done");

  // Taken: the same day it stays taken, and a second grant is refused.
  registry->PopupBack();
  const auto taken = Fragments();
  // Called directly, without the button or a video, so the refusal has to come from the grant
  // itself.
  shop->chestElement->OnBuyChestFree();
  EXPECT_EQ(Fragments(), taken);
  Relaunch();
  EXPECT_TRUE(Shown(kChests + "FreeDone"));
}

TEST_F(Chests, TheTakenMarkHidesWhenTheShopsDayIsNotTheNotedDay) {
  // Set before Start, because the cheat buttons are built with the shop.
  ShopCheats::debugCheats = true;
  Start(LocalTime(2026, 12, 18));
  Tap(kChests + "Free");
  registry->PopupBack();
  Frames(1);

  // The chest compares the day it notes with the shop's stored day, not the quests'.
  Engine::GameObject& chest = shop->chestElement->gameObject();
  // Puts the quests' day far off to show that it has no say, and shows the mark by hand, so a
  // hidden mark can only come from the comparison made when the chest is enabled again.
  auto reenable = [&](const char* shopDay) {
    StoreString("check_today", "1/1/2000");
    StoreString("player_free_gold_day", shopDay);
    shop->chestElement->objBtnFreeDone->SetActive(true);
    chest.SetActive(false);
    chest.SetActive(true);
    return Shown(kChests + "FreeDone");
  };
  // The chest was taken on the 18th: a shop day of 18/12 keeps the mark and 17/12 hides it.
  const struct {
    const char* shopDay;
    bool taken;
  } cases[] = {{"18/12/2026", true}, {"17/12/2026", false}};
  for (const auto& c : cases) EXPECT_EQ(reenable(c.shopDay), c.taken) << c.shopDay;

  // The cheat's next day outlives the next enable, which notes the day again.
  Tap(kShop + "Cheats/FreeChest");
  // The cheat moves the noted day from 18 to 19, so the shop's 18/12/2026 no longer matches.
  EXPECT_EQ(shop->chestElement->currenDay, 19);
  EXPECT_FALSE(reenable("18/12/2026"));
  EXPECT_EQ(shop->chestElement->currenDay, 19);
}

TEST_F(Chests, TheResultPopupOpensTheChestThenShowsTheWinningsAndMayBeClosed) {
  Start(LocalTime(2026, 12, 18));
  SetGold(50000);
  shop->chestElement->RefreshVeils();
  Tap(kChests + "Ten");
  const std::string popup = "LobbyCanvas/PopupShowListFragment/";
  ASSERT_TRUE(result->IsOpen());
  // Until the chest has opened, OK is hidden and the lock is shown, so the popup cannot be
  // dismissed early.
  EXPECT_FALSE(Shown(popup + "OK"));
  EXPECT_TRUE(Shown(popup + "LockClose"));
  EXPECT_EQ(TextAt(popup + "Gold/Text"), std::to_string(DynamicValue::GoldGachaResult));
  // Ten chests of three fragments, all for one companion, make a single entry of 30.
  EXPECT_EQ(TextAt(popup + "List/Entry0/Count"), "30");
  EXPECT_EQ(Engine::GameObject::Find(popup + "List/Entry1"), nullptr) << "only the companions won are listed";
  EXPECT_FALSE(Playing("Open_Chest"));

  Seconds(1.25f);
  EXPECT_TRUE(Shown(popup + "OK")) << "the chest opened";
  EXPECT_FALSE(Shown(popup + "LockClose"));
  // The sound is looked for 1.35 seconds in, slightly after the buttons have changed over.
  Seconds(0.1f);
  EXPECT_TRUE(Playing("Open_Chest"));
  Seconds(1);
  EXPECT_FLOAT_EQ(result->canvasGr->alpha, 1);
  EXPECT_FLOAT_EQ(result->canvasGold->alpha, 1);

  Tap(popup + "OK");
  EXPECT_FALSE(result->IsOpen());
}

}  // namespace
}  // namespace Vexlar::Testing
