/*
 * Turns a text script into checked lines and runs them against a running game. Load hands the
 * file's text to Parse, which splits each line, finds its command in a shared table and runs that
 * command's argument check, so a malformed line is reported before any command has run. Advance
 * then runs lines until one needs frames or ends the script; the caller runs those frames, with
 * PollWait to cut a conditional wait short, and calls Advance again.
 */
#include "engine/script/ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/input/KeyInput.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/script/Dump.h"
#include "engine/time/Clock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

std::map<std::string, ScriptRunner::Command, std::less<>>& Commands();

// Accepts the text only when strtod consumes all of it and the result is finite: "1.5" gives 1.5,
// while "12px", "inf" and "1e999" give nothing. Empty text is refused first, since strtod would
// stop at its end and return 0.
std::optional<double> ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<uint64_t> ParseUnsigned(const std::string& text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    uint64_t next = v * 10 + static_cast<uint64_t>(c - '0');
    if (next < v) return std::nullopt;
    v = next;
  }
  return v;
}

// The returned lambda holds copies of both values, because the command table keeps it long after
// this call.
ScriptRunner::Check Arity(size_t count, std::string usage) {
  return [count, usage](const std::vector<std::string>& args) -> std::optional<std::string> {
    if (args.size() != count) return "usage: " + usage;
    return std::nullopt;
  };
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Press/move/release take canvas coordinates.
ScriptRunner::Command PointerCommand(PointerEvent::Kind kind, const std::string& name) {
  return {
      [name](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() != 2 || !ParseNumber(args[0]) || !ParseNumber(args[1]))
          return "usage: " + name + " X Y (numbers, in canvas pixels)";
        return std::nullopt;
      },
      [kind](ScriptHost& host, const std::vector<std::string>& args) {
        // The check above accepted these same words at parse time, so both numbers can be
        // dereferenced untested.
        Vec2 p{static_cast<float>(*ParseNumber(args[0])), static_cast<float>(*ParseNumber(args[1]))};
        host.runtime->input().Route({kind, p});
        return ScriptStep::Next();
      }};
}

