/*
 * Turns a boss skill record into its effect: ActiveSkillBoss looks the record's kind up in a fixed
 * table of functions and calls the match with the player, enemy, board and generator held in
 * BossSkillTargets. The attack and heal effects work out an amount from the enemy's attack or from
 * a unit's health or mana, clamp it at zero and hand it to the units. Tile kinds pass the record's
 * lock data on to the tile pickers and do nothing without a board. The lookup table is the one
 * thing kept between calls.
 */
#include "combat/boss/BossSkills.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "battle/board/GameBoard.h"
#include "combat/buffs/BuffHandler.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "combat/units/UnitMath.h"
#include "core/EventDispatcher.h"
#include "data/DesignRecords.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

using Effect = void (*)(const BaseSkillBoss&, BossSkillTargets&);

// A boss whose buffs sink its output below zero deals and heals nothing; it never helps the player.
int32_t NonNegative(int32_t v) { return std::max<int32_t>(0, v); }


// The kinds' own fields are stored as doubles; the fractions are taken in single precision.
float NumberOf(const BaseSkillBoss& skill, const char* name, double fallback) {
  return static_cast<float>(skill.Number(name, fallback));
}

// Scales the attack first and applies the IncPhys total second. MagicHit goes the other way round,
// so rounding between the steps may give different results; keep each order as it is.
int32_t PhysicHit(const BaseSkillBoss& skill, const Enemy& enemy) {
  return NonNegative(Adjust(Scaled(enemy.atkPhysic, skill.scaleValue), enemy.BuffTotal(TypeBuff::IncPhys)));
}

int32_t MagicHit(const BaseSkillBoss& skill, const Enemy& enemy) {
  return NonNegative(Scaled(Adjust(enemy.atkMagic, enemy.BuffTotal(TypeBuff::IncMagic)), skill.scaleValue));
}

void AttackPhysic(const BaseSkillBoss& skill, BossSkillTargets& t) {
  t.player.PlayerTakeDamage(PhysicHit(skill, t.enemy), TypeDamage::Physic);
}

void AttackMagic(const BaseSkillBoss& skill, BossSkillTargets& t) {
  t.player.PlayerTakeDamage(MagicHit(skill, t.enemy), TypeDamage::Magic);
}

// The hit is worked out before the buff is added, so a buff that raises the enemy's own damage
// does not count for this hit.
void HardBleed(const BaseSkillBoss& skill, BossSkillTargets& t) {
  AttackPhysic(skill, t);
  if (skill.isActiveBuffEnemy) t.enemy.AddBuff(skill.enemyBuff);
}

// The damage lands before the curse, so the curse cannot change the hit that brings it.
void PollenFlare(const BaseSkillBoss& skill, BossSkillTargets& t) {
  AttackMagic(skill, t);
  if (skill.isActiveBuffPlayer) t.player.AddBuff(skill.playerBuff);
}

// Gives the buff without asking isActiveBuffEnemy. IncMagic buffs the enemy already holds are left
// out of this hit too, as no buff total is read.
void BuffIncrDmg(const BaseSkillBoss& skill, BossSkillTargets& t) {
  t.enemy.AddBuff(skill.enemyBuff);
  // The buff just given counts from the next hit on: this one reads the bare attack.
  t.player.PlayerTakeDamage(NonNegative(Scaled(t.enemy.atkMagic, skill.scaleValue)), TypeDamage::Magic);
}

// Both numbers come from the kind's own fields, not from scaleValue. The mana loss is a share of
// the maximum, not of what is left: at 0.3 and a maxMana of 100 it asks for 30 even if the player
// holds 10.
void SpiritDrain(const BaseSkillBoss& skill, BossSkillTargets& t) {
  t.player.PlayerReduceMana(NonNegative(FractionOf(NumberOf(skill, "percentReduceMaxMana", 0.3), t.player.maxMana)));
  const int32_t base = FractionOf(NumberOf(skill, "scaleDmg", 2.0), t.enemy.atkMagic);
  t.player.PlayerTakeDamage(NonNegative(Adjust(base, t.enemy.BuffTotal(TypeBuff::IncMagic))), TypeDamage::Magic);
}

// The damage follows current health, so it shrinks as the player weakens: at 0.35 it is about 70
// from 200 health and about 35 from 100. The heal is a share of the enemy's maxHp and does not
// depend on the damage dealt.
void BarberRose(const BaseSkillBoss& skill, BossSkillTargets& t) {
  t.player.PlayerTakeDamage(NonNegative(FractionOf(NumberOf(skill, "percentDrainHpPlayer", 0.35), t.player.currentHp)),
                            TypeDamage::Magic);
  t.enemy.EnemyHealing(NonNegative(FractionOf(NumberOf(skill, "percentRegenEnemy", 0.2), t.enemy.maxHp)));
}

