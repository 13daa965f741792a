#pragma once

#include <cstdint>

namespace Vexlar {

enum class TypeDamage : int32_t { Physic = 0, Magic = 1 };
enum class TypeText : int32_t { TextHeal = 0, TextDamagePhysic = 1, TextDamageMagic = 2, TextMana = 3 };
// Where a heal or a mana gain comes from: the HUD moves its bar at once only for Other; a FromTile
// amount shows when the gem's effect reaches the bar.
enum class RegenHPType : int32_t { Other = 0, FromTile = 1 };
enum class RegenManaType : int32_t { Other = 0, FromTile = 1 };

// The percentage rule every buff and defence goes through: v + trunc(v * p / 100) in 32-bit integers.
int32_t Adjust(int32_t v, int32_t p);
// The scale rule: floor(float(v) * s) in single precision, as a 32-bit integer.
int32_t Scaled(int32_t v, float s);
// The same with truncation toward zero instead of the floor (equal for non-negative values).
int32_t ScaledTrunc(int32_t v, float s);
// trunc(f * v) in single precision, for the fractions boss skills take of a value.
int32_t FractionOf(float f, int32_t v);

}  // namespace Vexlar
