#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SimProfile.h"

namespace Vexlar::Sim {

// How the bot picks its swap among the clearing ones.
enum class BotKind { Random, Greedy };

// What a `vexlar-sim` run was asked to do.
struct SimOptions {
  bool listStages = false;
  bool allStages = false;  // every campaign stage in play order, `battles` each
  bool help = false;
  std::string stage;
  int32_t battles = 1;
  uint64_t seed = 1;
  BotKind bot = BotKind::Greedy;
  ProfileKind profile = ProfileKind::Fresh;
  bool timing = false;
  bool showProfile = false;  // prints the progressed profile of each stage instead of playing  // wall time and speed on stderr at the end
  std::optional<std::string> saveDir;
  std::optional<std::string> assets;
  bool json = false;
  // The soak: every stage, `battlesPerStage` battles each by the chaos bot, invariants checked.
  bool soak = false;
  int32_t battlesPerStage = 3;
};

// Reads `--name value` and `--name=value`. A wrong argument gives nullopt and a one-line `error`.
// Whether the stage exists is the caller's check: it needs the catalogue.
std::optional<SimOptions> ParseSimArgs(const std::vector<std::string>& args, std::string& error);
std::string SimUsage();

const char* BotName(BotKind bot);

}  // namespace Vexlar::Sim
