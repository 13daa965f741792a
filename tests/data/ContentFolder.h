/*
 * Gives a test its own directory under the system's temporary folder, to fill with content and
 * read back as an asset source, and deletes it when the object goes out of scope.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "engine/assets/AssetSource.h"

namespace Vexlar::Testing {

// A throw-away content folder: write files by relative path, then read it as assets.
class ContentFolder {
 public:
  ContentFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    for (;;) {
      path_ = std::filesystem::temp_directory_path() /
              ("vexlar-data-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
               std::to_string(random()));
      // create_directory returns false when the directory already exists, so the loop tries
      // another name and never takes over, or later deletes, a folder it did not make.
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~ContentFolder() {
    std::error_code ignored;
    // This overload reports failure through the error code, so a failed delete does not throw out
    // of the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  void Write(std::string_view relative, std::string_view text) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  Engine::AssetSource Assets() const { return Engine::AssetSource(path_); }

 private:
  std::filesystem::path path_;
};

}  // namespace Vexlar::Testing
