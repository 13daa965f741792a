/*
 * Runs the shop screen: the free-gold claims with their cooldown, the black market's offers and
 * the market's re-rolls. OnEnable rebuilds the claim state from the store and picks one of four
 * buttons, Update counts the cooldown down, and OnGetGoldFree pays a claim and moves the state on.
 * Market actions change the handler's offers, commit them together with the profile, and call
 * FillMarket again so that the elements show the new data. Rewarded actions go through
 * WithRewardedAd, which the chest uses too.
 */
#include "lobby/shop/ShopPopup.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>

#include "data/DesignRecords.h"
#include "data/DesignText.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/profile/PrefsKey.h"
#include "data/profile/StoredValues.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/login/PopupGainReward.h"
#include "lobby/shop/ChestElement.h"
#include "lobby/shop/ShopKeys.h"
#include "lobby/ui/UIManager.h"
#include "lobby/widgets/AlertPopupUI.h"
#include "services/DayClock.h"
#include "services/DebugCustom.h"
#include "services/RewardedAds.h"

namespace Vexlar {

namespace {

constexpr const char* kNoVideo = "There are no videos available at the moment.\n Please try again later.";
constexpr const char* kNotEnough = "Not enough resource ";

std::string CurrencyIcon(Currency currency) {
  const GameData* data = GameData::Instance();
  const CurrencyData* record = data != nullptr ? data->staticData().currencyStaticData.GetData(currency) : nullptr;
  return record != nullptr ? record->icon : std::string();
}

// Null for an empty id, an unknown one or a catalogue that is not loaded; callers have to test the
// result.
const ItemData* BoosterRecord(std::string_view id) {
  const GameData* data = GameData::Instance();
  return data != nullptr && !id.empty() ? data->staticData().itemData.GetData(id) : nullptr;
}

void SetShown(Engine::Button* button, bool shown) {
  if (button != nullptr) button->gameObject().SetActive(shown);
}

}  // namespace

void WithRewardedAd(std::function<void()> action) {
  IRewardedAds& ads = RewardedAds::Current();
  // With no advertisement ready the player gets a notice and the action is dropped, so nothing is
  // granted later for this click.
  if (!ads.IsRewardedLoaded()) {
    ShowShopAlert(kNoVideo);
    return;
  }
  ads.ShowRewarded(std::move(action));
}

void ShowShopAlert(const std::string& text) {
  // Where no alert exists the text goes to the log, so a refusal still leaves a trace.
  if (AlertPopupUI* alert = AlertPopupUI::Instance()) {
    alert->Show(text, nullptr, "");
    return;
  }
  DebugCustom::LogWarning("shop: no alert to show \"{0}\"", text);
}

// --- MarketItem ------------------------------------------------------------------------------------

void MarketItem::WireButtons() {
  BaseElementUI<MarketItemData>::WireButtons();
  if (btnInfo) btnInfo->onClick.Add(*this, [this] { OnClickInfo(); });
}

void MarketItem::InitUI() {
  BaseElementUI<MarketItemData>::InitUI();
  // Looked up anew on each fill, because an element may be given another offer after a purchase or
  // a re-roll.
  itemData = BoosterRecord(data.itemId);
  if (imgIcon) {
    imgIcon->gameObject().SetActive(itemData != nullptr);
    if (itemData != nullptr) imgIcon->sprite = itemData->Icon;
  }
  if (tmpTitle) tmpTitle->text = itemData != nullptr ? DesignText(itemData->title) : std::string();
  if (tmpNumber) tmpNumber->text = STR_X + std::to_string(data.itemCount);
  if (goBought) goBought->SetActive(data.isBought);
  const MarketOfferPrice price = itemData != nullptr ? PriceOfOffer(*itemData, data) : MarketOfferPrice{};
  if (imgCurrency) imgCurrency->sprite = CurrencyIcon(price.currency);
  // Shown for any discount, the free offer's 100% included; a sale of 0 hides it.
  if (goSale) goSale->SetActive(data.valueSale >= 1);
  if (textSale) textSale->text = std::to_string(data.valueSale) + "%";
  if (tmpPrice) tmpPrice->text = PriceText(price.cost);
  if (textBought) textBought->text = PriceText(price.cost);
  if (btnInfo) btnInfo->gameObject().SetActive(itemData != nullptr);
}

void MarketItem::OnClickInfo() {
  if (itemData == nullptr) return;
  // Both values are set before the popup opens, since OpenPopup is handed nothing but a name.
  DynamicValue::ItemId = itemData->id;
  DynamicValue::SlotIndex = -1;
  if (UIManager* ui = UIManager::Instance()) ui->OpenPopup("previewitem");
}

// --- ShopPopup -------------------------------------------------------------------------------------

void ShopPopup::Awake() {
  // The lists have to be filled before the first Open, whose ValidData may roll from them.
  blackMarketItemsHandler.FillFromCatalogue();
  if (textGoldNeedToReset) textGoldNeedToReset->text = std::to_string(goldNeedToReset);
  if (textTimesResetGold) textTimesResetGold->text = std::to_string(timesResetGold) + "/" + std::to_string(maxTimesReset);
}

void ShopPopup::OnEnable() {
  for (Engine::Button* button : {btnFree.Get(), btnWatchAds.Get(), btnBlock.Get(), btnMaxTimes.Get()})
    SetShown(button, false);
  // A countdown from an earlier showing is stopped first; the store decides below whether one is
  // still running.
  StopCountdown();
  timeCooldown = baseCoolDown;

  const std::string today = DayClock::Today();
  if (DayClock::IsNewDay(ShopStore::String(ShopKey::FreeGoldDay).value_or(""), today)) {
    // The claim count, the cooldown's start and the day are reset in one commit, so a new day
    // cannot be stored with the old claims still counted.
    ProfileWriter writer;
    writer.Int(std::string(PrefsKey::PLAYER_TIMES_GET_FREE), 0);
    writer.String(std::string(PrefsKey::PLAYER_GET_FREE_GOLD), "");
    writer.String(std::string(ShopKey::FreeGoldDay), today);
    ShopStore::Commit(writer);
  }
  if (ChestElement* chest = chestElement.Get()) chest->NoteToday();

  // Read after the reset above, so on a new day the count starts at 0.
  timeWatch = ShopStore::Int(PrefsKey::PLAYER_TIMES_GET_FREE).value_or(0);
  const std::optional<std::string> claimedAt = ShopStore::String(PrefsKey::PLAYER_GET_FREE_GOLD);
  // The remaining time is worked out from the stored moment, so the cooldown also runs while the
  // shop is closed. If baseCoolDown were 300, a claim 100 seconds ago would leave 200, and one 400
  // seconds ago would give -100, which counts as over.
  const std::optional<DayClock::TimePoint> moment =
      claimedAt ? DayClock::ParseDateTime(*claimedAt) : std::optional<DayClock::TimePoint>();
  // Unreadable text is no pending cooldown; a clock moved back waits no longer than one cooldown.
  timeCooldown = moment ? baseCoolDown - static_cast<float>(DayClock::SecondsBetween(*moment, DayClock::Now())) : -1;

  // The daily limit is tested before the cooldown, so a player who has used up the claims sees no
  // countdown. Below the limit, a remaining time of exactly 0 still counts as running, and Update
  // ends it on the next step with a positive dt.
  if (timeWatch >= maxTimesWatchAds) {
    ShowFreeButton(btnMaxTimes.Get());
  } else if (timeCooldown < 0) {
    ShowFreeButton(timeWatch == 0 ? btnFree.Get() : btnWatchAds.Get());
  } else {
    ShowFreeButton(btnBlock.Get());
    StartCountdown(timeCooldown);
  }
}

void ShopPopup::Update(float dt) {
  timer.Update(dt);
  if (!isActiveCooldownTime) return;
  timeCooldown -= dt;
  // The text is refreshed before the end is tested, so the last frame shows 00:00.
  UpdateCountdownText();
  if (timeCooldown >= 0) return;
  // The stored claim moment is cleared when the wait ends, and StopCountdown lowers the flag
  // tested above, so this commit runs once per countdown and not on each frame.
  ProfileWriter writer;
  writer.String(std::string(PrefsKey::PLAYER_GET_FREE_GOLD), "");
  ShopStore::Commit(writer);
  StopCountdown();
  ShowButtonAfterCooldown();
}

// Shows the given button and hides the other three. Null entries are skipped by SetShown, so
// passing null hides whatever buttons exist.
void ShopPopup::ShowFreeButton(Engine::Button* shown) {
  for (Engine::Button* button : {btnFree.Get(), btnWatchAds.Get(), btnBlock.Get(), btnMaxTimes.Get()})
    SetShown(button, button == shown);
}

void ShopPopup::ShowButtonAfterCooldown() {
  if (timeWatch < 1)
    ShowFreeButton(btnFree.Get());
  else if (timeWatch >= maxTimesWatchAds)
    ShowFreeButton(btnMaxTimes.Get());
  else
    ShowFreeButton(btnWatchAds.Get());
}

void ShopPopup::StartCountdown(float seconds) {
  // The text is set at once, so the label does not show an old time until the next Update.
  timeCooldown = seconds;
  isActiveCooldownTime = true;
  UpdateCountdownText();
}

void ShopPopup::StopCountdown() { isActiveCooldownTime = false; }

void ShopPopup::UpdateCountdownText() {
  if (!textCd) return;
  // Held at 0 because Update calls this with a time that may already be negative. A remaining
  // 125.7 gives 125.7 / 60 floored to 2 and a rest of 5.7 floored to 5, shown as "02:05".
  const float left = std::max(0.0f, timeCooldown);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(std::floor(left / 60)),
                static_cast<int>(std::floor(std::fmod(left, 60.0f))));
  textCd->text = text;
}

