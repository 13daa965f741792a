// vexlar-sim: plays whole battles headless through the real turn loop, a bot making the moves, and
// prints what each battle ended with. See SimUsage() for the arguments.
#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "SimBattle.h"
#include "SimOptions.h"
#include "SimSoak.h"

namespace {

namespace fs = std::filesystem;
using namespace Vexlar::Sim;

// Modes are tried in a fixed order, and the first that applies returns: stage list, soak, profile
// dump, then plain battles. The result is the process exit code: 0 for success, 1 when the content
// folder is missing, a battle reports a problem or the soak finds a failure, 2 for an unknown
// stage.
int Run(const SimOptions& options, const fs::path& executableDir) {
  std::vector<fs::path> tried;
  std::optional<fs::path> content = LocateContent(options.assets, executableDir, tried);
  if (!content) {
    std::cerr << "vexlar-sim: cannot find the content folder; looked in:";
    for (const fs::path& p : tried) std::cerr << ' ' << p.string();
    std::cerr << '\n';
    return 1;
  }
  // Named so that it lives until Run returns, spanning every mode below.
  CatalogueSession session(*content);
  const std::vector<std::string> stages = CampaignStageIds(*content);
  if (options.listStages) {
    for (const std::string& id : stages) std::cout << id << '\n';
    return 0;
  }
  // Comes before the general stage check because an empty stage is valid here and means all of
  // them.
  if (options.soak) {
    // Every stage, or the one given to replay a failure.
    std::vector<std::string> soakStages = stages;
    if (!options.stage.empty()) {
      if (std::find(stages.begin(), stages.end(), options.stage) == stages.end()) {
        std::cerr << "vexlar-sim: no stage named '" << options.stage << "' (--list-stages prints the ids)\n";
        return 2;
      }
      soakStages = {options.stage};
    }
    // Battle i plays seed + i, so a failure's stage and seed with one battle per stage play that
    // same battle again.
    const SoakReport soak = RunSoak({soakStages, options.battlesPerStage, options.seed, *content});
    std::cout << SoakText(soak) << std::flush;
    return soak.failures.empty() ? 0 : 1;
  }
  if (!options.allStages && std::find(stages.begin(), stages.end(), options.stage) == stages.end()) {
    constexpr size_t kListed = 5;
    std::cerr << "vexlar-sim: no stage named '" << options.stage << "'; known stages:";
    for (size_t i = 0; i < stages.size() && i < kListed; ++i) std::cerr << ' ' << stages[i];
    if (stages.size() > kListed) std::cerr << " ...";
    std::cerr << '\n';
    return 2;
  }

  const std::vector<std::string> toPlay = options.allStages ? stages : std::vector<std::string>{options.stage};
  if (options.showProfile) {
    for (const std::string& stage : toPlay) std::cout << ProgressJson(stage, ProgressedProfileFor(stage, *content)).dump() << '\n';
    return 0;
  }
  const auto started = std::chrono::steady_clock::now();
  std::vector<BattleReport> reports;
  int64_t frames = 0;
  for (const std::string& stage : toPlay) {
    for (int32_t i = 0; i < options.battles; ++i) {
      BattleRequest request;
      request.stage = stage;
      // Each stage restarts from the same seed: with seed 7 and 3 battles, every stage plays 7, 8
      // and 9.
      request.seed = options.seed + static_cast<uint64_t>(i);
      request.bot = options.bot;
      request.profile = options.profile;
      if (options.saveDir) request.saveDir = fs::path(*options.saveDir);
      request.assetsFolder = *content;
      BattleReport report = RunBattle(request);
      // One problem ends the whole run without a summary, though lines of earlier battles are
      // already printed. The report is not stored yet, hence the + 1 for a number counted from 1.
      if (!report.problem.empty()) {
        std::cerr << "vexlar-sim: battle " << reports.size() + 1 << " (" << stage << ", seed " << request.seed
                  << "): " << report.problem << '\n';
        return 1;
      }
      if (options.json) {
        std::cout << BattleJson(report).dump() << '\n';
      } else {
        // Taken before the push below, so the index passed counts from 0.
        std::cout << BattleText(report, static_cast<int32_t>(reports.size())) << '\n';
      }
      // Must be read before the report is moved from on the next line.
      frames += report.frames;
      reports.push_back(std::move(report));
    }
  }
  std::cout << (options.json ? SummaryJson(reports).dump() : SummaryText(reports)) << std::endl;
  if (options.timing) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Counts 60 frames to a game second: 5400 frames are 90 seconds.
    const double game = static_cast<double>(frames) / 60.0;
    // Goes to stderr so that stdout holds only the reports, which matters when they are JSON.
    std::cerr << "vexlar-sim: " << reports.size() << " battles, " << game << " game seconds in " << wall
              << " wall seconds: " << static_cast<double>(reports.size()) / wall << " battles per second, "
              << game / wall << " times real time\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<SimOptions> options = ParseSimArgs(args, error);
  if (!options) {
    std::cerr << "vexlar-sim: " << error << '\n';
    return 2;
  }
  if (options->help) {
    std::cout << SimUsage();
    return 0;
  }
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing; where the link can't
  // be read, the current folder stands in for the executable's.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  fs::path dir = ec ? fs::current_path() : exe.parent_path();
  try {
    return Run(*options, dir);
  } catch (const std::exception& e) {
    std::cerr << "vexlar-sim: stopped by an internal error: " << e.what() << '\n';
    return 1;
  }
}
