#pragma once

#include <nlohmann/json.hpp>

namespace Engine {
class IKeyValueStore;
}

namespace Vexlar {

class PlayerData;

// The dump's "profile" member: the loaded profile in memory (null while none is loaded).
void RegisterProfileTools();
nlohmann::json ProfileDump(PlayerData& profile);

// The store as a player reads it: saved JSON shown as JSON rather than as escaped text.
nlohmann::ordered_json ReadablePrefs(const Engine::IKeyValueStore& store);

}  // namespace Vexlar
