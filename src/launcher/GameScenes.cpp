#include "launcher/GameScenes.h"

#include "battle/loop/GamePlay.h"
#include "battle/scene/BattleScene.h"
#include "combat/boosters/BoosterInGame.h"
#include "combat/boosters/PopupBuyBooster.h"
#include "combat/buffs/BuffHandler.h"
#include "engine/input/KeyInput.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "launcher/GalleryScene.h"
#include "lobby/LobbyScene.h"
#include "lobby/debug/DebugPanel.h"
#include "lobby/debug/TestFunc.h"
#include "lobby/home/PopupMiniGame.h"
#include "lobby/loading/SplashScene.h"
#include "lobby/tutorial/TutorialController.h"
#include "lobby/ui/BackKeys.h"
#include "lobby/widgets/AlertCanvas.h"
#include "lobby/widgets/AlertPopupUI.h"
#include "lobby/widgets/ToastUI.h"
#include "lobby/widgets/TooltipUI.h"

namespace Vexlar {
namespace {

// The back key in a battle closes the booster shop, the one battle popup with a way out; the
// result popups end the battle and are left to their buttons. A running lesson keeps it.
void AddBattleBackKey(Engine::GameObject& canvas) {
  Engine::Ref<PopupBuyBooster> shop(canvas.GetComponentInChildren<PopupBuyBooster>(true));
  canvas.AddComponent<Engine::BackKeyHandler>().onBack = [shop] {
    if (TutorialController* lessons = TutorialController::Instance(); lessons != nullptr && lessons->isActivating())
      return true;
    PopupBuyBooster* popup = shop.Get();
    if (popup == nullptr || !popup->IsOpen()) return false;
    popup->ClosePopup();
    return true;
  };
}

// The battle speaks through the lobby's message widgets: the combat cannot see the lobby, so the
// scenes join them here. The alert and the tooltip are kept across scenes (made here when a battle
// is the first scene); the toast belongs to a scene, so the battle gets its own.
void BuildBattleWithMessages(Engine::Scene& scene) {
  BuildBattleScene(scene);
  BuildAlertCanvas();
  AddTooltipBackKey(BuildTooltipUI());
  if (Engine::GameObject* canvas = Engine::GameObject::Find("BattleCanvas")) AddBattleBackKey(*canvas);
  // The touch mini-game waits hidden for a phase change (only a debug control posts one for now).
  if (Engine::GameObject* canvas = Engine::GameObject::Find("BattleCanvas"))
    BuildPopupMiniGame(*canvas).CanStartGame = true;
  if (Engine::GameObject* canvas = Engine::GameObject::Find("BattleCanvas")) BuildToast(*canvas);
  // The developer's phase and replay buttons, only with --debug.
  if (Engine::GameObject* canvas = Engine::GameObject::Find("BattleCanvas"); canvas != nullptr && DebugTools::enabled)
    BuildBattleTestButtons(*canvas);
  // The battle's lessons are the lobby's tutorial controller's.
  if (Engine::GameObject* battle = Engine::GameObject::Find("GamePlay")) {
    if (auto* gamePlay = battle->GetComponent<GamePlay>()) gamePlay->tutorial = MakeBattleTutorial();
  }
  BoosterInGame::showAlert = [](const std::string& text) {
    if (AlertPopupUI* alert = AlertPopupUI::Instance()) alert->Show(text, nullptr, "");
  };
  BoosterInGame::showToast = [](const std::string& text) {
    if (ToastUI* toast = ToastUI::Instance()) toast->Show(text, 1);
  };
  Buff::onShowDetail = [](const std::string& text) {
    TooltipUI* tooltip = TooltipUI::Instance();
    if (tooltip == nullptr) return false;
    tooltip->Open(text, "", false, TooltipType::MEDIUM);
    return true;
  };
}

}  // namespace

void RegisterGameScenes(Engine::SceneManager& scenes) {
  scenes.Register("Splash", BuildSplashScene);
  scenes.Register("Gallery", BuildGallery);
  scenes.Register("LobbyNew", BuildLobbyScene);
  scenes.Register("Scenes/InGameMirel", BuildBattleWithMessages);
}

}  // namespace Vexlar