// The base comes from the magic attack, but IncHp adjusts it, not IncMagic.
void Healing(const BaseSkillBoss& skill, BossSkillTargets& t) {
  const int32_t base = FractionOf(skill.scaleValue, t.enemy.atkMagic);
  t.enemy.EnemyHealing(NonNegative(Adjust(base, t.enemy.BuffTotal(TypeBuff::IncHp))));
}

void BuffYourself(const BaseSkillBoss& skill, BossSkillTargets& t) { t.enemy.AddBuff(skill.enemyBuff); }

void CursePlayerOnly(const BaseSkillBoss& skill, BossSkillTargets& t) { t.player.AddBuff(skill.playerBuff); }

// Each side has its own flag, so one record can curse the player, strengthen the enemy, do both or
// do neither.
void CursePlayer(const BaseSkillBoss& skill, BossSkillTargets& t) {
  if (skill.isActiveBuffPlayer) t.player.AddBuff(skill.playerBuff);
  if (skill.isActiveBuffEnemy) t.enemy.AddBuff(skill.enemyBuff);
}

// The buffs are added before the event goes out, so listeners already find them in place. The
// event is posted even when both flags are off.
void NegateRegenHp(const BaseSkillBoss& skill, BossSkillTargets& t) {
  CursePlayer(skill, t);
  // The bus wants a live sender; the board is the usual one, the player stands in without a board.
  Engine::Component& sender = t.board != nullptr ? static_cast<Engine::Component&>(*t.board) : t.player;
  EventDispatcherExtension::PostEvent(sender, EventID::ACTIVE_CURSE_NEGATE_REGEN_HP);
}

void LockTilesNormal(const BaseSkillBoss& skill, BossSkillTargets& t) {
  if (t.board != nullptr) LockTileNormal(*t.board, skill.lockTileData, t.random);
}

void LockTileUltiKind(const BaseSkillBoss& skill, BossSkillTargets& t) {
  if (t.board != nullptr) LockTileUlti(*t.board, skill.lockTileData, t.units, t.random);
}

// Picks at random whatever typeFreeze says; the lock data alone tells what the spoil is.
void SetTilesPoison(const BaseSkillBoss& skill, BossSkillTargets& t) {
  if (t.board != nullptr) LockTilesRandom(*t.board, skill.lockTileData, t.random);
}

// Named by the design data, but they spoil and deal nothing.
void Nothing(const BaseSkillBoss&, BossSkillTargets&) {}

// Built on the first call and then reused. The keys are views of string literals, which live as
// long as the program; a view of a temporary string would dangle here.
const std::unordered_map<std::string_view, Effect>& Effects() {
  static const std::unordered_map<std::string_view, Effect> effects = {
      {"BossAttackPhysic", AttackPhysic},
      {"BossAttackMagic", AttackMagic},
      {"BossHardBleed", HardBleed},
      {"BossPollenFlare", PollenFlare},
      {"BossBuffIncrDmg", BuffIncrDmg},
      {"BossSpiritDrain", SpiritDrain},
      {"BossBarberRose", BarberRose},
      {"BossHealing", Healing},
      {"BossBuffYourself", BuffYourself},
      {"BossCurseTakeMoreDmg", CursePlayerOnly},
      {"BossNegateGemEffect", CursePlayerOnly},
      {"BossCursePlayer", CursePlayer},
      {"BossOverride", CursePlayer},
      {"BossNegateRegenHp", NegateRegenHp},
      {"BossLockTilesNormal", LockTilesNormal},
      {"BossLockTileUlti", LockTileUltiKind},
      {"BossSetTilesPoison", SetTilesPoison},
      {"BossSetTilesClone", Nothing},
      {"BossSeedOfLight", Nothing},
  };
  return effects;
}

}  // namespace

void ActiveSkillBoss(const BaseSkillBoss& skill, BossSkillTargets& targets) {
  const auto& effects = Effects();
  auto it = effects.find(skill.kind);
  if (it == effects.end()) {
    DebugCustom::LogWarning("ActiveSkillBoss: skill \"{0}\" has unknown kind \"{1}\"; it does nothing", skill.id,
                            skill.kind);
    return;
  }
  it->second(skill, targets);
}

}  // namespace Vexlar