void ShopPopup::OnGetGoldFree() {
  DebugCustom::Log("On Get Gold");
  PlayerData* profile = ShopStore::Profile();
  if (profile == nullptr) return;
  // Repeats the limit that the buttons express, because an advertisement's callback can arrive
  // after the state has changed.
  if (timeWatch >= maxTimesWatchAds) {
    ShowFreeButton(btnMaxTimes.Get());
    return;
  }
  // A claim while the cooldown runs is not offered; one that arrives anyway is refused.
  if (isActiveCooldownTime) return;
  ProfileWriter writer;
  // The first claim of the day starts no cooldown and leads straight to the advertisement button;
  // later ones do start it. With a limit of 3, claim one takes the count to 1, claim two to 2 with
  // a countdown, and claim three to 3, which stops its countdown again and shows the limit button.
  if (timeWatch == 0) {
    ShowFreeButton(btnWatchAds.Get());
    profile->AddCurrency(Currency::GOLD, goldFree);
    timeWatch += 1;
  } else {
    ShowFreeButton(btnBlock.Get());
    profile->AddCurrency(Currency::GOLD, goldFree);
    StartCountdown(baseCoolDown);
    // Stored as a moment in time, so that OnEnable can work out what is left of the cooldown after
    // the shop was closed.
    writer.String(std::string(PrefsKey::PLAYER_GET_FREE_GOLD), DayClock::DateTimeText(DayClock::Now()));
    timeWatch += 1;
    if (timeWatch >= maxTimesWatchAds) {
      StopCountdown();
      ShowFreeButton(btnMaxTimes.Get());
    }
  }
  writer.Int(std::string(PrefsKey::PLAYER_TIMES_GET_FREE), timeWatch);
  // The commit carries the loaded profile, so the gold and the raised count are stored together.
  ShopStore::Commit(writer);
  ShowGainGold();
}

