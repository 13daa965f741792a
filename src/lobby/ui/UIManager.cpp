#include "lobby/ui/UIManager.h"

#include <algorithm>
#include <cctype>

namespace Vexlar {
namespace {

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void UIManager::OnAwake() {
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
