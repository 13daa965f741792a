#pragma once

#include "services/Singleton.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

// The canvas that carries the alert box; it is kept across scene loads, so the alert can speak in
// any scene once the lobby has been shown.
class AlertCanvas : public SingletonDD<AlertCanvas> {};

// The persistent alert canvas ("AlertCanvas", with the AlertPopupUI and its hidden panel "Alert"),
// unless one lives already; answers the live one.
Engine::GameObject& BuildAlertCanvas();

}  // namespace Vexlar
