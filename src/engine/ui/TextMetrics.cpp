/*
 * Estimates text sizes, breaks text into lines and looks for the largest font size that fits a
 * box. LineWidth and LineHeight supply all sizes: BreakLines asks LineWidth whether a word still
 * fits, Measure sizes the lines BreakLines returns, Fits compares that with the box, and
 * FitFontSize repeats Fits at shrinking sizes. DisplayFontSize runs the search through a memo kept
 * on the text. The metrics in use sit behind one file-wide pointer that is borrowed, not owned.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"

namespace Engine {

namespace {

const TextMetrics* installed = nullptr;

// UTF-8 continuation bytes have the bits 10xxxxxx: 0xA9 masks to 0x80, while the lead byte 0xC3
// masks to 0xC0.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CountCodepoints(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += IsContinuationByte(c) ? 0 : 1;
  return n;
}

// Length of the UTF-8 sequence that starts at `i` (stray continuation bytes count as one).
size_t SequenceLength(std::string_view s, size_t i) {
  // Byte `i` is taken whatever it holds, so the result is at least 1 and the cutting loop in
  // BreakLines moves forward.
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
  // A `maxWidth` of 0 or less makes everything fit, which leaves '\n' as the only break.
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
      // Only trailing spaces are left; they need no width check because TrimRight drops them when
      // the line is stored.
      if (word.empty()) {
        line.append(gap);
        continue;
      }
      std::string candidate = line;
      candidate.append(gap).append(word);
      // With the estimate at 20 pixels a regular character is 11.2 wide, so 100 pixels hold 8: "ab
      // cdef" (7) fits, "ab cdef gh" (10) does not, and "gh" starts the next line without its gap.
      if (fits(candidate)) {
        line = std::move(candidate);
        continue;
      }
      // A line of nothing but spaces is not stored, so a gap before an overwide word leaves no
      // blank line.
      if (!TrimRight(line).empty()) lines.emplace_back(TrimRight(line));
      line.clear();
      // The word starts a line; a word too wide for any line is cut between characters.
      size_t k = 0;
      while (k < word.size()) {
        size_t len = SequenceLength(word, k);
        std::string next = line + std::string(word.substr(k, len));
        // An empty line accepts its first character even when that is too wide; otherwise `k`
        // would never advance. After a full line is stored, the same character is tried again.
        if (!line.empty() && !fits(next)) {
          lines.push_back(std::move(line));
          line.clear();
          continue;
        }
        line = std::move(next);
        k += len;
      }
    }
    // Runs once per paragraph, even an empty one: "" gives one empty line and "a\n" gives two.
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

bool TextMetrics::Fits(std::string_view text, float pixelSize, bool bold, bool wrap, Vec2 box) const {
  if (wrap) {
    // A word cut between characters reads as a typo: wrapping only fits when every word does.
    size_t i = 0;
    while (i < text.size()) {
      size_t end = text.find_first_of(" \n", i);
      if (end == std::string_view::npos) end = text.size();
      // `end > i` passes over the empty pieces between neighbouring separators.
      if (end > i && LineWidth(text.substr(i, end - i), pixelSize, bold) > box.x) return false;
      i = end + 1;
    }
  }
  Vec2 size = Measure(text, pixelSize, bold, wrap ? box.x : 0);
  return size.x <= box.x && size.y <= box.y;
}

float TextMetrics::FitFontSize(std::string_view text, float fontSize, float minFontSize, bool bold, bool wrap,
                               Vec2 box) const {
  if (text.empty()) return fontSize;
  // Taking the smaller of the two keeps a minimum above `fontSize` from enlarging the text.
  float floor = std::min(minFontSize, fontSize);
  // From 20.5 with a minimum of 18 the sizes tried are 20.5, 19.5 and 18.5; then 18 is returned
  // without a check.
  float size = fontSize;
  while (size > floor && !Fits(text, size, bold, wrap, box)) size = std::max(floor, size - 1);
  return size;
}

float DisplayFontSize(const Text& text, Vec2 box, float scale) {
  scale = std::fabs(scale);
  float fontSize = text.fontSize * scale;
  if (!text.bestFit || text.text.empty()) return fontSize;
  const TextMetrics& metrics = TextMetrics::Current();
  Text::FitMemo& memo = text.fitMemo;
  float minSize = text.minFontSize * scale;
  // Every input of FitFontSize is part of the key. The metrics are compared by address, and the
  // string comes last, so it is compared only when the rest agrees.
  if (memo.metrics != &metrics || memo.fontSize != fontSize || memo.minFontSize != minSize || memo.width != box.x ||
      memo.height != box.y || memo.bold != text.bold || memo.wrap != text.wrap || memo.text != text.text) {
    memo = {text.text, &metrics, fontSize, minSize, box.x, box.y, text.bold, text.wrap,
            metrics.FitFontSize(text.text, fontSize, minSize, text.bold, text.wrap, box)};
  }
  return memo.chosen;
}

const TextMetrics& TextMetrics::Current() {
  static const TextMetrics estimate;
  return installed != nullptr ? *installed : estimate;
}

void TextMetrics::Install(const TextMetrics* metrics) { installed = metrics; }

}  // namespace Engine
