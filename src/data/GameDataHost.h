#pragma once

#include "services/Singleton.h"

namespace Vexlar {

// The persistent root of the game's data: the object that survives every scene change while
// GameData owns the catalogue and the profile, and the sender of the profile's events.
class GameDataHost : public SingletonDD<GameDataHost> {};

}  // namespace Vexlar
