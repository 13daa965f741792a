/*
 * Starts the daily features from the home screen and adds its three daily buttons.
 * AddHomeDailyFeatures stores the two popups on the component, and Start later runs their checks,
 * login rewards before quests. The buttons do not use those references: they open their popups by
 * id through the home screen's manager.
 */
#include "lobby/main/HomeDailyChecks.h"

#include <string>

#include "data/GameData.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "lobby/login/Popup2DailyRewards.h"
#include "lobby/quests/PopupDailyQuest.h"
#include "lobby/ui/BasePopup.h"
#include "lobby/ui/IManagerUI.h"
#include "lobby/widgets/LobbyUi.h"

namespace Vexlar {
namespace {

// Missing game data counts as no stage won, which also holds back the login check.
int32_t StagesWon() {
  const GameData* data = GameData::Instance();
  const PlayerData* player = data != nullptr ? data->playerData() : nullptr;
  if (player == nullptr || player->campaignDataManager == nullptr) return 0;
  return player->campaignDataManager->GetChapterCompleteCount();
}

}  // namespace

void HomeDailyChecks::Start() {
  // Counts of 0 and 1, at which MainLobby::CheckTutorial may begin a lesson, skip the login check;
  // it runs from 2 on.
  if (StagesWon() > 1) {
    if (Popup2DailyRewards* rewards = dailyRewards.Get()) rewards->CheckDaily();
  }
  if (PopupDailyQuest* quests = dailyQuest.Get()) quests->InitCheck();
}

HomeDailyChecks& AddHomeDailyFeatures(BasePopup& home, BasePopup& dailyRewards, BasePopup& dailyQuest) {
  auto& checks = home.gameObject().AddComponent<HomeDailyChecks>();
  // A popup of another type gives null here, and Start then leaves out its check.
  checks.dailyRewards = dynamic_cast<Popup2DailyRewards*>(&dailyRewards);
  checks.dailyQuest = dynamic_cast<PopupDailyQuest*>(&dailyQuest);

  struct Entry {
    const char* name;
    const char* caption;
    const char* popup;
  };
  const Entry entries[] = {{"DailyQuest", "Quests", "dailyquest"},
                           {"DailyRewards", "Daily gifts", "dailyrewards"},
                           {"ChestAds", "Chests", "chestads"}};
  float y = 220;
  for (const Entry& entry : entries) {
    Engine::Button& button = LobbyUi::AddButton(home.gameObject(), entry.name, {150, y}, {240, 64},
                                                Engine::Sprites::ButtonBlue, entry.caption);
    Engine::Ref<BasePopup> screen(&home);
    const std::string popup = entry.popup;
    // The manager is read at the press, so it may be set after the buttons are built.
    button.onClick.Add(home, [screen, popup] {
      BasePopup* self = screen.Get();
      if (self != nullptr && self->manager != nullptr) self->manager->OpenPopup(popup);
    });
    y += 90;
  }
  return checks;
}

}  // namespace Vexlar
