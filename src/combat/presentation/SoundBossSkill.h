#pragma once

#include <cstdint>
#include <string>

#include "combat/presentation/BossSoundPlayer.h"
#include "data/DataEnums.h"
#include "engine/object/Component.h"
#include "engine/random/Random.h"

namespace Vexlar {

// The boss's voice on the battle screen: its skill sounds, a hurt sound that does not stack (locked
// for a while after it plays), and its win and lose sounds. Names come from the boss's name as text.
//
// The hurt variants are drawn from a generator of its own, seeded at construction, never from the
// game's shared one: a sound may not shift what a seeded battle decides.
class SoundBossSkill : public Engine::Component {
 public:
  static constexpr uint64_t kDefaultSeed = 0x5EED'B055;

  explicit SoundBossSkill(BossSkill boss, uint64_t seed = kDefaultSeed, BossSoundPlayer play = MixerSoundPlayer());

  // How long a played hurt sound keeps the next one out.
  float timeDelayHurtBoss = 1;
  float timeDelayHurtSlime = 1.5f;

  BossSkill bossNameIngame() const { return boss_; }
  bool isSlime() const { return IsSlimeBoss(boss_); }
  bool isOnActiveHurt() const { return isOnActiveHurt_; }

  // "<boss>_NormalAtk" / "_Skill1" / "_Skill2" / "_Ultimate", or "<slime>_Attack" for any slime skill.
  static std::string SkillSoundName(BossSkill boss, TypeSkillBoss type);
  static std::string LoseSoundName(BossSkill boss);
  static std::string WinSoundName(BossSkill boss);
  static bool IsSlimeBoss(BossSkill boss);

  void ActiveSoundSkill(TypeSkillBoss type);
  // Plays the hurt sound unless one is locked; answers what it played ("" when locked).
  std::string ActiveSoundHurt();
  void ActiveSoundLose();
  void ActiveSoundWin();

  // Counts the lock down in game time.
  void Update(float dt) override;

 private:
  std::string NextHurtName();

  BossSkill boss_;
  Engine::Random random_;
  BossSoundPlayer play_;
  float timer_ = 0;
  bool isOnActiveHurt_ = false;
};

}  // namespace Vexlar
