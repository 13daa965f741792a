#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// A content file that could not be read or parsed; the text names the file and, for JSON, where.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The content folder (`assets/`): JSON and text files read by path or by folder. Paths are relative
// to the folder and use "/".
class AssetSource {
 public:
  AssetSource() = default;
  explicit AssetSource(std::filesystem::path root) : root_(std::move(root)) {}

  bool Valid() const { return !root_.empty(); }
  const std::filesystem::path& root() const { return root_; }

  bool Exists(std::string_view relative) const;
  // Throws AssetError naming the file when it is missing or unreadable.
  std::string ReadText(std::string_view relative) const;
  // Parses a JSON file; AssetError names the file, line and column of a syntax error.
  nlohmann::json ReadJson(std::string_view relative) const;
  // Files directly in `folder` with the given extension (".json"), as relative paths, sorted.
  std::vector<std::string> ListFolder(std::string_view folder, std::string_view extension) const;

  // Where the content folder is: the one given (`--assets DIR`), else `assets/` next to the
  // executable or one level up (the build tree), else the source tree's. `tried` lists every
  // place looked at, for the error message.
  struct Location {
    std::optional<std::filesystem::path> folder;
    std::vector<std::filesystem::path> tried;
  };
  static Location Locate(const std::optional<std::filesystem::path>& given,
                         const std::filesystem::path& executableDir);

 private:
  std::filesystem::path Resolve(std::string_view relative) const;
  std::filesystem::path root_;
};

}  // namespace Engine
