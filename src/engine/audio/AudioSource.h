#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTrack.h"
#include "engine/object/Component.h"

namespace Engine {

class AudioClip;

// A component that plays sounds from the runtime's mixer: its clip (by bank name) once or looped
// with Play(), and any number of overlapping one-shots. Disabling or destroying it stops its sounds.
class AudioSource : public Component {
 public:
  // Read by the next Play(); what already plays keeps the settings it started with.
  std::string clip;
  AudioTrack track = AudioTrack::Effects;
  bool loop = false;

  // Takes effect at once, on the clip and the one-shots playing.
  float volume() const { return volume_; }
  void SetVolume(float volume);

  // Plays `clip`, replacing what an earlier Play() started. A name missing from the bank plays
  // nothing.
  void Play();
  // Plays a clip once on this source's track at volume x `volumeScale`, over whatever plays.
  void PlayOneShot(std::string_view clipName, float volumeScale = 1);
  void PlayOneShot(std::shared_ptr<const AudioClip> clipData, float volumeScale = 1);
  // Stops the clip and the one-shots.
  void Stop();
  // Whether the clip or a one-shot of this source is playing.
  bool IsPlaying() const;
  // Position of the clip in seconds, and its length (0 while nothing plays).
  double time() const;
  double length() const;

  void OnDisable() override { Stop(); }

 private:
  static AudioMixer* Mixer();
  void Forget();

  float volume_ = 1;
  VoiceId main_ = 0;
  std::vector<std::pair<VoiceId, float>> shots_;  // with their volume scale
};

}  // namespace Engine
