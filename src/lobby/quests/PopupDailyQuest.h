#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/DesignRecords.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "lobby/quests/LogicQuestDaily.h"
#include "lobby/ui/BasePopup.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

// One row of the quest panel: the quest's text, its progress or its claim buttons, and its rewards.
// It only shows and forwards taps; the panel decides (the hooks are the panel's).
class QuestDaily : public Engine::Component {
 public:
  int32_t index = 0;
  Engine::Ref<Engine::Text> textContent;
  Engine::Ref<Engine::GameObject> posContainReward;
  Engine::Ref<Engine::Button> btnGoto;
  Engine::Ref<Engine::Button> btnClaim;
  Engine::Ref<Engine::Button> btnClaimX2;
  Engine::Ref<Engine::GameObject> objComplete;
  Engine::Ref<Engine::GameObject> objProgress;
  Engine::Ref<Engine::Image> imgProgress;
  Engine::Ref<Engine::Text> textProgress;
  bool isQuestInGame = false;
  std::vector<PriceData> listRewardGain;

  std::function<void()> onGoToCampaign;
  std::function<void()> onGoToHall;
  // (quest index, how many times over it pays)
  std::function<void(int32_t, int32_t)> onClaimQuest;

  // One of today's five quests; `base` null when its template is gone (goal 20, no text).
  void SetData(const DataSaveDailyQuest& quest, const DataDailyQuest* base, int32_t goal,
               const std::vector<PriceData>& rewards, const StaticData* catalogue);
  // The big quest: claimable once `completed` reaches `needed`.
  void SetDataBig(const DataSaveDailyQuest& quest, int32_t completed, int32_t needed,
                  const std::vector<PriceData>& rewards, const StaticData* catalogue);
  // After a claim went through: only the "done" cover shows.
  void ShowClaimed();

  void OpenPopupQuest();
  void ClaimQuest();
  // Asks for an advertisement; the doubled claim runs only when it was watched.
  void ClaimByWatchAds();

 private:
  void HideAll();
  void ShowRewards(const std::vector<PriceData>& rewards, const StaticData* catalogue);
};

// The daily quest panel ("dailyquest"): today's five quests and the big quest asking for all five.
// Every time it is shown it runs the daily check and reads the quests again from the store.
class PopupDailyQuest : public BasePopup {
 public:
  static constexpr const char* kTitle = "dailyquest";

  Engine::Ref<Engine::GameObject> posContainQuest;
  Engine::Ref<QuestDaily> bigQuest;
  std::vector<Engine::Ref<QuestDaily>> arrMiniQuestDaily;
  std::optional<DataSaveDailyQuest> dataBigQuestDaily;
  std::string today;
  std::string dayChecked;
  // What the quests read and pay into; the running game's unless a test sets it.
  std::function<QuestServices()> services = QuestServices::FromGame;

  void OnEnable() override;

  // The daily check (the home screen runs it when it is made): new quests on a new day.
  void InitCheck();
  void ShowPopupQuest();
  void ResetQuestDaily();
  void GoToPopupHall();
  void GoToPopupCampaign();
  // What a row's claim asks; refused claims change nothing and are logged.
  QuestClaim Claim(int32_t index, int32_t multiple);

 private:
  void GoTo(const char* screen, bool campaignTab);
  void WireRow(QuestDaily& row);
};

// A row laid out at `position` under `parent` (460 x 92), named `name`, with "Text", "Progress"
// ("Bar", "Count"), "Rewards", "Go", "Claim", "Double" and "Complete".
QuestDaily& BuildQuestDailyRow(Engine::GameObject& parent, const std::string& name, Engine::Vec2 position);

}  // namespace Vexlar
