// The command line: the input is the argument list, split at NUL bytes. Parsing either succeeds or
// gives a one-line error; what parsed, written back as arguments, parses to the same options.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "launcher/CommandLine.h"

namespace {

using Vexlar::LaunchOptions;
using Vexlar::Fuzz::Check;

bool Same(const LaunchOptions& a, const LaunchOptions& b) {
  return a.headless == b.headless && a.verbose == b.verbose && a.dumpPrefs == b.dumpPrefs && a.help == b.help &&
         a.script == b.script && a.saveDir == b.saveDir && a.seed == b.seed && a.clock == b.clock &&
         a.scene == b.scene && a.stage == b.stage && a.assets == b.assets && a.frames == b.frames &&
         a.ads == b.ads && a.tutorial == b.tutorial;
}

// The options as arguments, values in the "--name=value" form so a value may start with "--".
std::vector<std::string> Arguments(const LaunchOptions& o) {
  std::vector<std::string> args;
  if (o.headless) args.push_back("--headless");
  if (o.verbose) args.push_back("--verbose");
  if (o.dumpPrefs) args.push_back("--dump-prefs");
  if (o.help) args.push_back("--help");
  auto value = [&](const char* name, const std::optional<std::string>& v) {
    if (v) args.push_back(std::string(name) + "=" + *v);
  };
  value("--script", o.script);
  value("--save-dir", o.saveDir);
  value("--clock", o.clock);
  value("--scene", o.scene);
  value("--stage", o.stage);
  value("--assets", o.assets);
  value("--ads", o.ads);
  if (o.seed) args.push_back("--seed=" + std::to_string(*o.seed));
  if (o.frames) args.push_back("--frames=" + std::to_string(*o.frames));
  if (!o.tutorial) args.push_back("--tutorial=off");
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (char c : Vexlar::Fuzz::AsText(data, size)) {
    if (c == '\0') args.emplace_back();
    else args.back().push_back(c);
  }
  if (size == 0) args.clear();

  std::string error;
  std::optional<LaunchOptions> parsed = Vexlar::ParseCommandLine(args, error);
  if (!parsed) {
    Check(!error.empty(), "a refused command line says why");
    bool multiLine = false;  // an argument with a line break is echoed as it is
    for (const std::string& a : args) multiLine = multiLine || a.find('\n') != std::string::npos;
    Check(multiLine || error.find('\n') == std::string::npos, "a command-line error is one line", error);
    return 0;
  }
  std::string again;
  std::optional<LaunchOptions> reparsed = Vexlar::ParseCommandLine(Arguments(*parsed), again);
  Check(reparsed.has_value(), "options written back parse again", again);
  Check(Same(*parsed, *reparsed), "options written back parse to the same options");
  return 0;
}
