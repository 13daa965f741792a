#include "launcher/Launcher.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include <nlohmann/json.hpp>

#include "battle/scene/BattleStageSelection.h"
#include "battle/scene/BattleTools.h"
#include "combat/battle/BattleCombat.h"
#include "combat/result/BattleResult.h"
#include "core/EventDispatcher.h"
#include "data/GameData.h"
#include "data/GameDataHost.h"
#include "data/profile/PlayerData.h"
#include "data/profile/ProfileTools.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/script/Dump.h"
#include "engine/script/ScriptRunner.h"
#include "engine/store/SqliteStore.h"
#include "engine/time/Clock.h"
#include "engine/util/Log.h"
#include "launcher/CommandLine.h"
#include "launcher/FrameReport.h"
#include "launcher/GameScenes.h"
#include "lobby/TickTimer.h"
#include "lobby/debug/DebugPanel.h"
#include "lobby/home/HomePopup.h"
#include "lobby/quests/BattleQuests.h"
#include "lobby/reddot/UserAlert.h"
#include "lobby/settings/SettingsTools.h"
#include "lobby/settings/SoundSettings.h"
#include "lobby/tutorial/TutorialController.h"
#include "lobby/ui/QuitGame.h"
#include "lobby/widgets/AlertPopupUI.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsServices.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/sound/SoundServices.h"
#include "services/localization/LocalizationTools.h"

namespace Vexlar {

namespace fs = std::filesystem;

fs::path DefaultSaveDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') return fs::path(xdg) / "vexlar";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return fs::path(home) / ".local" / "share" / "vexlar";
  return {};
}

ProfileServices GameProfileServices(Engine::Runtime& runtime) {
  ProfileServices services;
  services.store = &runtime.store();
  services.postEvent = [](EventID id, const std::any& payload) {
    if (GameDataHost* host = GameDataHost::Instance()) EventDispatcher::Instance().PostEvent(id, host, payload);
  };
  services.wallNow = [&runtime] { return runtime.clock().Now(); };
  services.secondsSinceStart = [&runtime] { return runtime.gameTime(); };
  // The red dots, restored before the profile so its checks switch leaves of the stored tree.
  if (GameData* data = GameData::Instance()) UserAlert::Initialize(data->staticData());
  services.alerts = &UserAlert::Switches();
  return services;
}

namespace {

// A polite kill (SIGTERM, Ctrl+C, a closed terminal) is a quit like the window's close button: the
// frame loop sees it after the frame and the profile is saved on the way out. (SIGKILL cannot be
// caught; every save is one commit, so it loses at most what changed since the last tick.)
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) { stopSignal = signal; }

class StopSignals {
 public:
  StopSignals() {
    stopSignal = 0;
    for (size_t i = 0; i < kSignals.size(); ++i) previous_[i] = std::signal(kSignals[i], OnStopSignal);
  }
  ~StopSignals() {
    for (size_t i = 0; i < kSignals.size(); ++i) {
      if (previous_[i] != SIG_ERR) std::signal(kSignals[i], previous_[i]);
    }
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  static bool Raised() { return stopSignal != 0; }

 private:
  static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};
  std::array<void (*)(int), 3> previous_{};
};

int RunScript(Engine::ScriptRunner& runner, Engine::Runtime& runtime, Engine::Platform& platform,
              const std::function<void()>& frame) {
  Engine::ScriptHost host;
  host.runtime = &runtime;
  host.screenshot = [&](const std::string& file, std::string& error) {
    return platform.Screenshot(runtime, file, error);
  };
  while (true) {
    long frames = 0;
    Engine::ScriptRunner::Outcome outcome = runner.Advance(host, frames);
    if (outcome.finished) {
      if (outcome.exitCode != 0) std::cerr << outcome.message << '\n';
      return outcome.exitCode;
    }
    for (long i = 0; i < frames; ++i) {
      if (!runner.PollWait(outcome)) break;
      frame();
      if (runtime.QuitRequested()) return runtime.ExitCode();
    }
  }
}

}  // namespace

