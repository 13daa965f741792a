/*
 * Holds the value and name pairs behind the enum lookups. Each specialisation returns a span over
 * its own constant array, which EnumName and EnumFromName walk from the front, one matching the
 * number and the other the text. An entry's number counts, not its place, so a table may have gaps
 * or start above zero. Nothing here ties a table to its enum: an enumerator added without an entry
 * still compiles, but has no name and can't be found by one.
 */
#include "data/DataEnums.h"

namespace Vexlar {

// Name tables, in value order.
template <>
std::span<const EnumEntry> EnumEntries<Rarity>() {
  // Must be static: the returned span only points at the array, so a plain local would be gone
  // when the function returns. The names are views of string literals, which last as long as the
  // program.
  static constexpr EnumEntry kEntries[] = {
      {0, "NONE"},
      {1, "COMMON"},
      {2, "UNCOMMON"},
      {3, "RARE"},
      {4, "EPIC"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<Currency>() {
  // An entry's name is matched letter by letter against the text looked up, so changing one here
  // stops content that uses the old spelling from being found.
  static constexpr EnumEntry kEntries[] = {
      {0, "NONE"},
      {1, "GOLD"},
      {2, "DIAMOND"},
      {3, "ENERGY"},
      {4, "FRAG"},
      {5, "ITEM"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<TalentType>() {
  // The magic entry comes before the physical one here, while MissionType has them the other way
  // round, so numbers can't be carried from one enum to the other.
  static constexpr EnumEntry kEntries[] = {
      {0, "NONE"},
      {1, "HP_MAX"},
      {2, "MP_MAX"},
      {3, "HP_REGEN"},
      {4, "MP_REGEN"},
      {5, "ATK_MAGIC"},
      {6, "ATK_PHYSIC"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<MissionType>() {
  static constexpr EnumEntry kEntries[] = {
      {0, "NONE"},
      {1, "KILL_ENEMY"},
      {2, "REMAIN_TURN_MOVE"},
      {3, "REMAIN_HP"},
      {4, "TOTAL_GEM_PHYSIC"},
      {5, "TOTAL_GEM_MAGIC"},
      {6, "TOTAL_GEM_HP"},
      {7, "TOTAL_GEM_MANA"},
      {8, "TOTAL_GEM_SPEICAL"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<TeamType>() {
  // BABY_BOSS has an underscore here, but the GridElementType entry is BABYBOSS. The comparison is
  // exact, so neither spelling is found in the other table.
  static constexpr EnumEntry kEntries[] = {
      {0, "NONE"},
      {1, "BABY_BOSS"},
      {2, "GEM_SKILL"},
      {3, "ITEM"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<GridElementType>() {
  static constexpr EnumEntry kEntries[] = {
      {0, "BABYBOSS"},
      {1, "BACKGROUND"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<BabyBossName>() {
  // These numbers don't follow BossSkill: BabyValkyrie is 0 and Valkyrie is 5. Going from one enum
  // to the other takes a mapping, not a cast.
  static constexpr EnumEntry kEntries[] = {
      {0, "BabyValkyrie"},
      {1, "BabyThoerys"},
      {2, "BabyEdchina"},
      {3, "BabyYuuko"},
      {4, "BabyKurumi"},
      {5, "BabyKiana"},
      {6, "Baby7"},
      {7, "BabyCarly"},
      {8, "BabyArmala"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<TypeQuestDaily>() {
  // There is no entry for "none": 0 is WinStage, a real quest type.
  static constexpr EnumEntry kEntries[] = {
      {0, "WinStage"},
      {1, "ActiveSkillGem"},
      {2, "ActiveSpecialGem"},
      {3, "UseItem"},
      {4, "UpgradeBaby"},
      {5, "ClearGemNormal"},
      {6, "BabyInGame"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<BoosterName>() {
  // The zero entry is "None", not the "NONE" of tables such as Rarity. Looking up "NONE" for a
  // BoosterName gives nullopt.
  static constexpr EnumEntry kEntries[] = {
      {0, "None"},
      {1, "HpLarge"},
      {2, "Reborn"},
      {3, "RemoveGem"},
      {4, "ChangeToSpecial"},
      {5, "BuffDamage"},
      {6, "ManaLarge"},
      {7, "ExtraMove"},
      {8, "ManaPerTurn"},
      {9, "HpPerTurn"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<BossSkill>() {
  static constexpr EnumEntry kEntries[] = {
      {0, "Eri"},
      {1, "Edchina"},
      {2, "Yuuko"},
      {3, "Kurumi"},
      {4, "Kiana"},
      {5, "Valkyrie"},
      {6, "Thoerys"},
      {7, "Carly"},
      {8, "Armala"},
      {9, "Slime1"},
      {10, "Slime2"},
      {11, "Slime3"},
      {12, "Slime4"},
      {13, "Slime5"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<PhaseSkinBoss>() {
  // Starts at 1, so the first array element holds value 1, and a lookup of value 0 gives an empty
  // name.
  static constexpr EnumEntry kEntries[] = {
      {1, "Skin1"},
      {2, "Skin2"},
      {3, "Skin3"},
      {4, "Skin4"},
      {5, "Skin5"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<TypeSkillBoss>() {
  static constexpr EnumEntry kEntries[] = {
      {0, "NormalAtk"},
      {1, "Skill1"},
      {2, "Skill2"},
      {3, "Ultimate"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<NameAttackBoss>() {
  static constexpr EnumEntry kEntries[] = {
      {0, "Attack1"},
      {1, "Attack2"},
      {2, "Attack3"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<FreezeType>() {
  static constexpr EnumEntry kEntries[] = {
      {0, "Random"},
      {1, "Column"},
      {2, "Row"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<TypeBuff>() {
  // These names are the keys of a buff's dataBuff, while the buff itself is identified by a
  // NameBuff from the next table.
  static constexpr EnumEntry kEntries[] = {
      {0, "IncPhys"},
      {1, "IncMagic"},
      {2, "IncArmour"},
      {3, "IncRes"},
      {4, "IncHp"},
      {5, "MaxHp"},
      {6, "IncMana"},
      {7, "Poisons"},
      {8, "Kunai"},
      {9, "DelayTurn"},
      {10, "RegenHpEachTurn"},
      {11, "ShieldReduceDmgForever"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<NameBuff>() {
  // The numbers have gaps, so position and value part ways after the first nine entries:
  // GEM_PHYSIC_CURSE_RED_DMG is at position 9 with value 10, and BOSS_BUFF_HEALING at position 14
  // with value 50. Indexing the span by value would read the wrong entry or run past the end.
  static constexpr EnumEntry kEntries[] = {
      {0, "PLAYER_BUFF_PHYSIC"},
      {1, "BuffAllDmg"},
      {2, "BuffArmour"},
      {3, "BuffResistance"},
      {4, "CurseDecPhysDmg"},
      {5, "BuffRegenEachTurn"},
      {6, "CurseSilence"},
      {7, "StunEnemy"},
      {8, "CurseTakeMoreDmg"},
      {10, "GEM_PHYSIC_CURSE_RED_DMG"},
      {15, "GEM_MANA_BUFF_DMG_PHYS"},
      {16, "GEM_MANA_BUFF_DMG_MAGIC"},
      {30, "ITEM_BUFF_PHYSIC_DMG"},
      {31, "ITEM_BUFF_MAGIC_DMG"},
      {50, "BOSS_BUFF_HEALING"},
      {51, "BOSS_BUFF_PHYSIC"},
      {52, "BOSS_BUFF_MAGIC"},
      {55, "BOSS_BUFF_ARMOUR"},
      {56, "BOSS_BUFF_RESISTANCE"},
      {60, "BOSS_BUFF_HARDBLEED"},
      {61, "BOSS_BUFF_OVERRIDE"},
      {70, "BOSS_CURSE_TAKE_MORE_DMG"},
      {71, "BOSS_CURSE_REDUCE_PHYSIC_DMG"},
      {72, "BOSS_CURSE_REDUCE_MAGIC_DMG"},
      {73, "BOSS_CURSE_DARK_ORDER"},
      {74, "BOSS_CURSE_NEGATE_HEALING"},
      {100, "BABY_BOSS_CURSE_REDUCE_DMG"},
      {101, "BABY_BOSS_BUFF_PHYSIC_DMG"},
      {102, "BABY_BOSS_BUFF_AUTO_REGEN_HP"},
      {103, "BABY_XD9_BUFF_PHYS_DMG"},
      {105, "BABY_THOERYS_CURSE_REDUCE_DMG_BOSS"},
      {106, "BABY_THOERYS_BUFF_MAGIC_DMG"},
      {107, "BABY_ARMALA_BUFF_PHYSIC_DMG"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<GemName>() {
  // "None" is 4 here, not 0, so a zeroed GemName reads as Physic.
  static constexpr EnumEntry kEntries[] = {
      {0, "Physic"},
      {1, "Magic"},
      {2, "Mana"},
      {3, "Heal"},
      {4, "None"},
      {5, "MaxHP"},
      {6, "MaxMP"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<StateTile>() {
  static constexpr EnumEntry kEntries[] = {
      {0, "Normal"},
      {1, "Special"},
      {2, "Skill"},
  };
  return kEntries;
}
template <>
std::span<const EnumEntry> EnumEntries<StateLock>() {
  // "None" is 0 here, so a zeroed StateLock means no lock, unlike GemName, where zero is a real
  // gem.
  static constexpr EnumEntry kEntries[] = {
      {0, "None"},
      {1, "Lock"},
      {2, "Ulti"},
      {3, "Freeze"},
      {4, "Clone"},
      {5, "Poison"},
      {6, "Chain"},
      {7, "LockTarget"},
      {8, "LockNormal2"},
  };
  return kEntries;
}

}  // namespace Vexlar
