/*
 * Runs one shared box in two layouts, a message and a confirmation. BuildAlertCanvas makes the
 * objects and fills the refs, which OnAwake needs to attach the click handlers. Show sets the
 * texts, picks the buttons and stores the callbacks; a press, or the back key through Dismiss,
 * ends in Click. There is no queue: a new Show takes over the box from the alert before it.
 */
#include "lobby/widgets/AlertPopupUI.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "combat/hud/HudWidgets.h"
#include "engine/input/KeyInput.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "lobby/widgets/AlertCanvas.h"
#include "lobby/widgets/LobbyUi.h"

namespace Vexlar {

namespace {

// Empty text counts as blank, because all_of holds for an empty range. The unsigned char parameter
// is needed: isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void ShowButton(const Engine::Ref<Engine::Button>& button, bool shown) {
  if (Engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

}  // namespace

void AlertPopupUI::OnAwake() {
  // The stored callbacks run from the buttons; each click also closes the box.
  auto wire = [this](const Engine::Ref<Engine::Button>& button, Action AlertPopupUI::*stored) {
    // A pointer to member is captured, so the callback is looked up at the click; Show stores it
    // long after this wiring. A null button ref is skipped.
    if (Engine::Button* b = button.Get()) b->onClick.Add(*this, [this, stored] { Click(this->*stored); });
  };
  wire(btnOK, &AlertPopupUI::playerClickOk);
  wire(btnCancel, &AlertPopupUI::playerClickCancel);
  wire(btnOK2, &AlertPopupUI::playerClickOk2);
}

void AlertPopupUI::Click(const Action& stored) {
  // Copied first: the callback may show another alert and replace what is stored.
  Action action = stored;
  // Hidden before the callback runs, so that an alert shown by the callback stays up: when the
  // save fails on quitting, the OK callback shows its message in this same box.
  if (Engine::GameObject* panel = goMain.Get()) panel->SetActive(false);
  if (action) action();
}

void AlertPopupUI::Show(const std::string& mess, Action onClickOk, const std::string& title) {
  if (Engine::GameObject* panel = goMain.Get()) panel->SetActive(true);
  // A title of spaces falls back to the default just as an empty one does; the confirmation below
  // takes its title as given.
  if (Engine::Text* t = tmpTitle.Get()) t->text = IsBlank(title) ? titleDefault : title;
  if (Engine::Text* d = tmpDes.Get()) d->text = mess;
  ShowButton(btnOK, false);
  ShowButton(btnCancel, false);
  ShowButton(btnOK2, true);
  // May be empty, as with the nullptr passed for the failed save; Click then just hides the box.
  playerClickOk2 = std::move(onClickOk);
}

void AlertPopupUI::Show(const std::string& mess, Action onClickOk, Action onClickCancel, const std::string& title) {
  if (Engine::GameObject* panel = goMain.Get()) panel->SetActive(true);
  if (Engine::Text* t = tmpTitle.Get()) t->text = title;
  if (Engine::Text* d = tmpDes.Get()) d->text = mess;
  ShowButton(btnOK, true);
  ShowButton(btnCancel, true);
  ShowButton(btnOK2, false);
  playerClickOk = std::move(onClickOk);
  playerClickCancel = std::move(onClickCancel);
}

void AlertPopupUI::Dismiss() {
  if (!IsShown()) return;
  // Show leaves Cancel active only in a confirmation, so its own active flag tells which layout is
  // up.
  const Engine::Ref<Engine::Button>& way = btnCancel && btnCancel->gameObject().activeSelf() ? btnCancel : btnOK2;
  if (Engine::Button* b = way.Get(); b != nullptr && b->IsActiveAndEnabled()) {
    b->ClickInvoke();
  } else if (Engine::GameObject* panel = goMain.Get()) {
    // With no button able to take the click, the box is hidden without running a callback, so the
    // back key cannot get stuck on it.
    panel->SetActive(false);
  }
}

bool AlertPopupUI::IsShown() const {
  const Engine::GameObject* panel = goMain.Get();
  return panel != nullptr && panel->activeSelf();
}

Engine::GameObject& BuildAlertCanvas() {
  if (AlertCanvas* live = AlertCanvas::Instance()) return live->gameObject();
  // Above every scene's own canvases.
  Engine::GameObject& root = LobbyUi::RootCanvas("AlertCanvas", 100);
  root.AddComponent<AlertCanvas>();
  auto& alert = root.AddComponent<AlertPopupUI>();

  Engine::GameObject& panel = LobbyUi::Backdrop(root, "Alert");
  Engine::GameObject& box = Hud::Box(panel, "Box", {40, 330}, {460, 300});
  Hud::AddImage(box, Engine::Sprites::Panel).raycastTarget = true;
  alert.goMain = &panel;
  alert.tmpTitle = &LobbyUi::AddLabel(box, "Title", {20, 16}, {420, 44}, alert.titleDefault, 32);
  alert.tmpDes = &LobbyUi::AddLabel(box, "Description", {20, 70}, {420, 140}, "", 24);
  alert.btnOK = &LobbyUi::AddButton(box, "OK", {40, 224}, {170, 60}, Engine::Sprites::ButtonGreen, "OK");
  alert.btnCancel = &LobbyUi::AddButton(box, "Cancel", {250, 224}, {170, 60}, Engine::Sprites::ButtonRed, "Cancel");
  // Shares the row with the other two, which it never accompanies: 145 + 170 / 2 = 230, the middle
  // of the 460 wide box.
  alert.btnOK2 = &LobbyUi::AddButton(box, "OK2", {145, 224}, {170, 60}, Engine::Sprites::ButtonGreen, "OK");
  LobbyUi::LocalizeCaption(*alert.btnOK, "btn_ok");
  LobbyUi::LocalizeCaption(*alert.btnCancel, "btn_cancel");
  LobbyUi::LocalizeCaption(*alert.btnOK2, "btn_ok");
  // On the panel, so it answers only while the box is shown; its order is the canvas's, above
  // every screen and the lessons' cover.
  auto& back = panel.AddComponent<Engine::BackKeyHandler>();
  back.order = 100;
  // The handler holds a Ref and checks it at each press instead of keeping a bare pointer to the
  // alert.
  Engine::Ref<AlertPopupUI> self(&alert);
  back.onBack = [self] {
    if (AlertPopupUI* a = self.Get()) a->Dismiss();
    return true;
  };
  panel.SetActive(false);
  return root;
}

}  // namespace Vexlar
