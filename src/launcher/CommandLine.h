#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vexlar {

// What the player or a test asked for on the command line.
struct LaunchOptions {
  bool headless = false;
  bool verbose = false;
  bool dumpPrefs = false;
  bool help = false;
  std::optional<std::string> script;
  std::optional<std::string> saveDir;
  std::optional<uint64_t> seed;
  std::optional<std::string> clock;  // YYYY-MM-DDTHH:MM:SS, local time
  std::optional<std::string> scene;
  std::optional<std::string> stage;  // the stage a battle scene plays
  std::optional<std::string> assets;
  std::optional<long> frames;
  std::optional<std::string> frameReport;  // where to write the frame times at exit
  std::optional<std::string> ads;  // the advertising stand-in: normal, fail or early-close
  bool tutorial = true;            // the lessons run (the game's own setting still decides)
  bool debug = false;              // the developer's panel and the shop's cheats are shown
};

// Reads `--name value` and `--name=value`. A wrong argument gives nullopt and a one-line `error`.
std::optional<LaunchOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace Vexlar
