#pragma once

#include <string>
#include <string_view>

#include "data/DataEnums.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
class SkeletonGraphic;
}  // namespace Engine

namespace Vexlar {

// A boss or companion character on a screen outside the board (home, companion information, the
// battle loading screen): its rig on the interface, an optional background and the unlock layers.
class SkeletonBossCanvas : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> objBackground;
  Engine::Ref<Engine::GameObject> bgLobby;
  BossSkill bossName = BossSkill::Eri;
  Engine::Ref<Engine::SkeletonGraphic> skeletonBoss;
  Engine::Ref<Engine::SkeletonGraphic> skeletonUnlock;
  Engine::Ref<Engine::SkeletonGraphic> skeletonUnlock2;
  Engine::Ref<Engine::SkeletonGraphic> skeletonBgOtherLayer;
  std::string animIdle = "Idle";
  std::string animHurt = "Hurt";
  std::string animAttack = "Attack1";

  void ActiveAnimIdle();
  void ActiveAnimHurt();
  void ActiveAnimAttack();
  void ActiveBg();
  void TurnOffBg();
  void ActiveBgSkeletonLobby();
};

// A boss's picture under `parent` (an interface object), filling it; background hidden, idle not yet
// started.
SkeletonBossCanvas& CreateSkeletonBossCanvas(Engine::GameObject& parent, BossSkill boss);

}  // namespace Vexlar
