#pragma once

namespace Engine {
class GameObject;
}

namespace Vexlar {

class BasePopup;

// The campaign screen ("campaign"): the chapter list, the chapter detail and the stage panel, built
// under the lobby's canvas, inactive until the registry opens it.
BasePopup& BuildCampaignPopup(Engine::GameObject& parent);

}  // namespace Vexlar
