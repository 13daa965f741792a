#pragma once

#include "data/Campaign.h"

namespace Vexlar {

// The stage a battle runs when no stage is selected or the selected one is unknown, until the
// battle reads the campaign: a plain 7 x 7 battle on a random layout.
const StageData& DefaultStageData();

}  // namespace Vexlar
