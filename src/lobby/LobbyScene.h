#pragma once

namespace Engine {
class Scene;
}

namespace Vexlar {

// The lobby scene "LobbyNew": the canvas "LobbyCanvas" with every screen, then "MainLobby" (header
// and tabs), then the popups and the toast; the persistent alert canvas and tooltip; the registry
// "UIManager" (every screen and popup, starting on "home"); and the lobby's music.
void BuildLobbyScene(Engine::Scene& scene);

}  // namespace Vexlar
