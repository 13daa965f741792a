/*
 * Resolves a sound name to a clip the bank can play, letting `soundDict` replace the name first.
 */
#include "services/sound/GameSound.h"

#include "engine/audio/GameSounds.h"

namespace Vexlar {

void GameSound::Start() { SingletonSupport::SurviveSceneChanges(*this); }

SoundClip GameSound::GetSound(std::string_view key) const {
  SoundClip clip(key);
  if (auto authored = soundDict.find(key); authored != soundDict.end()) clip = authored->second;
  return SoundManager::Playable(clip) ? clip : SoundClip{};
}

SoundClip GameSound::GetMusic(std::string_view key) const {
  // Overrides in `soundDict` need the prefix too: `Battle` is looked up as `Music_Battle`.
  return GetSound(std::string(Engine::Sounds::kMusicPrefix) + std::string(key));
}

}  // namespace Vexlar
