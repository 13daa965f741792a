#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Timer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTrack.h"
#include "engine/object/Component.h"
#include "engine/random/Random.h"
#include "engine/object/Ref.h"

namespace Vexlar {

// A clip is its name in the runtime's sound bank; the empty name is "no clip" and plays nothing.
using SoundClip = std::string;

// The music's own draws: choosing a track must never move the game's shared generator, so a seeded
// run gives the same battle whichever scenes it passed through.
Engine::Random& MusicRandom();

// The sound facade over the runtime's mixer: effects, button clicks on the interface track,
// background music, and the two on/off switches kept in the store (1 on, 0 muted, missing on).
// The state is static and lives for the run; the component is its host object, which ticks the
// delayed start of the background music and applies the stored switches when it starts.
class SoundManager : public Engine::Component {
 public:
  inline static const std::string BGMSoundKey = "BGM_Key";
  inline static const std::string MusicSoundKey = "Sound_Key";
  inline static const std::string BGMMuteKey = "BGM_Mute_Key";      // the music switch
  inline static const std::string MusicMuteKey = "Music_Mute_Key";  // effects and interface

  using MuteListener = std::function<void(bool muted)>;

  // The host: the known one, else the first in the loaded scenes, else a new root built from the
  // "SoundManager" template (a bare object when there is none). It survives scene changes.
  static SoundManager& Instance();
  // Forgets the static state (tests, and a runtime that is replaced).
  static void Reset();

  void Start() override;
  void Update(float dt) override;

  // A stored 0 under BGMMuteKey mutes the music track; under MusicMuteKey the interface and
  // effects tracks. The host does it when it starts; the game's start-up does it at once.
  static void ApplyStoredSwitches();

  // Playing. A clip the bank lacks plays nothing and is logged once.
  static void PlayEffect(const SoundClip& clip, float volumeScale = 1);
  // Interface track: frees it, plays `clip` and keeps it as the current interface sound.
  static void PlayMusic(const SoundClip& clip);
  static void PlayMusic();  // resumes the interface track
  // The common step: the music and interface tracks are freed first; the music track loops.
  static Engine::VoiceId PlayAudio(const SoundClip& clip, Engine::AudioTrack track, bool fade = false,
                                   float volume = 1);

  // Background music. Both do nothing without clips.
  static void StartPlayBGM(const std::vector<SoundClip>& clips);
  static void ChangeBGM();

  // The switches and the volume sliders built on them.
  static void MuteBGM(bool mute);
  static void MuteMusic(bool mute);
  static void OnBGMVolumeChange(float value);
  static void OnMusicVolumeChange(float value);
  static bool GetBGMMute() { return GetMute(BGMMuteKey) == 0; }
  static bool GetMusicMute() { return GetMute(MusicMuteKey) == 0; }
  static int32_t GetMute(std::string_view key);
  static float GetBGMVolume() { return GetVolume(BGMSoundKey); }
  static float GetMusicVolume() { return GetVolume(MusicSoundKey); }
  static float GetVolume(std::string_view key);
  static void SaveSoundMute(const std::string& key, int32_t value);
  static void SaveSoundVolume(const std::string& key, float value);

  // Whole tracks.
  static void StopMusic();
  static void StopEffect();
  static void PauseBGM();
  static void PauseMusic();
  static void PauseEffect();
  static void UnpauseBGM();
  static void UnpauseMusic();
  static void UnpauseEffect();

  // The current interface sound's position and length, and whether the current music plays.
  static double MusicTime();
  static double GetMusicLength();
  static bool MusicPlaying();
  // The mixer has no pitch control; the scale is kept for whoever asks.
  static void UpdateTimeScale(float timeScale) { state().timeScale = timeScale; }
  static float timeScale() { return state().timeScale; }

  // Listeners get an id to remove them by.
  static int AddOnBGMMuteStateChange(MuteListener listener);
  static void RemoveOnBGMMuteStateChange(int id);
  static int AddOnMusicMuteStateChange(MuteListener listener);
  static void RemoveOnMusicMuteStateChange(int id);

  // Read-only views of the state, for the screens and tests.
  static const std::vector<SoundClip>& bgmClips() { return state().bgmClips; }
  static void SetBgmClips(std::vector<SoundClip> clips) { state().bgmClips = std::move(clips); }
  static int currentBGMIndex() { return state().currentBGMIndex; }
  static Engine::VoiceId currentMusicSource() { return state().currentMusicSource; }
  static Engine::VoiceId currentUISource() { return state().currentUISource; }
  static bool pauseTimer() { return state().pauseTimer; }

  // Whether the bank has `clip`; the first miss of each name is logged.
  static bool Playable(const SoundClip& clip);

 private:
  struct State {
    Engine::Ref<SoundManager> host;
    std::vector<SoundClip> bgmClips;
    int currentBGMIndex = 0;
    Engine::VoiceId currentMusicSource = 0;
    Engine::VoiceId currentUISource = 0;
    bool pauseTimer = false;
    float timeScale = 1;
    std::unique_ptr<Timer> timer;  // made on first use
    std::map<int, MuteListener> onBGMMute;
    std::map<int, MuteListener> onMusicMute;
    int nextListener = 1;
    std::vector<std::string> missingLogged;
  };
  static State& state();
  static Timer& timer();
  static void PlayBGMAt(int index);
  static void Notify(const std::map<int, MuteListener>& listeners, bool muted);
};

}  // namespace Vexlar
