/*
 * Assembles the lobby's common interface pieces from the Hud helpers and engine components. Each
 * builder creates its objects under the given parent, or as a new root for RootCanvas, and returns
 * the part the caller goes on to fill or adjust. The pieces are linked by object names and
 * nesting: LocalizeCaption finds the label that AddButton made, and list elements belong under the
 * content that ScrollingList returns.
 */
#include "lobby/widgets/LobbyUi.h"

#include "combat/hud/HudWidgets.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar::LobbyUi {

namespace {
// Margin for one side; AddButton takes it off twice.
constexpr float kCaptionInset = 6;
}  // namespace

Engine::GameObject& RootCanvas(const std::string& name, int sortingOrder) {
  Engine::GameObject& root = Engine::GameObject::Create(name);
  root.AddComponent<Engine::Canvas>().sortingOrder = sortingOrder;
  root.AddComponent<Engine::RectTransform>().Stretch();
  return root;
}

Engine::Button& AddButton(Engine::GameObject& parent, std::string_view name, Engine::Vec2 position, Engine::Vec2 size,
                          std::string_view sprite, const std::string& caption, float fontSize) {
  Engine::GameObject& object = Hud::Box(parent, name, position, size);
  // The picture is what a press hits, so without raycastTarget the button would have no area of
  // its own to click.
  Hud::AddImage(object, sprite).raycastTarget = true;
  auto& button = object.AddComponent<Engine::Button>();
  // An empty caption makes no "Label" child, and LocalizeCaption then does nothing on that button.
  if (!caption.empty()) {
    // A little margin so a caption shrunk to fit does not touch the button's rim.
    Engine::GameObject& label = Hud::Cover(object, "Label");
    // The label stretches with the button and sizeDelta is added to that width: on a 170 wide
    // button the text gets 170 - 12 = 158.
    label.GetComponent<Engine::RectTransform>()->sizeDelta = {-2 * kCaptionInset, 0};
    Hud::BestFit(Hud::AddText(label, caption, fontSize));
  }
  return button;
}

void LocalizeCaption(Engine::Button& button, std::string key) {
  Engine::GameObject* label = button.gameObject().FindChild("Label");
  Engine::Text* text = label != nullptr ? label->GetComponent<Engine::Text>() : nullptr;
  if (text != nullptr) Localize(*text, std::move(key));
}

Engine::Text& AddLabel(Engine::GameObject& parent, std::string_view name, Engine::Vec2 position, Engine::Vec2 size,
                       const std::string& text, float fontSize) {
  Engine::Text& label = Hud::AddText(Hud::Box(parent, name, position, size), text, fontSize);
  label.wrap = true;
  return Hud::BestFit(label);
}

Engine::GameObject& Backdrop(Engine::GameObject& parent, std::string_view name, float alpha) {
  Engine::GameObject& object = Hud::Cover(parent, name);
  // Black at the given alpha dims what lies under it, and as a raycast target it keeps presses
  // from reaching that.
  Hud::AddImage(object, "panel_white", {0, 0, 0, alpha}).raycastTarget = true;
  return object;
}

Engine::GameObject& ScrollingList(Engine::GameObject& parent, Engine::Vec2 position, Engine::Vec2 size) {
  Engine::GameObject& viewport = Hud::Box(parent, "Viewport", position, size);
  viewport.AddComponent<Engine::RectMask>();
  // The faint background also takes presses in the gaps between elements, so a drag can start
  // there.
  Hud::AddImage(viewport, Engine::Sprites::PanelDark, {1, 1, 1, 0.35f}).raycastTarget = true;
  // A child of the viewport, so the mask clips it. It starts at the viewport's size; a list longer
  // than that needs it made larger to scroll.
  Engine::GameObject& content = Hud::Box(viewport, "Content", {0, 0}, {size.x, size.y});
  auto& scroll = viewport.AddComponent<Engine::ScrollRect>();
  scroll.content = content.GetComponent<Engine::RectTransform>();
  return content;
}

Engine::Image& ElementIcon(Engine::GameObject& element, float inset) {
  Engine::GameObject& object = Engine::GameObject::Create("Icon", &element);
  object.AddComponent<Engine::RectTransform>().Stretch(inset);
  // The star is a starting picture; the caller can set another sprite on the returned image.
  Engine::Image& image = Hud::AddImage(object, Engine::Sprites::IconStar);
  // Keeps a picture that is not square from being distorted by the stretched rect.
  image.preserveAspect = true;
  return image;
}

Engine::GameObject& ElementFrame(Engine::GameObject& parent, std::string_view sprite) {
  // Place and size are starting values, 100 by 100 at the parent's origin.
  Engine::GameObject& object = Hud::Box(parent, "Element", {0, 0}, {100, 100});
  Hud::AddImage(object, sprite).raycastTarget = true;
  return object;
}

}  // namespace Vexlar::LobbyUi
