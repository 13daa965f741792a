/*
 * Runs the daily login reward popup: it finds out whether today's gift is still open, draws the
 * week's cells and pays a single or doubled claim. CheckDaily fixes the day and goes on to
 * InitCheckDailyReward, which builds a DailyLogin from the services, the week list and the day,
 * opens the popup when a gift is due and hands the result to Display. Claim builds a new
 * DailyLogin from the same three inputs, so the day and the week list must not change between a
 * check and its claim.
 */
#include "lobby/login/Popup2DailyRewards.h"

#include <utility>

#include "combat/result/PopupResult.h"
#include "data/StaticData.h"
#include "combat/hud/HudWidgets.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Graphic.h"
#include "lobby/login/PopupGainReward.h"
#include "lobby/ui/IManagerUI.h"
#include "services/DayClock.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// The height is shared by the picture (44) and the amount below it (20), which starts at y 44.
constexpr Engine::Vec2 kDailyIconSize{48, 64};

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void PrefDataDaily::SetData(const PriceData& reward, const StaticData* catalogue) {
  if (Engine::Image* icon = imgIcon.Get()) icon->sprite = RewardIcon(reward, catalogue);
  if (Engine::Text* value = tmpValue.Get()) value->text = std::to_string(reward.price);
}

LoginServices Popup2DailyRewards::Services() const { return services ? services() : LoginServices::FromGame(); }

void Popup2DailyRewards::FixToday() {
  // Day, month and year from one reading, so a check near midnight cannot mix two days.
  const std::tm local = Engine::Clock::ToLocal(DayClock::Now());
  today = DayClock::DayText(local);
  currentDay = local.tm_mday;
}

void Popup2DailyRewards::CheckDaily() {
  FixToday();
  InitCheckDailyReward();
}

void Popup2DailyRewards::OnEnable() { InitCheckDailyReward(); }

void Popup2DailyRewards::InitCheckDailyReward() {
  // Showing the popup from here enables it, which asks for the check again.
  if (checking_) return;
  // Cleared again only on the last line, so an early return added in between would block every
  // later check.
  checking_ = true;
  if (today.empty()) {
    // Shown before the home screen fixed the day: fix it now rather than guess.
    FixToday();
  }
  const LoginServices login = Services();
  // Filled once and then kept, so the check and a later claim choose from the same weeks.
  if (arrDataWeekRandom.empty() && login.catalogue != nullptr) arrDataWeekRandom = login.catalogue->dailyRewardData.Data;

  // The covers go on first and come off only when the check finds a gift due.
  ShowCovers(true);
  DailyLogin daily(login, arrDataWeekRandom, today);
  if (daily.Check()) {
    ShowCovers(false);
    if (!IsOpen()) {
      if (manager != nullptr) manager->OpenPopup(title);
      else Open();
    }
  }
  Display(daily);
  checking_ = false;
}