void ShopPopup::OnClickWatchAds() {
  // The popup may be gone when the advertisement ends; the Ref then yields null and nothing is
  // claimed.
  Engine::Ref<ShopPopup> self(this);
  WithRewardedAd([self] {
    if (ShopPopup* shop = self.Get()) shop->OnGetGoldFree();
  });
}

void ShopPopup::ShowGainGold() {
  if (PopupGainReward* popup = _popupGainRewardShop.Get()) popup->OpenPopup({PriceData(goldFree, Currency::GOLD)});
}

void ShopPopup::Open() {
  if (objBuy) objBuy->SetActive(false);
  BasePopup::Open();
  // Loads or rolls the offers before FillMarket passes them to the elements.
  blackMarketItemsHandler.ValidData();
  FillMarket();
}

void ShopPopup::FillMarket() {
  if (ShowerMarketItem* shower = showerMarketItem.Get()) {
    Engine::Ref<ShopPopup> self(this);
    // The index handed back by an element is used as a position in the handler's Data, so the list
    // must be filled in that same order.
    shower->Init(blackMarketItemsHandler.Data, [self](int32_t index) {
      if (ShopPopup* shop = self.Get()) shop->BuyItem(index);
    });
  }
}

// Everything that can refuse the purchase comes first: the index, the booster's record, the
// profile, the balance and the bought mark. Only then are currency and units changed, so a refusal
// leaves the profile as it was.
void ShopPopup::BuyItem(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= blackMarketItemsHandler.Data.size()) return;
  // A copy, so the later steps work from the offer as it was before Buy marks it.
  const MarketItemData offer = blackMarketItemsHandler.Data[static_cast<size_t>(index)];
  const ItemData* item = BoosterRecord(offer.itemId);
  PlayerData* profile = ShopStore::Profile();
  if (item == nullptr || profile == nullptr || !profile->itemDataManager) return;
  const MarketOfferPrice price = PriceOfOffer(*item, offer);
  // A free offer costs 0 and so passes with an empty balance.
  if (profile->GetCurrency(price.currency) < price.cost) {
    ShowShopAlert(kNotEnough);
    return;
  }
  // Marks the offer before charging; one already bought is refused here and costs nothing.
  if (!blackMarketItemsHandler.Buy(index)) {
    DebugCustom::LogError("Buy Error");
    return;
  }
  profile->AddCurrency(price.currency, -price.cost);
  // A booster the player has never owned is unlocked first, or the units would go nowhere.
  profile->itemDataManager->Unlock(item->id);
  profile->itemDataManager->AddQuantityItem(item->id, offer.itemCount);
  ProfileWriter writer;
  // Buy only marks the offer in memory, so the offers are written here and committed with the
  // profile: the payment, the units and the mark stay together.
  blackMarketItemsHandler.Write(writer);
  ShopStore::Commit(writer);

  FillMarket();
  PlayBuyBanner(*item, offer.itemCount);
  // Entry 0 is the free offer and is reported through its own hook, without cost or count.
  if (index == 0) {
    if (OnBoosterBuyFree) OnBoosterBuyFree(item->title);
  } else if (OnBoosterBuy) {
    OnBoosterBuy(item->title, std::to_string(price.cost), std::to_string(offer.itemCount));
  }
  // The purchase may have spent the chest's currency, so its veils are worked out again.
  if (ChestElement* chest = chestElement.Get()) chest->RefreshVeils();
}

