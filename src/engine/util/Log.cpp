/*
 * Sends each log text to the newest living capture and, when verbose, to stderr as well. Captures
 * form a stack through a file-wide pointer, so they must be destroyed in the reverse order of
 * their creation.
 */
#include "engine/util/Log.h"

#include <iostream>

namespace Engine {

namespace {
bool verbose = false;
LogCapture* capture = nullptr;
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // An outer capture receives nothing while an inner one lives.
  if (capture != nullptr) capture->lines_.push_back({level, std::string(text)});
  if (verbose) std::cerr << "[" << LevelName(level) << "] " << text << '\n';
}

void Log::SetVerbose(bool value) { verbose = value; }
bool Log::Verbose() { return verbose; }

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

// `previous_` reads the pointer before the body replaces it.
LogCapture::LogCapture() : previous_(capture) { capture = this; }
LogCapture::~LogCapture() { capture = previous_; }

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& l : lines_) {
    if (l.text.find(text) != std::string::npos) return true;
  }
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& l : lines_) {
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace Engine
