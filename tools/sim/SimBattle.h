#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimOptions.h"

namespace Vexlar::Sim {

// One battle to play: a stage, the seed of the game's generator and of the bot's, the bot, and
// where the profile is saved (none: a memory store, and the run stops at End).
struct BattleRequest {
  std::string stage;
  uint64_t seed = 0;
  BotKind bot = BotKind::Greedy;
  std::optional<std::filesystem::path> saveDir;
  std::filesystem::path assetsFolder;
};

// What one battle ended with. `problem` is set when it could not be played to its end.
struct BattleReport {
  std::string stage;
  uint64_t seed = 0;
  bool win = false;
  int32_t stars = 0;
  int32_t movesUsed = 0;  // counted moves: the player's turn counter starts at 1
  int32_t playerHpLeft = 0;
  int32_t enemyHpLeft = 0;
  int32_t companionCasts = 0;
  int32_t boostersUsed = 0;
  bool handedOff = false;  // the End state gave the outcome to the result
  std::string problem;
};

// Plays one battle through the real turn loop in a runtime of its own, frame by frame at 1/60 s.
BattleReport RunBattle(const BattleRequest& request);

// The script commands, dump members and the combat's scene extension; once per process, before
// the first battle.
void RegisterGameTools();

// The content folder the simulator reads (given, beside the executable, or the source tree's);
// nullopt with `tried` filled when there is none.
std::optional<std::filesystem::path> LocateContent(const std::optional<std::string>& given,
                                                   const std::filesystem::path& executableDir,
                                                   std::vector<std::filesystem::path>& tried);

// The campaign's stage ids in play order, read from the content folder.
std::vector<std::string> CampaignStageIds(const std::filesystem::path& assetsFolder);

// The report lines: one JSON object per battle and one for the whole run, in a fixed member order.
nlohmann::ordered_json BattleJson(const BattleReport& report);
nlohmann::ordered_json SummaryJson(const std::vector<BattleReport>& reports);
// The same for a reader.
std::string BattleText(const BattleReport& report, int32_t index);
std::string SummaryText(const std::vector<BattleReport>& reports);

}  // namespace Vexlar::Sim