// Fills the map it is given instead of calling Commands(), whose static is still being initialised
// at that moment and must not be entered again.
void RegisterBuiltins(std::map<std::string, ScriptRunner::Command, std::less<>>& c) {
  c["wait"] = {[](const std::vector<std::string>& args) -> std::optional<std::string> {
                 if (args.size() != 1) return "usage: wait SECONDS";
                 auto v = ParseNumber(args[0]);
                 if (!v || *v < 0 || *v > 1e6) return "wait needs a number of seconds from 0 to 1000000";
                 return std::nullopt;
               },
               [](ScriptHost&, const std::vector<std::string>& args) {
                 // A second is 60 frames, rounded to the nearest: 0.5 gives 30 and 0.01 gives 1.
                 // With 0, Advance goes straight on to the next line.
                 return ScriptStep::Frames(std::lround(*ParseNumber(args[0]) * 60.0));
               }};
  c["seed"] = {[](const std::vector<std::string>& args) -> std::optional<std::string> {
                 if (args.size() != 1 || !ParseUnsigned(args[0])) return "usage: seed N (a whole number)";
                 return std::nullopt;
               },
               [](ScriptHost& host, const std::vector<std::string>& args) {
                 host.runtime->random().Seed(*ParseUnsigned(args[0]));
                 return ScriptStep::Next();
               }};
  c["clock"] = {[](const std::vector<std::string>& args) -> std::optional<std::string> {
                  if (args.size() != 1 || (!Clock::ParseLocal(args[0]) && !Clock::ParseOffset(args[0])))
                    return "usage: clock YYYY-MM-DDTHH:MM:SS or clock +N[s|m|h|d]";
                  return std::nullopt;
                },
                [](ScriptHost& host, const std::vector<std::string>& args) {
                  Clock& clock = host.runtime->clock();
                  if (auto at = Clock::ParseLocal(args[0])) {
                    clock.Fix(*at);
                  } else {
                    // An offset needs a fixed time to start from, so a running clock is first
                    // stopped at its present time; later offsets find it already fixed.
                    if (!clock.IsFixed()) clock.Fix(clock.Now());
                    clock.Advance(*Clock::ParseOffset(args[0]));
                  }
                  return ScriptStep::Next();
                }};
  c["scene"] = {Arity(1, "scene NAME"), [](ScriptHost& host, const std::vector<std::string>& args) {
                  if (!host.runtime->scenes().LoadScene(args[0]))
                    return ScriptStep::Error("no scene named " + Quote(args[0]));
                  return ScriptStep::Next();
                }};
  c["tap"] = {Arity(1, "tap PATH"), [](ScriptHost& host, const std::vector<std::string>& args) {
                GameObject* target = GameObject::Find(args[0], true);
                if (target == nullptr) return ScriptStep::Error("no active object at " + Quote(args[0]));
                const auto* rect = target->GetComponent<RectTransform>();
                if (rect == nullptr) return ScriptStep::Error(Quote(args[0]) + " has no rectangle to tap");
                Vec2 centre = rect->WorldRect().Center();
                // Press and release go out in one step with no frame between them; a longer hold
                // takes separate press, wait and release lines.
                host.runtime->input().Route({PointerEvent::Kind::Press, centre});
                host.runtime->input().Route({PointerEvent::Kind::Release, centre});
                return ScriptStep::Next();
              }};
  c["press"] = PointerCommand(PointerEvent::Kind::Press, "press");
  c["move"] = PointerCommand(PointerEvent::Kind::Move, "move");
  c["release"] = PointerCommand(PointerEvent::Kind::Release, "release");
  // Queued like the platform's presses, so the next frame delivers it exactly as a real one.
  c["key"] = {[](const std::vector<std::string>& args) -> std::optional<std::string> {
                if (args.size() != 1 || !ParseKey(args[0])) return "usage: key escape|back";
                return std::nullopt;
              },
              [](ScriptHost& host, const std::vector<std::string>& args) {
                host.runtime->keys().Queue(*ParseKey(args[0]));
                return ScriptStep::Next();
              }};
  c["dump"] = {Arity(1, "dump FILE"), [](ScriptHost& host, const std::vector<std::string>& args) {
                 std::ofstream out(args[0], std::ios::binary | std::ios::trunc);
                 if (!out) return ScriptStep::Error("cannot write " + Quote(args[0]));
                 out << Dump::Build(*host.runtime).dump(2) << '\n';
                 // Text may still sit in the stream's buffer, so closing before the second test is
                 // what brings a late write failure, such as a full disk, to light.
                 out.close();
                 if (!out) return ScriptStep::Error("cannot write " + Quote(args[0]));
                 return ScriptStep::Next();
               }};
  c["screenshot"] = {Arity(1, "screenshot FILE"), [](ScriptHost& host, const std::vector<std::string>& args) {
                       // This message stands when the host has no screenshot function; otherwise
                       // the function can put its own reason here.
                       std::string error = "this build cannot take screenshots";
                       if (!host.screenshot || !host.screenshot(args[0], error)) return ScriptStep::Error(error);
                       return ScriptStep::Next();
                     }};
  c["expect"] = {[](const std::vector<std::string>& args) -> std::optional<std::string> {
                   const char* usage = "usage: expect PATH text \"TEXT\" or expect PATH active true|false";
                   if (args.size() != 3) return usage;
                   if (args[1] == "text") return std::nullopt;
                   if (args[1] == "active" && (args[2] == "true" || args[2] == "false")) return std::nullopt;
                   return usage;
                 },
                 [](ScriptHost&, const std::vector<std::string>& args) {
                   GameObject* target = GameObject::Find(args[0]);
                   std::string what = "expected " + args[0] + " " + args[1] + " " +
                                      (args[1] == "text" ? Quote(args[2]) : args[2]);
                   // A missing object fails even "active false": absent and inactive are different
                   // answers.
                   if (target == nullptr) return ScriptStep::Expected(what + ", found no such object");
                   if (args[1] == "active") {
                     bool want = args[2] == "true";
                     if (target->activeInHierarchy() != want)
                       return ScriptStep::Expected(what + ", found " + (want ? "false" : "true"));
                     return ScriptStep::Next();
                   }
                   const auto* text = target->GetComponent<Text>();
                   if (text == nullptr) return ScriptStep::Expected(what + ", found an object without text");
                   if (text->text != args[2]) return ScriptStep::Expected(what + ", found " + Quote(text->text));
                   return ScriptStep::Next();
                 }};
  c["quit"] = {Arity(0, "quit"), [](ScriptHost&, const std::vector<std::string>&) { return ScriptStep::Stop(); }};
}

// Built on first use with the built-ins already in it, so a command registered from another file's
// static initialiser finds the table ready. Registering an existing name replaces that command.
std::map<std::string, ScriptRunner::Command, std::less<>>& Commands() {
  static std::map<std::string, ScriptRunner::Command, std::less<>> commands = [] {
    std::map<std::string, ScriptRunner::Command, std::less<>> c;
    RegisterBuiltins(c);
    return c;
  }();
  return commands;
}

}  // namespace

void ScriptRunner::RegisterCommand(std::string name, Command command) { Commands()[std::move(name)] = std::move(command); }

