#include "platform/sdl/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/util/Log.h"
#include "platform/sdl/audio/SdlAudioBackend.h"

namespace Vexlar {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferSamples = 1024;
constexpr const char* kNoDeviceLine = "vexlar: no sound device; playing silent\n";

// ALSA writes a dozen lines of its own to stderr when there is no sound card; the player gets our
// one line instead (the reason goes to the log).
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

bool OpenMixer() { return Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kBufferSamples) == 0; }

}  // namespace

SdlAudioOutcome InstallSdlAudio(Engine::Runtime& runtime, bool prebuildClips) {
  Engine::AudioMixer& mixer = runtime.audio();
  if (auto* installed = dynamic_cast<SdlAudioBackend*>(&mixer.backend())) return installed->outcome();
  if (prebuildClips) mixer.bank().BuildAll();

  std::string reason;
  bool opened = false;
  {
    QuietStderr quiet;
    const bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    opened = subsystem && OpenMixer();
    if (!opened) reason = SDL_GetError();
    if (subsystem && !opened) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (opened) {
    runtime.SetAudioBackend(std::make_unique<SdlAudioBackend>(SdlAudioOutcome::Device));
    Engine::Log::Info(std::string("sound: playing through ") + SDL_GetCurrentAudioDriver());
    return SdlAudioOutcome::Device;
  }

  std::fputs(kNoDeviceLine, stderr);
  Engine::Log::Info("sound: no device (" + reason + ")");
  // The hint outranks SDL_AUDIODRIVER, which may name the driver that just failed, and SDL_mixer
  // starts the subsystem again by itself if it finds it down.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (OpenMixer()) {
      runtime.SetAudioBackend(std::make_unique<SdlAudioBackend>(SdlAudioOutcome::Dummy));
      return SdlAudioOutcome::Dummy;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Engine::Log::Info(std::string("sound: the dummy driver failed too (") + SDL_GetError() + ")");
  return SdlAudioOutcome::Silent;
}

}  // namespace Vexlar
