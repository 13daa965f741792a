#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "combat/presentation/BossSoundPlayer.h"
#include "data/DataEnums.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/random/Random.h"

namespace Engine {
class GameObject;
class SkeletonGraphic;
}  // namespace Engine

namespace Vexlar {

// A boss or companion character on a screen outside the board (home, companion information, the
// battle loading screen): its rig on the interface, an optional background and the unlock layers.
// Every call does nothing for a layer that is missing or lacks the animation.
//
// The hurt takes are drawn from a generator of its own, never the game's shared one.
class SkeletonBossCanvas : public Engine::Component {
 public:
  static constexpr uint64_t kDefaultSeed = 0xCA57'B055;

  explicit SkeletonBossCanvas(BossSkill boss = BossSkill::Eri, uint64_t seed = kDefaultSeed,
                              BossSoundPlayer play = {});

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

  // How many numbered hurt takes a boss has on these screens (0: the one plain "_Hurt").
  static int HurtVariantCount(BossSkill boss);
  // "<boss>_Hurt", or "<boss>_Hurt_<variant>" for a boss with numbered takes.
  static std::string HurtSoundName(BossSkill boss, int variant);

 private:
  std::string NextHurtSound();

  Engine::Random random_;
  BossSoundPlayer play_;
};

// A boss's picture under `parent` (an interface object), filling it; background hidden, idle not yet
// started.
SkeletonBossCanvas& CreateSkeletonBossCanvas(Engine::GameObject& parent, BossSkill boss);

}  // namespace Vexlar
