/*
 * Mixes sounds by keeping one Voice slot for each backend channel, with the slot's index serving
 * as the channel number. Play picks a slot, records the voice there and hands its clip to the
 * device, or leaves the voice waiting while the bank still makes the clip. Update then moves game
 * time on, starts waiting voices and frees finished one-shots. Volume and mute changes are stored
 * first and then pushed to the live voices through ApplyVolumes. A slot whose id is 0 is free, and
 * callers hold ids, not slots, so a channel can be reused without confusing them.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioBackend.h"

namespace Engine {

namespace {

constexpr std::string_view kMaster = "Master";

// NaN is caught first because std::clamp would hand it back unchanged, and it would then spread
// through the volume products.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioMixer::AudioMixer(std::unique_ptr<IAudioBackend> backend) { SetBackend(std::move(backend)); }

// Runs while backend_ still exists, so the device is told to stop each live voice before it is
// destroyed.
AudioMixer::~AudioMixer() { StopAll(); }

// The old device's voices are stopped before it is replaced, since Release talks to backend_. The
// slots are then rebuilt to the new channel count, but nextId_ carries on, so ids from before the
// swap match nothing. A device without channels leaves no slots, and Play then returns 0.
void AudioMixer::SetBackend(std::unique_ptr<IAudioBackend> backend) {
  if (backend_) StopAll();
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  channels_.assign(static_cast<size_t>(std::max(0, backend_->ChannelCount())), Voice{});
}

void AudioMixer::SetMasterVolume(float volume) {
  master_.volume = Clamp01(volume);
  ApplyVolumes();
}

void AudioMixer::SetMasterMuted(bool muted) {
  master_.muted = muted;
  ApplyVolumes();
}

void AudioMixer::SetTrackVolume(AudioTrack track, float volume) {
  tracks_[static_cast<size_t>(track)].volume = Clamp01(volume);
  ApplyVolumes();
}

void AudioMixer::SetTrackMuted(AudioTrack track, bool muted) {
  tracks_[static_cast<size_t>(track)].muted = muted;
  ApplyVolumes();
}

// Example: master 0.5, track 0.8 and voice 0.5 give 0.2. Muting returns 0 without touching the
// stored volumes.
float AudioMixer::EffectiveVolume(AudioTrack track, float voiceVolume) const {
  const Level& level = Track(track);
  if (master_.muted || level.muted) return 0.0f;
  return master_.volume * level.volume * Clamp01(voiceVolume);
}

// Gives a pointer to the mixer's own Level, so the by-name setters change the same values as the
// typed ones; null means the name is unknown.
const AudioMixer::Level* AudioMixer::Parameter(std::string_view name) const {
  if (name == kMaster) return &master_;
  if (auto track = AudioTrackFromName(name)) return &tracks_[static_cast<size_t>(*track)];
  return nullptr;
}

AudioMixer::Level* AudioMixer::Parameter(std::string_view name) {
  return const_cast<Level*>(static_cast<const AudioMixer&>(*this).Parameter(name));
}

bool AudioMixer::SetVolume(std::string_view name, float volume) {
  Level* level = Parameter(name);
  if (level == nullptr) return false;
  level->volume = Clamp01(volume);
  ApplyVolumes();
  return true;
}

bool AudioMixer::SetMuted(std::string_view name, bool muted) {
  Level* level = Parameter(name);
  if (level == nullptr) return false;
  level->muted = muted;
  ApplyVolumes();
  return true;
}

std::optional<float> AudioMixer::Volume(std::string_view name) const {
  if (const Level* level = Parameter(name)) return level->volume;
  return std::nullopt;
}

std::optional<bool> AudioMixer::Muted(std::string_view name) const {
  if (const Level* level = Parameter(name)) return level->muted;
  return std::nullopt;
}

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, AudioTrack track, float volume, bool loop) {
  // An empty clip is refused here because Update divides a loop's time by the clip's length, which
  // must not be zero.
  if (!clip || clip->frameCount() == 0) return 0;
  const int channel = PickChannel();
  if (channel < 0) return 0;
  Voice& voice = channels_[static_cast<size_t>(channel)];
  if (voice.id != 0) Release(voice, true);
  // Ids only grow, which lets PickChannel treat the smallest id as the oldest voice. The clip is
  // moved into the slot, so the code below reads voice.clip.
  voice = Voice{nextId_++, std::move(clip), track, Clamp01(volume), loop, false, 0, {}};
  backend_->Play(channel, voice.clip, EffectiveVolume(track, voice.volume), loop);
  return voice.id;
}

// A clip still being built takes a slot and an id now, with a null clip and its name in
// waitingFor; the device hears of it later, from StartWhenMade. Otherwise the finished clip goes
// to the other overload.
VoiceId AudioMixer::Play(std::string_view clipName, AudioTrack track, float volume, bool loop) {
  if (!bank_.Building(clipName)) return Play(bank_.Get(clipName), track, volume, loop);
  const int channel = PickChannel();
  if (channel < 0) return 0;
  Voice& voice = channels_[static_cast<size_t>(channel)];
  if (voice.id != 0) Release(voice, true);
  voice = Voice{nextId_++, nullptr, track, Clamp01(volume), loop, false, 0, std::string(clipName)};
  return voice.id;
}

void AudioMixer::StartWhenMade(Voice& voice) {
  if (!bank_.Ready(voice.waitingFor)) return;
  std::shared_ptr<const AudioClip> clip = bank_.Get(voice.waitingFor);
  if (!clip || clip->frameCount() == 0) {
    // Nothing to hear after all: the voice ends, as a play of a missing clip would.
    Release(voice, false);
    return;
  }
  // The channel number is the slot's position, so voice must be a reference into channels_, not a
  // copy.
  const int channel = static_cast<int>(&voice - channels_.data());
  voice.clip = std::move(clip);
  voice.waitingFor.clear();
  // Volume is worked out now, so changes made while the voice waited are included.
  backend_->Play(channel, voice.clip, EffectiveVolume(voice.track, voice.volume), voice.loop);
  // A track paused during the wait only set the flag; the device has to be paused here, or the
  // clip would sound while the mixer counts it as paused.
  if (voice.paused) backend_->Pause(channel);
}

int AudioMixer::PickChannel() {
  // A channel the device has also finished with first, so no tail is cut short; then any free
  // one; then the oldest one-shot.
  int free = -1;
  int oldest = -1;
  for (size_t i = 0; i < channels_.size(); ++i) {
    const Voice& v = channels_[i];
    const int channel = static_cast<int>(i);
    if (v.id == 0) {
      if (!backend_->IsPlaying(channel)) return channel;
      if (free < 0) free = channel;
    } else if (!v.loop && (oldest < 0 || v.id < channels_[static_cast<size_t>(oldest)].id)) {
      oldest = channel;
    }
  }
  // Example: with no free slot and ids 7 (a loop), 9 and 8 in channels 0 to 2, the result is
  // channel 2, the lowest id that is not a loop. If loops fill every slot, oldest stays -1 and the
  // new sound is dropped.
  return free >= 0 ? free : oldest;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
  // Free slots also carry id 0, so without this check a search for 0 would return one of them.
  if (voice == 0) return nullptr;
  for (Voice& v : channels_) {
    if (v.id == voice) return &v;
  }
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const { return const_cast<AudioMixer*>(this)->Find(voice); }

// Frees the slot and drops its hold on the clip. Pass stopDevice as false when the device has
// nothing to cut off or should finish by itself.
void AudioMixer::Release(Voice& voice, bool stopDevice) {
  if (stopDevice) backend_->Stop(static_cast<int>(&voice - channels_.data()));
  voice = Voice{};
}

void AudioMixer::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) Release(*v, true);
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v != nullptr && !v->paused;
}

bool AudioMixer::IsPaused(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v != nullptr && v->paused;
}

void AudioMixer::SetVoiceVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) {
    v->volume = Clamp01(volume);
    backend_->SetVolume(static_cast<int>(v - channels_.data()), EffectiveVolume(v->track, v->volume));
  }
}

double AudioMixer::VoiceTime(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v != nullptr ? v->elapsed : 0.0;
}

// Also null for a voice whose clip the bank is still making.
std::shared_ptr<const AudioClip> AudioMixer::VoiceClip(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v != nullptr ? v->clip : nullptr;
}

void AudioMixer::StopTrack(AudioTrack track) {
  for (Voice& v : channels_) {
    if (v.id != 0 && v.track == track) Release(v, true);
  }
}

void AudioMixer::PauseTrack(AudioTrack track) {
  for (size_t i = 0; i < channels_.size(); ++i) {
    Voice& v = channels_[i];
    // Voices already paused are skipped, so the device gets one Pause for each change of state.
    if (v.id == 0 || v.track != track || v.paused) continue;
    v.paused = true;
    backend_->Pause(static_cast<int>(i));
  }
}

void AudioMixer::ResumeTrack(AudioTrack track) {
  for (size_t i = 0; i < channels_.size(); ++i) {
    Voice& v = channels_[i];
    if (v.id == 0 || v.track != track || !v.paused) continue;
    v.paused = false;
    backend_->Resume(static_cast<int>(i));
  }
}

void AudioMixer::StopAll() {
  for (Voice& v : channels_) {
    if (v.id != 0) Release(v, true);
  }
}

int AudioMixer::PlayingCount(AudioTrack track) const {
  return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                        [&](const Voice& v) { return v.id != 0 && !v.paused && v.track == track; }));
}

std::vector<AudioMixer::VoiceInfo> AudioMixer::Voices() const {
  std::vector<VoiceInfo> out;
  for (const Voice& v : channels_) {
    if (v.id != 0) {
      out.push_back({v.id, v.clip ? v.clip->name() : v.waitingFor, v.track, v.volume, v.loop, v.paused, v.elapsed});
    }
  }
  return out;
}

void AudioMixer::ApplyVolumes() {
  for (size_t i = 0; i < channels_.size(); ++i) {
    const Voice& v = channels_[i];
    if (v.id != 0) backend_->SetVolume(static_cast<int>(i), EffectiveVolume(v.track, v.volume));
  }
}

void AudioMixer::Update(float dt) {
  backend_->Advance(dt);
  for (Voice& v : channels_) {
    // Checked before the pause test, so a paused voice still receives its clip, and because the
    // code below dereferences v.clip. The continue leaves elapsed at 0 for the frame in which the
    // clip starts.
    if (v.id != 0 && !v.clip) {
      StartWhenMade(v);
      continue;
    }
    if (v.id == 0 || v.paused) continue;
    v.elapsed += dt;
    const double length = v.clip->duration();
    if (v.loop) {
      // Example: a 1.5 s loop at 1.4 s with dt 0.2 reaches 1.6 and wraps to 0.1; a dt longer than
      // the clip wraps correctly too.
      v.elapsed = std::fmod(v.elapsed, length);
    } else if (v.elapsed >= length) {
      // The device ends it by itself; stopping it here could cut a tail that runs a little late.
      Release(v, false);
    }
  }
}

}  // namespace Engine
