#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "data/DataEnums.h"
#include "engine/object/Ref.h"
#include "lobby/ui/BasePopup.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Vexlar {

class Popup2DailyRewards;
class PopupDailyQuest;
class PopupGainReward;
class SkeletonBossCanvas;

// The home screen ("home"): the companion the player chose, animated in front of the chosen
// background, the buttons to the two pickers, the campaign and the daily features. When it first
// runs it does the daily checks (the login gift once more than one stage is won, then the quests)
// after the registry has opened it, so a popup a check opens stays open; then it shows the stored
// companion and background, choosing the catalogue's first ones for a new player.
class HomePopup : public BasePopup {
 public:
  Engine::Ref<Engine::Button> btnOpenBBPopup;
  Engine::Ref<Engine::Button> btnOpenBGPopup;
  Engine::Ref<Engine::Button> btnCampaign;
  Engine::Ref<Engine::GameObject> posContainBG;
  Engine::Ref<Engine::GameObject> posContainBB;
  // The debug buttons' parent; nothing is put there unless a debug build asks for it.
  Engine::Ref<Engine::GameObject> arrObjCheat;
  Engine::Ref<Popup2DailyRewards> dailyReward;
  Engine::Ref<PopupGainReward> _popupGainReward;
  Engine::Ref<PopupDailyQuest> _popupDailyQuest;
  // Stages won when the screen was created (what the campaign counts as completed).
  int32_t stageCompleteCount = 0;
  // The companion's picture now under posContainBB.
  Engine::Ref<SkeletonBossCanvas> companionPicture;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shows the companion `id` and stores the choice; an id the catalogue lacks changes nothing.
  void UpdateChar(const std::string& id);
  // Shows the background `id` and stores the choice; an id the catalogue lacks changes nothing.
  void UpdateBG(const std::string& id);
  // Moves the welcome lesson on, then opens the campaign.
  void OnClickCampaign();
  // On a phone the debug buttons are not shown.
  void TurnOffCheatVerMobile();

 private:
  void OnSelectChar(const std::any& param);
  void OnSelectBG(const std::any& param);
  void OpenPicker(GridElementType type);

  bool listening_ = false;
};

// The home screen (object "HomeScreen") covering `parent`, with its buttons "Companion", "Background",
// "Campaign", "DailyQuest", "DailyRewards" and "ChestAds".
HomePopup& BuildHomeScreen(Engine::GameObject& parent);
// Hands the home screen the popups its daily checks run (built after it, as popups draw over screens).
void AddHomeDailyFeatures(HomePopup& home, BasePopup& dailyRewards, BasePopup& dailyQuest);
// The dump's "home": the companion and background the home screen shows (null outside the lobby).
void RegisterHomeTools();

}  // namespace Vexlar
