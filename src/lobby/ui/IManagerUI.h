#pragma once

#include <string>

namespace Vexlar {

// What a lobby screen or popup knows of the registry that owns it.
class IManagerUI {
 public:
  virtual ~IManagerUI() = default;
  virtual void OpenScreen(const std::string& popupTitle) = 0;
  virtual void OpenPopup(const std::string& popupTitle) = 0;
  virtual void PopupBack() = 0;
};

}  // namespace Vexlar
