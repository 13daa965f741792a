#pragma once

#include <cstdint>

#include "combat/units/UnitMath.h"
#include "data/DataEnums.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Vexlar {

class BuffHandler;
struct BuffInformation;

// What both units of a battle have: hit points, mana, attack and defence, and their buffs. Every
// change keeps hit points in 0..maxHp and mana in 0..maxMana; computed amounts below 0 count as 0.
class BaseUnit : public Engine::Component {
 public:
  int32_t maxHp = 0;
  int32_t currentHp = 0;
  int32_t maxMana = 0;
  int32_t currentMana = 0;
  int32_t atkPhysic = 0;
  int32_t atkMagic = 0;
  int32_t armour = 0;  // the boss's: percentage off physical damage taken
  int32_t resist = 0;  // the boss's: percentage off magic damage taken
  // Set by the scene (the boss's is the battle's enemy buff handler); null reads every total as 0.
  Engine::Ref<BuffHandler> buffHandler;

  void TakeDamage(int32_t v);
  void Healing(int32_t v);
  void ManaGain(int32_t v);
  void ManaReduce(int32_t v);

  // The percentage rule with this unit's IncPhys, IncMagic, IncHp, IncMana totals.
  int32_t GetPhysicDmgAfterBuff(int32_t v) const;
  int32_t GetMagicDmgAfterBuff(int32_t v) const;
  int32_t GetHealRegenAfterBuff(int32_t v) const;
  int32_t GetManaRegenAfterBuff(int32_t v) const;
  // The buff total of a type (0 without a handler).
  int32_t BuffTotal(TypeBuff type) const;
  bool HasBuff(NameBuff name) const;
  // Puts a skill's buff or curse on this unit; a record without one, or a unit without a handler,
  // adds nothing.
  void AddBuff(const BuffInformation* buff);
};

}  // namespace Vexlar
