#include "combat/units/BaseUnit.h"

#include <algorithm>

#include "combat/buffs/BuffHandler.h"

namespace Vexlar {

namespace {

// Negative amounts come from percentages at or below -100 %; they count as nothing, so a hit never
// heals and a heal never hurts.
int32_t NonNegative(int32_t v) { return std::max(v, 0); }

// Sums in 64 bits so a huge amount cannot wrap past the bounds.
int32_t ClampedSum(int32_t current, int64_t change, int32_t maxValue) {
  const int64_t upper = std::max<int64_t>(maxValue, 0);
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(current) + change, 0, upper));
}

}  // namespace

void BaseUnit::TakeDamage(int32_t v) { currentHp = ClampedSum(currentHp, -static_cast<int64_t>(NonNegative(v)), maxHp); }

void BaseUnit::Healing(int32_t v) { currentHp = ClampedSum(currentHp, NonNegative(v), maxHp); }

void BaseUnit::ManaGain(int32_t v) { currentMana = ClampedSum(currentMana, NonNegative(v), maxMana); }

void BaseUnit::ManaReduce(int32_t v) {
  currentMana = ClampedSum(currentMana, -static_cast<int64_t>(NonNegative(v)), maxMana);
}

int32_t BaseUnit::GetPhysicDmgAfterBuff(int32_t v) const { return NonNegative(Adjust(v, BuffTotal(TypeBuff::IncPhys))); }

int32_t BaseUnit::GetMagicDmgAfterBuff(int32_t v) const { return NonNegative(Adjust(v, BuffTotal(TypeBuff::IncMagic))); }

int32_t BaseUnit::GetHealRegenAfterBuff(int32_t v) const { return NonNegative(Adjust(v, BuffTotal(TypeBuff::IncHp))); }

int32_t BaseUnit::GetManaRegenAfterBuff(int32_t v) const {
  return NonNegative(Adjust(v, BuffTotal(TypeBuff::IncMana)));
}

int32_t BaseUnit::BuffTotal(TypeBuff type) const {
  const BuffHandler* handler = buffHandler.Get();
  return handler != nullptr ? handler->GetDataTypeBuff(type) : 0;
}

void BaseUnit::AddBuff(const BuffInformation* buff) {
  if (buff == nullptr) return;
  if (BuffHandler* handler = buffHandler.Get()) handler->AddBuff(*buff);
}

bool BaseUnit::HasBuff(NameBuff name) const {
  const BuffHandler* handler = buffHandler.Get();
  return handler != nullptr && handler->CheckContainTypeBuff(name);
}

}  // namespace Vexlar