bool ScriptRunner::HasCommand(std::string_view name) { return Commands().find(name) != Commands().end(); }

// Splits at spaces, tabs and carriage returns. '#' and '"' are special only where a word would
// start, so a#b is one word. For example, the line say "a b" "" # note gives three words: say, a b
// and an empty one. A blank line gives an empty list; only an unclosed quote gives nullopt.
std::optional<std::vector<std::string>> ScriptRunner::Tokenize(std::string_view line, std::string& error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    char ch = line[i];
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      ++i;
      continue;
    }
    if (ch == '#') break;
    std::string word;
    if (ch == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          word.push_back(line[i + 1]);
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          word.push_back(line[i++]);
        }
      }
      if (!closed) {
        error = "a quoted text is not closed";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.push_back(line[i++]);
    }
    words.push_back(std::move(word));
  }
  return words;
}

// Stops at the first faulty line and puts its number in error. Blank and comment lines are
// counted, so numbers match the file, but are not kept.
std::optional<ScriptRunner> ScriptRunner::Parse(std::string_view text, std::string& error) {
  ScriptRunner runner;
  int number = 0;
  size_t start = 0;
  // The last line needs no line end: for "a\nb", of size 3, start goes 0, 2, 4, and 4 ends the
  // loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    std::string tokenError;
    auto words = Tokenize(line, tokenError);
    if (!words) {
      error = "line " + std::to_string(number) + ": " + tokenError;
      return std::nullopt;
    }
    if (words->empty()) continue;
    auto it = Commands().find((*words)[0]);
    if (it == Commands().end()) {
      error = "line " + std::to_string(number) + ": unknown command " + Quote((*words)[0]);
      return std::nullopt;
    }
    std::vector<std::string> args(words->begin() + 1, words->end());
    if (it->second.check) {
      if (auto problem = it->second.check(args)) {
        error = "line " + std::to_string(number) + ": " + *problem;
        return std::nullopt;
      }
    }
    runner.lines_.push_back({number, (*words)[0], std::move(args)});
  }
  return runner;
}

std::optional<ScriptRunner> ScriptRunner::Load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read script " + Quote(file);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

// An empty outcome asks the caller to run framesToRun frames and call again. The others end the
// script: 0 at its end or on quit, 2 for a step that could not be done, 3 for an unmet expectation
// or wait.
ScriptRunner::Outcome ScriptRunner::Advance(ScriptHost& host, long& framesToRun) {
  framesToRun = 0;
  // Still set only if PollWait has not seen the condition hold, so this is the last test once the
  // frames are spent.
  if (waitCondition_) {
    bool held = waitCondition_();
    waitCondition_ = nullptr;
    if (!held) {
      // Describing the failure now, not when the wait began, lets the text tell the state at the
      // time-out.
      std::string text = waitDescribe_ ? waitDescribe_() : waitMessage_;
      return {true, 3, "line " + std::to_string(waitLine_) + ": " + text};
    }
  }
  while (next_ < lines_.size()) {
    // next_ moves on before the command runs, so after a return for frames the next call resumes
    // at the following line.
    const ScriptLine& line = lines_[next_++];
    auto it = Commands().find(line.command);
    ScriptStep step = it->second.run(host, line.args);
    std::string where = "line " + std::to_string(line.number) + ": ";
    switch (step.kind) {
      case ScriptStep::Kind::Continue: break;
      case ScriptStep::Kind::RunFrames:
        if (step.frames > 0) {
          framesToRun = step.frames;
          return {};
        }
        break;
      case ScriptStep::Kind::WaitUntil:
        // A condition that holds already costs no frames. Otherwise step.frames is the limit, and
        // the details are stored for the test at the top of the next call.
        if (step.condition && step.condition()) break;
        waitCondition_ = step.condition;
        waitLeft_ = step.frames;
        waitMessage_ = step.message;
        waitDescribe_ = step.describe;
        waitLine_ = line.number;
        framesToRun = step.frames;
        return {};
      case ScriptStep::Kind::Fail: return {true, 2, where + step.message};
      case ScriptStep::Kind::ExpectFailed: return {true, 3, where + step.message};
      case ScriptStep::Kind::Quit: return {true, 0, {}};
    }
  }
  return {true, 0, {}};
}

// For use between the frames of a wait: true means keep running them, false that the condition has
// just come true and the rest can be skipped. Clearing the condition then tells Advance that the
// wait was met. A plain wait has no condition and gives true throughout.
bool ScriptRunner::PollWait(Outcome& /*outcome*/) {
  if (!waitCondition_) return true;
  if (waitCondition_()) {
    waitCondition_ = nullptr;
    return false;
  }
  return true;
}

}  // namespace Engine
