#pragma once

namespace Engine {
class GameObject;
}

namespace Vexlar {

class BasePopup;

// The team preparation popup ("prepareteam") and its chooser ("managerteam"), built under the
// lobby's canvas, inactive until the registry opens them.
BasePopup& BuildPrepareTeamUI(Engine::GameObject& parent);
BasePopup& BuildManagerTeamUI(Engine::GameObject& parent);

}  // namespace Vexlar
