#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Platform;
class Runtime;
}

namespace Vexlar {

struct LaunchOptions;
struct ProfileServices;

// What the profile takes from a running game: its store, the event bus (once the data's persistent
// root exists), the wall clock and the game's running time.
ProfileServices GameProfileServices(Engine::Runtime& runtime);

// Where the save lives when --save-dir is not given: $XDG_DATA_HOME/vexlar, else
// ~/.local/share/vexlar; empty when neither variable is set.
std::filesystem::path DefaultSaveDir();

// Runs the game with the given options on the given platform until it quits; returns the exit code
// (0 done, 1 cannot start, 2 wrong script line or argument, 3 failed expectation).
int RunGame(const LaunchOptions& options, Engine::Platform& platform, const std::filesystem::path& executableDir);

// The whole executable: parses the arguments, makes the platform and runs the game. A factory that
// is not set (or fails) falls back to the plain headless platform: `windowed` opens the game
// window, `headless` makes a windowless platform that can still draw screenshots.
using PlatformFactory = std::function<std::unique_ptr<Engine::Platform>(std::string& error)>;
struct PlatformFactories {
  PlatformFactory windowed;
  PlatformFactory headless;
};
int LauncherMain(const std::vector<std::string>& args, const std::filesystem::path& executableDir,
                 const PlatformFactories& factories = {});

}  // namespace Vexlar
