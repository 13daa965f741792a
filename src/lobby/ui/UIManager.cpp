#include "lobby/ui/UIManager.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/script/Dump.h"

namespace Vexlar {
namespace {

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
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
