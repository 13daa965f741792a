/*
 * Holds the one pointer through which the lobby reaches its tutorial, falling back to an object
 * that runs no lesson.
 */
#include "lobby/tutorial/LobbyTutorial.h"

#include <string>

#include "data/GameData.h"
#include "data/profile/PlayerData.h"
#include "engine/util/Log.h"

namespace Vexlar {
namespace {

NoLobbyTutorial& Fallback() {
  static NoLobbyTutorial none;
  return none;
}

// Not owned: whoever sets it must reset it before that object dies.
ILobbyTutorial* current = nullptr;

}  // namespace

bool NoLobbyTutorial::Begin(TutorialType type) {
  Engine::Log::Info("Tutorial: lesson " + std::to_string(static_cast<int32_t>(type)) +
                    " not begun: no tutorial is installed");
  return false;
}

// Without loaded game data or a profile, a lesson counts as not completed.
bool NoLobbyTutorial::IsCompleted(TutorialType type) const {
  const GameData* data = GameData::Instance();
  const PlayerData* player = data != nullptr ? data->playerData() : nullptr;
  return player != nullptr && player->profile.IsCompletedTutorial(type);
}

ILobbyTutorial& LobbyTutorial() { return current != nullptr ? *current : Fallback(); }

void SetLobbyTutorial(ILobbyTutorial* tutorial) { current = tutorial; }

}  // namespace Vexlar
