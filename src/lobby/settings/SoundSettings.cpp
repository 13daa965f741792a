/*
 * Turns slider values into kept volumes and puts these back on the mixer tracks when a switch
 * comes on. SoundManager's BGM calls serve the music here, its Music calls the effects and
 * interface. The setters clamp, save, then pass the value on; Install hooks RestoreKept to both
 * mute changes and runs it once through Apply, so listeners and launch share one path.
 */
#include "lobby/settings/SoundSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTrack.h"
#include "engine/store/KeyValueStore.h"
#include "services/sound/SoundController.h"
#include "services/sound/SoundManager.h"

namespace Vexlar::SoundSettings {

namespace {

// std::clamp would let NaN through, so a non-finite value becomes 1 first: 1.7 gives 1, -0.2 gives
// 0, NaN gives 1.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

// The kept volume worth playing at: a missing, damaged or zero one means full.
float KeptVolume(const std::string& key) {
  if (!Engine::Runtime::HasCurrent()) return 1;
  const float kept = Clamp01(Engine::Runtime::Current().store().GetFloat(key, 1));
  return kept > 0 ? kept : 1.0f;
}

// Tracks of a muted switch are left alone; their volume is set once the switch is on.
void RestoreKept(const std::string& key, bool muted, std::initializer_list<Engine::AudioTrack> tracks) {
  if (muted || !Engine::Runtime::HasCurrent()) return;
  const float volume = KeptVolume(key);
  for (Engine::AudioTrack track : tracks) Engine::Runtime::Current().audio().SetTrackVolume(track, volume);
}

}  // namespace

// Mute is tested first because KeptVolume never returns 0 and so could not show a switch that is
// off.
float MusicVolume() { return SoundManager::GetBGMMute() ? 0.0f : KeptVolume(SoundController::MUSIC_VOLUME); }
float EffectsVolume() { return SoundManager::GetMusicMute() ? 0.0f : KeptVolume(SoundController::SOUND_VOLUME); }

void SetMusicVolume(float value) {
  const float v = Clamp01(value);
  // Kept first: whoever hears the switch change reads the new volume.
  SoundManager::SaveSoundVolume(SoundController::MUSIC_VOLUME, v);
  SoundManager::OnBGMVolumeChange(v);
}

void SetEffectsVolume(float value) {
  const float v = Clamp01(value);
  SoundManager::SaveSoundVolume(SoundController::SOUND_VOLUME, v);
  SoundManager::OnMusicVolumeChange(v);
}

void Install() {
  SoundManager::AddOnBGMMuteStateChange(
      [](bool muted) { RestoreKept(SoundController::MUSIC_VOLUME, muted, {Engine::AudioTrack::Music}); });
  SoundManager::AddOnMusicMuteStateChange([](bool muted) {
    RestoreKept(SoundController::SOUND_VOLUME, muted, {Engine::AudioTrack::Interface, Engine::AudioTrack::Effects});
  });
  // The kept volumes of a switch that is on, as the launch before left them.
  Apply();
}

void Apply() {
  RestoreKept(SoundController::MUSIC_VOLUME, SoundManager::GetBGMMute(), {Engine::AudioTrack::Music});
  RestoreKept(SoundController::SOUND_VOLUME, SoundManager::GetMusicMute(),
              {Engine::AudioTrack::Interface, Engine::AudioTrack::Effects});
}

}  // namespace Vexlar::SoundSettings
