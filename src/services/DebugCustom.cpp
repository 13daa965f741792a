/*
 * Passes log lines to the engine's log, throws on failed assertions, and fills numbered
 * placeholders in a single pass from left to right.
 */
#include "services/DebugCustom.h"

#include "engine/util/Log.h"

namespace Vexlar {

void DebugCustom::Log(std::string_view content) { Engine::Log::Info(content); }
void DebugCustom::LogWarning(std::string_view content) { Engine::Log::Warning(content); }
void DebugCustom::LogError(std::string_view content) { Engine::Log::Error(content); }

void DebugCustom::Assert(bool condition, std::string_view message) {
  if (!condition) throw AssertionFailed(std::string(message));
}

std::string DebugCustom::FormatTexts(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    // Doubled braces are tested before placeholders: "{{{0}}}" with "a" yields "{", then "a", then
    // "}".
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '{') {
      size_t close = format.find('}', i + 1);
      std::string_view digits =
          close == std::string_view::npos ? std::string_view() : format.substr(i + 1, close - i - 1);
      // At most four digits, so std::stoul below cannot throw.
      bool numeric = !digits.empty() && digits.size() <= 4 &&
                     digits.find_first_not_of("0123456789") == std::string_view::npos;
      if (numeric) {
        size_t index = std::stoul(std::string(digits));
        if (index < args.size()) {
          // The argument goes straight to the output and is not scanned again, so braces inside it
          // stay literal.
          out += args[index];
          i = close + 1;
          continue;
        }
      }
    }
    // Ordinary characters land here, and so does the "{" of an unmatched placeholder, whose
    // remaining text follows one character at a time.
    out += c;
    ++i;
  }
  return out;
}

}  // namespace Vexlar
