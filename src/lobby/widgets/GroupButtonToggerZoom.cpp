/*
 * Numbers the tabs under a bar and moves one highlight between them. Awake collects the tabs and
 * hooks their clicks; clicks, enabling and the campaign event all end in OnSelectButton. That
 * method restyles just two tabs, the last highlighted and the new one, and relies on
 * lastIndexHighlight to know the former.
 */
#include "lobby/widgets/GroupButtonToggerZoom.h"

#include <algorithm>

#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Vexlar {

void ButtonZoom::Awake() { FindParts(); }

void ButtonZoom::FindParts() {
  const auto& children = gameObject().children();
  // The parts are found by position, so reordering the children changes what gets styled; a
  // missing part leaves its ref as it was.
  if (!children.empty()) tfIcon = children[0]->GetComponent<Engine::RectTransform>();
  if (children.size() > 1) _image = children[1]->GetComponentInChildren<Engine::Image>(true);
  tmpContent = gameObject().GetComponentInChildren<Engine::Text>(true);
}

void ButtonZoom::ChangeButtonContent(const ButtonTogger& style) {
  ChangeImage(style);
  ChangeSize(style);
  ChangeTextColor(style);
}

void ButtonZoom::ChangeImage(const ButtonTogger& style) {
  Engine::Image* image = _image.Get();
  if (image == nullptr) return;
  image->sprite = style.spr;
  image->gameObject().SetActive(!style.isDisableImage);
}

void ButtonZoom::ChangeSize(const ButtonTogger& style) {
  Engine::RectTransform* icon = tfIcon.Get();
  // Both sides must be positive: a width of 80 with a height of 0 changes nothing.
  if (icon == nullptr || style.iconWidth <= 0 || style.iconHeight <= 0) return;
  icon->sizeDelta = {style.iconWidth, style.iconHeight};
}

void ButtonZoom::ChangeTextColor(const ButtonTogger& style) {
  Engine::Text* text = tmpContent.Get();
  if (text == nullptr || style.colorText == Engine::Color{0, 0, 0, 0}) return;
  text->color = style.colorText;
}

void GroupButtonToggerZoom::Awake() {
  lastIndexHighlight = indexDefaul;
  buttons.clear();
  for (ButtonZoom* button : gameObject().GetComponentsInChildren<ButtonZoom>(true)) {
    if (&button->gameObject() == &gameObject()) continue;
    // The bar may wake before its tabs do.
    button->FindParts();
    // Taken from the count so far, so the numbers run 0, 1, 2 without gaps in the order the search
    // returns the tabs.
    button->index = static_cast<int>(buttons.size());
    buttons.emplace_back(button);
    const int index = button->index;
    button->onClick.Add(*this, [this, index] { OnSelectButton(index); });
  }
  EventDispatcher::Instance().RegisterListener(
      EventID::CHANGE_TO_CAMPAIGN_SCREEN,
      Listener::Make(this, "campaign", [this](Engine::Component&, const std::any&) { OnSelectButton(indexCampaign); }));
}

void GroupButtonToggerZoom::OnEnable() { OnSelectButton(indexDefaul); }

ButtonZoom* GroupButtonToggerZoom::ButtonAt(int index) const {
  for (const auto& ref : buttons) {
    if (ButtonZoom* b = ref.Get(); b != nullptr && b->index == index) return b;
  }
  return nullptr;
}

void GroupButtonToggerZoom::ApplyStyle(ButtonZoom& button, const ButtonTogger& style) {
  button.ChangeButtonContent(style);
  if (auto* rect = button.gameObject().GetComponent<Engine::RectTransform>()) {
    if (style.btnWidth > 0 && style.btnHeight > 0) rect->sizeDelta = {style.btnWidth, style.btnHeight};
  }
}

void GroupButtonToggerZoom::OnSelectButton(int index) {
  // Locks are checked before anything changes, so a refused tab leaves the highlight where it was.
  if (std::find(indexLocks.begin(), indexLocks.end(), index) != indexLocks.end()) return;
  if (isDisableClick) return;
  // Normal goes first, so selecting the same tab again ends highlighted. Going from 0 to 2, tab 0
  // gets btnNormal, tab 2 gets btnHighlight and 2 is remembered.
  if (ButtonZoom* last = ButtonAt(lastIndexHighlight)) ApplyStyle(*last, btnNormal);
  if (ButtonZoom* selected = ButtonAt(index)) ApplyStyle(*selected, btnHighlight);
  lastIndexHighlight = index;
}

}  // namespace Vexlar
