/*
 * Swaps the lobby's objects for a way back: both clicks go through SetHidden, which gives the two
 * sides opposite active states.
 */
#include "lobby/widgets/HideLobby.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"

namespace Vexlar {

void HideLobby::Awake() {
  // Either ref may be empty, and its click then stays unwired.
  if (Engine::Button* hide = btnHide.Get()) hide->onClick.Add(*this, [this] { Hide(); });
  if (Engine::GameObject* back = objActiveLobby.Get()) {
    if (auto* show = back->GetComponent<Engine::Button>()) show->onClick.Add(*this, [this] { Show(); });
  }
}

void HideLobby::Hide() { SetHidden(true); }
void HideLobby::Show() { SetHidden(false); }

void HideLobby::SetHidden(bool hidden) {
  for (const auto& ref : arrObjectsHide) {
    if (Engine::GameObject* o = ref.Get()) o->SetActive(!hidden);
  }
  if (Engine::GameObject* back = objActiveLobby.Get()) back->SetActive(hidden);
}

}  // namespace Vexlar
