/*
 * Builds the lobby under one canvas: each builder adds its part, and the screens and popups it
 * returns are gathered in a list. Once the list is complete, its entries go into a UIManager on an
 * object of its own, which starts from the title "home". The back key is wired last, since it
 * needs both that registry and the home button of the main lobby. The order of the builder calls
 * matters, because it decides what is drawn on top.
 */
#include "lobby/LobbyScene.h"

#include <string>
#include <vector>

#include "combat/hud/HudWidgets.h"
#include "engine/audio/GameSounds.h"
#include "engine/input/KeyInput.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/campaign/CampaignScreens.h"
#include "lobby/collection/CollectionScreens.h"
#include "lobby/home/HomePopup.h"
#include "lobby/home/PopupShowGridElement.h"
#include "lobby/login/LoginScreens.h"
#include "lobby/main/MainLobby.h"
#include "lobby/quests/QuestScreens.h"
#include "lobby/reddot/RedDotItem.h"
#include "lobby/settings/PopupSettings.h"
#include "lobby/shop/ShopScreens.h"
#include "lobby/talent/TalentScreens.h"
#include "lobby/talent/TimePanel.h"
#include "lobby/team/TeamScreens.h"
#include "lobby/ui/BackKeys.h"
#include "lobby/ui/FrameScreens.h"
#include "lobby/ui/QuitGame.h"
#include "lobby/ui/UIManager.h"
#include "lobby/widgets/AlertCanvas.h"
#include "lobby/widgets/DontDestroyObject.h"
#include "lobby/widgets/LobbyUi.h"
#include "lobby/widgets/ToastUI.h"
#include "lobby/widgets/TooltipUI.h"
#include "services/sound/SoundServices.h"

namespace Vexlar {
namespace {

// The back key reaches the registry once nothing above the lobby (the alert box) took it. The
// battle's loading screen covers the team's "Back", so it takes nothing while the battle loads.
void AddBackKey(UIManager& registry, MainLobby& lobby) {
  // The callbacks keep Refs and look them up on each press: without a home button the step does
  // nothing, and without a registry the handler returns false.
  Engine::Ref<Engine::Button> home = lobby.btnHome;
  registry.onBackToDefault = [home] {
    // As the Home tab, so the tab bar shows where the player is.
    if (Engine::Button* tab = home.Get()) tab->ClickInvoke();
  };
  registry.onBackAtRoot = AskToQuit;
  Engine::Ref<UIManager> self(&registry);
  registry.gameObject().AddComponent<Engine::BackKeyHandler>().onBack = [self] {
    UIManager* ui = self.Get();
    return ui != nullptr && ui->HandleBack();
  };
}

}  // namespace

void BuildLobbyScene(Engine::Scene&) {
  Engine::GameObject& canvas = Engine::GameObject::Create("LobbyCanvas");
  canvas.AddComponent<Engine::Canvas>();
  canvas.AddComponent<Engine::RectTransform>().Stretch();
  Hud::AddImage(canvas, Engine::Sprites::PanelBackground, {0.12f, 0.11f, 0.22f, 1});
  canvas.AddComponent<RootScene>();

  // Drawing order is sibling order: screens, then the header and tabs, then the popups.
  std::vector<BasePopup*> popups;
  // Kept by reference, because the daily features are attached to it only after their two popups
  // have been built further down.
  HomePopup& home = BuildHomeScreen(canvas);
  popups.push_back(&home);
  popups.push_back(&BuildCampaignPopup(canvas));
  popups.push_back(&BuildCollectionPopup(canvas));
  popups.push_back(&BuildTalentPopup(canvas));
  popups.push_back(&BuildShopPopup(canvas));
  // Named because the back key needs its home button later. It is pushed like the screens, so the
  // registry holds the header and tabs as well.
  MainLobby& lobby = BuildMainLobby(canvas);
  popups.push_back(&lobby);
  AddLobbyRedDots(canvas);
  AddEnergyTimePanel(canvas);
  popups.push_back(&BuildPrepareTeamUI(canvas));
  popups.push_back(&BuildManagerTeamUI(canvas));
  popups.push_back(&BuildBabyBossInfoPopup(canvas));
  popups.push_back(&BuildPreviewItemPopup(canvas));
  popups.push_back(&BuildPreviewSkillPopup(canvas));
  popups.push_back(&BuildPopupShowListFragment(canvas));
  popups.push_back(&BuildPopupShowGridElement(canvas));
  BasePopup& dailyQuest = BuildPopupDailyQuest(canvas);
  popups.push_back(&dailyQuest);
  BasePopup& dailyRewards = BuildPopup2DailyRewards(canvas);
  popups.push_back(&dailyRewards);
  popups.push_back(&BuildPopupChestAds(canvas));
  // Must follow both daily popups, as it takes references to them.
  AddHomeDailyFeatures(home, dailyRewards, dailyQuest);
  popups.push_back(&BuildPopupSettings(canvas));
  // Built after the popups so that it is drawn over them. It is not pushed, so the registry does
  // not manage it.
  BuildToast(canvas);

  // These two take no canvas, as they are kept across scenes. The battle scene makes the same
  // calls, so either scene may come first.
  BuildAlertCanvas();
  AddTooltipBackKey(BuildTooltipUI());

  auto& registry = Engine::GameObject::Create("UIManager").AddComponent<UIManager>();
  // The registry gets its entries in the order they were built, with the home screen first.
  for (BasePopup* popup : popups) registry.basePopups.emplace_back(popup);
  registry.defaultPopupTitle = "home";
  AddBackKey(registry, lobby);

  AddSceneMusic({std::string(Engine::Sounds::kMusicLobby)});
}

}  // namespace Vexlar
