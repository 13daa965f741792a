#pragma once

#include <string>

#include "engine/object/Ref.h"
#include "lobby/ui/BasePopup.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

// The settings popup ("settings"): the languages of the table by their names, the chosen one
// marked; choosing one switches every localized text at once and keeps the choice.
class PopupSettings : public BasePopup {
 public:
  inline static const std::string kTitle = "settings";

  Engine::Ref<Engine::GameObject> languageList;  // one "Languages/<code>" button per language

  void Open() override;
  // Makes the language buttons again from the table's languages.
  void Rebuild();
};

// The popup covering `parent`: a dim backdrop, the window with its title, "Close", and the list.
BasePopup& BuildPopupSettings(Engine::GameObject& parent);

}  // namespace Vexlar
