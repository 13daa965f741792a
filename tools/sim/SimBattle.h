#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimOptions.h"
#include "engine/Runtime.h"
#include "engine/math/Vec2.h"
#include "platform/headless/HeadlessPlatform.h"

namespace Vexlar {
class GameData;
class PlayerData;
class TileComponent;
}  // namespace Vexlar

namespace Vexlar::Sim {

// One battle to play: a stage, the seed of the game's generator and of the bot's, the bot, and
// where the profile is saved (none: a memory store, and the run stops at End).
struct BattleRequest {
  std::string stage;
  uint64_t seed = 0;
  BotKind bot = BotKind::Greedy;
  ProfileKind profile = ProfileKind::Fresh;
  std::optional<std::filesystem::path> saveDir;
  std::filesystem::path assetsFolder;
};

// What one battle ended with. `problem` is set when it could not be played to its end.
struct BattleReport {
  std::string stage;
  BotKind bot = BotKind::Greedy;
  ProfileKind profile = ProfileKind::Fresh;
  uint64_t seed = 0;
  bool win = false;
  int32_t stars = 0;
  int32_t movesUsed = 0;  // counted moves: the player's turn counter starts at 1
  int32_t playerHpLeft = 0;
  int32_t enemyHpLeft = 0;
  int32_t companionCasts = 0;
  int32_t boostersUsed = 0;
  bool handedOff = false;  // the End state gave the outcome to the result
  int64_t frames = 0;      // 1/60 s frames the battle's runtime ran, start to the end of the run
  std::string problem;
};

// Keeps the catalogue of one content folder loaded across the battles played while it exists, so
// each battle does not read and parse every design file again. The catalogue is read-only once
// loaded; each battle still gets a runtime and a profile of its own. One at a time.
class CatalogueSession {
 public:
  explicit CatalogueSession(std::filesystem::path assetsFolder);
  ~CatalogueSession();
  CatalogueSession(const CatalogueSession&) = delete;
  CatalogueSession& operator=(const CatalogueSession&) = delete;

  // The session in force, if any.
  static CatalogueSession* Current();
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// Plays one battle through the real turn loop in a runtime of its own, frame by frame at 1/60 s.
// Inside a `CatalogueSession` of the same folder the battle reads its catalogue; otherwise it
// loads the content for itself and unloads it at the end.
// What one simulated battle runs in, so one battle's leftovers (timers, static hooks, the
// generator's state) cannot change the next: its own runtime and headless platform, the run's
// shared sounds, the catalogue (the open session's when it reads the same folder, else one of its
// own, unloaded at the end) and a profile in the runtime's store (the save folder's when given).
class BattleRuntime {
 public:
  BattleRuntime(uint64_t seed, const std::filesystem::path& assetsFolder,
                const std::optional<std::filesystem::path>& saveDir = std::nullopt);
  ~BattleRuntime();
  BattleRuntime(const BattleRuntime&) = delete;
  BattleRuntime& operator=(const BattleRuntime&) = delete;

  // Why the save folder could not be opened; empty when the profile is there.
  const std::string& problem() const { return problem_; }
  Engine::Runtime& runtime() { return runtime_; }
  HeadlessPlatform& platform() { return platform_; }
  GameData& gameData() { return *gameData_; }
  PlayerData& profile() { return *profile_; }

  // Selects the stage and loads the battle scene with the data's root; a reason when it cannot.
  std::optional<std::string> LoadBattle(const std::string& stage);
  // One frame as the game's loop runs it.
  void Frame();

 private:
  Engine::Runtime runtime_;
  HeadlessPlatform platform_;
  GameData* gameData_ = nullptr;
  PlayerData* profile_ = nullptr;
  bool ownsCatalogue_ = false;
  std::string problem_;
};

// Where a cell shows on the canvas (through the main camera), for the bots' taps.
std::optional<Engine::Vec2> CellPoint(const TileComponent& tile);

BattleReport RunBattle(const BattleRequest& request);

// The progressed profile a battle of `stage` is played with, built on a fresh profile in a
// runtime of its own (for the report's assumptions).
ProgressSummary ProgressedProfileFor(const std::string& stage, const std::filesystem::path& assetsFolder);

nlohmann::ordered_json ProgressJson(const std::string& stage, const ProgressSummary& summary);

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
