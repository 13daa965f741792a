#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/DesignRecords.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "lobby/login/DailyReward.h"
#include "lobby/login/LoginWidgets.h"
#include "lobby/ui/BasePopup.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

class PopupGainReward;

// One reward icon of a login day: its picture and amount.
class PrefDataDaily : public Engine::Component {
 public:
  Engine::Ref<Engine::Image> imgIcon;
  Engine::Ref<Engine::Text> tmpValue;

  void SetData(const PriceData& reward, const StaticData* catalogue);
};

// One day's cell of the week: its caption, the icons' parent and the claimed mark.
class PrefDailyRewardNormal : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> textDayReward;
  Engine::Ref<Engine::GameObject> posShowData;
  Engine::Ref<Engine::GameObject> objClaimed;
  Engine::Ref<Engine::GameObject> objToday;  // lit on the day the next claim takes
};

// The daily login reward popup ("dailyrewards"): a week of seven cells "Day1".."Day7", "Claim" and
// "Double" (for an advertisement) under their covers while today is claimed, and "Close". It opens
// itself when the home screen's check finds a new day.
class Popup2DailyRewards : public BasePopup {
 public:
  std::vector<const DataDaily*> arrDataWeekRandom;
  std::vector<Engine::Ref<PrefDailyRewardNormal>> arrNormalDaily;
  std::vector<Engine::Ref<Engine::GameObject>> arrObjClaimedActive;
  Engine::Ref<PopupGainReward> popupGainReward;  // shows what a claim gave; unset shows nothing
  AllDataPrefReward dataPrefReward;
  const DataDaily* dataRewards = nullptr;
  std::vector<PriceData> arrRewardsClaim;
  // The day the popup works for ("D/M/YYYY") and its day of the month, read together from the clock
  // when the home screen is created: a day change while the lobby stays open counts from the next
  // lobby start. Empty and 0 until then.
  std::string today;
  int32_t currentDay = 0;
  // What it reads and pays into; unset: the running game.
  std::function<LoginServices()> services;

  // Called by the home screen when it is created: fixes today, then runs the daily check.
  void CheckDaily();
  // The daily check: refreshes the week and opens the popup on a new day.
  void InitCheckDailyReward();
  void ClaimNormal();
  // The doubled claim, paid only once the advertisement was watched.
  void ClaimX2();

  void OnEnable() override;

 private:
  LoginServices Services() const;
  void FixToday();
  void Claim(int32_t multiple);
  void ShowCovers(bool shown);
  void Display(const DailyLogin& login);

  bool checking_ = false;
};

}  // namespace Vexlar
