#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/Campaign.h"
#include "data/ContentCheck.h"
#include "data/DesignRecords.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

class StaticData;

// The line a result popup shows for one stage mission: the catalogue's text of the mission's kind
// with {0} replaced by its requireValue, or the stage mission's own title when the catalogue has
// no text for the kind. Keys are shown in the player's language, or in English from `language` when
// one is given.
std::string MissionText(const StageMissionData& mission, const StaticData* catalogue, const LanguageTable* language);

// The picture of a reward: the booster's icon, the companion's fragment, else the currency's icon.
// A booster or companion the catalogue lacks falls back to the currency's icon.
std::string RewardIcon(const PriceData& reward, const StaticData* catalogue);

// Where the leave buttons go.
inline constexpr const char* kLobbySceneName = "Game/Scenes/LobbyNew";
inline constexpr const char* kBattleSceneName = "Scenes/InGameMirel";
void BackToLobby();
void NextStage();   // the lobby then opens the stage after this one
void ReplayStage();

// One reward of a result popup: its icon and its amount ("x" before it when withX is set).
class RewardEndGame : public Engine::Component {
 public:
  Engine::Ref<Engine::Image> imgIcon;
  Engine::Ref<Engine::Text> textQuantity;
  PriceData reward;

  void SetDataReward(const PriceData& data, bool withX, const StaticData* catalogue);
};

// What both result popups share: the reward elements under "Rewards".
class PopupResultBase : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> posReward;
  const StaticData* catalogue = nullptr;

  bool IsOpen() const;
  std::vector<Engine::Ref<RewardEndGame>> RewardElements() const;

 protected:
  void ShowRewards(const std::vector<PriceData>& rewards);
  void ClearRewards();
};

// The victory popup: the stage's missions (met ones starred), the rewards, the chapter notice and
// the double-reward offer, shown only when a rewarded advertisement is loaded.
class PopupWin : public PopupResultBase {
 public:
  Engine::Ref<Engine::GameObject> posMission;
  Engine::Ref<Engine::GameObject> btnDouble;
  Engine::Ref<Engine::Text> textUnlockChapter;
  const LanguageTable* language = nullptr;
  const StageData* stage = nullptr;  // whose missions are listed
  // The player's chapter once this win is recorded (the campaign progress gives it).
  std::function<int32_t()> currentChapterLevel;
  // Runs after the advertisement was watched, before the doubled list is shown: grant once more.
  std::function<void()> onRewardDoubled;

  std::vector<PriceData> listRewards;
  std::vector<PriceData> listRewardsDouble;

  void OpenPopup(const std::vector<int32_t>& missions, const std::vector<PriceData>& rewards, bool unlocked);
  // The double-reward button.
  void DoubleReward();
  std::vector<std::string> MissionLines() const;

  static PopupWin& Create(Engine::GameObject& canvas);
};

// The defeat popup: the consolation rewards and the chapter's suggestions.
class PopupLose : public PopupResultBase {
 public:
  Engine::Ref<Engine::GameObject> posSuggestSkill;
  Engine::Ref<Engine::GameObject> posSuggestBooster;
  const DataChap* chapter = nullptr;  // whose suggestions are shown

  void OpenPopup(const std::vector<PriceData>& rewards);

  static PopupLose& Create(Engine::GameObject& canvas);
};

}  // namespace Vexlar
