#pragma once

#include <string>

#include "engine/object/Component.h"

namespace Vexlar {

class IManagerUI;

// The base of every lobby screen and popup. The registry finds it by `title`; a static screen stays
// visible when closed. Screens override Open/Close to refresh or tidy their content and call these.
class BasePopup : public Engine::Component {
 public:
  IManagerUI* manager = nullptr;
  std::string title;
  bool isStaticScreen = false;

  virtual void Init(IManagerUI& owner) { manager = &owner; }
  virtual void Open();
  virtual void Close();
  // Shown: the popup's object is active.
  bool IsOpen() const;
};

}  // namespace Vexlar
