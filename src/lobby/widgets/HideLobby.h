#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Vexlar {

// Lets the player look at the lobby's background: `btnHide` hides every object of `arrObjectsHide`
// and shows `objActiveLobby`; the button on `objActiveLobby` brings everything back.
class HideLobby : public Engine::Component {
 public:
  std::vector<Engine::Ref<Engine::GameObject>> arrObjectsHide;
  Engine::Ref<Engine::GameObject> objActiveLobby;
  Engine::Ref<Engine::Button> btnHide;

  void Awake() override;
  void Hide();
  void Show();

 private:
  void SetHidden(bool hidden);
};

}  // namespace Vexlar
