// One whole-profile save into prefs.sqlite as the game makes it (the lobby's tick with changes, a
// battle's result, a claim): every profile key in one transaction, WAL with synchronous=FULL, so
// one fdatasync per commit. The folder is a fresh temporary one beside the system's temp files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "data/GameData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/assets/AssetSource.h"
#include "engine/store/SqliteStore.h"

namespace Vexlar {
namespace {

namespace fs = std::filesystem;

// The shipped catalogue, once for the whole run.
const GameData& Catalogue() {
  static const GameData data(Engine::AssetSource(fs::path(VEXLAR_SOURCE_DIR) / "assets"));
  return data;
}

// A profile over its own SqliteStore in a temporary folder, removed afterwards.
struct SavedProfile {
  explicit SavedProfile(bool grown) {
    folder = fs::temp_directory_path() / ("vexlar-save-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    store = std::move(Engine::SqliteStore::Open(folder).store);
    ProfileServices services;
    services.store = store.get();
    services.catalogue = &Catalogue().staticData();
    services.setting = &Catalogue().setting();
    services.newId = [this] { return "u" + std::to_string(++ids); };
    services.notices = &notices;
    profile = std::make_unique<PlayerData>(std::move(services));
    profile->HandleData();
    if (grown) Grow();
  }
  ~SavedProfile() {
    profile.reset();
    store.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // A player far into the game: every companion owned, every stage won with three stars.
  void Grow() {
    const StaticData& catalogue = Catalogue().staticData();
    for (const auto* baby : catalogue.babyBossData.Data) profile->babyBossDataManager->Unlock(baby->id, 1);
    bool isNew = false;
    for (const auto& [id, stage] : catalogue.campaignData.GetDictStage())
      profile->campaignDataManager->RecordFinishStage(id, 3, isNew);
    profile->Save(true);
  }

  fs::path folder;
  std::unique_ptr<Engine::SqliteStore> store;
  std::ostringstream notices;
  int ids = 0;
  std::unique_ptr<PlayerData> profile;
};

void BM_ProfileSave(benchmark::State& state) {
  SavedProfile saved(state.range(0) != 0);
  for (auto _ : state) {
    if (!saved.profile->Save(true)) {
      state.SkipWithError("the save failed");
      break;
    }
  }
  state.SetLabel(state.range(0) != 0 ? "grown profile" : "new player");
}
// Wall time: the fdatasync is waiting, not CPU.
BENCHMARK(BM_ProfileSave)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The disk's floor in the same run: one 4 KiB write and one fdatasync in the same temporary
// folder, which no commit with synchronous=FULL can beat.
void BM_DiskSyncFloor(benchmark::State& state) {
  fs::path folder = fs::temp_directory_path() / ("vexlar-sync-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string file = (folder / "probe").string();
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char> page(4096, 'v');
  for (auto _ : state) {
    if (fd < 0 || ::pwrite(fd, page.data(), page.size(), 0) != static_cast<ssize_t>(page.size()) ||
        ::fdatasync(fd) != 0) {
      state.SkipWithError("cannot write the probe file");
      break;
    }
  }
  if (fd >= 0) ::close(fd);
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_DiskSyncFloor)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Vexlar
