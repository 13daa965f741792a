#pragma once

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Vexlar {

// The caption of a lobby tab: off is the default colour with its marker hidden; on only changes the
// colour (the marker is left as it is).
class BtnMainMenuLobby : public Engine::Component {
 public:
  Engine::Color colorDefault{0.75f, 0.75f, 0.85f, 1};
  Engine::Color colorActive{1, 0.85f, 0.3f, 1};
  Engine::Ref<Engine::Text> textMenu;
  Engine::Ref<Engine::GameObject> objActive;

  void SetOff();
  void SetOnActive();
};

// The "new chapter" banner of the lobby; a tap on it puts it away.
class MainLobbyUnlockChapter : public Engine::Component {
 public:
  static constexpr const char* kFormat = "new unlock\nchapter {0}";

  Engine::Ref<Engine::Text> tmp;

  void Awake() override;
  void Open(int chapter);
  void Close();
};

}  // namespace Vexlar
