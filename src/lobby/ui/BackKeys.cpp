#include "lobby/ui/BackKeys.h"

#include "engine/input/KeyInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/widgets/TooltipUI.h"

namespace Vexlar {

void AddTooltipBackKey(TooltipUI& tooltip) {
  // On the full-screen close cover, which is shown exactly while a panel is. Found as the tooltip
  // finds it when it wakes, which may not have happened yet.
  Engine::Button* close = tooltip.gameObject().GetComponentInChildren<Engine::Button>(true);
  if (close == nullptr || close->gameObject().GetComponent<Engine::BackKeyHandler>() != nullptr) return;
  auto& back = close->gameObject().AddComponent<Engine::BackKeyHandler>();
  back.order = 110;  // the tooltip's canvas, over the alert box
  Engine::Ref<TooltipUI> self(&tooltip);
  back.onBack = [self] {
    if (TooltipUI* t = self.Get()) t->Close();
    return true;
  };
}

}  // namespace Vexlar
