/*
 * Turns the text of a language table into rows of cells, and a text with backslash escapes into
 * the characters they stand for. The table is cut into lines before quotes are looked at, so a
 * quoted cell cannot hold a line break; one has to be written as an escape. Reading neither trims
 * nor unescapes: those are separate functions for a caller to apply to a cell. The results own
 * their characters, so they may outlive the text passed in.
 */
#include "services/localization/LocalizationCsv.h"

#include <cstdint>

namespace Vexlar {
namespace {

// Each pass of the outer loop adds one cell, then stops or steps over one comma, so empty cells
// count: a,,b gives three cells and a, gives two, the last one empty.
std::vector<std::string> ReadCells(std::string_view line) {
  std::vector<std::string> cells;
  size_t i = 0;
  while (true) {
    std::string cell;
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (i < line.size()) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell += line[i++];
      }
      while (i < line.size() && line[i] != ',') ++i;  // what follows the closing quote is dropped
    } else {
      while (i < line.size() && line[i] != ',') cell += line[i++];
    }
    cells.push_back(std::move(cell));
    if (i >= line.size()) break;
    ++i;  // the comma
  }
  return cells;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// On failure the output may hold a partial number, so it means something only after a true answer.
bool ReadHex(std::string_view text, size_t at, size_t digits, uint32_t& value) {
  if (at + digits > text.size()) return false;
  value = 0;
  for (size_t k = 0; k < digits; ++k) {
    int h = HexValue(text[at + k]);
    if (h < 0) return false;
    value = value * 16 + static_cast<uint32_t>(h);
  }
  return true;
}

// The code point 0xE9 takes the second branch: 0xC0 | 3 and 0x80 | 0x29 give the bytes C3 A9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::vector<std::vector<std::string>> ReadLocalizationCsv(std::string_view text) {
  std::vector<std::vector<std::string>> records;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t start = 0;
  // Equality lets a text that ends in a line feed make one more pass, on an empty line, which ends
  // the loop below.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Tested after the CR is gone, so a blank CRLF line ends the table too; a line of commas alone
    // does not.
    if (line.empty()) break;
    records.push_back(ReadCells(line));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return records;
}

std::optional<std::string> UnescapeLocalizationText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (i + 1 >= text.size()) return std::nullopt;
    char c = text[++i];
    switch (c) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'f': out += '\f'; break;
      case 'v': out += '\v'; break;
      case 'a': out += '\a'; break;
      case 'e': out += '\x1B'; break;
      case 'b': out += '\b'; break;
      case 'u': {
        uint32_t cp = 0;
        if (!ReadHex(text, i + 1, 4, cp)) return std::nullopt;
        i += 4;
        // A surrogate pair written as two escapes is one character.
        uint32_t low = 0;
        // Here i stands on the last digit of the first escape, hence the offsets 1, 2 and 3. For
        // D83D followed by DE00 the sum is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 2 < text.size() && text[i + 1] == '\\' && text[i + 2] == 'u' &&
            ReadHex(text, i + 3, 4, low) && low >= 0xDC00 && low <= 0xDFFF) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          i += 6;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
          cp = 0xFFFD;  // a lone half cannot be written as UTF-8
        }
        AppendUtf8(out, cp);
        break;
      }
      case 'x': {
        uint32_t cp = 0;
        if (!ReadHex(text, i + 1, 2, cp)) return std::nullopt;
        i += 2;
        AppendUtf8(out, cp);
        break;
      }
      case '0': {
        uint32_t value = 0;
        // Stops at the first character that is not an octal digit: after the 0, the digits 12 give
        // 1 * 8 + 2 = 10, while an 8 is left to be read as plain text.
        for (int k = 0; k < 2 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7'; ++k)
          value = value * 8 + static_cast<uint32_t>(text[++i] - '0');
        AppendUtf8(out, value);
        break;
      }
      case 'c': {
        if (i + 1 >= text.size()) return std::nullopt;
        char x = text[i + 1];
        // Both cases of a letter give the same control character: j and J both end as 'J' - '@' =
        // 10, a line feed.
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (x < '@' || x > '_') return std::nullopt;
        out += static_cast<char>(x - '@');
        ++i;
        break;
      }
      default:
        if (IsAlnum(c)) return std::nullopt;
        out += c;
    }
  }
  return out;
}

std::string TrimLocalizationCell(std::string_view cell) {
  size_t b = cell.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = cell.find_last_not_of(" \t\r");
  return std::string(cell.substr(b, e - b + 1));
}

}  // namespace Vexlar
