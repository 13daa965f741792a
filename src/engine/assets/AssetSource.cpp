/*
 * Reads content files below one root folder and works out where that folder is. Reads pass through
 * Resolve, which joins a relative path to the root. ReadJson builds on ReadText, so a missing file
 * and a syntax error both reach the caller as AssetError, while Exists and ListFolder answer false
 * or an empty list when there is no root. Locate is static, so it can run before an instance
 * exists and supply its root.
 */
#include "engine/assets/AssetSource.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Engine {

namespace fs = std::filesystem;

fs::path AssetSource::Resolve(std::string_view relative) const { return root_ / fs::path(relative); }

bool AssetSource::Exists(std::string_view relative) const {
  std::error_code ec;
  return Valid() && fs::is_regular_file(Resolve(relative), ec);
}

std::string AssetSource::ReadText(std::string_view relative) const {
  if (!Valid()) throw AssetError("no content folder to read " + std::string(relative) + " from");
  fs::path path = Resolve(relative);
  // Binary mode keeps the bytes as stored, so the offsets ReadJson works with match the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError("cannot read content file " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw AssetError("error while reading content file " + path.string());
  return text.str();
}

nlohmann::json AssetSource::ReadJson(std::string_view relative) const {
  std::string text = ReadText(relative);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    size_t offset = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    size_t column = lineStart == std::string::npos ? offset + 1 : offset - lineStart;
    throw AssetError(Resolve(relative).string() + ":" + std::to_string(line) + ":" + std::to_string(column) +
                     ": invalid JSON: " + e.what());
  }
}

std::vector<std::string> AssetSource::ListFolder(std::string_view folder, std::string_view extension) const {
  std::vector<std::string> out;
  if (!Valid()) return out;
  std::error_code ec;
  fs::path dir = Resolve(folder);
  // A folder that cannot be opened sets ec, which skips the loop and leaves the list empty instead
  // of throwing.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (!extension.empty() && it->path().extension() != extension) continue;
    std::string rel = std::string(folder);
    if (!rel.empty() && rel.back() != '/') rel += '/';
    out.push_back(rel + it->path().filename().string());
  }
  // Directory iteration has no specified order, so sorting is what makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

AssetSource::Location AssetSource::Locate(const std::optional<fs::path>& given, const fs::path& executableDir) {
  Location loc;
  auto looksRight = [](const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
  };
  if (given) {
    loc.tried.push_back(*given);
    if (looksRight(*given)) loc.folder = fs::absolute(*given);
    return loc;  // an explicit folder is never second-guessed
  }
  // Beside the program (a build), then where `cmake --install` puts it (<prefix>/share/vexlar).
  std::vector<fs::path> candidates = {executableDir / "assets", executableDir.parent_path() / "assets",
                                      executableDir.parent_path() / "share" / "vexlar" / "assets"};
#ifdef VEXLAR_SOURCE_ASSETS
  candidates.emplace_back(VEXLAR_SOURCE_ASSETS);
#endif
  // The first existing directory wins, so the order of candidates is the priority.
  for (const auto& c : candidates) {
    loc.tried.push_back(c);
    if (looksRight(c)) {
      loc.folder = fs::weakly_canonical(c);
      return loc;
    }
  }
  return loc;
}

}  // namespace Engine
