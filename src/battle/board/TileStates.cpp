/*
 * Turns the state enums into fixed names for output. The returned views point at string literals,
 * so they stay valid for the whole run.
 */
#include "battle/board/TileStates.h"

namespace Vexlar {

std::string_view StateTileName(StateTile s) {
  // With no default label, compilers can warn about a state lacking a case; values outside the
  // enum reach "Unknown".
  switch (s) {
    case StateTile::Normal: return "Normal";
    case StateTile::Special: return "Special";
    case StateTile::Skill: return "Skill";
  }
  return "Unknown";
}

std::string_view StateLockName(StateLock s) {
  switch (s) {
    case StateLock::None: return "None";
    case StateLock::Lock: return "Lock";
    case StateLock::Ulti: return "Ulti";
    case StateLock::Freeze: return "Freeze";
    case StateLock::Clone: return "Clone";
    case StateLock::Poison: return "Poison";
    case StateLock::Chain: return "Chain";
    case StateLock::LockTarget: return "LockTarget";
    case StateLock::LockNormal2: return "LockNormal2";
  }
  return "Unknown";
}

}  // namespace Vexlar
