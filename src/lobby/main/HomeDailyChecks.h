#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Vexlar {

class BasePopup;
class Popup2DailyRewards;
class PopupDailyQuest;

// What the home screen does for the daily features when the lobby comes up: the login reward check
// once more than one stage is won, then the daily quests' check; and its buttons to the quests, the
// login rewards and the advertisement chests. It runs once the registry has opened the home screen,
// so a popup a check opens stays open.
class HomeDailyChecks : public Engine::Component {
 public:
  Engine::Ref<Popup2DailyRewards> dailyRewards;
  Engine::Ref<PopupDailyQuest> dailyQuest;

  void Start() override;
};

// Adds the checks and the three buttons ("DailyQuest", "DailyRewards", "ChestAds") to the home screen.
HomeDailyChecks& AddHomeDailyFeatures(BasePopup& home, BasePopup& dailyRewards, BasePopup& dailyQuest);

}  // namespace Vexlar
