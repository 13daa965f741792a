#pragma once

#include <functional>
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

  // The back key (Escape): closes the topmost popup shown as a press on its own "Back" or "Close"
  // button would (so what that button also does runs; a covered button takes nothing), or with
  // PopupBack when it has none; with no popup it goes back to the default screen, and on the
  // default screen it runs `onBackAtRoot` (the quit question). Nothing while a lesson runs: its cover
  // lets only its target through. True when the press was the lobby's to take (always, here).
  bool HandleBack();
  // Runs on the back key on the default screen with no popup.
  std::function<void()> onBackAtRoot;
  // Runs instead of OpenScreen(default) when the back key leaves another screen (the Home tab).
  std::function<void()> onBackToDefault;

  // The first popup whose title is `popupTitle` (exact), or null.
  BasePopup* Find(const std::string& popupTitle) const;
  std::string CurrentScreen() const { return stackScreen.empty() ? std::string() : stackScreen.back(); }

 private:
  void ClosePopup(const std::string& popupTitle);
  void OpenPopupById(const std::string& popupTitle);
  // The topmost popup of the stack that is shown, after dropping entries that show nothing.
  BasePopup* TopShownPopup();
};

}  // namespace Vexlar
