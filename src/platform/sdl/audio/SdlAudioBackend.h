#pragma once

#include <memory>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "platform/sdl/audio/SdlAudio.h"

struct Mix_Chunk;

namespace Vexlar {

// Plays the mixer's channels through SDL_mixer, one mixer channel per SDL_mixer channel. It takes
// over an audio device that is already open and closes it when destroyed. Each clip becomes an
// SDL_mixer chunk once, at its first play, converted to whatever format the device opened with.
class SdlAudioBackend : public Engine::IAudioBackend {
 public:
  static constexpr int kChannels = 32;

  // `outcome`: a real device or the dummy driver. The audio subsystem was started with
  // SDL_InitSubSystem and the mixer opened; both are closed again by the destructor.
  explicit SdlAudioBackend(SdlAudioOutcome outcome);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  SdlAudioOutcome outcome() const { return outcome_; }
  std::string Name() const override;
  int ChannelCount() const override { return channels_; }
  void Play(int channel, const std::shared_ptr<const Engine::AudioClip>& clip, float volume, bool loop) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  bool IsPlaying(int channel) const override;

 private:
  struct Converted {
    std::shared_ptr<const Engine::AudioClip> clip;  // keeps the key's address from being reused
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const std::shared_ptr<const Engine::AudioClip>& clip);
  bool Valid(int channel) const { return channel >= 0 && channel < channels_; }

  SdlAudioOutcome outcome_;
  int channels_ = 0;
  std::unordered_map<const Engine::AudioClip*, Converted> chunks_;
};

}  // namespace Vexlar
