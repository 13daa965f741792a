/*
 * Builds clip names from the boss's enum name and hands them to the injected player. Skill, win
 * and lose sounds play on every call, but a hurt sound arms a timer that swallows further hurts
 * until Update has run it down.
 */
#include "combat/presentation/SoundBossSkill.h"

#include <utility>

namespace Vexlar {

// An empty player is replaced by the mixer one, so play_ can be called without a check.
SoundBossSkill::SoundBossSkill(BossSkill boss, uint64_t seed, BossSoundPlayer play)
    : boss_(boss), random_(seed), play_(play ? std::move(play) : MixerSoundPlayer()) {}

// Relies on Slime1 to Slime5 being contiguous in BossSkill; a value inserted between them would be
// treated as a slime.
bool SoundBossSkill::IsSlimeBoss(BossSkill boss) { return boss >= BossSkill::Slime1 && boss <= BossSkill::Slime5; }

std::string SoundBossSkill::SkillSoundName(BossSkill boss, TypeSkillBoss type) {
  std::string name(EnumName(boss));
  return name + "_" + (IsSlimeBoss(boss) ? std::string("Attack") : std::string(EnumName(type)));
}

std::string SoundBossSkill::LoseSoundName(BossSkill boss) {
  return IsSlimeBoss(boss) ? std::string("Slime_Lose") : std::string(EnumName(boss)) + "_Lose";
}

std::string SoundBossSkill::WinSoundName(BossSkill boss) {
  return IsSlimeBoss(boss) ? std::string("Slime_Win") : std::string(EnumName(boss)) + "_Win";
}

void SoundBossSkill::ActiveSoundSkill(TypeSkillBoss type) { play_(SkillSoundName(boss_, type)); }

std::string SoundBossSkill::NextHurtName() {
  if (isSlime()) return "Slime_Hurt";
  const std::string name(EnumName(boss_));
  // Some bosses have several hurt takes; the rest one.
  int variants = 0;
  if (boss_ == BossSkill::Valkyrie || boss_ == BossSkill::Armala) variants = 3;
  if (boss_ == BossSkill::Carly) variants = 2;
  if (variants == 0) return name + "_Hurt";
  // The upper bound is one past the last take: three takes ask for Range(1, 4).
  return name + "_Hurt_" + std::to_string(random_.Range(1, variants + 1));
}

std::string SoundBossSkill::ActiveSoundHurt() {
  // A locked call leaves before drawing a take, so swallowed hurts do not advance the generator.
  if (isOnActiveHurt_) return {};
  isOnActiveHurt_ = true;
  timer_ = isSlime() ? timeDelayHurtSlime : timeDelayHurtBoss;
  std::string clip = NextHurtName();
  play_(clip);
  return clip;
}

void SoundBossSkill::ActiveSoundLose() { play_(LoseSoundName(boss_)); }
void SoundBossSkill::ActiveSoundWin() { play_(WinSoundName(boss_)); }

void SoundBossSkill::Update(float dt) {
  if (!isOnActiveHurt_) return;
  timer_ -= dt;
  if (timer_ <= 0) isOnActiveHurt_ = false;
}

}  // namespace Vexlar
