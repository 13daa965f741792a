/*
 * Builds the default sound callback, which looks for the running runtime at each call, not when it
 * is made.
 */
#include "combat/presentation/BossSoundPlayer.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTrack.h"

namespace Vexlar {

BossSoundPlayer MixerSoundPlayer() {
  return [](const std::string& clip) {
    if (Engine::Runtime::HasCurrent()) Engine::Runtime::Current().audio().Play(clip, Engine::AudioTrack::Effects);
  };
}

}  // namespace Vexlar
