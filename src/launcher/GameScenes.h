#pragma once

namespace Engine {
class SceneManager;
}

namespace Vexlar {

// The scene the game starts in when no --scene is given.
inline constexpr const char* kStartScene = "Splash";

// Registers every scene of the game by name: the splash, the lobby "LobbyNew", the battle
// "Scenes/InGameMirel" and the developers' "Gallery".
void RegisterGameScenes(Engine::SceneManager& scenes);

}  // namespace Vexlar
