#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioTrack.h"
#include "engine/audio/SoundBank.h"

namespace Engine {

class AudioClip;
class IAudioBackend;

// One sound started on the mixer; 0 never names one. Ids are not reused, so a stale id simply
// reads as "not playing".
using VoiceId = uint64_t;

// The game's sound mixer: the sound bank, the tracks with their volume parameters, and the voices
// playing on a backend's channels.
//
// What is playing is kept here in game time, whatever the backend: a one-shot stops playing once
// its length of game time has passed, a loop plays until stopped. So `IsPlaying` answers the same
// headless and windowed, and rules may depend on it.
class AudioMixer {
 public:
  // A null backend means the silent one.
  explicit AudioMixer(std::unique_ptr<IAudioBackend> backend = nullptr);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // The clips to play by name, and the device the voices sound on.
  SoundBank& bank() { return bank_; }
  const SoundBank& bank() const { return bank_; }
  IAudioBackend& backend() { return *backend_; }
  // Swaps the device (null: silent). What was playing stops; parameters are kept.
  void SetBackend(std::unique_ptr<IAudioBackend> backend);

  // Volume parameters, each 0..1 (clamped). A voice sounds at master x track x its own volume,
  // and at 0 while the master or its track is muted; muting keeps the volume for unmuting.
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_.volume; }
  void SetMasterMuted(bool muted);
  bool masterMuted() const { return master_.muted; }
  void SetTrackVolume(AudioTrack track, float volume);
  float TrackVolume(AudioTrack track) const { return Track(track).volume; }
  void SetTrackMuted(AudioTrack track, bool muted);
  bool TrackMuted(AudioTrack track) const { return Track(track).muted; }
  float EffectiveVolume(AudioTrack track, float voiceVolume) const;

  // The same parameters by name: "Master" or a track name. Unknown names change nothing and
  // answer false or nullopt.
  bool SetVolume(std::string_view name, float volume);
  bool SetMuted(std::string_view name, bool muted);
  std::optional<float> Volume(std::string_view name) const;
  std::optional<bool> Muted(std::string_view name) const;

  // Starting and controlling voices. A null clip or a name the bank lacks plays nothing and gives
  // 0. When every channel is busy the oldest one-shot gives way; loops are never cut for another
  // sound (the new one is dropped instead).
  VoiceId Play(std::shared_ptr<const AudioClip> clip, AudioTrack track, float volume = 1, bool loop = false);
  // A clip the bank is still making on a worker thread (SoundBank::BuildInBackground) does not
  // stall the caller: the voice counts as playing at once and is heard from the first Update()
  // after the clip is made; its time starts then.
  VoiceId Play(std::string_view clipName, AudioTrack track, float volume = 1, bool loop = false);
  void Stop(VoiceId voice);
  // Playing and not paused.
  bool IsPlaying(VoiceId voice) const;
  bool IsPaused(VoiceId voice) const;
  void SetVoiceVolume(VoiceId voice, float volume);
  // Position in the clip in seconds (within the current pass of a loop); 0 for a voice that ended.
  double VoiceTime(VoiceId voice) const;
  std::shared_ptr<const AudioClip> VoiceClip(VoiceId voice) const;

  // Whole tracks ("freeing a track" stops it). Pausing holds the voices playing now; sounds
  // started afterwards play normally.
  void StopTrack(AudioTrack track);
  void PauseTrack(AudioTrack track);
  void ResumeTrack(AudioTrack track);
  void StopAll();
  // Voices playing (not paused) on a track.
  int PlayingCount(AudioTrack track) const;

  // Every voice that has not ended, in channel order, for dumps and tests.
  struct VoiceInfo {
    VoiceId id;
    std::string clip;
    AudioTrack track;
    float volume;  // the voice's own, before track and master
    bool loop;
    bool paused;
    double time;
  };
  std::vector<VoiceInfo> Voices() const;

  // Advances game time: ends one-shots that ran their length. Called once per frame.
  void Update(float dt);

 private:
  struct Level {
    float volume = 1;
    bool muted = false;
  };
  struct Voice {
    VoiceId id = 0;  // 0: the channel is free
    std::shared_ptr<const AudioClip> clip;
    AudioTrack track = AudioTrack::Effects;
    float volume = 1;
    bool loop = false;
    bool paused = false;
    double elapsed = 0;
    std::string waitingFor;  // the clip's name while the bank makes it; `clip` is null until then
  };

  const Level& Track(AudioTrack track) const { return tracks_[static_cast<size_t>(track)]; }
  const Level* Parameter(std::string_view name) const;
  Level* Parameter(std::string_view name);
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  int PickChannel();
  void Release(Voice& voice, bool stopDevice);
  // Puts a waiting voice's clip on the device once the bank has made it.
  void StartWhenMade(Voice& voice);
  void ApplyVolumes();

  SoundBank bank_;
  std::unique_ptr<IAudioBackend> backend_;
  Level master_;
  std::array<Level, 3> tracks_;
  std::vector<Voice> channels_;  // one slot per backend channel
  VoiceId nextId_ = 1;
};

}  // namespace Engine
