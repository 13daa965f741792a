#pragma once

#include "launcher/Launcher.h"

namespace Vexlar::Sdl {

// The executable's platforms: the game window, and the windowless one that can still draw
// screenshots.
PlatformFactories Factories();

}  // namespace Vexlar::Sdl
