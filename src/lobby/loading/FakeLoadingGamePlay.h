#pragma once

namespace Engine {
class GameObject;
}

namespace Vexlar {

// The battle loading screen under `parent`, inactive: showing it starts it (a random boss picture,
// a random tip) and half a second later the battle scene loads.
Engine::GameObject& BuildBattleLoadingScreen(Engine::GameObject& parent);

}  // namespace Vexlar
