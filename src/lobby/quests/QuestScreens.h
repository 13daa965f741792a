#pragma once

namespace Engine {
class GameObject;
}

namespace Vexlar {

class BasePopup;

// The daily quest panel ("dailyquest", a PopupDailyQuest) covering `parent`: a dim backdrop, the
// window with its title and "Close", the rows "Quests/Quest0".."Quest4" (made when it is shown)
// and the big quest's row "BigQuest".
BasePopup& BuildPopupDailyQuest(Engine::GameObject& parent);

}  // namespace Vexlar
