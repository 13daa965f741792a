/*
 * Plays sounds and music through two separate sets of audio sources, each set with its own volume.
 * Waking applies the stored volumes and writes them back; starting then builds the type-to-clip
 * tables. Plays by type look up their clip there and join plays by clip in `PlayOn`, so a play by
 * type finds nothing before `Start` has run.
 */
#include "services/sound/SoundController.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/store/KeyValueStore.h"

namespace Vexlar {

namespace {

// The shorter list sets the length, so three keys with two clips fill two entries. A repeated key
// keeps its last clip.
template <typename Key>
std::map<Key, SoundClip> Pairwise(const std::vector<Key>& keys, const std::vector<SoundClip>& clips) {
  std::map<Key, SoundClip> table;
  const size_t n = std::min(keys.size(), clips.size());
  for (size_t i = 0; i < n; ++i) table[keys[i]] = clips[i];
  return table;
}

// A missing key gives the empty clip, which `PlayOn` then refuses.
template <typename Key>
SoundClip Lookup(const std::map<Key, SoundClip>& table, Key key) {
  auto found = table.find(key);
  return found == table.end() ? SoundClip{} : found->second;
}

Engine::IKeyValueStore& Store() { return Engine::Runtime::Current().store(); }

}  // namespace

void SoundController::Awake() {
  SingletonDD<SoundController>::Awake();
  if (Instance() != this) return;
  // A missing volume reads as 1 and is saved at once, so the other defaults in `EnableSound` and
  // `EnableMusic` count only while nothing is stored.
  SoundVolumeChanged(Store().GetFloat(SOUND_VOLUME, 1));
  MusicVolumeChanged(Store().GetFloat(MUSIC_VOLUME, 1));
}

void SoundController::Start() {
  if (Instance() != this) return;
  dictSound_ = Pairwise(soundTypes, soundClips);
  dictMusic_ = Pairwise(musicTypes, musicClips);
  if (!musicClips.empty()) PlayMusic(musicClips.front());
}

void SoundController::PlaySound(SOUND_TYPE type) { PlaySound(Lookup(dictSound_, type)); }
void SoundController::PlaySound(const SoundClip& clip) { PlayOn(asSounds, clip); }
void SoundController::PlayMusic(MUSIC_BG type) { PlayMusic(Lookup(dictMusic_, type)); }
void SoundController::PlayMusic(const SoundClip& clip) { PlayOn(asMusics, clip); }

void SoundController::PlayOn(std::vector<Engine::Ref<Engine::AudioSource>>& sources, const SoundClip& clip) {
  if (!SoundManager::Playable(clip)) return;
  Engine::AudioSource* chosen = nullptr;
  for (const auto& ref : sources) {
    Engine::AudioSource* source = ref.Get();
    // A source that is gone is skipped and cannot become the fallback.
    if (source == nullptr) continue;
    if (chosen == nullptr) chosen = source;  // all busy: the first one
    if (!source->IsPlaying()) {
      chosen = source;
      break;
    }
  }
  if (chosen == nullptr) return;
  chosen->clip = clip;
  chosen->Play();
}

void SoundController::SetVolumes(std::vector<Engine::Ref<Engine::AudioSource>>& sources, float value) {
  for (const auto& ref : sources) {
    if (Engine::AudioSource* source = ref.Get()) source->SetVolume(value);
  }
}

void SoundController::SoundVolumeChanged(float value) {
  SetVolumes(asSounds, value);
  SoundManager::SaveSoundVolume(SOUND_VOLUME, value);
}

void SoundController::MusicVolumeChanged(float value) {
  SetVolumes(asMusics, value);
  SoundManager::SaveSoundVolume(MUSIC_VOLUME, value);
}

bool SoundController::EnableSound() { return Store().GetFloat(SOUND_VOLUME, 0.5f) > 0; }
bool SoundController::EnableMusic() { return Store().GetFloat(MUSIC_VOLUME, 0.8f) > 0; }

}  // namespace Vexlar
