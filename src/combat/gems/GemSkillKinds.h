#pragma once

#include <memory>

#include "battle/resolve/GemSkillSeam.h"

namespace Vexlar {

struct BaseSkillGemData;

// The gem skill of a record, chosen by its kind: one of the sixteen kinds the content loader knows
// (a hit, a heal or a mana gain, some followed by a buff, a curse or a change to the board). The
// record fixes the scale, the kind's own numbers and the buffs; it must outlive the skill (design
// records live as long as the catalogue). Null for a kind the game does not know.
//
// A skill acts only through the combat's units (CombatUnits); given any other units it does nothing.
// Every kind but SpecialRandomCastSkill fills the activation's results and posts ACTIVE_SKILL_GEM
// with it, from the board.
std::unique_ptr<BaseSkillGem> MakeGemSkill(const BaseSkillGemData& record);

}  // namespace Vexlar
