/*
 * Reads tutorial maps from JSON text and turns one into a flat board layout. Checking happens in
 * two stages: ParseTutorialMaps tests the types and range of the values, and MapData::Layout later
 * tests the row lengths against the actual board size. A fault of the whole text goes to error,
 * while a fault of one map goes to its entry in problems and leaves the other maps readable.
 */
#include "battle/board/TutorialMaps.h"

#include <array>
#include <nlohmann/json.hpp>

namespace Vexlar {
namespace {

constexpr int kRows = 7;
constexpr int32_t kMinValue = -1;
constexpr int32_t kMaxValue = 8;

// Reads one row; returns the reason it is unusable ("" when sound).
std::string ReadRow(const nlohmann::json& map, int n, std::vector<int32_t>& out) {
  const std::string key = "row_" + std::to_string(n);
  auto it = map.find(key);
  if (it == map.end()) return {};  // a missing row is a short map, found when the map is used
  if (!it->is_array()) return "\"" + key + "\" is not an array";
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& value = (*it)[i];
    if (!value.is_number_integer()) return "\"" + key + "\" value " + std::to_string(i + 1) + " is not an integer";
    // Read as 64 bits so the range test comes before narrowing; 4294967297 cast first would pass
    // as 1.
    const auto number = value.get<int64_t>();
    if (number < kMinValue || number > kMaxValue) {
      return "\"" + key + "\" value " + std::to_string(i + 1) + " is " + std::to_string(number) +
             ", outside -1 to 8";
    }
    out.push_back(static_cast<int32_t>(number));
  }
  return {};
}

// Casting const away is legal because map itself is not const. n must be 1 to 7, since Row gives
// null otherwise.
std::vector<int32_t>* RowOf(MapData& map, int n) { return const_cast<std::vector<int32_t>*>(map.Row(n)); }

}  // namespace

const std::vector<int32_t>* MapData::Row(int n) const {
  const std::array<const std::vector<int32_t>*, kRows> rows{&row_1, &row_2, &row_3, &row_4, &row_5, &row_6, &row_7};
  return n >= 1 && n <= kRows ? rows[static_cast<size_t>(n - 1)] : nullptr;
}

std::optional<std::vector<int32_t>> MapData::Layout(int32_t width, int32_t height, std::string* problem) const {
  auto fail = [&](std::string why) -> std::optional<std::vector<int32_t>> {
    if (problem != nullptr) *problem = std::move(why);
    return std::nullopt;
  };
  if (width <= 0 || height <= 0) return fail("the board has no cells");
  // Must come before the loop, which dereferences Row(n) and would get null for row 8.
  if (height > kRows) return fail("a map has 7 rows, the board " + std::to_string(height));
  std::vector<int32_t> values;
  values.reserve(static_cast<size_t>(width * height));
  for (int n = 1; n <= height; ++n) {
    const std::vector<int32_t>& row = *Row(n);
    if (row.size() < static_cast<size_t>(width)) {
      return fail("\"row_" + std::to_string(n) + "\" has " + std::to_string(row.size()) + " values, the board is " +
                  std::to_string(width) + " wide");
    }
    // Rows join top to bottom, so a value lands at x + y * width. A longer row is cut: from 7
    // values a board 5 wide takes the first 5.
    values.insert(values.end(), row.begin(), row.begin() + width);
  }
  return values;
}

TutorialMapFile ParseTutorialMaps(std::string_view text) {
  TutorialMapFile file;
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    file.error = std::string("not JSON: ") + e.what();
    return file;
  }
  if (!root.is_array()) {
    file.error = "not a JSON array of maps";
    return file;
  }
  for (size_t m = 0; m < root.size(); ++m) {
    const nlohmann::json& object = root[m];
    MapData map;
    std::string problem;
    if (!object.is_object()) {
      problem = "map " + std::to_string(m) + " is not an object";
    } else {
      // Stops at the first bad row, keeping its message; the rows after it stay empty.
      for (int n = 1; n <= kRows && problem.empty(); ++n) {
        problem = ReadRow(object, n, *RowOf(map, n));
      }
    }
    // Both lists grow together, so problems[m] describes maps[m]. A bad map is still added, which
    // keeps the index of the maps after it.
    file.maps.push_back(std::move(map));
    file.problems.push_back(std::move(problem));
  }
  return file;
}

}  // namespace Vexlar
