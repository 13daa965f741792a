#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

// The backend of headless runs and tests: it makes no sound, but keeps each channel's clip and
// position in game time, so a one-shot stops playing once its length of game time has passed
// and a loop plays until stopped, the same on every run.
class SilentAudioBackend : public IAudioBackend {
 public:
  static constexpr int kChannels = 32;

  // The device interface; volumes are only remembered.
  std::string Name() const override { return "silent"; }
  int ChannelCount() const override { return kChannels; }

  void Play(int channel, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  bool IsPlaying(int channel) const override;
  void Advance(float dt) override;

  // What a channel holds, for tests and dumps: its clip (null when idle), volume and position.
  struct Channel {
    std::shared_ptr<const AudioClip> clip;
    float volume = 0;
    bool loop = false;
    bool paused = false;
    double elapsed = 0;
  };
  const Channel& channel(int index) const { return channels_.at(static_cast<size_t>(index)); }

 private:
  Channel* At(int channel);
  std::vector<Channel> channels_ = std::vector<Channel>(kChannels);
};

}  // namespace Engine
