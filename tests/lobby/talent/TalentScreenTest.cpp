/*
 * Drives the talent screen through the collection lobby and checks that the rows, the gold and the
 * profile's talent levels stay in step. Each test on leveling first confirms the catalogue's price
 * with the upgrade factory, then sets the gold around it and compares the row's texts and veil
 * before and after. The fixture records the reports made through the static level-up callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/EventDispatcher.h"
#include "data/DesignRecords.h"
#include "data/StaticData.h"
#include "data/progress/UpgradeFactories.h"
#include "lobby/collection/CollectionLobby.h"
#include "lobby/talent/TalentPopup.h"

namespace Vexlar {
namespace {

using Testing::CollectionLobby;

class TalentScreen : public CollectionLobby {
 protected:
  TalentScreen() {
    ItemTalentUpgrade::OnLogTalentUpdate = [this](const std::string& type, int32_t level) { logged.emplace_back(type, level); };
  }
  // The callback is static and captures this fixture, so it is cleared before the list it writes
  // to is destroyed.
  ~TalentScreen() override { ItemTalentUpgrade::OnLogTalentUpdate = nullptr; }
  // The row of a talent type, by its place in the catalogue.
  std::string Row(TalentType type) const {
    // Rows are named by position in the catalogue, so the index found here is also the number in
    // the object's name. A type that is not listed gives a text that is no valid path.
    const auto& talents = profile->catalogue().TalentStaticData.Data;
    for (size_t i = 0; i < talents.size(); ++i)
      if (talents[i]->TalentType == type) return kTalent + "Talent" + std::to_string(i);
    return "<no talent row>";
  }
  std::vector<std::pair<std::string, int32_t>> logged;
};

TEST_F(TalentScreen, ShortOfTheGoldTheRowIsVeiledAndTheLevelUpAlertsWithTheCurrency) {
  const int32_t level = profile->GetLevelTalent(TalentType::ATK_PHYSIC);
  // Stops the test if the catalogue's price changes, as the 700 below and the 50 added later are
  // chosen around 750.
  ASSERT_EQ(FactoryTalentUpgradeData().Execute(level, TalentType::ATK_PHYSIC).priceData.at(0).price, 750);
  SetCurrency(Currency::GOLD, 700);
  OpenScreen("talentpopup");
  const std::string row = Row(TalentType::ATK_PHYSIC);
  EXPECT_EQ(TextAt(row + "/Levelup/Price"), "750");
  EXPECT_TRUE(Shown(row + "/Levelup/Block"));
  Tap(row + "/Levelup");
  EXPECT_EQ(AlertText(), "Not enough resource GOLD");
  EXPECT_EQ(profile->GetLevelTalent(TalentType::ATK_PHYSIC), level);
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), 700);
  CloseAlert();

  // Gold arriving lifts the veil at once.
  profile->AddCurrency(Currency::GOLD, 50);
  EXPECT_FALSE(Shown(row + "/Levelup/Block"));
}

TEST_F(TalentScreen, ALevelUpPaysRaisesTheLevelAndThePriceOfTheNext) {
  const int32_t level = profile->GetLevelTalent(TalentType::ATK_PHYSIC);
  // 800 less 750 leaves 50, which is short of the 1500 for the next level, so the row must be
  // veiled again right after the purchase.
  SetCurrency(Currency::GOLD, 800);
  OpenScreen("talentpopup");
  const std::string row = Row(TalentType::ATK_PHYSIC);
  EXPECT_EQ(TextAt(row + "/Level"), "lv." + std::to_string(level));
  const std::string statBefore = TextAt(row + "/Stat");
  Tap(row + "/Levelup");
  EXPECT_EQ(ToastText(), "Levelup success!");
  EXPECT_EQ(profile->GetLevelTalent(TalentType::ATK_PHYSIC), level + 1);
  EXPECT_EQ(profile->GetCurrency(Currency::GOLD), 50);
  EXPECT_EQ(TextAt(row + "/Level"), "lv." + std::to_string(level + 1));
  EXPECT_NE(TextAt(row + "/Stat"), statBefore);
  ASSERT_EQ(FactoryTalentUpgradeData().Execute(level + 1, TalentType::ATK_PHYSIC).priceData.at(0).price, 1500);
  EXPECT_EQ(TextAt(row + "/Levelup/Price"), "1.50K");
  EXPECT_TRUE(Shown(row + "/Levelup/Block"));
  // One report only, carrying the level reached and not the one left.
  EXPECT_EQ(logged, (std::vector<std::pair<std::string, int32_t>>{{"ATK_PHYSIC", level + 1}}));
}

TEST_F(TalentScreen, RowsAreMadeOnOpenOnePerTalentAndGoneWhenClosed) {
  OpenScreen("talentpopup");
  const size_t count = profile->catalogue().TalentStaticData.Data.size();
  ASSERT_GT(count, 0u);
  // Rows count from 0, so the last is count - 1 and a row named count would be one too many.
  EXPECT_TRUE(Shown(kTalent + "Talent" + std::to_string(count - 1)));
  EXPECT_FALSE(Shown(kTalent + "Talent" + std::to_string(count)));
  // Opening another screen closes this one, and its rows must then no longer be found.
  OpenScreen("collection");
  EXPECT_EQ(Engine::GameObject::Find(kTalent + "Talent0", true), nullptr);
}

}  // namespace
}  // namespace Vexlar
