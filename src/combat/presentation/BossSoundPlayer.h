#pragma once

#include <functional>
#include <string>

namespace Vexlar {

// Where the boss's presentation sends a sound by name. The game's one plays the clip on the
// effects track of the running mixer (a clip the bank lacks plays nothing, and with no runtime
// nothing plays); tests pass their own to hear what was asked for.
using BossSoundPlayer = std::function<void(const std::string& clip)>;

BossSoundPlayer MixerSoundPlayer();

}  // namespace Vexlar
