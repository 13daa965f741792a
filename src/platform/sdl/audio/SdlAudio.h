#pragma once

namespace Engine {
class Runtime;
}

namespace Vexlar {

// What InstallSdlAudio ended up with.
enum class SdlAudioOutcome {
  Device,  // the machine's sound device (or the driver SDL_AUDIODRIVER names)
  Dummy,   // no device could be opened; SDL's dummy driver plays, unheard
  Silent,  // not even that; the runtime keeps its silent backend
};

// Opens sound (44100 Hz, stereo, 1024-sample buffers) and makes it the runtime's audio backend.
// Never fails: when no device opens it falls back to the dummy driver, and failing that stays
// silent; either fallback prints one line on stderr. `prebuildClips` synthesises the whole sound
// bank now, so no clip is built mid-game (a windowed start wants it; a quick headless run may not).
SdlAudioOutcome InstallSdlAudio(Engine::Runtime& runtime, bool prebuildClips = true);

}  // namespace Vexlar
