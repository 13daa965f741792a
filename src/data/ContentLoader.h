#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AssetSource;
}

namespace Vexlar {

struct GameSetting;

// One problem found in the content: the file (relative to the content folder), the record's id
// ("" when unknown) and why. Text() is "file: record: reason".
struct ContentProblem {
  std::string file;
  std::string record;
  std::string reason;
  std::string Text() const;
};

// Reads design records from the content folder: one JSON file per record, in file-name order.
// Nothing it meets in the content throws: each problem is recorded (and logged as an error) and
// loading goes on with what could be read.
class ContentLoader {
 public:
  explicit ContentLoader(const Engine::AssetSource& assets);

  // Every record of `folder` ("Data/Gem"), by file name; a second record with an id already read
  // is reported with both files and dropped (the first is kept).
  template <typename T>
  std::vector<std::unique_ptr<T>> LoadFolder(std::string_view folder);
  // The one record of `path` without ".json" ("Data/Campaign/ModeNormalData"); null when missing
  // (reported only when `required`) or unreadable.
  template <typename T>
  std::unique_ptr<T> LoadFile(std::string_view path, bool required);
  // Applies the members of the settings overlay file to `setting`; false when there is no file.
  bool LoadSettings(std::string_view path, GameSetting& setting);

  // Problems so far, in the order found.
  void Report(std::string file, std::string record, std::string reason);
  const std::vector<ContentProblem>& problems() const { return problems_; }
  const Engine::AssetSource& assets() const { return assets_; }

 private:
  const Engine::AssetSource& assets_;
  std::vector<ContentProblem> problems_;
};

}  // namespace Vexlar
