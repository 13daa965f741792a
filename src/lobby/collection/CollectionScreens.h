#pragma once

namespace Engine {
class GameObject;
}

namespace Vexlar {

class BasePopup;

// The collection screen ("collection"), the companion screen ("babybossinfo") and the two previews
// ("previewitem", "previewskill"), built under the lobby's canvas, inactive until opened.
BasePopup& BuildCollectionPopup(Engine::GameObject& parent);
BasePopup& BuildBabyBossInfoPopup(Engine::GameObject& parent);
BasePopup& BuildPreviewItemPopup(Engine::GameObject& parent);
BasePopup& BuildPreviewSkillPopup(Engine::GameObject& parent);

}  // namespace Vexlar
