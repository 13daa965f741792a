#include "launcher/GameScenes.h"

#include "battle/scene/BattleScene.h"
#include "engine/scene/SceneManager.h"
#include "launcher/GalleryScene.h"
#include "lobby/LobbyScene.h"
#include "lobby/loading/SplashScene.h"

namespace Vexlar {

void RegisterGameScenes(Engine::SceneManager& scenes) {
  scenes.Register("Splash", BuildSplashScene);
  scenes.Register("Gallery", BuildGallery);
  scenes.Register("LobbyNew", BuildLobbyScene);
  scenes.Register("Scenes/InGameMirel", BuildBattleScene);
}

}  // namespace Vexlar
