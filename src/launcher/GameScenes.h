#pragma once

namespace Engine {
class SceneManager;
}

namespace Vexlar {

// The scene the game starts in when no --scene is given.
inline constexpr const char* kStartScene = "Splash";

// Registers every scene of the game by name. Until the lobby and the battle exist, "LobbyNew" and
// "InGameMirel" are plain title screens that say so.
void RegisterGameScenes(Engine::SceneManager& scenes);

}  // namespace Vexlar
