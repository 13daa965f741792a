#pragma once

namespace Vexlar {

// The script command `spoil X Y STATE HP [COOLDOWN]`: puts a spoil on a cell as a boss skill would,
// but at once (no 2 s delay), so the script's next line sees it. With COOLDOWN the cell carries the
// stage boss's first skill. RegisterBattleTools registers it.
void RegisterSpoilTool();

}  // namespace Vexlar
