#include "lobby/ui/UIManager.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/script/Dump.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "lobby/tutorial/LobbyTutorial.h"

namespace Vexlar {
namespace {

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The popup's own way out, the last one in hierarchy order (a window opened inside the popup is
// built after it and drawn over it), or null.
Engine::Button* CloseButtonOf(BasePopup& popup) {
  Engine::Button* found = nullptr;
  popup.gameObject().Walk([&](Engine::GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (o.name() == "Back" || o.name() == "Close") {
      if (auto* button = o.GetComponent<Engine::Button>(); button != nullptr && button->IsActiveAndEnabled())
        found = button;
    }
    return true;
  });
  return found;
}

// Whether a press at the button's centre would reach it (nothing covers it).
bool Reachable(Engine::Button& button) {
  const auto* rect = button.gameObject().GetComponent<Engine::RectTransform>();
  if (rect == nullptr) return true;
  Engine::PointerInput& input = Engine::Runtime::Current().input();
  return Engine::PointerInput::HandlerTarget(input.HitTest(rect->WorldRect().Center())) == &button.gameObject();
}

constexpr const char* kScreensMember = "screens";
constexpr const char* kPopupsMember = "popups";

}  // namespace

void UIManager::OnAwake() {
  // Read through Instance(), so a section never reaches a registry that is gone.
  Engine::Dump::RegisterSection(kScreensMember, [](nlohmann::json& member) {
    if (UIManager* live = Instance()) member = live->stackScreen;
  });
  Engine::Dump::RegisterSection(kPopupsMember, [](nlohmann::json& member) {
    if (UIManager* live = Instance()) member = live->stackPopup;
  });
  stackScreen.clear();
  stackPopup.clear();
  for (const auto& popup : basePopups) {
    if (BasePopup* p = popup.Get()) p->Close();
  }
  for (const auto& popup : basePopups) {
    if (BasePopup* p = popup.Get()) p->Init(*this);
  }
  if (!defaultPopupTitle.empty()) OpenScreen(defaultPopupTitle);
}

void UIManager::OnDestroy() {
  // A duplicate that never woke leaves the live registry's sections alone.
  UIManager* live = Instance();
  if (live != nullptr && live != this) return;
  Engine::Dump::UnregisterSection(kScreensMember);
  Engine::Dump::UnregisterSection(kPopupsMember);
}

BasePopup* UIManager::Find(const std::string& popupTitle) const {
  for (const auto& popup : basePopups) {
    BasePopup* p = popup.Get();
    if (p != nullptr && p->title == popupTitle) return p;
  }
  return nullptr;
}

void UIManager::ClosePopup(const std::string& popupTitle) {
  if (BasePopup* p = Find(popupTitle)) p->Close();
}

void UIManager::OpenPopupById(const std::string& popupTitle) {
  if (BasePopup* p = Find(popupTitle)) p->Open();
}

void UIManager::OpenScreen(const std::string& popupTitle) {
  if (!stackScreen.empty() && !IsBlank(stackScreen.back())) ClosePopup(stackScreen.back());
  while (!stackPopup.empty()) {
    const std::string top = stackPopup.back();
    stackPopup.pop_back();
    ClosePopup(top);
  }
  stackScreen.push_back(popupTitle);
  OpenPopupById(popupTitle);
}

void UIManager::OpenPopup(const std::string& popupTitle) {
  stackPopup.push_back(popupTitle);
  OpenPopupById(popupTitle);
}

void UIManager::PopupBack() {
  if (stackPopup.empty()) return;
  const std::string top = stackPopup.back();
  stackPopup.pop_back();
  ClosePopup(top);
}

}  // namespace Vexlar

namespace Vexlar {

BasePopup* UIManager::TopShownPopup() {
  // An unknown id or a popup closed by its own hand shows nothing; the player means the one seen.
  while (!stackPopup.empty()) {
    BasePopup* top = Find(stackPopup.back());
    if (top != nullptr && top->IsOpen()) return top;
    stackPopup.pop_back();
  }
  return nullptr;
}

bool UIManager::HandleBack() {
  if (LobbyTutorial().Current() != TutorialType::NONE) return true;
  if (BasePopup* top = TopShownPopup()) {
    if (Engine::Button* close = CloseButtonOf(*top)) {
      if (Reachable(*close) && close->interactable) close->ClickInvoke();
    } else {
      PopupBack();
    }
    return true;
  }
  if (!defaultPopupTitle.empty() && CurrentScreen() != defaultPopupTitle) {
    if (onBackToDefault) onBackToDefault();
    else OpenScreen(defaultPopupTitle);
    return true;
  }
  if (onBackAtRoot) onBackAtRoot();
  return true;
}

}  // namespace Vexlar
