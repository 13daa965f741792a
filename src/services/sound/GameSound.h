#pragma once

#include <map>
#include <string>
#include <string_view>

#include "services/Singleton.h"
#include "services/sound/SoundManager.h"

namespace Vexlar {

// The game's sound bank by name. The runtime's bank holds every clip the game plays; `soundDict`
// lets a scene point a name at another clip. Kept across scenes once it starts.
class GameSound : public Singleton<GameSound> {
 public:
  std::map<std::string, SoundClip, std::less<>> soundDict;

  void Start() override;

  // The clip under `key`, or none (the empty clip) when the bank has no such name.
  SoundClip GetSound(std::string_view key) const;
  // The clip under "Music_" + `key`, or none.
  SoundClip GetMusic(std::string_view key) const;
};

}  // namespace Vexlar
