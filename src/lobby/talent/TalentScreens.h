#pragma once

namespace Engine {
class GameObject;
}

namespace Vexlar {

class BasePopup;

// The talent screen ("talentpopup") under the lobby's canvas, its rows made when it opens.
BasePopup& BuildTalentPopup(Engine::GameObject& parent);

}  // namespace Vexlar
