#pragma once

#include <cstdint>

#include "data/DataEnums.h"

namespace Vexlar::Testing {

// Each talent's value at levels 1, 2 and 10 with the default start values and an equipped gem of base
// value 30. MP_MAX's growth is C(10 x 0.1f) = 1 only in single precision (in double it would be 2),
// and HP_MAX's C(100 x 0.15f) = 16 comes from 0.15f lying just above 0.15.
struct TalentWorkedValue {
  TalentType type;
  int32_t level1, level2, level10;
};
inline constexpr TalentWorkedValue kTalentValuesWithGemBaseThirty[] = {
    {TalentType::HP_MAX, 130, 146, 274},   {TalentType::MP_MAX, 40, 41, 49},
    {TalentType::HP_REGEN, 130, 133, 157}, {TalentType::MP_REGEN, 40, 41, 49},
    {TalentType::ATK_MAGIC, 50, 52, 68},   {TalentType::ATK_PHYSIC, 50, 52, 68},
};

}  // namespace Vexlar::Testing
