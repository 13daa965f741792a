#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Vexlar {

// The phases of a battle turn, the keys of the battle's state machine. The numbers are fixed.
enum class GamePlayState : int32_t {
  Start = 0,
  End = 1,
  Swipe = 2,
  Merge = 3,
  Drop = 4,
  CheckMap = 5,
  CheckMerge = 6,
  ReturnBack = 7,
  TurnBot = 8,
  Resolve = 9,
  ActiveBadTiles = 10,
};

// The outcome of a battle: Continue until the loop decides.
enum class StateEndGame : int32_t {
  Continue = 0,
  Win = 1,
  Lose = 2,
};

// Names as scripts and the dump spell them ("Swipe", "CheckMerge", ...); parsing is exact.
std::string_view ToString(GamePlayState state);
std::string_view ToString(StateEndGame state);
std::optional<GamePlayState> ParseGamePlayState(std::string_view name);

}  // namespace Vexlar
