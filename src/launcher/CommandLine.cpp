/*
 * Turns the argument list into LaunchOptions or one line of error text. Two tables map option
 * names to small functions that write into the options: flags take no value, while the others
 * check theirs and return false to reject it. The loop splits off an inline value, looks the name
 * up among the flags and then among the valued options, and stops at the first error. A repeated
 * valued option overwrites the earlier one.
 */
#include "launcher/CommandLine.h"

#include <functional>
#include <map>

#include "engine/time/Clock.h"
#include "services/ads/AdStandIn.h"

namespace Vexlar {

namespace {

std::optional<uint64_t> ParseWhole(const std::string& text) {
  // Nineteen digits reach at most 9,999,999,999,999,999,999, below the 64-bit limit of
  // 18,446,744,073,709,551,615, so the sum below cannot overflow. Leading zeros count towards the
  // 19.
  if (text.empty() || text.size() > 19) return std::nullopt;
  uint64_t v = 0;
  for (char c : text) {
    // Digits only: a sign, a space or a decimal point makes the whole text invalid.
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  return v;
}

}  // namespace

// The text is written by hand, apart from the tables in ParseCommandLine, so a new option has to
// be added in both places.
std::string UsageText() {
  return "usage: vexlar [--headless] [--verbose] [--script FILE] [--save-dir DIR] [--seed N]\n"
         "              [--clock YYYY-MM-DDTHH:MM:SS] [--scene NAME] [--stage ID] [--assets DIR]\n"
         "              [--frames N] [--ads normal|fail|early-close] [--tutorial on|off] [--dump-prefs]\n"
         "              [--frame-report FILE] [--debug] [--help]\n"
         "  --headless     no window; exact 1/60 s frames as fast as possible\n"
         "  --verbose      write diagnostics to stderr\n"
         "  --script FILE  run a script of commands (see docs/architecture.md)\n"
         "  --save-dir DIR where prefs.sqlite lives (default $XDG_DATA_HOME/vexlar)\n"
         "  --seed N       seed the shared random generator\n"
         "  --clock T      start the wall clock at local time T; it advances with game time\n"
         "  --scene NAME   start in this scene instead of the splash\n"
         "  --stage ID     the stage a battle plays (with --scene Scenes/InGameMirel)\n"
         "  --assets DIR   the content folder\n"
         "  --frames N     without a script, stop after N frames\n"
         "  --frame-report FILE  at exit, write the CPU time per frame (median, p95) and the\n"
         "                 frame rate and start-up time to FILE\n"
         "  --ads MODE     advertisements: normal, fail (none loads or shows) or early-close\n"
         "                 (the player closes each one before its reward)\n"
         "  --tutorial off no lessons for this run (scripts and tests that play past them)\n"
         "  --debug        show the developer's cheat panel (home screen) and the shop's cheats\n"
         "  --dump-prefs   print the saved store as JSON and exit\n";
}

std::optional<LaunchOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions o;
  using Flag = std::function<void()>;
  using Value = std::function<bool(const std::string&)>;
  // Both tables capture `o` by reference and must not outlive this call.
  const std::map<std::string, Flag> flags = {
      {"--headless", [&] { o.headless = true; }},
      {"--verbose", [&] { o.verbose = true; }},
      {"--dump-prefs", [&] { o.dumpPrefs = true; }},
      {"--debug", [&] { o.debug = true; }},
      {"--help", [&] { o.help = true; }},
      {"-h", [&] { o.help = true; }},
  };
  // Each function stores first and judges after; a rejected value does no harm because the caller
  // then gets nullopt instead of `o`.
  const std::map<std::string, Value> values = {
      {"--script", [&](const std::string& v) { o.script = v; return !v.empty(); }},
      {"--save-dir", [&](const std::string& v) { o.saveDir = v; return !v.empty(); }},
      {"--scene", [&](const std::string& v) { o.scene = v; return !v.empty(); }},
      {"--stage", [&](const std::string& v) { o.stage = v; return !v.empty(); }},
      {"--assets", [&](const std::string& v) { o.assets = v; return !v.empty(); }},
      {"--frame-report", [&](const std::string& v) { o.frameReport = v; return !v.empty(); }},
      {"--seed", [&](const std::string& v) { o.seed = ParseWhole(v); return o.seed.has_value(); }},
      {"--frames",
       [&](const std::string& v) {
         auto n = ParseWhole(v);
         // The limit also fits a 32-bit long, whose largest value is 2,147,483,647. Zero is
         // accepted.
         if (!n || *n > 1'000'000'000) return false;
         o.frames = static_cast<long>(*n);
         return true;
       }},
      {"--ads",
       [&](const std::string& v) {
         // The options keep the text as typed; parsing it here only checks it.
         o.ads = v;
         return ParseAdStandInMode(v).has_value();
       }},
      {"--tutorial",
       [&](const std::string& v) {
         o.tutorial = v == "on";
         return v == "on" || v == "off";
       }},
      {"--clock",
       [&](const std::string& v) {
         o.clock = v;
         return Engine::Clock::ParseLocal(v).has_value();
       }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // `rfind` at position 0 tests for the prefix. The cut is at the first '=', so "--script=a=b"
    // gives the name "--script" and the value "a=b".
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (auto f = flags.find(name); f != flags.end()) {
      // "--debug=" is refused too: the optional is set even when the text after '=' is empty.
      if (inlineValue) {
        error = name + " takes no value";
        return std::nullopt;
      }
      f->second();
      continue;
    }
    auto v = values.find(name);
    if (v == values.end()) {
      // Shows the argument as typed, with its inline value if it had one.
      error = "unknown argument '" + args[i] + "' (see --help)";
      return std::nullopt;
    }
    std::string value;
    // Without '=' the next argument is the value, unless it starts with "--": "--script --debug"
    // reports a missing value. A value that does start with "--" can be given as
    // "--script=--name". An empty inline value gets past this step and is left to the option's own
    // check.
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      // Moves `i` onto the value so that the loop does not read it as an option.
      value = args[++i];
    } else {
      error = name + " needs a value";
      return std::nullopt;
    }
    if (!v->second(value)) {
      error = "bad value '" + value + "' for " + name;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace Vexlar
