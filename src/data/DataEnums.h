/*
 * Declares the enums of the design data and the two lookups that turn their values into names and
 * back. Both lookups are templates that scan the table returned by EnumEntries for the enum. That
 * template has no general body, so using a lookup on an enum without a specialisation compiles but
 * fails at link time.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "data/GemName.h"
#include "data/TileEnums.h"

namespace Vexlar {

// The enums of the design data, with their fixed values. Content names them by their names.
enum class Rarity : int32_t { NONE = 0, COMMON = 1, UNCOMMON = 2, RARE = 3, EPIC = 4 };
enum class Currency : int32_t { NONE = 0, GOLD = 1, DIAMOND = 2, ENERGY = 3, FRAG = 4, ITEM = 5 };
// The numbers are fixed because code and tables share them; a new enumerator needs a matching
// entry in EnumEntries.
enum class TalentType : int32_t {
  NONE = 0, HP_MAX = 1, MP_MAX = 2, HP_REGEN = 3, MP_REGEN = 4, ATK_MAGIC = 5, ATK_PHYSIC = 6 };
enum class MissionType : int32_t {
  NONE = 0, KILL_ENEMY = 1, REMAIN_TURN_MOVE = 2, REMAIN_HP = 3, TOTAL_GEM_PHYSIC = 4,
  TOTAL_GEM_MAGIC = 5, TOTAL_GEM_HP = 6, TOTAL_GEM_MANA = 7, TOTAL_GEM_SPEICAL = 8 };
enum class TeamType : int32_t { NONE = 0, BABY_BOSS = 1, GEM_SKILL = 2, ITEM = 3 };
enum class GridElementType : int32_t { BABYBOSS = 0, BACKGROUND = 1 };
enum class BabyBossName : int32_t {
  BabyValkyrie = 0, BabyThoerys = 1, BabyEdchina = 2, BabyYuuko = 3, BabyKurumi = 4,
  BabyKiana = 5, Baby7 = 6, BabyCarly = 7, BabyArmala = 8 };
enum class TypeQuestDaily : int32_t {
  WinStage = 0, ActiveSkillGem = 1, ActiveSpecialGem = 2, UseItem = 3, UpgradeBaby = 4,
  ClearGemNormal = 5, BabyInGame = 6 };

// Enums of the skill and template records, loaded as data for the combat code.
enum class BoosterName : int32_t {
  None = 0, HpLarge = 1, Reborn = 2, RemoveGem = 3, ChangeToSpecial = 4, BuffDamage = 5,
  ManaLarge = 6, ExtraMove = 7, ManaPerTurn = 8, HpPerTurn = 9 };
// Numbered apart from BabyBossName: Kiana is 4 here, and BabyKiana is 5 there.
enum class BossSkill : int32_t {
  Eri = 0, Edchina = 1, Yuuko = 2, Kurumi = 3, Kiana = 4, Valkyrie = 5, Thoerys = 6, Carly = 7,
  Armala = 8, Slime1 = 9, Slime2 = 10, Slime3 = 11, Slime4 = 12, Slime5 = 13 };
// Zero is not an enumerator, so a field of this type needs an explicit start value, as phaseStart
// and phaseEnd have.
enum class PhaseSkinBoss : int32_t { Skin1 = 1, Skin2 = 2, Skin3 = 3, Skin4 = 4, Skin5 = 5 };
enum class TypeSkillBoss : int32_t { NormalAtk = 0, Skill1 = 1, Skill2 = 2, Ultimate = 3 };
enum class NameAttackBoss : int32_t { Attack1 = 0, Attack2 = 1, Attack3 = 2 };
enum class FreezeType : int32_t { Random = 0, Column = 1, Row = 2 };
enum class TypeBuff : int32_t {
  IncPhys = 0, IncMagic = 1, IncArmour = 2, IncRes = 3, IncHp = 4, MaxHp = 5, IncMana = 6,
  Poisons = 7, Kunai = 8, DelayTurn = 9, RegenHpEachTurn = 10, ShieldReduceDmgForever = 11 };
// Values are sparse, so they don't suit array indexes or counting loops. Zero is a real buff, so
// it can't stand for "no buff".
enum class NameBuff : int32_t {
  PLAYER_BUFF_PHYSIC = 0, BuffAllDmg = 1, BuffArmour = 2, BuffResistance = 3, CurseDecPhysDmg = 4,
  BuffRegenEachTurn = 5, CurseSilence = 6, StunEnemy = 7, CurseTakeMoreDmg = 8,
  GEM_PHYSIC_CURSE_RED_DMG = 10, GEM_MANA_BUFF_DMG_PHYS = 15, GEM_MANA_BUFF_DMG_MAGIC = 16,
  ITEM_BUFF_PHYSIC_DMG = 30, ITEM_BUFF_MAGIC_DMG = 31, BOSS_BUFF_HEALING = 50,
  BOSS_BUFF_PHYSIC = 51, BOSS_BUFF_MAGIC = 52, BOSS_BUFF_ARMOUR = 55, BOSS_BUFF_RESISTANCE = 56,
  BOSS_BUFF_HARDBLEED = 60, BOSS_BUFF_OVERRIDE = 61, BOSS_CURSE_TAKE_MORE_DMG = 70,
  BOSS_CURSE_REDUCE_PHYSIC_DMG = 71, BOSS_CURSE_REDUCE_MAGIC_DMG = 72, BOSS_CURSE_DARK_ORDER = 73,
  BOSS_CURSE_NEGATE_HEALING = 74, BABY_BOSS_CURSE_REDUCE_DMG = 100, BABY_BOSS_BUFF_PHYSIC_DMG = 101,
  BABY_BOSS_BUFF_AUTO_REGEN_HP = 102, BABY_XD9_BUFF_PHYS_DMG = 103,
  BABY_THOERYS_CURSE_REDUCE_DMG_BOSS = 105, BABY_THOERYS_BUFF_MAGIC_DMG = 106,
  BABY_ARMALA_BUFF_PHYSIC_DMG = 107 };

// One value of an enum with its name.
struct EnumEntry {
  // Same width as the enums' underlying type, so the casts in both lookups lose nothing.
  int32_t value;
  // A view that owns no text; whatever it points at must outlive the entry.
  std::string_view name;
};

// The names of each enum, in value order; specialised in DataEnums.cpp for every enum above.
template <typename E>
std::span<const EnumEntry> EnumEntries();

// The name of a value ("" when the value has none), and the value of a name.
template <typename E>
std::string_view EnumName(E value) {
  // A linear scan that returns the first match. An int32_t cast to the enum may hold a number with
  // no enumerator: NameBuff 9 matches nothing and falls through to the empty view.
  for (const EnumEntry& entry : EnumEntries<E>())
    if (entry.value == static_cast<int32_t>(value)) return entry.name;
  return {};
}
template <typename E>
std::optional<E> EnumFromName(std::string_view name) {
  // Case matters and spaces aren't trimmed. The result comes from the entry's value, not its
  // position: "GEM_MANA_BUFF_DMG_PHYS" is found at position 10 and gives 15.
  for (const EnumEntry& entry : EnumEntries<E>())
    if (entry.name == name) return static_cast<E>(entry.value);
  // An unknown name can't be reported as 0, since 0 is a real value in enums such as BossSkill.
  // Callers must check the optional before using it.
  return std::nullopt;
}

}  // namespace Vexlar
