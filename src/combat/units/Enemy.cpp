#include "combat/units/Enemy.h"

#include <algorithm>

#include "engine/skeleton/SkeletonAnimation.h"

namespace Vexlar {

namespace {

// How many passes through the skills the rotation holds; after them the boss only uses its normal
// attack.
constexpr int kRotationPasses = 100;

}  // namespace

void Enemy::ClearCallbacks() {
  onSetupStartGame = nullptr;
  onChangeBarHp = nullptr;
  onRegenHp = nullptr;
  onChangeTurnMove = nullptr;
  onChangeIconSkill = nullptr;
}

void Enemy::OnDestroy() { ClearCallbacks(); }

void Enemy::SetFromTemplate(const EnemyTemplateData& data) {
  maxHp = std::max(data.maxHp, 0);
  currentHp = maxHp;
  atkPhysic = data.atkPhysic;
  atkMagic = data.atkMagic;
  armour = data.armour;
  resist = data.resist;
  speedMove = data.speedMove;
  bossData = data.bossData;
  bossNameSet = data.bossNameSet;
  phaseStart = data.phaseStart;
  phaseEnd = data.phaseEnd;
  curPhase = data.phaseStart;
}

void Enemy::SetDataEnemyStart() {
  currentHp = isTestEnemy ? std::min(1, maxHp) : maxHp;
  if (onSetupStartGame) onSetupStartGame(static_cast<float>(currentHp), static_cast<float>(maxHp));
  SetUpSkillBoss();
  GetNextSkill();
}

int32_t Enemy::EnemyTakeDamage(int32_t damageInput, TypeDamage typeDamage) {
  const int32_t received = GetDamageReceive(damageInput, typeDamage);
  TakeDamage(received);
  ApplyHalfHealthSkin();
  return received;
}

int32_t Enemy::GetDamageReceive(int32_t damage, TypeDamage typeDamage) const {
  // Buff total minus the boss's own defence; both are small percentages, but the difference is formed
  // in 64 bits and saturated so odd design values cannot wrap.
  const int64_t p = typeDamage == TypeDamage::Physic
                        ? static_cast<int64_t>(BuffTotal(TypeBuff::IncArmour)) - armour
                        : static_cast<int64_t>(BuffTotal(TypeBuff::IncRes)) - resist;
  const int32_t percent = static_cast<int32_t>(std::clamp<int64_t>(p, INT32_MIN, INT32_MAX));
  return std::max(Adjust(damage, percent), 0);
}

void Enemy::OnInteractGemHit() {
  if (onChangeBarHp) onChangeBarHp(static_cast<float>(currentHp), static_cast<float>(maxHp));
}

void Enemy::EnemyHealing(int32_t value) {
  const int32_t asked = std::max(value, 0);
  Healing(asked);
  // The number shown is what was asked, not what fitted under the maximum.
  if (onRegenHp) onRegenHp(TypeText::TextHeal, asked);
  if (onChangeBarHp) onChangeBarHp(static_cast<float>(currentHp), static_cast<float>(maxHp));
}

bool Enemy::CheckNextSkillIsUlti() const { return skillSelected != nullptr && skillSelected == bossData.ultiBoss; }

void Enemy::SetUpSkillBoss() {
  listSkills.clear();
  indexSkillSlect = 0;
  for (int pass = 0; pass < kRotationPasses; ++pass) {
    if (bossData.normalAtk != nullptr) listSkills.push_back(bossData.normalAtk);
    for (const BaseSkillBoss* skill : bossData.arrSkillsBoss) {
      if (skill != nullptr) listSkills.push_back(skill);
    }
    if (bossData.ultiBoss != nullptr) listSkills.push_back(bossData.ultiBoss);
  }
}

void Enemy::GetNextSkill() {
  // The index moves first, so the very first selection is the entry after the normal attack. A
  // silenced entry is used up, not postponed.
  indexSkillSlect += 1;
  const bool exhausted = indexSkillSlect < 0 || static_cast<size_t>(indexSkillSlect) >= listSkills.size();
  if (exhausted || HasBuff(NameBuff::CurseSilence)) {
    // Null when the template has no normal attack: the boss's turn then passes without effect.
    skillSelected = bossData.normalAtk;
  } else {
    skillSelected = listSkills[static_cast<size_t>(indexSkillSlect)];
  }
  nextTurnMove = speedMove;
  if (onChangeTurnMove) onChangeTurnMove(speedMove);
  // Without a skill the HUD gets an empty icon and shows none.
  if (onChangeIconSkill) onChangeIconSkill(skillSelected != nullptr ? skillSelected->iconSkill : std::string());
}

void Enemy::ReduceTurnMove() {
  isDelay = false;
  nextTurnMove -= 1;
  if (onChangeTurnMove) onChangeTurnMove(nextTurnMove);
}

void Enemy::DelayTurnMove(int32_t n) {
  // However many stuns fire during one move, only the first counts.
  if (isDelay) return;
  isDelay = true;
  nextTurnMove += n;
  if (onChangeTurnMove) onChangeTurnMove(nextTurnMove);
}

void Enemy::ApplyHalfHealthSkin() {
  if (curPhase == phaseEnd || currentHp >= maxHp / 2) return;
  curPhase = phaseEnd;
  if (Engine::SkeletonAnimation* skeleton = skeletonEnemy.Get()) skeleton->SetSkin(SkinName(curPhase));
}

std::string Enemy::SkinName(PhaseSkinBoss phase) { return "Skin" + std::to_string(static_cast<int32_t>(phase)); }

}  // namespace Vexlar