void ShopPopup::PlayBuyBanner(const ItemData& item, int32_t count) {
  Engine::GameObject* banner = objBuy.Get();
  if (banner == nullptr) return;
  // Stops the banner of an earlier purchase; if left running, its last callback would hide this
  // one halfway through.
  bannerSequence_.Kill();
  if (imgBooster) imgBooster->sprite = item.Icon;
  if (textCount) textCount->text = MarketItem::STR_X + std::to_string(count);
  banner->SetActive(true);
  // A killed sequence can leave the banner partly scaled and moved, so scale and position are put
  // back before the new one starts.
  banner->transform().localScale = Engine::Vec2::One();
  auto* rect = banner->GetComponent<Engine::RectTransform>();
  if (rect != nullptr) rect->anchoredPosition = posStart;
  Engine::Sequence sequence = Engine::Tweens::NewSequence();
  // The banner grows to 1.5 over 1 while it fades in during the first 0.2, then moves to posEnd
  // and fades out over 0.5, so the whole run lasts 1.5.
  sequence.Append(Engine::Tweens::Scale(*banner, 1.5f, 1));
  if (Engine::CanvasGroup* group = canvasGrObj.Get()) {
    group->alpha = 0;
    sequence.Join(Engine::Tweens::Fade(*group, 1, 0.2f));
  }
  // Without a rect to move, an interval of the same length takes its place, so the fade-out still
  // has a step to join and the banner hides at the same time.
  if (rect != nullptr) sequence.Append(Engine::Tweens::MoveAnchored(*rect, posEnd, 0.5f));
  else sequence.AppendInterval(0.5f);
  if (Engine::CanvasGroup* group = canvasGrObj.Get()) sequence.Join(Engine::Tweens::Fade(*group, 0, 0.5f));
  // The callback holds a Ref because the banner may be destroyed before the sequence ends.
  Engine::Ref<Engine::GameObject> held(banner);
  sequence.AppendCallback([held] {
    if (Engine::GameObject* object = held.Get()) {
      object->SetActive(false);
      object->transform().localScale = Engine::Vec2::One();
    }
  });
  sequence.SetTarget(banner);
  // Kept so that the next purchase can stop this run.
  bannerSequence_ = sequence;
}

