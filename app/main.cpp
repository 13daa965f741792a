// The executable: everything lives in the libraries; this only finds where it runs from.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "launcher/Launcher.h"
#ifdef VEXLAR_WITH_SDL
#include "platform/sdl/SdlPlatforms.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path dir = ec ? std::filesystem::current_path() : exe.parent_path();
#ifdef VEXLAR_WITH_SDL
  return Vexlar::LauncherMain(args, dir, Vexlar::Sdl::Factories());
#else
  return Vexlar::LauncherMain(args, dir);
#endif
}
