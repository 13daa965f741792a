#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Vexlar {

// What a failed DebugCustom::Assert throws: a programming error, carrying the formatted text.
class AssertionFailed : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The game's diagnostics facade. Log lines go to the engine's log, which writes nothing unless the
// run is verbose (tests read them through Engine::LogCapture); they are never shown to the player.
// The format forms replace "{0}", "{1}", ... with the arguments written as text ("{{" and "}}" stand
// for braces); a placeholder without a matching argument is left as it is. The one-argument forms
// take the text as it is, braces included.
class DebugCustom {
 public:
  static void Log(std::string_view content);
  static void LogWarning(std::string_view content);
  static void LogError(std::string_view content);

  template <typename... Args>
    requires(sizeof...(Args) > 0)
  static void Log(std::string_view format, const Args&... args) {
    Log(std::string_view(Format(format, args...)));
  }
  template <typename... Args>
    requires(sizeof...(Args) > 0)
  static void LogWarning(std::string_view format, const Args&... args) {
    LogWarning(std::string_view(Format(format, args...)));
  }
  template <typename... Args>
    requires(sizeof...(Args) > 0)
  static void LogError(std::string_view format, const Args&... args) {
    LogError(std::string_view(Format(format, args...)));
  }

  // Throws AssertionFailed with the (formatted) message when `condition` is false. The arguments are
  // only turned into text when the check fails.
  static void Assert(bool condition, std::string_view message);
  template <typename... Args>
    requires(sizeof...(Args) > 0)
  static void Assert(bool condition, std::string_view format, const Args&... args) {
    if (!condition) Assert(false, std::string_view(Format(format, args...)));
  }

  template <typename... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    std::vector<std::string> texts;
    texts.reserve(sizeof...(Args));
    (texts.push_back(ToText(args)), ...);
    return FormatTexts(format, texts);
  }
  static std::string FormatTexts(std::string_view format, const std::vector<std::string>& args);

 private:
  template <typename T>
  static std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }
};

}  // namespace Vexlar
