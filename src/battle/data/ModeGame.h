#pragma once

#include <cstdint>
#include <map>

#include "battle/data/DataChap.h"

namespace Vexlar {

// The game modes and their chapter maps.
enum class ModeGame : int32_t {
  Normal = 0,
  Boss = 1,
};

// Chapter level -> chapter.
using MapDataDictionary = std::map<int32_t, DataChap>;

// The chapters of one mode.
struct ModeGameData {
  MapDataDictionary dictMode;
};

using ModeGameDictionary = std::map<ModeGame, ModeGameData>;

}  // namespace Vexlar
