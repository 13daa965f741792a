#pragma once

namespace Vexlar {

// The script command `spoil X Y STATE HP [COOLDOWN]`: applies a spoil to a cell as a boss skill would.
// RegisterBattleTools registers it.
void RegisterSpoilTool();

}  // namespace Vexlar
