/*
 * Builds an object covering the parent and puts a FrameScreen on it, whose Open adds a log line to
 * the normal opening. The isPopup flag then picks the content: a panel with a way back, or a bare
 * caption label. The caller gets the component as a BasePopup, to be registered and opened by its
 * title.
 */
#include "lobby/ui/FrameScreens.h"

#include "combat/hud/HudWidgets.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "lobby/ui/BasePopup.h"
#include "lobby/ui/IManagerUI.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

class FrameScreen : public BasePopup {
 public:
  void Open() override {
    BasePopup::Open();
    DebugCustom::Log("Lobby: \"" + title + "\" has no content yet");
  }
};

}  // namespace

BasePopup& BuildFrameScreen(Engine::GameObject& parent, const std::string& name, const std::string& title,
                            const std::string& caption, bool isPopup) {
  Engine::GameObject& root = Hud::Cover(parent, name);
  auto& screen = root.AddComponent<FrameScreen>();
  // UIManager::Find compares this exactly and takes the first match, so it must be unique in the
  // registry.
  screen.title = title;
  if (isPopup) {
    LobbyUi::Backdrop(root, "Backdrop");
    Engine::GameObject& box = Hud::Box(root, "Panel", {30, 200}, {480, 560});
    Hud::AddImage(box, Engine::Sprites::Panel).raycastTarget = true;
    LobbyUi::AddLabel(box, "Title", {20, 20}, {440, 50}, caption, 34);
    // The back key looks for a button named "Back" or "Close", so the name matters. It is centred:
    // 150 + 180 / 2 = 240, half the panel's 480.
    Engine::Button& back = LobbyUi::AddButton(box, "Back", {150, 470}, {180, 64}, Engine::Sprites::ButtonBlue, "Back");
    LobbyUi::LocalizeCaption(back, "btn_back");
    // The manager is read at the click, as it may not be set while the frame is built.
    back.onClick.Add(screen, [&screen] {
      if (screen.manager != nullptr) screen.manager->PopupBack();
    });
  } else {
    // Screens fill the space between the header and the tab bar.
    LobbyUi::AddLabel(root, "Title", {20, 100}, {500, 60}, caption, 40);
  }
  return screen;
}

}  // namespace Vexlar
