#include "lobby/settings/PopupSettings.h"

#include <vector>

#include "combat/hud/HudWidgets.h"
#include "data/DesignText.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "lobby/ui/IManagerUI.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/localization/Localization.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

namespace {

constexpr float kRowHeight = 70;
constexpr float kRowGap = 14;

void AddLocalizedTitle(Engine::GameObject& parent, std::string_view name, Engine::Vec2 position, Engine::Vec2 size,
                       const std::string& key, float fontSize, Engine::Color color) {
  Engine::Text& text = Hud::AddText(Hud::Box(parent, name, position, size), DesignText(key), fontSize, color);
  // Follows a language chosen while the popup is up.
  LocalizationTextExtension::AddLocalizationComponent(text, key);
}

}  // namespace

void PopupSettings::Open() {
  BasePopup::Open();
  Rebuild();
}

void PopupSettings::Rebuild() {
  Engine::GameObject* list = languageList.Get();
  if (list == nullptr) return;
  Engine::GameObject::DestroyChildren(*list);

  const std::vector<std::string> languages = Localization::GetLanguageList();
  for (size_t i = 0; i < languages.size(); ++i) {
    const std::string& code = languages[i];
    Engine::Button& button = LobbyUi::AddButton(*list, code, {0, static_cast<float>(i) * (kRowHeight + kRowGap)},
                                                {360, kRowHeight}, Engine::Sprites::ButtonGreen, "", 28);
    Engine::GameObject& row = button.gameObject();
    Engine::GameObject& mark = Hud::Box(row, "Mark", {300, 15}, {40, 40});
    Hud::AddImage(mark, Engine::Sprites::Panel, {1, 0.85f, 0.3f, 1});
    auto& selector = row.AddComponent<LanguageSelector>();
    selector.image = row.GetComponent<Engine::Image>();
    Engine::Ref<Engine::GameObject> markRef(&mark);
    selector.onSelectedState = [markRef](bool selected) {
      if (Engine::GameObject* m = markRef.Get()) m->SetActive(selected);
    };
    selector.Setup(code, static_cast<int>(i), "");
    // The list names languages in their own words, whatever language is current.
    Hud::AddText(Hud::Box(row, "Name", {20, 0}, {270, kRowHeight}), Localization::LanguageName(code), 28);
  }
}

BasePopup& BuildPopupSettings(Engine::GameObject& parent) {
  Engine::GameObject& object = Hud::Cover(parent, "PopupSettings");
  auto& popup = object.AddComponent<PopupSettings>();
  popup.title = PopupSettings::kTitle;
  LobbyUi::Backdrop(object, "Backdrop");

  Engine::GameObject& window = Hud::Box(object, "Window", {60, 240}, {420, 460});
  Hud::AddImage(window, Engine::Sprites::Panel).raycastTarget = true;
  AddLocalizedTitle(window, "Title", {20, 12}, {320, 44}, "btn_settings", 30, {1, 0.85f, 0.3f, 1});
  AddLocalizedTitle(window, "Caption", {30, 70}, {360, 34}, "btn_language", 24, Engine::Color::White());
  Engine::Ref<PopupSettings> self(&popup);
  Engine::Button& close =
      LobbyUi::AddButton(window, "Close", {360, 10}, {48, 48}, Engine::Sprites::ButtonRed, "X", 24);
  close.onClick.Add(popup, [self] {
    PopupSettings* p = self.Get();
    if (p == nullptr) return;
    if (p->manager != nullptr) p->manager->PopupBack();
    else p->Close();
  });
  popup.languageList = &Hud::Box(window, "Languages", {30, 120}, {360, 320});
  popup.Rebuild();
  return popup;
}

}  // namespace Vexlar
