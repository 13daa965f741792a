/*
 * Builds the object tree of the daily quest panel and hands the finished parts to its
 * PopupDailyQuest. It only lays out and wires: the small quest rows get an empty area here, while
 * the big quest's row is made at once, and no quest data is read.
 */
#include "lobby/quests/QuestScreens.h"

#include "combat/hud/HudWidgets.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "lobby/quests/PopupDailyQuest.h"
#include "lobby/ui/IManagerUI.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

BasePopup& BuildPopupDailyQuest(Engine::GameObject& parent) {
  Engine::GameObject& object = Hud::Cover(parent, "PopupDailyQuest");
  auto& popup = object.AddComponent<PopupDailyQuest>();
  popup.title = PopupDailyQuest::kTitle;
  LobbyUi::Backdrop(object, "Backdrop");

  Engine::GameObject& window = Hud::Box(object, "Window", {20, 110}, {500, 740});
  Hud::AddImage(window, Engine::Sprites::Panel).raycastTarget = true;
  Localize(Hud::AddText(Hud::Box(window, "Title", {20, 12}, {400, 44}), "Daily quests", 30, {1, 0.85f, 0.3f, 1}),
           "label_daily_quest");
  Engine::Ref<PopupDailyQuest> self(&popup);
  Engine::Button& close =
      LobbyUi::AddButton(window, "Close", {440, 10}, {48, 48}, Engine::Sprites::ButtonRed, "X", 24);
  // The handler keeps a handle, so a tap after the popup is gone does nothing. With a manager the
  // popup leaves through PopupBack; without one it closes itself.
  close.onClick.Add(popup, [self] {
    PopupDailyQuest* p = self.Get();
    if (p == nullptr) return;
    if (p->manager != nullptr) p->manager->PopupBack();
    else p->Close();
  });

  // Five rows of 92 take 460 of the 500 height. The area ends at 570, above the big quest's at
  // 590.
  popup.posContainQuest = &Hud::Box(window, "Quests", {20, 70}, {460, 500});

  Engine::GameObject& bigArea = Hud::Box(window, "All", {20, 590}, {460, 130});
  Localize(Hud::AddText(Hud::Box(bigArea, "Caption", {0, 0}, {460, 30}), "Complete every quest", 22),
           "label_all_quests");
  QuestDaily& big = BuildQuestDailyRow(bigArea, "BigQuest", {0, 36});
  if (Engine::Text* text = big.textContent.Get()) LocalizeFormat(*text, "label_all_quests", "Complete every quest");
  popup.bigQuest = &big;
  return popup;
}

}  // namespace Vexlar
