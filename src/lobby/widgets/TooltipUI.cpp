/*
 * Shows a titled text bubble near the last press, above a transparent full-screen button whose
 * click dismisses it. BuildTooltipUI creates the objects hidden, and Awake then collects the
 * panels and hooks the button to Close. Open refreshes the press position, closes panels of other
 * sizes and shifts the matching one vertically; its horizontal place stays as built.
 */
#include "lobby/widgets/TooltipUI.h"

#include "combat/hud/HudWidgets.h"
#include "engine/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/widgets/LobbyUi.h"

namespace Vexlar {

void TooltipPanel::Open(const std::string& title, const std::string& content) {
  gameObject().SetActive(true);
  if (Engine::Text* t = tmpTitle.Get()) t->text = title;
  if (Engine::Text* c = tmpContent.Get()) c->text = content;
}

void TooltipPanel::Close() { gameObject().SetActive(false); }

void TooltipUI::Awake() {
  SingletonDD<TooltipUI>::Awake();
  // A second instance stops here, so it neither gathers panels nor hooks a button.
  if (Instance() != this) return;
  tooltips.clear();
  // The true argument takes in inactive objects: the panels are built hidden.
  for (TooltipPanel* panel : gameObject().GetComponentsInChildren<TooltipPanel>(true)) tooltips.emplace_back(panel);
  btnClose = gameObject().GetComponentInChildren<Engine::Button>(true);
  if (Engine::Button* close = btnClose.Get()) close->onClick.Add(*this, [this] { Close(); });
}

void TooltipUI::TrackPress() {
  if (!Engine::Runtime::HasCurrent()) return;
  lastMousePos = Engine::Runtime::Current().input().lastPressPosition();
}

void TooltipUI::Update(float) { TrackPress(); }

void TooltipUI::Open(const std::string& content, const std::string& title, bool isBelow, TooltipType type) {
  // The press that asked for the tooltip is routed before this frame's updates.
  TrackPress();
  if (Engine::Button* close = btnClose.Get()) close->gameObject().SetActive(true);
  bool opened = false;
  for (const auto& ref : tooltips) {
    TooltipPanel* panel = ref.Get();
    if (panel == nullptr) continue;
    if (panel->type != type) {
      panel->Close();
      continue;
    }
    // The loop goes on after the match so that later panels of other sizes still get closed.
    if (opened) continue;
    opened = true;
    panel->Open(title, content);
    auto* rect = panel->gameObject().GetComponent<Engine::RectTransform>();
    if (rect == nullptr) continue;
    // The canvas grows downwards: below the press is a larger y.
    const float targetY = lastMousePos.y + (isBelow ? kOffset : -kOffset);
    const Engine::Rect now = rect->WorldRect();
    const float pivotY = now.y + now.h * rect->pivot.y;
    // Dividing out the panel's own scale leaves that of its parents, in which anchoredPosition is
    // measured. With a press at y 300, isBelow false and the pivot at 455, the target is 250, so
    // at scale 1 the panel moves by -205.
    const float scale = rect->WorldScale().y / panel->gameObject().transform().localScale.y;
    if (scale != 0) rect->anchoredPosition.y += (targetY - pivotY) / scale;
  }
}

void TooltipUI::Close() {
  if (Engine::Button* close = btnClose.Get()) close->gameObject().SetActive(false);
  for (const auto& ref : tooltips) {
    if (TooltipPanel* panel = ref.Get()) panel->Close();
  }
}

namespace {

void AddPanel(Engine::GameObject& root, const char* name, TooltipType type, float width, float height) {
  // Centred across a width of 540: a panel 260 wide starts at x 140.
  Engine::GameObject& object = Hud::Box(root, name, {(540 - width) / 2, 400}, {width, height});
  auto* rect = object.GetComponent<Engine::RectTransform>();
  // With the pivot at mid-height, Open's offset is measured to the panel's vertical middle.
  rect->pivot = {0, 0.5f};
  Hud::AddImage(object, Engine::Sprites::PanelLight);
  auto& panel = object.AddComponent<TooltipPanel>();
  panel.type = type;
  panel.tmpTitle = &LobbyUi::AddLabel(object, "Title", {12, 8}, {width - 24, 32}, "", 24);
  panel.tmpContent = &LobbyUi::AddLabel(object, "Content", {12, 40}, {width - 24, height - 48}, "", 20);
  panel.tmpContent->bold = false;
  object.SetActive(false);
}

}  // namespace

TooltipUI& BuildTooltipUI() {
  if (TooltipUI* live = TooltipUI::Instance()) return *live;
  Engine::GameObject& root = LobbyUi::RootCanvas("TooltipUI", 110);
  Engine::GameObject& close = Hud::Cover(root, "Close");
  // Fully transparent, yet a raycast target, so it takes presses unseen.
  Hud::AddImage(close, Engine::Sprites::PanelWhite, {0, 0, 0, 0}).raycastTarget = true;
  close.AddComponent<Engine::Button>();
  close.SetActive(false);
  AddPanel(root, "Small", TooltipType::SMALL, 260, 110);
  AddPanel(root, "Medium", TooltipType::MEDIUM, 380, 160);
  AddPanel(root, "Large", TooltipType::LARGE, 500, 240);
  // Added last because Awake looks for the panels and the button among the children.
  return root.AddComponent<TooltipUI>();
}

}  // namespace Vexlar
