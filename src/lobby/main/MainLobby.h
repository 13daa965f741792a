#pragma once

#include <functional>
#include <string>

#include "core/Timer.h"
#include "engine/object/Ref.h"
#include "lobby/ui/BasePopup.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

class BtnMainMenuLobby;
class MainLobbyUnlockChapter;
class PlayerData;

// The lobby's tab bar and currency header. `Instance` is the live one (null outside the lobby).
// When the lobby starts it refreshes the header (and again on every USER_CURRENCY_CHANGE), takes
// the one-shot jumps left by a battle (a newly reached chapter, the next stage) and, a second
// later, checks whether a tutorial lesson should begin.
class MainLobby : public BasePopup {
 public:
  using LogHook = std::function<void(const std::string&)>;

  static inline Engine::Ref<MainLobby> Instance;
  // Analytics hooks; each is called only when set.
  static inline LogHook OnLogTutorialStart;
  static inline LogHook OnLogTutorialWelcome;
  static inline LogHook OnLogTutorialUnlock;

  // The profile the header and the checks read; null shows nothing and checks nothing.
  PlayerData* profile = nullptr;

  Engine::Ref<Engine::Button> btnHome;
  Engine::Ref<Engine::Button> btnCollection;
  Engine::Ref<Engine::Button> btnCampaign;
  Engine::Ref<Engine::Button> btnTalent;
  Engine::Ref<Engine::Button> btnShop;
  Engine::Ref<Engine::Button> btnTest;
  // Opens "settings"; shown only over the home screen, where nothing of a screen sits under it.
  Engine::Ref<Engine::Button> btnSettings;
  Engine::Ref<Engine::Text> tmpGold;
  Engine::Ref<Engine::Text> tmpDiamond;
  Engine::Ref<Engine::Text> tmpEnergy;
  Engine::Ref<Engine::Image> imgGold;
  Engine::Ref<Engine::Image> imgDiamond;
  Engine::Ref<Engine::Image> imgEnergy;
  Engine::Ref<MainLobbyUnlockChapter> mainLobbyUnlockChapter;
  Engine::Ref<Engine::GameObject> totalStarsCampaign;
  Engine::Ref<BtnMainMenuLobby> btnMenuHome;
  Engine::Ref<BtnMainMenuLobby> btnMenuCollection;
  Engine::Ref<BtnMainMenuLobby> btnMenuCampaign;
  Engine::Ref<BtnMainMenuLobby> btnMenuTalent;
  Engine::Ref<BtnMainMenuLobby> btnMenuShop;
  Timer timer;

  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;
  void Open() override;

  // Every tab label to its default look.
  void UnActiveAll();
  // The campaign's total-stars badge, shown by the campaign screens.
  void ActiveTotalStars();
  void OffTotalStars();

  void RefreshHeader();
  // Shows the settings button while the home screen is the one in view.
  void UpdateSettingsButton();
  // The tabs: advance the tutorial where it waits for them, open the screen, mark the label.
  void OnClickHome();
  void OnClickCollection();
  void OnClickCampaign();
  void OnClickTalent();
  void OnClickShop();
  void OnClickTest();

  // The start checks.
  void CheckNewChapter();
  void CheckNextStage();
  void CheckTutorial();

 private:
  void OpenTab(const char* screen, const Engine::Ref<BtnMainMenuLobby>& label);
};

// The lobby's "MainLobby" object under `parent`: the header (y 0..80), the tab bar (y 860..960:
// "Home", "Collection", "Campaign", "Talent", "Shop"), the "Settings" and "Test" buttons and the
// new-chapter banner. The profile is the loaded game's.
MainLobby& BuildMainLobby(Engine::GameObject& parent);

}  // namespace Vexlar
