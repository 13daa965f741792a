#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "services/sound/SoundManager.h"

namespace Vexlar {

// A scene's background music: when it starts, its object's audio source plays one of `arrClips`
// chosen uniformly (looping and volume are the source's own). Nothing without clips or a source.
class PlayMusicRandom : public Engine::Component {
 public:
  std::vector<SoundClip> arrClips;

  void Start() override;
};

}  // namespace Vexlar
