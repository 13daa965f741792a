#pragma once

namespace Vexlar {

class TooltipUI;

// The tooltip, while it is shown, takes the back key before everything else and closes, as a tap
// beside it would. Idempotent: the tooltip lives through scene loads and every scene asks.
void AddTooltipBackKey(TooltipUI& tooltip);

}  // namespace Vexlar