void Popup2DailyRewards::Display(const DailyLogin& login) {
  dataPrefReward = login.record();
  dataRewards = login.CurrentWeek();
  const std::vector<PriceData>* rewards = login.TodayRewards();
  arrRewardsClaim = rewards != nullptr ? *rewards : std::vector<PriceData>{};

  for (const auto& cell : arrNormalDaily)
    if (PrefDailyRewardNormal* c = cell.Get()) {
      // Marks are cleared on all cells before the test for a missing week, so no old mark survives
      // it.
      SetShown(c->objClaimed, false);
      SetShown(c->objToday, false);
    }
  if (dataRewards == nullptr) return;
  // Nothing is lit once today's gift is taken: the next one waits for tomorrow.
  const int32_t claimable = login.ClaimedToday() ? 0 : login.record().ClaimedCount() + 1;
  const LoginServices services = Services();
  const int32_t days = static_cast<int32_t>(dataRewards->dictDailyReward.size());
  // Days count from 1, cells and receive flags from 0. With three claims recorded and today's
  // still open, claimable is 4 and the cell at index 3 is lit; a claimable of 0 matches no day.
  for (int32_t day = 1; day <= days; ++day) {
    const size_t index = static_cast<size_t>(day - 1);
    PrefDailyRewardNormal* cell = index < arrNormalDaily.size() ? arrNormalDaily[index].Get() : nullptr;
    if (cell == nullptr) continue;
    Engine::GameObject* parent = cell->posShowData.Get();
    if (parent != nullptr) {
      // Display runs after checks and after claims, so the icons of the last run must go first.
      LoginUi::ClearChildren(*parent);
      if (const DataDailyReward* reward = dataRewards->dictDailyReward.Find(day)) {
        float x = 0;
        for (const PriceData& price : reward->arrDataReceive) {
          // A skipped reward does not advance x, so the icons stay packed at 0, 50, 100.
          if (!LoginUi::IsUsable(price, services.catalogue)) continue;
          Engine::GameObject& object = Hud::Box(*parent, "Reward", {x, 0}, kDailyIconSize);
          auto& icon = object.AddComponent<PrefDataDaily>();
          Engine::Image& image = Hud::AddImage(Hud::Box(object, "Icon", {0, 0}, {kDailyIconSize.x, 44}), "");
          image.raycastTarget = false;
          image.preserveAspect = true;
          icon.imgIcon = &image;
          icon.tmpValue =
              &Hud::AddText(Hud::Box(object, "Value", {0, 44}, {kDailyIconSize.x, 20}), "", 16, {0.36f, 0.2f, 0.08f, 1});
          icon.SetData(price, services.catalogue);
          x += kDailyIconSize.x + 2;
        }
      }
    }
    // The receive list may be shorter than the week; days beyond its end count as not received.
    if (index < login.record().arrCheckReceive.size() && login.record().arrCheckReceive[index])
      SetShown(cell->objClaimed, true);
    if (day == claimable && !arrRewardsClaim.empty()) SetShown(cell->objToday, true);
  }
}

void Popup2DailyRewards::ShowCovers(bool shown) {
  for (const auto& cover : arrObjClaimedActive) SetShown(cover, shown);
}

void Popup2DailyRewards::ClaimNormal() { Claim(1); }

void Popup2DailyRewards::ClaimX2() {
  // Refused before the advertisement too, so nobody watches one for nothing.
  if (!today.empty() && !DayClock::IsNewDay(dataPrefReward.lastDayReceive, today)) return;
  // The popup may be gone by the time the advertisement ends, so the callback looks it up again.
  Engine::Ref<Popup2DailyRewards> self(this);
  LoginUi::WatchRewarded([self] {
    if (Popup2DailyRewards* popup = self.Get()) popup->Claim(2);
  });
}

void Popup2DailyRewards::Claim(int32_t multiple) {
  if (today.empty()) {
    DebugCustom::LogWarning("login: a claim before the daily check is refused");
    return;
  }
  DailyLogin daily(Services(), arrDataWeekRandom, today);
  std::vector<PriceData> given;
  // Copied before daily.Claim runs, because the list behind the pointer may differ once the claim
  // is booked.
  if (const std::vector<PriceData>* rewards = daily.TodayRewards()) given = *rewards;
  const LoginClaim result = daily.Claim(multiple);
  // NotSaved goes on like Claimed, with covers, redrawn cells and the gain popup; other results
  // show no gain.
  if (result != LoginClaim::Claimed && result != LoginClaim::NotSaved) {
    if (result == LoginClaim::AlreadyClaimedToday) ShowCovers(true);
    return;
  }
  ShowCovers(true);
  Display(daily);
  if (PopupGainReward* gain = popupGainReward.Get()) {
    // Only the copy for display is multiplied (50 doubled shows as 100); the payment got its
    // multiple in daily.Claim.
    for (PriceData& price : given) price.price *= multiple;
    gain->OpenPopup(given);
  }
}

}  // namespace Vexlar
