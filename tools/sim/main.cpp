// vexlar-sim: plays whole battles headless through the real turn loop, a bot making the moves, and
// prints what each battle ended with. See SimUsage() for the arguments.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "SimBattle.h"
#include "SimOptions.h"

namespace {

namespace fs = std::filesystem;
using namespace Vexlar::Sim;

int Run(const SimOptions& options, const fs::path& executableDir) {
  std::vector<fs::path> tried;
  std::optional<fs::path> content = LocateContent(options.assets, executableDir, tried);
  if (!content) {
    std::cerr << "vexlar-sim: cannot find the content folder; looked in:";
    for (const fs::path& p : tried) std::cerr << ' ' << p.string();
    std::cerr << '\n';
    return 1;
  }
  const std::vector<std::string> stages = CampaignStageIds(*content);
  if (options.listStages) {
    for (const std::string& id : stages) std::cout << id << '\n';
    return 0;
  }
  if (std::find(stages.begin(), stages.end(), options.stage) == stages.end()) {
    constexpr size_t kListed = 5;
    std::cerr << "vexlar-sim: no stage named '" << options.stage << "'; known stages:";
    for (size_t i = 0; i < stages.size() && i < kListed; ++i) std::cerr << ' ' << stages[i];
    if (stages.size() > kListed) std::cerr << " ...";
    std::cerr << '\n';
    return 2;
  }

  std::vector<BattleReport> reports;
  for (int32_t i = 0; i < options.battles; ++i) {
    BattleRequest request;
    request.stage = options.stage;
    request.seed = options.seed + static_cast<uint64_t>(i);
    request.bot = options.bot;
    if (options.saveDir) request.saveDir = fs::path(*options.saveDir);
    request.assetsFolder = *content;
    BattleReport report = RunBattle(request);
    if (!report.problem.empty()) {
      std::cerr << "vexlar-sim: battle " << i + 1 << " (seed " << request.seed << "): " << report.problem << '\n';
      return 1;
    }
    if (options.json) {
      std::cout << BattleJson(report).dump() << std::endl;
    } else {
      std::cout << BattleText(report, i) << std::endl;
    }
    reports.push_back(std::move(report));
  }
  std::cout << (options.json ? SummaryJson(reports).dump() : SummaryText(reports)) << std::endl;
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
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  fs::path dir = ec ? fs::current_path() : exe.parent_path();
  try {
    return Run(*options, dir);
  } catch (const std::exception& e) {
    std::cerr << "vexlar-sim: stopped by an internal error: " << e.what() << '\n';
    return 1;
  }
}
