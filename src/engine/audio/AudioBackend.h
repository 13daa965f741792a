#pragma once

#include <memory>
#include <string>

namespace Engine {

class AudioClip;

// What the mixer asks of a sound device. The mixer decides which channel plays what and at which
// volume; a backend only makes it heard. Channels are numbered 0 to ChannelCount() - 1, and
// playing on a busy channel replaces what it played. `volume` is the final 0..1 level.
class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;

  virtual std::string Name() const = 0;
  virtual int ChannelCount() const = 0;

  // The backend keeps the clip alive for as long as it needs its samples.
  virtual void Play(int channel, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  // Whether the device is still sounding the channel (a paused channel counts).
  virtual bool IsPlaying(int channel) const = 0;

  // Game time moved on by `dt` seconds; a device that keeps its own time ignores it.
  virtual void Advance(float /*dt*/) {}
};

}  // namespace Engine
