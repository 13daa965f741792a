/*
 * Starts one clip, drawn from the shared music generator, on the object's own audio source.
 */
#include "services/sound/PlayMusicRandom.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"

namespace Vexlar {

void PlayMusicRandom::Start() {
  auto* source = gameObject().GetComponent<Engine::AudioSource>();
  if (arrClips.empty() || source == nullptr) return;
  // The upper bound is exclusive: three clips give index 0, 1 or 2.
  const int index = MusicRandom().Range(0, static_cast<int>(arrClips.size()));
  source->clip = arrClips[static_cast<size_t>(index)];
  source->Play();
}

}  // namespace Vexlar
