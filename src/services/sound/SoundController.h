#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/object/Ref.h"
#include "services/Singleton.h"
#include "services/sound/SoundManager.h"

namespace Vexlar {

enum class SOUND_TYPE { UI_CLICK = 0, UI_CONFIRM = 1, UI_ERROR = 2 };
enum class MUSIC_BG { MUSIC_BG_1 = 0, MUSIC_BG_2 = 1 };

// A simpler player over its own audio sources, with a sound and a music volume kept in the store
// as floats. Persistent once it has woken.
class SoundController : public SingletonDD<SoundController> {
 public:
  inline static const std::string SOUND_VOLUME = "SOUND_VOLUME";
  inline static const std::string MUSIC_VOLUME = "MUSIC_VOLUME";

  std::vector<Engine::Ref<Engine::AudioSource>> asSounds;
  std::vector<SOUND_TYPE> soundTypes;
  std::vector<SoundClip> soundClips;
  std::vector<Engine::Ref<Engine::AudioSource>> asMusics;
  std::vector<MUSIC_BG> musicTypes;
  std::vector<SoundClip> musicClips;

  // Applies the stored volumes (1 when missing).
  void Awake() override;
  // Builds the tables pairwise (extra entries of the longer array are ignored) and plays the first
  // music clip, when there is one.
  void Start() override;

  // On the first source that is not playing, else on the first one; nothing without sources.
  void PlaySound(SOUND_TYPE type);
  void PlaySound(const SoundClip& clip);
  void PlayMusic(MUSIC_BG type);
  void PlayMusic(const SoundClip& clip);

  // Sets every source of the kind and stores the value.
  void SoundVolumeChanged(float value);
  void MusicVolumeChanged(float value);

  // Whether the stored volume (0.5 and 0.8 when missing) is above 0.
  static bool EnableSound();
  static bool EnableMusic();

  const std::map<SOUND_TYPE, SoundClip>& dictSound() const { return dictSound_; }
  const std::map<MUSIC_BG, SoundClip>& dictMusic() const { return dictMusic_; }

 private:
  static void PlayOn(std::vector<Engine::Ref<Engine::AudioSource>>& sources, const SoundClip& clip);
  static void SetVolumes(std::vector<Engine::Ref<Engine::AudioSource>>& sources, float value);

  std::map<SOUND_TYPE, SoundClip> dictSound_;
  std::map<MUSIC_BG, SoundClip> dictMusic_;
};

}  // namespace Vexlar
