#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vexlar {

// One map of a tutorial map file: the layout values of rows 1 to 7, top to bottom.
struct MapData {
  std::vector<int32_t> row_1;
  std::vector<int32_t> row_2;
  std::vector<int32_t> row_3;
  std::vector<int32_t> row_4;
  std::vector<int32_t> row_5;
  std::vector<int32_t> row_6;
  std::vector<int32_t> row_7;

  // Row n (1 to 7), or null.
  const std::vector<int32_t>* Row(int n) const;
  // The layout of a width x height board in index order: the first `width` values of each of the
  // first `height` rows (extra values and rows are ignored). Empty optional, with `problem` set,
  // when a row is missing or short, or `height` is more than 7.
  std::optional<std::vector<int32_t>> Layout(int32_t width, int32_t height, std::string* problem) const;
};

// A parsed tutorial map file: a JSON array of objects with the keys "row_1" to "row_7", each an
// array of integer layout values (-1 to 8). Parsing never throws: a file that is not such an
// array gives no maps and `error`; a map with a bad row keeps the reason in `problems` (by index)
// and its bad rows empty, so choosing it later reports it.
struct TutorialMapFile {
  std::vector<MapData> maps;
  std::vector<std::string> problems;  // one per map, "" when the map is sound
  std::string error;                  // "" when the file parsed

  bool Parsed() const { return error.empty(); }
};

TutorialMapFile ParseTutorialMaps(std::string_view text);

}  // namespace Vexlar
