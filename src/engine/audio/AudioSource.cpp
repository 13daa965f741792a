/*
 * Plays sounds for one source through the current runtime's mixer, holding voice ids and not the
 * voices themselves. One main voice is replaced on each Play, while one-shots overlap and are
 * listed in shots_ with their own volume scale. Ids may outlive their voices, which is harmless
 * because the mixer ignores ids it no longer knows. Without a current runtime the calls do nothing
 * or answer false or 0.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"

namespace Engine {

AudioMixer* AudioSource::Mixer() { return Runtime::HasCurrent() ? &Runtime::Current().audio() : nullptr; }

// Drops one-shots that have ended, so shots_ does not keep growing. Paused ones must stay, or Stop
// and SetVolume would no longer reach them.
void AudioSource::Forget() {
  AudioMixer* mixer = Mixer();
  if (mixer == nullptr) {
    shots_.clear();
    return;
  }
  std::erase_if(shots_,
                [&](const auto& shot) { return !mixer->IsPlaying(shot.first) && !mixer->IsPaused(shot.first); });
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioMixer* mixer = Mixer();
  if (mixer == nullptr) return;
  mixer->SetVoiceVolume(main_, volume_);
  // Each shot keeps its scale: at volume 0.5, a shot of scale 0.4 sounds at 0.2.
  for (const auto& [id, scale] : shots_) mixer->SetVoiceVolume(id, volume_ * scale);
}

void AudioSource::Play() {
  AudioMixer* mixer = Mixer();
  if (mixer == nullptr) return;
  mixer->Stop(main_);
  main_ = mixer->Play(clip, track, volume_, loop);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  if (AudioMixer* mixer = Mixer()) PlayOneShot(mixer->bank().Get(clipName), volumeScale);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clipData, float volumeScale) {
  AudioMixer* mixer = Mixer();
  if (mixer == nullptr || !clipData) return;
  Forget();
  const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  // An id of 0 means nothing started, so it is not recorded.
  if (VoiceId id = mixer->Play(std::move(clipData), track, volume_ * scale, false)) shots_.emplace_back(id, scale);
}

void AudioSource::Stop() {
  AudioMixer* mixer = Mixer();
  if (mixer != nullptr) {
    mixer->Stop(main_);
    for (const auto& shot : shots_) mixer->Stop(shot.first);
  }
  main_ = 0;
  shots_.clear();
}

bool AudioSource::IsPlaying() const {
  AudioMixer* mixer = Mixer();
  if (mixer == nullptr) return false;
  if (mixer->IsPlaying(main_)) return true;
  return std::any_of(shots_.begin(), shots_.end(), [&](const auto& shot) { return mixer->IsPlaying(shot.first); });
}

double AudioSource::time() const {
  AudioMixer* mixer = Mixer();
  return mixer != nullptr ? mixer->VoiceTime(main_) : 0.0;
}

// Measures the main voice's clip, so it is 0 once that voice has ended.
double AudioSource::length() const {
  AudioMixer* mixer = Mixer();
  if (mixer == nullptr) return 0.0;
  auto playing = mixer->VoiceClip(main_);
  return playing ? playing->duration() : 0.0;
}

}  // namespace Engine
