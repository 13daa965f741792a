#pragma once

#include <algorithm>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/DynamicValue.h"
#include "launcher/Launcher.h"

namespace Vexlar::Testing {

// A fresh folder for the running test (named after the prefix, the process and the test), removed
// when the test ends.
class TestFolder {
 public:
  explicit TestFolder(const std::string& prefix) {
    path_ = std::filesystem::temp_directory_path() /
            (prefix + "-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// What a run of the whole game printed and returned.
struct GameRun {
  int code = 0;
  std::string out;
  std::string err;
};

// Runs the game in-process with these arguments, as the executable would, capturing its output.
// The lessons stay off unless the arguments ask for them (`--tutorial on`): most runs play past them.
inline GameRun RunGameInProcess(std::vector<std::string> args, const std::filesystem::path& executableDir) {
  if (std::find_if(args.begin(), args.end(), [](const std::string& a) { return a.rfind("--tutorial", 0) == 0; }) ==
      args.end())
    args.insert(args.begin(), {"--tutorial", "off"});
  // A real launch starts with the lobby's passing values at their defaults; an earlier in-process
  // launch must not hand it the stage or chapter it chose.
  DynamicValue::Reset();
  std::ostringstream capturedOut, capturedErr;
  auto* oldOut = std::cout.rdbuf(capturedOut.rdbuf());
  auto* oldErr = std::cerr.rdbuf(capturedErr.rdbuf());
  GameRun run;
  run.code = LauncherMain(args, executableDir);
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  run.out = capturedOut.str();
  run.err = capturedErr.str();
  return run;
}

// One headless launch of the whole game on the folder's save ("save" in it) with the shipped
// content, running `script`; each "DUMP" in the script dumps to "dump.json" in the folder, and the
// last dump written comes back parsed (null when the run ended before any).
struct ScriptedLaunch {
  GameRun run;
  nlohmann::json dump;
};
inline ScriptedLaunch LaunchScript(const TestFolder& folder, const std::string& script,
                                   const std::vector<std::string>& extra = {}) {
  const std::filesystem::path file = folder.path() / "run.vxs";
  const std::filesystem::path dump = folder.path() / "dump.json";
  std::filesystem::remove(dump);
  std::string text = script;
  for (size_t at = text.find("DUMP"); at != std::string::npos; at = text.find("DUMP", at))
    text.replace(at, 4, "dump " + dump.string());
  std::ofstream(file) << text;
  std::vector<std::string> args = {"--headless", "--script", file.string(), "--save-dir",
                                   (folder.path() / "save").string(), "--assets", VEXLAR_SOURCE_DIR "/assets"};
  args.insert(args.end(), extra.begin(), extra.end());
  ScriptedLaunch r{RunGameInProcess(args, folder.path()), {}};
  if (std::filesystem::exists(dump)) r.dump = nlohmann::json::parse(std::ifstream(dump));
  return r;
}

}  // namespace Vexlar::Testing
