#pragma once

#include <any>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

class MiniGameTouch;

// The touch mini-game's holder over a battle. While enabled it listens to BOSS_CHANGE_PHASE (an
// integer phase) and, when `CanStartGame`, starts that phase's game. The holder stays enabled (so it
// hears the event) and draws nothing; the game below it shows itself while it runs.
class PopupMiniGame : public Engine::Component {
 public:
  bool CanStartGame = false;
  Engine::Ref<MiniGameTouch> touchGame;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnBossChangePhase(const std::any& param);

  bool listening_ = false;
};

// The mini-game (object "PopupMiniGame", its game "MiniGameTouch" hidden) covering `parent`: the
// target's rig, four rings under "Phase1" and five under "Phase2" ("Ring0", ...), and the two
// difficulty settings (the second is the one played).
PopupMiniGame& BuildPopupMiniGame(Engine::GameObject& parent);

}  // namespace Vexlar
