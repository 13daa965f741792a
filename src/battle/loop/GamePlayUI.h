#pragma once

#include <functional>

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

namespace Vexlar {

// The battle screen's side of the turn loop: the overlay that closes input while the loop works,
// the board's dimming during the boss's turn, the boss-skill-ready notice, the cancel-booster
// button and the player's hurt overlay. Each shows or hides something and decides nothing; the
// dump reads each as active or not. A part the scene did not build is skipped.
class GamePlayUI : public Engine::Component {
 public:
  // An interface object over the whole screen that takes every press while it is active.
  Engine::Ref<Engine::GameObject> blockInteract;
  // A tinted picture over the board; it never takes presses (the input overlay does that).
  Engine::Ref<Engine::Image> boardBlock;
  Engine::Color colorBoardNormal{0, 0, 0, 0};
  Engine::Color colorBoardBlock{0, 0, 0, 0.45f};
  float timeActive = 0.3f;
  Engine::Ref<Engine::GameObject> objSkillBossReady;
  Engine::Ref<Engine::GameObject> btnCancleBooster;
  // Fades the player's hurt overlay out (the HUD installs it).
  std::function<void()> onTurnOffImgHurt;

  void BlockInteract();
  void OffBlockInteract();
  bool IsBlocked() const;

  void ActiveBoardBlock();
  void ActiveBoardNormal();
  bool IsBoardBlocked() const { return boardBlocked_; }

  void ActiveNoticeSkill();
  void TurnOffNoticeSkill();
  bool IsNoticeSkillShown() const;

  void ActiveBtnCancelBooster();
  void OffBtnCancelBooster();
  bool IsCancelBoosterShown() const;

  void TurnOffImgHurt();

 private:
  bool boardBlocked_ = false;
};

}  // namespace Vexlar
