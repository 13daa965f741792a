#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/random/Random.h"
#include "lobby/home/GameTouchSetting.h"

namespace Engine {
class GameObject;
class SkeletonGraphic;
}  // namespace Engine

namespace Vexlar {

class TouchArena;

// The touch mini-game over a battle: a game shows `touchCount` rings one after another, each at a
// random ring of the phase, and a well-timed touch hits the boss. Every wait is on the game's own
// timer, advanced by frame time, so a game plays the same headless; a second StartPhase while one
// runs starts a second chain of rings beside the first. The last ring moves the phase on, and the
// game hides itself 3 s later.
class MiniGameTouch : public Engine::Component {
 public:
  static constexpr uint64_t kDefaultSeed = 0x70C4'A8E1;
  static constexpr float kHitScale = 0.3f;  // of the player's physical hit, per point
  static constexpr float kEndWait = 3;      // seconds from the last ring to hiding the game

  std::vector<Engine::Ref<TouchArena>> touchArenas;
  Engine::Ref<Engine::GameObject> tfPhase1;
  Engine::Ref<Engine::GameObject> tfPhase2;
  Engine::Ref<Engine::SkeletonGraphic> skeletonGraphic;
  std::string skinName1 = "Skin1";
  std::string skinName2 = "Skin2";
  std::string skinName3 = "Skin3";
  std::string idleName = "Idle";
  std::string hitName = "Hurt";
  bool isStart = false;
  int32_t curPhase = 0;
  int32_t level = 1;
  std::vector<GameTouchSetting> gameTouchSettings;
  Timer timer;
  // The hit on the boss with a scale, answering the damage; unset: the running battle's.
  std::function<int32_t(float scale)> attackBoss;
  // Which ring comes next; its own generator, so the game never draws from the shared one.
  Engine::Random random{kDefaultSeed};

  void StartPhase(int32_t phase);
  // What a ring's touch does: points below 1 nothing, else the hit, the hurt take and a toast.
  void OnHit(int32_t points);
  // The setting entry `level` (the last one when there are fewer).
  GameTouchSetting Setting() const;

  void Update(float dt) override;

 private:
  void RunGame(int32_t remaining);
  void EndGame();
  void SetSkin(int32_t phaseLogged);
};

}  // namespace Vexlar
