#pragma once

#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "lobby/ui/BasePopup.h"
#include "lobby/ui/IManagerUI.h"
#include "services/SingletonComponent.h"

namespace Vexlar {

// The lobby's registry of screens and popups, by their string ids. The current screen is the top of
// `stackScreen` (ids are pushed, never removed); `stackPopup` holds the popups opened and not yet
// closed, topmost last. Lives in the lobby scene and is rebuilt with it.
class UIManager : public SingletonComponent<UIManager>, public IManagerUI {
 public:
  std::vector<Engine::Ref<BasePopup>> basePopups;
  std::vector<std::string> stackScreen;
  std::vector<std::string> stackPopup;
  std::string defaultPopupTitle;

  // Closes every popup, initialises them in order and opens the default screen. Runs when the
  // registry wakes, so the scene's popups must be in `basePopups` by then (the engine wakes a
  // built scene's objects after the build).
  // While it lives, the dump's "screens" and "popups" members are its two stacks.
  void OnAwake() override;
  void OnDestroy() override;

  void OpenScreen(const std::string& popupTitle) override;
  void OpenPopup(const std::string& popupTitle) override;
  void PopupBack() override;

  // The first popup whose title is `popupTitle` (exact), or null.
  BasePopup* Find(const std::string& popupTitle) const;
  std::string CurrentScreen() const { return stackScreen.empty() ? std::string() : stackScreen.back(); }

 private:
  void ClosePopup(const std::string& popupTitle);
  void OpenPopupById(const std::string& popupTitle);
};

}  // namespace Vexlar
