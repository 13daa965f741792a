/*
 * Turns the command line into a SimOptions value, or into a one-line error for the caller to show.
 * A loop reads the arguments from left to right and checks each value by itself; the checks on
 * which modes go together come after it, once every argument has been seen. An option given twice
 * keeps its last value.
 */
#include "SimOptions.h"

#include <charconv>
#include <limits>
#include <map>

namespace Vexlar::Sim {

namespace {

// Succeeds only when from_chars consumes the text to its last character, so "12x", " 5", "+5" and
// an empty string give nullopt, as does a number too large for T. A minus sign is read for signed
// types only: "-1" fails here for the uint64_t seed, but parses for the int32_t counts and is
// stopped by their range checks.
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

const char* BotName(BotKind bot) { return bot == BotKind::Random ? "random" : "greedy"; }

std::string SimUsage() {
  return "usage: vexlar-sim --stage ID [--battles N] [--seed S] [--bot random|greedy] [--profile fresh|progressed]\n"
         "                  [--save-dir D] [--json] [--timing]\n"
         "       vexlar-sim --all-stages [same options]   every campaign stage in play order, N battles each\n"
         "       vexlar-sim --list-stages\n"
         "       vexlar-sim --soak [--battles-per-stage N] [--seed S] [--stage ID]   chaos battles on every stage\n"
         "                  (or one), invariants checked after every settled move; exit 1 on any failure\n"
         "  --profile progressed plays as a player who has come through the campaign up to the stage\n"
         "  --show-profile prints, per stage, what the progressed profile holds, and plays nothing\n"
         "  --timing prints the wall time, battles per second and game seconds per wall second on stderr\n"
         "  [--assets DIR] reads the content from DIR instead of the shipped assets/\n";
}

std::optional<SimOptions> ParseSimArgs(const std::vector<std::string>& args, std::string& error) {
  SimOptions options;
  bool stageGiven = false;
  // Flags without a value, then the ones that take one.
  const std::map<std::string, bool*, std::less<>> flags = {
      {"--list-stages", &options.listStages}, {"--all-stages", &options.allStages},
      {"--json", &options.json},               {"--timing", &options.timing},
      {"--show-profile", &options.showProfile}, {"--help", &options.help},
      {"--soak", &options.soak}};
  const char* valued[] = {"--stage", "--battles", "--seed", "--bot", "--profile", "--save-dir", "--assets",
                          "--battles-per-stage"};

  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // The split is at the first '=', so --save-dir=a=b has the value a=b. --seed= counts as having
    // a value, an empty one, which ParseWhole then refuses.
    if (size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (auto flag = flags.find(name); flag != flags.end()) {
      // A flag is set by its presence alone, so --json=false is an error and not a way to turn it
      // off.
      if (value) {
        error = name + " takes no value";
        return std::nullopt;
      }
      *flag->second = true;
      continue;
    }
    bool known = false;
    for (const char* v : valued) known = known || name == v;
    if (!known) {
      error = "unknown argument '" + args[i] + "' (try --help)";
      return std::nullopt;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return std::nullopt;
      }
      // Advancing i keeps the loop from reading the value as an argument of its own. Whatever
      // follows is taken, so "--stage --json" makes "--json" the stage id.
      value = args[++i];
    }
    if (name == "--stage") {
      if (value->empty()) {
        error = "--stage needs a stage id";
        return std::nullopt;
      }
      options.stage = *value;
      stageGiven = true;
    } else if (name == "--battles-per-stage") {
      auto n = ParseWhole<int32_t>(*value);
      if (!n || *n < 1 || *n > 100000) {
        error = "--battles-per-stage needs a whole number from 1 to 100000, not '" + *value + "'";
        return std::nullopt;
      }
      options.battlesPerStage = *n;
    } else if (name == "--battles") {
      auto n = ParseWhole<int32_t>(*value);
      if (!n || *n < 1 || *n > 1000000) {
        error = "--battles needs a whole number from 1 to 1000000, not '" + *value + "'";
        return std::nullopt;
      }
      options.battles = *n;
    } else if (name == "--seed") {
      auto s = ParseWhole<uint64_t>(*value);
      if (!s) {
        error = "--seed needs a whole number from 0, not '" + *value + "'";
        return std::nullopt;
      }
      options.seed = *s;
    } else if (name == "--bot") {
      if (*value == "random") {
        options.bot = BotKind::Random;
      } else if (*value == "greedy") {
        options.bot = BotKind::Greedy;
      } else {
        error = "--bot is random or greedy, not '" + *value + "'";
        return std::nullopt;
      }
    } else if (name == "--profile") {
      if (*value == "fresh") {
        options.profile = ProfileKind::Fresh;
      } else if (*value == "progressed") {
        options.profile = ProfileKind::Progressed;
      } else {
        error = "--profile is fresh or progressed, not '" + *value + "'";
        return std::nullopt;
      }
    } else if (name == "--save-dir") {
      if (value->empty()) {
        error = "--save-dir needs a folder";
        return std::nullopt;
      }
      options.saveDir = *value;
    } else {
      // Only --assets gets here, because the valued list let no other name through. A new option
      // with a value needs its own branch above, or its value would land in assets.
      options.assets = *value;
    }
  }
  // Help leaves before the mode checks, so --help works without a stage. A malformed argument
  // beside it has already ended the parse.
  if (options.help) return options;
  if (options.listStages && (stageGiven || options.allStages)) {
    error = "--list-stages plays nothing; leave out --stage and --all-stages";
    return std::nullopt;
  }
  if (options.allStages && stageGiven) {
    error = "--all-stages plays every stage; leave out --stage";
    return std::nullopt;
  }
  if (options.soak && (options.allStages || options.listStages)) {
    error = "--soak plays every stage (or the one of --stage); leave out --all-stages and --list-stages";
    return std::nullopt;
  }
  // --show-profile is not a mode of its own here: it still needs a stage, --all-stages or one of
  // the other modes.
  if (!options.soak && !options.listStages && !options.allStages && !stageGiven) {
    error = "--stage ID or --all-stages is required (--list-stages prints the ids)";
    return std::nullopt;
  }
  return options;
}

}  // namespace Vexlar::Sim
