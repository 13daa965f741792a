#include "engine/ui/TextMetrics.h"

#include <algorithm>

namespace Engine {

namespace {

const TextMetrics* installed = nullptr;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CountCodepoints(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += IsContinuationByte(c) ? 0 : 1;
  return n;
}

// Length of the UTF-8 sequence that starts at `i` (stray continuation bytes count as one).
size_t SequenceLength(std::string_view s, size_t i) {
  size_t j = i + 1;
  while (j < s.size() && IsContinuationByte(s[j])) ++j;
  return j - i;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

float TextMetrics::LineWidth(std::string_view line, float pixelSize, bool bold) const {
  // Average advance of DejaVu Sans over mixed text; combining marks (Vietnamese) are counted as
  // characters, which errs on the wide side.
  return static_cast<float>(CountCodepoints(line)) * pixelSize * (bold ? 0.62f : 0.56f);
}

float TextMetrics::LineHeight(float pixelSize, bool) const { return pixelSize * 1.17f; }

std::vector<std::string> TextMetrics::BreakLines(std::string_view text, float pixelSize, bool bold,
                                                 float maxWidth) const {
  std::vector<std::string> lines;
  auto fits = [&](std::string_view s) { return maxWidth <= 0 || LineWidth(s, pixelSize, bold) <= maxWidth; };
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::string line;
    size_t i = 0;
    while (i < paragraph.size()) {
      // The next word with the spaces before it.
      size_t wordStart = i;
      while (wordStart < paragraph.size() && paragraph[wordStart] == ' ') ++wordStart;
      size_t wordEnd = paragraph.find(' ', wordStart);
      if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
      std::string_view gap = paragraph.substr(i, wordStart - i);
      std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
      i = wordEnd;
      if (word.empty()) {
        line.append(gap);
        continue;
      }
      std::string candidate = line;
      candidate.append(gap).append(word);
      if (fits(candidate)) {
        line = std::move(candidate);
        continue;
      }
      if (!TrimRight(line).empty()) lines.emplace_back(TrimRight(line));
      line.clear();
      // The word starts a line; a word too wide for any line is cut between characters.
      size_t k = 0;
      while (k < word.size()) {
        size_t len = SequenceLength(word, k);
        std::string next = line + std::string(word.substr(k, len));
        if (!line.empty() && !fits(next)) {
          lines.push_back(std::move(line));
          line.clear();
          continue;
        }
        line = std::move(next);
        k += len;
      }
    }
    lines.emplace_back(TrimRight(line));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

Vec2 TextMetrics::Measure(std::string_view text, float pixelSize, bool bold, float maxWidth) const {
  std::vector<std::string> lines = BreakLines(text, pixelSize, bold, maxWidth);
  float width = 0;
  for (const auto& line : lines) width = std::max(width, LineWidth(line, pixelSize, bold));
  return {width, LineHeight(pixelSize, bold) * static_cast<float>(lines.size())};
}

const TextMetrics& TextMetrics::Current() {
  static const TextMetrics estimate;
  return installed != nullptr ? *installed : estimate;
}

void TextMetrics::Install(const TextMetrics* metrics) { installed = metrics; }

}  // namespace Engine
