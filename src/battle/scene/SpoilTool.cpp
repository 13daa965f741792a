#include "battle/scene/SpoilTool.h"

namespace Vexlar {

// (being written)
void RegisterSpoilTool() {}

}  // namespace Vexlar