int RunGame(const LaunchOptions& options, Engine::Platform& platform, const fs::path& executableDir) {
  Engine::Log::SetVerbose(options.verbose);
  Engine::Runtime runtime;
  platform.Attach(runtime);
  if (options.seed) runtime.random().Seed(*options.seed);
  if (options.clock) runtime.clock().Fix(*Engine::Clock::ParseLocal(*options.clock));

  fs::path saveDir = options.saveDir ? fs::path(*options.saveDir) : DefaultSaveDir();
  if (saveDir.empty()) {
    std::cerr << "vexlar: cannot tell where to keep the save (set HOME or XDG_DATA_HOME, or pass --save-dir)\n";
    return 1;
  }
  runtime.SetDataFolder(saveDir);
  // --frame-report: the frame times, written however the run ends.
  FrameReport frameReport;
  const bool reporting = options.frameReport.has_value();
  if (reporting) {
    std::string error;
    if (!frameReport.Open(*options.frameReport, error)) {
      std::cerr << "vexlar: " << error << '\n';
      return 2;
    }
  }
  struct WriteReportOnQuit {
    FrameReport& report;
    ~WriteReportOnQuit() {
      std::string error;
      if (!report.Write(error)) std::cerr << "vexlar: " << error << '\n';
    }
  } writeReportOnQuit{frameReport};
  try {
    Engine::SqliteStoreOpenResult opened = Engine::SqliteStore::Open(saveDir);
    runtime.SetStore(std::move(opened.store));
  } catch (const Engine::StoreError& e) {
    std::cerr << "vexlar: " << e.what() << '\n';
    return 1;
  }
  if (options.dumpPrefs) {
    std::cout << ReadablePrefs(runtime.store()).dump(2) << std::endl;
    return 0;
  }

  Engine::AssetSource::Location where =
      Engine::AssetSource::Locate(options.assets ? std::optional<fs::path>(*options.assets) : std::nullopt, executableDir);
  if (!where.folder) {
    std::cerr << "vexlar: cannot find the content folder; looked in:";
    for (const auto& p : where.tried) std::cerr << ' ' << p.string();
    std::cerr << '\n';
    return 1;
  }
  Engine::Log::Info("content from " + where.folder->string());
  runtime.SetAssets(std::make_unique<Engine::AssetSource>(*where.folder));

  // The design data, once for the run, before any scene is built. Each content problem is logged
  // (on stderr with --verbose); only missing gems or a missing campaign stop the game.
  struct CatalogueLifetime {
    ~CatalogueLifetime() { GameData::Unload(); }
  } catalogueLifetime;
  GameData& gameData = GameData::Load(runtime.assets());
  const StaticData& catalogue = gameData.staticData();
  if (catalogue.gemData.Data.empty() || catalogue.campaignData.GetDictStage().empty()) {
    std::cerr << "vexlar: the content in " << where.folder->string() << " has "
              << (catalogue.gemData.Data.empty() ? "no gems" : "no campaign stages")
              << " (Data/Gem, Data/Campaign/ModeNormalData); run with --verbose to see the problems\n";
    return 1;
  }

  // The profile, over the catalogue. Its events go out once the persistent root exists.
  gameData.LoadProfile(GameProfileServices(runtime));

  // The battle's script commands must be known before a script is parsed.
  RegisterBattleTools();
  RegisterProfileTools();
  RegisterCombat();
  InstallDailyQuests();
  // A first clear's unlocks light the lobby's red dots.
  BattleResult::MakeUnlockAlerts = [] { return std::make_shared<UserAlertBattleUnlocks>(); };
  RegisterSoundTools();
  RegisterAdsTools();
  RegisterLocalizationTools();
  RegisterTutorialTools();
  RegisterDebugTools();
  RegisterHomeTools();
  RegisterSettingsTools();
  if (options.stage && FindBattleStage(*options.stage) == nullptr) {
    constexpr size_t kListed = 5;
    std::vector<std::string> known = KnownBattleStageIds();
    std::cerr << "vexlar: no stage named '" << *options.stage << "'; known stages:";
    for (size_t i = 0; i < known.size() && i < kListed; ++i) std::cerr << ' ' << known[i];
    if (known.size() > kListed) std::cerr << " ...";
    std::cerr << '\n';
    return 2;
  }
  SelectBattleStage(options.stage.value_or(""));

  std::optional<Engine::ScriptRunner> runner;
  if (options.script) {
    std::string error;
    runner = Engine::ScriptRunner::Load(*options.script, error);
    if (!runner) {
      std::cerr << error << '\n';
      return 2;
    }
  }

  RegisterGameScenes(runtime.scenes());
  // --debug: the developer's panel and the shop's cheats; the panel's save wipe reloads the profile.
  InstallDebugTools(options.debug,
                    [&runtime] {
                      if (GameData* data = GameData::Instance()) data->LoadProfile(GameProfileServices(runtime));
                    });
  struct DebugLifetime {
    ~DebugLifetime() { UninstallDebugTools(); }
  } debugLifetime;
  std::string start = options.scene.value_or(kStartScene);
  if (!runtime.scenes().LoadScene(start)) {
    std::cerr << "vexlar: no scene named '" << start << "'; known scenes:";
    for (const auto& name : runtime.scenes().RegisteredNames()) std::cerr << ' ' << name;
    std::cerr << '\n';
    return 2;
  }
  // The objects that live through every scene: the data's root, the lobby's tick and the sound
  // services (the stored music and sound switches in force before the first frame).
  Engine::GameObject::Create("GameData").AddComponent<GameDataHost>();
  Engine::GameObject::Create("TickTimer").AddComponent<TickTimer>();
  InstallSoundServices();
  SoundSettings::Install();
  // The tutorial's overlay and controller, for the lobby and the battle.
  InstallTutorial(options.tutorial);
  struct TutorialLifetime {
    ~TutorialLifetime() { UninstallTutorial(); }
  } tutorialLifetime;
  // The analytics tracker and its stand-in service (events in the save folder), before the
  // advertising services, so their first load requests are counted.
  InstallAnalytics(saveDir);
  struct AnalyticsLifetime {
    ~AnalyticsLifetime() { UninstallAnalytics(); }
  } analyticsLifetime;
  // The advertising services, behind the rewarded-advertisement seam for the run. The splash asks
  // them to load; a run that starts elsewhere skips it, so the launcher asks in its place.
  InstallAdsServices(options.ads ? *ParseAdStandInMode(*options.ads) : AdStandInMode::Normal);
  struct AdsLifetime {
    ~AdsLifetime() { UninstallAdsServices(); }
  } adsLifetime;
  AdsManager::showAlert = [](const std::string& text) {
    if (AlertPopupUI* alert = AlertPopupUI::Instance()) alert->Show(text, nullptr, "");
  };
  if (start != kStartScene) RewardedAds::Current().CheckAndLoad();

  // Quitting (the window closed, a script's end or `quit`) keeps what changed since the last tick.
  // The profile is looked up then: a save wipe may have replaced the one loaded at start.
  // It runs before anything is torn down (the scenes, the tutorial, the catalogue all go after it).
  struct SaveOnQuit {
    ~SaveOnQuit() {
      if (!SaveProfileForQuit()) std::cerr << "vexlar: the progress could not be saved at quit (run with --verbose)\n";
    }
  } saveOnQuit;
  StopSignals stopSignals;

  auto frame = [&] {
    if (reporting) frameReport.BeginFrame();
    platform.PumpEvents(runtime);
    runtime.Frame(platform.NextFrameDelta());
    platform.Present(runtime);
    if (reporting) frameReport.EndFrame();
    if (StopSignals::Raised()) runtime.RequestQuit(0);
  };
  if (runner) return RunScript(*runner, runtime, platform, frame);
  for (long left = options.frames.value_or(-1); left != 0 && !runtime.QuitRequested(); left -= left > 0 ? 1 : 0) {
    frame();
  }
  return runtime.ExitCode();
}

int LauncherMain(const std::vector<std::string>& args, const fs::path& executableDir,
                 const PlatformFactories& factories) {
  std::string error;
  std::optional<LaunchOptions> options = ParseCommandLine(args, error);
  if (!options) {
    std::cerr << "vexlar: " << error << '\n';
    return 2;
  }
  if (options->help) {
    std::cout << UsageText();
    return 0;
  }
  std::unique_ptr<Engine::Platform> platform;
  if (!options->headless && !options->dumpPrefs) {
    if (factories.windowed) {
      platform = factories.windowed(error);
      if (!platform) std::cerr << "vexlar: cannot open a window (" << error << "); running headless\n";
    } else {
      std::cerr << "vexlar: this build has no window; running headless\n";
    }
  }
  if (!platform && factories.headless && !options->dumpPrefs) {
    platform = factories.headless(error);
    if (!platform) std::cerr << "vexlar: " << error << "; screenshots are off\n";
  }
  if (!platform) platform = std::make_unique<HeadlessPlatform>();
  try {
    return RunGame(*options, *platform, executableDir);
  } catch (const std::exception& e) {
    // Last line of defence: say what went wrong instead of aborting.
    std::cerr << "vexlar: stopped by an internal error: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace Vexlar
