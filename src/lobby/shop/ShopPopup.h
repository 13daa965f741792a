#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "core/Timer.h"
#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "lobby/shop/BlackMarket.h"
#include "lobby/ui/BasePopup.h"
#include "lobby/ui/ElementList.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

class ChestElement;
class PopupGainReward;
struct ItemData;

// Runs `action` once the player watched a rewarded advertisement to the end; with none loaded, says
// so in the alert and does nothing (nothing is granted).
void WithRewardedAd(std::function<void()> action);
// The lobby's one-button alert, when it is built.
void ShowShopAlert(const std::string& text);

// One offer of the market: the booster, its count, the sale badge, the price (or "Free") and the
// bought veil. Touching it buys it; its information button opens the booster's information.
class MarketItem : public BaseElementUI<MarketItemData> {
 public:
  static constexpr const char* STR_X = "x";

  Engine::Ref<Engine::GameObject> goSale;
  Engine::Ref<Engine::Text> textSale;
  Engine::Ref<Engine::Text> tmpTitle;
  Engine::Ref<Engine::Text> tmpNumber;
  Engine::Ref<Engine::Text> tmpPrice;
  Engine::Ref<Engine::Image> imgCurrency;
  Engine::Ref<Engine::GameObject> goBought;
  Engine::Ref<Engine::Text> textBought;
  Engine::Ref<Engine::Button> btnInfo;
  const ItemData* itemData = nullptr;

  void InitUI() override;
  bool IsEmpty() const override { return data.itemId.empty(); }
  void OnClickInfo();

 protected:
  void WireButtons() override;
};

class ShowerMarketItem : public BaseStoreElementPanel<MarketItemData> {};

// The shop screen ("shoppopup"): free gold (the first claim of a day free, then for advertisements
// with a cooldown, up to a daily cap), the black market and the fragment chests.
class ShopPopup : public BasePopup {
 public:
  int32_t goldFree = 2000;
  int32_t maxTimesWatchAds = 6;  // claims per day, the free one included
  float baseCoolDown = 100;      // seconds between two advertisement claims
  float timeCooldown = 100;
  int32_t goldNeedToReset = 1000;
  int32_t maxTimesReset = 3;
  int32_t timesResetGold = 3;  // gold re-rolls left while this screen lives

  Engine::Ref<Engine::Button> btnResetItem;
  Engine::Ref<ShowerMarketItem> showerMarketItem;
  BlackMarketItemsHandler blackMarketItemsHandler;

  // Exactly one of the four is shown.
  Engine::Ref<Engine::Button> btnFree;
  Engine::Ref<Engine::Button> btnWatchAds;
  Engine::Ref<Engine::Button> btnBlock;
  Engine::Ref<Engine::Button> btnMaxTimes;
  Engine::Ref<Engine::Text> textCd;
  int32_t timeWatch = 0;  // claims made today
  bool isActiveCooldownTime = false;

  // The purchase banner.
  Engine::Ref<Engine::GameObject> objBuy;
  Engine::Ref<Engine::CanvasGroup> canvasGrObj;
  Engine::Ref<Engine::Image> imgBooster;
  Engine::Ref<Engine::Text> textCount;
  Engine::Vec2 posStart;
  Engine::Vec2 posEnd;

  Engine::Ref<Engine::GameObject> popupResetBooster;
  Engine::Ref<Engine::Text> textGoldNeedToReset;
  Engine::Ref<Engine::Text> textTimesResetGold;

  Engine::Ref<ChestElement> chestElement;
  Engine::Ref<PopupGainReward> _popupGainRewardShop;
  Timer timer;

  // Analytics; called only when set.
  static inline std::function<void(const std::string& title, const std::string& cost, const std::string& count)>
      OnBoosterBuy;
  static inline std::function<void(const std::string& title)> OnBoosterBuyFree;

  void Awake() override;
  void OnEnable() override;
  void Update(float dt) override;
  void Open() override;

  // The free-gold claim: free for the first of the day, else the one paid by an advertisement.
  void OnGetGoldFree();
  void OnClickWatchAds();
  void ResetBoosterByGold();
  void ResetBoosterByAds();
  void OpenResetPopup();
  void CloseResetPopup();
  void BuyItem(int32_t index);

  // Debug: makes the stored days of the free gold and of the daily quests read as another day, so
  // their next checks reset: "18/12/2026" becomes "181/12/2026" (this month and year).
  void CheatNextDayReset();
  // The day text the cheat stores for `stored`: a 1 written after the digits before the first "/",
  // kept as text, so repeated presses never overflow. A day that is not digits (or is missing) becomes
  // "0", a day that is never today; `wasDay` tells which it was.
  static std::string NextDayText(const std::string& stored, const std::tm& local, bool& wasDay);

 private:
  void ShowFreeButton(Engine::Button* shown);
  void ShowButtonAfterCooldown();
  void StartCountdown(float seconds);
  void StopCountdown();
  void UpdateCountdownText();
  void FillMarket();
  void Reroll();
  void PlayBuyBanner(const ItemData& item, int32_t count);
  void ShowGainGold();

  Engine::Sequence bannerSequence_;
};

}  // namespace Vexlar
