#pragma once

#include <functional>

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Vexlar {

class CheatManager;

// The developer's switch (`--debug`): off, a player's game builds no debug panel and no shop
// cheats. The `cheat` script command works either way.
struct DebugTools {
  static inline bool enabled = false;
  // The scene that empties the store once the lobby is gone, then loads the lobby again. Registered
  // only when a wipe is confirmed, and it wipes only then: no command line or script starts in it.
  static constexpr const char* kWipeScene = "StoreWipe";
};

// The debug panel ("Panel" under `cheatsArea`: a button per cheat, the boss switch coloured, the
// frame rate "Fps", "WipeSave"), built only while DebugTools::enabled; null otherwise.
CheatManager* BuildDebugPanel(Engine::GameObject& cheatsArea);

// Asks for confirmation in the alert box, then wipes the save: the lobby is closed first (its
// screens keep the old profile), the store emptied, the profile and settings reloaded, the lobby
// built again over them. Without the alert box nothing is wiped.
void RequestStoreWipe();

// Turns the debug switch on or off for the run and hands the store wipe `reloadProfile` (what reloads
// the profile from the store; the stored sound switches and language follow after it).
void InstallDebugTools(bool enabled, std::function<void()> reloadProfile);
void UninstallDebugTools();

// The script command `cheat NAME [ARGS]` and the dump's "cheats" member.
void RegisterDebugTools();

}  // namespace Vexlar
