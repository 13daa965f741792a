#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;

// One parsed line of a script.
struct ScriptLine {
  int number = 0;
  std::string command;
  std::vector<std::string> args;
};

// What a command tells the runner to do next.
struct ScriptStep {
  enum class Kind { Continue, RunFrames, WaitUntil, Fail, ExpectFailed, Quit };
  Kind kind = Kind::Continue;
  long frames = 0;                  // RunFrames; WaitUntil: the most frames to wait
  std::function<bool()> condition;  // WaitUntil
  std::string message;              // Fail / ExpectFailed; WaitUntil: what to say on time-out
  std::function<std::string()> describe;  // WaitUntil: the time-out text, made when it happens

  static ScriptStep Next() { return {}; }
  static ScriptStep Frames(long n) { return {Kind::RunFrames, n, {}, {}, {}}; }
  static ScriptStep Until(std::function<bool()> c, long maxFrames, std::string timeoutMessage) {
    return {Kind::WaitUntil, maxFrames, std::move(c), std::move(timeoutMessage), {}};
  }
  // As above, with a text made at time-out ("expected ..., found ..." with what is there then).
  static ScriptStep Until(std::function<bool()> c, long maxFrames, std::function<std::string()> describeTimeout) {
    return {Kind::WaitUntil, maxFrames, std::move(c), {}, std::move(describeTimeout)};
  }
  static ScriptStep Error(std::string m) { return {Kind::Fail, 0, {}, std::move(m), {}}; }
  static ScriptStep Expected(std::string m) { return {Kind::ExpectFailed, 0, {}, std::move(m), {}}; }
  static ScriptStep Stop() { return {Kind::Quit, 0, {}, {}, {}}; }
};

// The services a command may use beyond the runtime (the platform's screenshot, for one).
struct ScriptHost {
  Runtime* runtime = nullptr;
  std::function<bool(const std::string& file, std::string& error)> screenshot;
};

// A scripted session: one command a line, `#` starts a comment. Commands run between frames and
// drive the same input path as the mouse. The whole file is checked before anything runs, so a
// misspelt command fails at once with its line.
//
// Exit codes: 0 at the end or on `quit`, 2 for a wrong line ("line N: ..."), 3 for a failed
// expectation ("line N: expected ..., found ...").
class ScriptRunner {
 public:
  using Check = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;
  using Run = std::function<ScriptStep(ScriptHost& host, const std::vector<std::string>& args)>;
  struct Command {
    Check check;  // parse-time validation; an error text or nullopt
    Run run;
  };

  // Commands known to every runner; later modules add theirs (battle, cheats) before a load.
  static void RegisterCommand(std::string name, Command command);
  static bool HasCommand(std::string_view name);

  // Splits one line into words; double quotes group a word and `\"` stands for a quote inside.
  // nullopt with `error` set when a quote is left open.
  static std::optional<std::vector<std::string>> Tokenize(std::string_view line, std::string& error);

  // Parses a whole script; on a wrong line returns nullopt with "line N: ..." in `error`.
  static std::optional<ScriptRunner> Parse(std::string_view text, std::string& error);
  static std::optional<ScriptRunner> Load(const std::string& file, std::string& error);

  struct Outcome {
    bool finished = false;
    int exitCode = 0;
    std::string message;  // for stderr when exitCode != 0
  };
  // Runs commands until one needs frames to pass: `framesToRun` gets how many (the loop runs
  // them, asking `PollWait` before each); or until the script ends.
  Outcome Advance(ScriptHost& host, long& framesToRun);
  // Before each frame of a wait: false once a waited-for condition holds (stop running frames).
  // Sets `outcome` when a wait-until times out.
  bool PollWait(Outcome& outcome);

  const std::vector<ScriptLine>& lines() const { return lines_; }

 private:
  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
  // A pending wait-until.
  std::function<bool()> waitCondition_;
  long waitLeft_ = 0;
  std::string waitMessage_;
  std::function<std::string()> waitDescribe_;
  int waitLine_ = 0;
};

}  // namespace Engine
