#pragma once

#include <algorithm>

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace Vexlar::Testing