void ShopPopup::OpenResetPopup() {
  if (popupResetBooster) popupResetBooster->SetActive(true);
}

void ShopPopup::CloseResetPopup() {
  if (popupResetBooster) popupResetBooster->SetActive(false);
}

void ShopPopup::ResetBoosterByGold() {
  if (timesResetGold <= 0) return;
  --timesResetGold;
  if (textTimesResetGold) textTimesResetGold->text = std::to_string(timesResetGold) + "/" + std::to_string(maxTimesReset);
  PlayerData* profile = ShopStore::Profile();
  if (profile != nullptr && profile->GetCurrency(Currency::GOLD) >= goldNeedToReset)
    profile->AddCurrency(Currency::GOLD, -goldNeedToReset);
  // The new offers and the gold they cost are one commit.
  Reroll();
}

void ShopPopup::ResetBoosterByAds() {
  // This way of re-rolling leaves timesResetGold alone; only the gold button counts it down.
  Engine::Ref<ShopPopup> self(this);
  WithRewardedAd([self] {
    if (ShopPopup* shop = self.Get()) shop->Reroll();
  });
}

void ShopPopup::Reroll() {
  // ForceReset rolls and commits before the list is refilled, so the elements show the offers that
  // were stored.
  blackMarketItemsHandler.ForceReset();
  FillMarket();
  CloseResetPopup();
}

std::string ShopPopup::NextDayText(const std::string& stored, const std::tm& local, bool& wasDay) {
  // Without a slash, find returns npos and the whole text is taken as the day. An empty or
  // non-numeric head gives day "0" and sets wasDay to false. Otherwise the character 1 is appended
  // to the text, not added to the number: "14" becomes "141". Month and year come from `local`,
  // not from the stored text.
  const std::string head = stored.substr(0, stored.find('/'));
  wasDay = !head.empty() && head.find_first_not_of("0123456789") == std::string::npos;
  return (wasDay ? head + "1" : std::string("0")) + "/" + std::to_string(local.tm_mon + 1) + "/" +
         std::to_string(local.tm_year + 1900);
}

void ShopPopup::CheatNextDayReset() {
  // Both features keep their own day, so both are moved.
  const std::tm local = Engine::Clock::ToLocal(DayClock::Now());
  ProfileWriter writer;
  for (std::string_view key : {ShopKey::FreeGoldDay, PrefsKey::CHECK_TODAY}) {
    const std::optional<std::string> stored = ShopStore::String(key);
    bool wasDay = false;
    const std::string next = NextDayText(stored.value_or(""), local, wasDay);
    // A missing day becomes day 0 without a warning; only stored text that does not start with a
    // day is reported.
    if (stored && !wasDay)
      DebugCustom::LogWarning("Shop cheat: the stored day \"" + *stored + "\" under " + std::string(key) +
                              " is not a day; stored as day 0");
    writer.String(std::string(key), next);
  }
  // Both keys go out in one commit after the loop, so the two features are moved together.
  ShopStore::Commit(writer);
}

}  // namespace Vexlar
