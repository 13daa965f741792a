#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "engine/assets/AssetSource.h"
#include "data/StaticData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"
#include "lobby/shop/BlackMarket.h"
#include "lobby/shop/ShopLobby.h"
#include "lobby/shop/ShopPopup.h"
#include "services/localization/Localization.h"
#include "support/LabelFit.h"

namespace Vexlar::Testing {
namespace {

using Engine::GameObject;

using TestSupport::OverflowingLabels;

// The shop with the game's language table at hand.
class ShopLabels : public ShopLobby, public ::testing::WithParamInterface<const char*> {
 protected:
  ShopLabels() {
    runtime.SetAssets(std::make_unique<Engine::AssetSource>(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
  }
};

// The market's cards hold any booster's name ("Large Health Potion" is the widest in English) and
// the free offer's "100%" badge; the section titles and chest buttons follow the language too.
TEST_P(ShopLabels, EveryShopLabelFitsItsBoxWithEveryBoosterOnSaleAtTheWidestDiscount) {
  Start(LocalTime(2026, 12, 18));
  ASSERT_TRUE(Localization::SetLanguage(std::string(GetParam())));
  std::vector<MarketItemData> offers;
  for (const ItemData* item : GameData::Instance()->staticData().itemData.Data)
    offers.push_back({item->id, 3, false, 100});
  ASSERT_FALSE(offers.empty());
  shop->blackMarketItemsHandler.Data = offers;
  shop->Close();
  OpenShop();
  ASSERT_TRUE(Shown(kShop + "Market/Entry" + std::to_string(offers.size() - 1) + "/Sale"));
  EXPECT_EQ(OverflowingLabels("LobbyCanvas/ShopPopup"), std::vector<std::string>{}) << GetParam();

  // The states a first visit does not show: each label alone in its place is enough here.
  for (const char* state : {"FreeGold/WatchAds", "FreeGold/MaxTimes", "Chests/FreeDone"}) {
    SCOPED_TRACE(state);
    GameObject* object = GameObject::Find(kShop + state);
    ASSERT_NE(object, nullptr);
    object->SetActive(true);
    EXPECT_EQ(OverflowingLabels(kShop + state), std::vector<std::string>{}) << GetParam();
  }
  Tap(kShop + "Reroll");
  ASSERT_TRUE(Shown(kShop + "RerollPopup"));
  EXPECT_EQ(OverflowingLabels(kShop + "RerollPopup"), std::vector<std::string>{}) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShopLabels, ::testing::Values("vn", "en"));

}  // namespace
}  // namespace Vexlar::Testing
