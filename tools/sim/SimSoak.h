#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Vexlar {
class GameBoard;
class GamePlay;
class PlayerData;
struct GameSetting;
}  // namespace Vexlar

namespace Vexlar::Sim {

// The soak: many battles on every stage played by a chaos bot (random swipes, valid or not,
// companion casts as soon as a slot lights, boosters and purchases at random, gem-targeting
// boosters aimed at random cells or cancelled), with the battle's invariants checked every time
// the loop has settled after a move and at the end.

// One broken invariant, with what it takes to play the battle again.
struct SoakFailure {
  std::string stage;
  uint64_t seed = 0;
  int32_t move = 0;  // the settled move of that battle at whose check it broke (1: the first)
  std::string invariant;
};

struct SoakRequest {
  std::vector<std::string> stages;
  int32_t battlesPerStage = 1;
  uint64_t seed = 1;  // battle i of every stage plays seed + i
  std::filesystem::path assetsFolder;
};

struct SoakReport {
  int32_t battles = 0;
  int32_t wins = 0;
  int64_t movesChecked = 0;
  int64_t companionCasts = 0;
  int64_t boosterTaps = 0;
  int64_t purchases = 0;
  std::vector<SoakFailure> failures;
};

// --- The invariants, each returning what it found broken (empty: holds) -------------------------
// Every cell shows something: a gem, a spoil that took the gem, or a hole; a cell with neither an
// owned gem nor a reason to lack one is an empty cell. And no line of three stands, by the
// step-by-step reference scan (the loop itself asks the fast kernel).
std::vector<std::string> CheckSettledBoard(GameBoard& board);
// A value within [0, max] (and the max itself not negative).
std::vector<std::string> CheckBounds(const std::string& what, int64_t value, int64_t max);
// The wallet within [0, cap] (energy's cap is the setting's; gold and diamonds have none below the
// 32-bit limit, so a wrap shows as negative), booster quantities and fragments never negative.
std::vector<std::string> CheckWallet(PlayerData& profile, const GameSetting& setting);
// After the outcome is decided, state requests from outside the loop change nothing: tries a few
// and reports any that moved the loop out of End or entered a state again.
std::vector<std::string> CheckEndRefusesRequests(GamePlay& gamePlay);

// --- The soak ----------------------------------------------------------------------------------
struct SoakBattle {
  bool win = false;
  bool ended = false;
  int64_t movesChecked = 0;
  int32_t companionCasts = 0;
  int32_t boosterTaps = 0;
  int32_t purchases = 0;
  std::vector<SoakFailure> failures;
};

// One battle in a runtime of its own, with a profile drawn from `seed`: mostly progressed up to the
// stage, else fresh; random companions at random levels and random boosters, a few of each owned.
SoakBattle RunSoakBattle(const std::string& stage, uint64_t seed, const std::filesystem::path& assetsFolder);
SoakReport RunSoak(const SoakRequest& request);

// The summary line, then one line per failure.
std::string SoakText(const SoakReport& report);

}  // namespace Vexlar::Sim
