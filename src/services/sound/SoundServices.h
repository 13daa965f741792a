#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/sound/SoundManager.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

class PlayMusicRandom;

// The sound services of one run, made at start-up and kept through every scene: the `SoundManager`
// host, with the stored switches applied at once, and the `GameSound` bank. Forgets whatever an
// earlier run in the same process left in their static state. (A `SoundController` is a scene's
// own choice: it writes its volumes to the store when it wakes.)
void InstallSoundServices();

// A scene's background music: a root object "Music" (or a child of `parent`) whose looping source
// on the music track plays one of `clips` when the scene starts. It stops with the scene.
PlayMusicRandom& AddSceneMusic(std::vector<SoundClip> clips, Engine::GameObject* parent = nullptr);

// The script command `sound music|effects on|off` (the two switches, as the toggles set them) and
// the dump's member "sound": both switches, each track's volume and mute, and what plays.
void RegisterSoundTools();
nlohmann::json SoundDump();

}  // namespace Vexlar
