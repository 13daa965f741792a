#include "combat/units/Player.h"

#include <algorithm>

#include "data/progress/PlayerTempData.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// When the damage number and the health bar follow a hit: the number first, the bar a little later,
// so the bar drains after the player has seen what hit them.
constexpr float kDamageTextDelay = 0.5f;
constexpr float kDamageBarDelay = 0.7f;

}  // namespace

void Player::ClearCallbacks() {
  onSetupStartGame = nullptr;
  onChangeBarHp = nullptr;
  onChangeBarMana = nullptr;
  onCheckManaBaby.Clear();
  onUpdateTurnMove = nullptr;
  onActiveText = nullptr;
  onRegenSpecialGem = nullptr;
  onShowNegateHealing = nullptr;
}

void Player::Update(float dt) { timer.Update(dt); }

void Player::OnDestroy() {
  // The pending notifications capture this player; they must not outlive it.
  timer.Clear();
  ClearCallbacks();
}

void Player::SetDataPlayerStart() {
  maxHp = std::max(HpMaxStat(), 0);
  currentHp = maxHp;
  maxMana = std::max(MpMaxStat(), 0);
  currentMana = 0;
  if (onSetupStartGame) onSetupStartGame(static_cast<float>(maxHp));
  UpdateTurnMove();
}

void Player::PlayerTakeDamage(int32_t damageInput, TypeDamage typeDamage) {
  const int32_t received = GetDamageReceive(damageInput, typeDamage);
  TakeDamage(received);
  // The number always shows as physical damage, whatever the hit was.
  timer.After(kDamageTextDelay, [received] {
    if (onActiveText) onActiveText(TypeText::TextDamagePhysic, received);
  });
  // The bar shows the hit points of that later moment, so hits close together drain it once.
  timer.After(kDamageBarDelay, [this] {
    if (onChangeBarHp) onChangeBarHp(currentHp, maxHp, RegenHPType::Other);
  });
}

int32_t Player::GetDamageReceive(int32_t damage, TypeDamage typeDamage) const {
  const TypeBuff defence = typeDamage == TypeDamage::Physic ? TypeBuff::IncArmour : TypeBuff::IncRes;
  return std::max(Adjust(damage, BuffTotal(defence)), 0);
}

void Player::PlayerRegenHp(int32_t value, RegenHPType regenHPType) {
  if (HasBuff(NameBuff::BOSS_CURSE_NEGATE_HEALING)) {
    if (onShowNegateHealing) onShowNegateHealing(true);
    return;
  }
  if (onShowNegateHealing) onShowNegateHealing(false);
  Healing(value);
  if (onChangeBarHp) onChangeBarHp(currentHp, maxHp, regenHPType);
}

void Player::PlayerShowHpRegen(int32_t value) {
  if (onRegenSpecialGem) onRegenSpecialGem(value, currentHp, maxHp);
}

void Player::PlayerRegenMana(int32_t manaGain, RegenManaType regenManaType) {
  ManaGain(manaGain);
  if (onChangeBarMana) onChangeBarMana(currentMana, maxMana, regenManaType);
  onCheckManaBaby.Invoke(currentMana);
}

void Player::PlayerReduceMana(int32_t manaReduce) {
  ManaReduce(manaReduce);
  if (onChangeBarMana) onChangeBarMana(currentMana, maxMana, RegenManaType::Other);
  onCheckManaBaby.Invoke(currentMana);
}

void Player::UpdateTurnMove() {
  currentTurn += 1;
  if (onUpdateTurnMove) onUpdateTurnMove(currentTurn, maxTurnMove);
}

void Player::AddMaxTurnMove(int32_t valueAdd) {
  maxTurnMove += valueAdd;
  if (onUpdateTurnMove) onUpdateTurnMove(currentTurn, maxTurnMove);
}

bool Player::CheckLive() const {
  if (currentHp > 0) return true;
  DebugCustom::Log("PLAYER DIE");
  return false;
}

void Player::RefreshNegateHealing() {
  if (!HasBuff(NameBuff::BOSS_CURSE_NEGATE_HEALING) && onShowNegateHealing) onShowNegateHealing(false);
}

int32_t Player::PhysicAttack() const { return tempData != nullptr ? tempData->PhysicAttack() : 0; }
int32_t Player::MagicAttack() const { return tempData != nullptr ? tempData->MagicAttack() : 0; }
int32_t Player::HpMaxStat() const { return tempData != nullptr ? tempData->HpMax() : 0; }
int32_t Player::MpMaxStat() const { return tempData != nullptr ? tempData->MpMax() : 0; }
int32_t Player::RegenHpStat() const { return tempData != nullptr ? tempData->RegenHp() : 0; }
int32_t Player::RegenMpStat() const { return tempData != nullptr ? tempData->RegenMp() : 0; }

}  // namespace Vexlar
