// Runs the real game binary, headless, the way a player's machine can treat it: killed at a random
// moment in the middle of saving, and started with its wall clock moved back or forward.
//
//   vexlar-reliability kill VEXLAR WORK    kill rounds (20; VEXLAR_RELIABILITY_LONG=1 runs 300)
//   vexlar-reliability clock VEXLAR WORK   the clock moved between launches and while running
//
// VEXLAR_RELIABILITY_SEED fixes the kill moments; every failure prints the seed and round to rerun it.
#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

int failures = 0;
int checks = 0;

void Check(bool ok, const std::string& what) {
  ++checks;
  if (!ok) {
    ++failures;
    std::cerr << "FAIL: " << what << "\n";
  }
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

struct Run {
  bool killed = false;  // our SIGKILL ended it
  int code = -1;        // exit code when it exited by itself
  int signal = 0;       // the signal that ended it otherwise
  std::string out;
  std::string err;
};

// Runs the game with `args`; with `killAfter`, sends SIGKILL once that much wall time has passed.
Run Launch(const std::string& exe, const std::vector<std::string>& args, const fs::path& work,
           std::optional<std::chrono::microseconds> killAfter = std::nullopt) {
  const fs::path outFile = work / "run.out";
  const fs::path errFile = work / "run.err";
  std::vector<std::string> all{exe};
  all.insert(all.end(), args.begin(), args.end());
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  Run run;
  int status = 0;
  if (killAfter) {
    const auto deadline = std::chrono::steady_clock::now() + *killAfter;
    for (;;) {
      if (waitpid(pid, &status, WNOHANG) == pid) break;
      if (std::chrono::steady_clock::now() >= deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        break;
      }
      const timespec pause{0, 200'000};
      nanosleep(&pause, nullptr);
    }
  } else {
    waitpid(pid, &status, 0);
  }
  if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.out = ReadFile(outFile);
  run.err = ReadFile(errFile);
  return run;
}

std::string Describe(const Run& run) {
  std::ostringstream out;
  if (run.signal != 0) out << "signal " << run.signal;
  else out << "exit " << run.code;
  if (!run.err.empty()) out << ", stderr: " << run.err.substr(0, 600);
  return out.str();
}

// A save that the game could not read is moved aside and reported; after a kill that is a loss.
bool SaveWasMovedAside(const fs::path& save, const Run& run) {
  if (run.err.find("could not be read") != std::string::npos) return true;
  std::error_code ignored;
  for (const auto& item : fs::directory_iterator(save, ignored))
    if (item.path().filename().string().find(".corrupt") != std::string::npos) return true;
  return false;
}

// The store as `--dump-prefs` prints it; nullopt (with a failed check) when it could not be read.
std::optional<Json> StoredPrefs(const std::string& exe, const fs::path& save, const fs::path& work,
                                const std::string& what) {
  const Run run = Launch(exe, {"--dump-prefs", "--save-dir", save.string()}, work);
  Check(run.code == 0, what + ": --dump-prefs should read the save (" + Describe(run) + ")");
  Check(!SaveWasMovedAside(save, run), what + ": the save should open as it is (" + run.err + ")");
  if (run.code != 0) return std::nullopt;
  Json prefs = Json::parse(run.out, nullptr, false);
  Check(prefs.is_object(), what + ": --dump-prefs should print an object");
  if (!prefs.is_object()) return std::nullopt;
  return prefs;
}

// "D/M/YYYY" as days since 1970; nullopt for anything else.
std::optional<int> DayNumber(const std::string& text) {
  int d = 0, m = 0, y = 0;
  char s1 = 0, s2 = 0;
  std::istringstream in(text);
  if (!(in >> d >> s1 >> m >> s2 >> y) || s1 != '/' || s2 != '/') return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                         std::chrono::day{static_cast<unsigned>(d)}};
  if (!date.ok()) return std::nullopt;
  return static_cast<int>(std::chrono::sys_days{date}.time_since_epoch().count());
}

int GoldOf(const Json& prefs) {
  const auto wallet = prefs.find("playercurrencydata");
  return wallet != prefs.end() && wallet->contains("GOLD") ? (*wallet)["GOLD"].get<int>() : -1;
}

// --- Kills ----------------------------------------------------------------------------------------------

constexpr const char* kStart = "2026-06-15T12:00:00";
constexpr int kStartDay = 20619;  // 15/6/2026 as days since 1970

// Each day: open the shop and take the free gold (the gold and the day's claim count in one commit),
// then the next day. Between them the lobby's own saves run (quests drawn, the market rolled, ticks).
std::string KillScript(int days, const fs::path& dumps) {
  std::ostringstream s;
  s << "wait 7\n";
  for (int day = 0; day < days; ++day) {
    s << "tap LobbyCanvas/MainLobby/TabBar/Shop\nwait 0.2\ntap LobbyCanvas/ShopPopup/FreeGold/Claim\nwait 0.2\n";
    if (!dumps.empty()) s << "dump " << (dumps / ("day" + std::to_string(day) + ".json")).string() << "\n";
    s << "clock +1d\nscene LobbyNew\nwait 1\n";
  }
  return s.str();
}

int KillTest(const std::string& exe, const fs::path& work) {
  const bool longRun = std::getenv("VEXLAR_RELIABILITY_LONG") != nullptr;
  const int rounds = longRun ? 300 : 20;
  const char* seedText = std::getenv("VEXLAR_RELIABILITY_SEED");
  const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261215u;
  constexpr int days = 30;
  std::mt19937 random(seed);

  // The reference run: every day's claim, and how long a whole run takes here.
  const fs::path refSave = work / "reference-save";
  const fs::path refDumps = work / "reference";
  fs::create_directories(refDumps);
  WriteFile(work / "reference.vxs", KillScript(days, refDumps));
  const auto started = std::chrono::steady_clock::now();
  const Run reference = Launch(exe,
                               {"--headless", "--tutorial", "off", "--seed", "5", "--clock", kStart, "--save-dir",
                                refSave.string(), "--script", (work / "reference.vxs").string()},
                               work);
  const auto length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  Check(reference.code == 0, "the reference run should finish (" + Describe(reference) + ")");
  if (reference.code != 0) return 1;
  std::vector<Json> claimed;  // the wallet after each day's claim
  for (int day = 0; day < days; ++day) {
    Json dump = Json::parse(ReadFile(refDumps / ("day" + std::to_string(day) + ".json")), nullptr, false);
    Check(dump.is_object(), "the reference dump of day " + std::to_string(day) + " should be JSON");
    if (!dump.is_object()) return 1;
    // The dump keeps stored JSON as its text; --dump-prefs shows it parsed.
    const Json& wallet = dump["prefs"]["playercurrencydata"];
    claimed.push_back(wallet.is_string() ? Json::parse(wallet.get<std::string>(), nullptr, false) : wallet);
  }
  // The first play's gold, and what one claim adds.
  const int step = claimed[1].value("GOLD", 0) - claimed[0].value("GOLD", 0);
  const int startGold = claimed[0].value("GOLD", 0) - step;
  Check(step > 0, "each day's free gold should add gold");

  WriteFile(work / "kill.vxs", KillScript(days, {}));
  WriteFile(work / "restart.vxs", "wait 8\ndump " + (work / "restart.json").string() + "\n");
  std::uniform_int_distribution<long> moment(0, length.count() * 11 / 10);
  std::map<std::string, int> outcomes;
  for (int round = 0; round < rounds; ++round) {
    const std::string what = "seed " + std::to_string(seed) + " round " + std::to_string(round);
    const fs::path save = work / "save";
    fs::remove_all(save);
    const std::chrono::microseconds at{moment(random)};
    const Run killed = Launch(exe,
                              {"--headless", "--tutorial", "off", "--seed", "5", "--clock", kStart, "--save-dir",
                               save.string(), "--script", (work / "kill.vxs").string()},
                              work, at);
    Check(killed.killed || killed.code == 0, what + ": the run should only end by our kill or by finishing (" +
                                                 Describe(killed) + ")");
    // The folder as the kill left it, kept when this round fails so it can be looked into.
    const fs::path evidence = work / "killed";
    fs::remove_all(evidence);
    if (fs::exists(save)) fs::copy(save, evidence);
    const int failuresBefore = failures;
    struct KeepOnFailure {
      const fs::path& from;
      fs::path to;
      const int& failures;
      int before;
      ~KeepOnFailure() {
        std::error_code ignored;
        if (failures > before) fs::rename(from, to, ignored);
      }
    } keep{evidence, work / ("round-" + std::to_string(round) + "-as-killed"), failures, failuresBefore};
    const std::optional<Json> prefs = StoredPrefs(exe, save, work, what);
    if (!prefs) continue;

    // Every commit carries the gold and the day's claims together, so the gold tells how many claims
    // were committed: one per day before the stored claim day, plus that day's count.
    const int gold = GoldOf(*prefs);
    if (prefs->empty()) {
      ++outcomes["before the first commit"];
    } else {
      Check(gold >= 0, what + ": a profile without its wallet: " + prefs->dump());
      const std::optional<int> day =
          prefs->contains("player_free_gold_day")
              ? DayNumber((*prefs)["player_free_gold_day"].get<std::string>())
              : std::optional<int>(kStartDay);
      const int today = prefs->value("player_times_get_free", 0);
      Check(day.has_value(), what + ": an unreadable claim day");
      if (!day) continue;
      const int claims = *day - kStartDay + today;
      Check(gold == startGold + step * claims, what + ": gold " + std::to_string(gold) + " after " +
                                                   std::to_string(claims) + " committed claims");
      if (today == 1 && claims >= 1 && claims <= days)
        Check((*prefs)["playercurrencydata"] == claimed[static_cast<std::size_t>(claims - 1)],
              what + ": the wallet differs from the committed one of that day");
      ++outcomes[claims == 0 ? "the first play only" : claims == days ? "every claim" : "between claims"];
    }

    // Started again, the game loads that profile and keeps it.
    const Run restart = Launch(exe,
                               {"--headless", "--tutorial", "off", "--clock", kStart, "--save-dir", save.string(),
                                "--script", (work / "restart.vxs").string()},
                               work);
    Check(restart.code == 0, what + ": the game should start again (" + Describe(restart) + ")");
    Check(!SaveWasMovedAside(save, restart), what + ": the restart should read the save");
    const Json after = Json::parse(ReadFile(work / "restart.json"), nullptr, false);
    if (restart.code == 0 && !prefs->empty())
      Check(after.is_object() && after["profile"]["currency"]["GOLD"] == gold,
            what + ": the restarted game should hold the stored gold");
  }
  std::cout << "kills: " << rounds << " rounds over " << length.count() / 1000 << " ms runs, seed " << seed << ":";
  for (const auto& [name, count] : outcomes) std::cout << " " << count << " " << name << ";";
  std::cout << "\n";
  return 0;
}

// --- Clock moves --------------------------------------------------------------------------------------

// One step of a clock test: where the wall clock is, and what the launch or moment there tries.
struct ClockStep {
  const char* label;
  const char* at;   // local time
  bool openChest;   // open the wood chest and take the free gold and one advertisement's gold
};

// From launch 1 at noon on 15 June, the clock goes back an hour, a day, forward again, a year on, back,
// and a year back; the last steps return to days that were already claimed.
const std::vector<ClockStep> kSteps = {
    {"the first day", "2026-06-15T12:00:00", true},  {"an hour back", "2026-06-15T11:00:00", false},
    {"a day back", "2026-06-14T12:00:00", false},    {"the first day again", "2026-06-15T12:05:00", false},
    {"a year on", "2027-06-15T12:00:00", true},      {"back from a year on", "2026-06-15T12:10:00", false},
    {"a year back", "2025-06-15T12:00:00", false},   {"the first day once more", "2026-06-15T12:15:00", false},
};

// What a step does in the lobby; each part starts from a fresh lobby so no popup is in the way.
std::string StepScript(const ClockStep& step, const fs::path& dumps, std::size_t index) {
  const std::string n = std::to_string(index);
  std::ostringstream s;
  s << "tap LobbyCanvas/HomeScreen/DailyRewards\nwait 0.5\ntap LobbyCanvas/Popup2DailyRewards/Window/Claim\nwait 2\n"
    << "scene LobbyNew\nwait 1\n";
  s << "tap LobbyCanvas/HomeScreen/ChestAds\nwait 0.5\ndump " << (dumps / ("chests" + n + ".json")).string() << "\n";
  if (step.openChest)
    s << "tap LobbyCanvas/PopupChestAds/Chests/Chest0/Open\nwait 4\ntap AdStandIn/Panel/Close\nwait 2.5\n";
  s << "scene LobbyNew\nwait 1\n";
  s << "tap LobbyCanvas/MainLobby/TabBar/Shop\nwait 0.5\ndump " << (dumps / ("shop" + n + ".json")).string() << "\n";
  if (step.openChest)
    s << "tap LobbyCanvas/ShopPopup/FreeGold/Claim\nwait 2\nscene LobbyNew\nwait 1\n"
      << "tap LobbyCanvas/MainLobby/TabBar/Shop\nwait 0.5\ntap LobbyCanvas/ShopPopup/FreeGold/WatchAds\nwait 4\n"
      << "tap AdStandIn/Panel/Close\nwait 2\n";
  s << "scene LobbyNew\nwait 1\ndump " << (dumps / ("end" + n + ".json")).string() << "\n";
  return s.str();
}

// "M:SS" (minutes may pass 59) as seconds; nullopt for anything else, a minus sign included.
std::optional<int> Countdown(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || text.size() - colon != 3) return std::nullopt;
  int minutes = 0, seconds = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == colon) continue;
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    (i < colon ? minutes : seconds) = (i < colon ? minutes : seconds) * 10 + (text[i] - '0');
  }
  return minutes * 60 + seconds;
}

const Json* Node(const Json& dump, const std::string& path) {
  for (const Json& node : dump["ui"])
    if (node.value("path", "") == path) return &node;
  return nullptr;
}

bool Active(const Json& dump, const std::string& path) {
  const Json* node = Node(dump, path);
  return node != nullptr && node->value("active", false);
}

// Days of the login week claimed, from a dump's stored record (kept there as its JSON text).
int ClaimedDays(const Json& prefs) {
  int count = 0;
  if (!prefs.contains("daily_reward")) return 0;
  const Json record = Json::parse(prefs["daily_reward"].get<std::string>(), nullptr, false);
  if (record.is_object() && record.contains("arrCheckReceive"))
    for (const Json& got : record["arrCheckReceive"]) count += got.get<bool>() ? 1 : 0;
  return count;
}

// Checks the dumps of one clock test, step by step, against what a player may get on a calendar day.
void CheckClockDumps(const fs::path& dumps, const std::string& how) {
  const int chestCooldowns[] = {1800, 7200, 21600};
  std::set<std::string> loginDays, freeGoldDays;
  int claimedBefore = 0;
  std::string latestDay, market;
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    const ClockStep& step = kSteps[i];
    const std::string what = how + ", " + step.label;
    const std::string n = std::to_string(i);
    const Json chests = Json::parse(ReadFile(dumps / ("chests" + n + ".json")), nullptr, false);
    const Json shop = Json::parse(ReadFile(dumps / ("shop" + n + ".json")), nullptr, false);
    const Json end = Json::parse(ReadFile(dumps / ("end" + n + ".json")), nullptr, false);
    Check(chests.is_object() && shop.is_object() && end.is_object(), what + ": every dump should be written");
    if (!chests.is_object() || !shop.is_object() || !end.is_object()) return;
    const std::string day = std::string(step.at).substr(0, 10);

    // The login gift: at most one claim on any calendar day.
    const int claimed = ClaimedDays(end["prefs"]);
    if (claimed > claimedBefore) {
      Check(loginDays.insert(day).second, what + ": a second login gift on " + day);
    }
    if (i == 0 || std::string(step.label) == "a year on")
      Check(claimed == claimedBefore + 1, what + ": a new day's login gift should be claimable");
    claimedBefore = claimed;

    // The shop's free claim: once a calendar day; a running cooldown between 0 and its 100 s.
    if (Active(shop, "LobbyCanvas/ShopPopup/FreeGold/Claim"))
      Check(!freeGoldDays.count(day), what + ": the free gold is offered again on " + day);
    if (step.openChest) freeGoldDays.insert(day);
    if (Active(shop, "LobbyCanvas/ShopPopup/FreeGold/Block")) {
      const Json* text = Node(shop, "LobbyCanvas/ShopPopup/FreeGold/Block/Countdown");
      const std::optional<int> left = text ? Countdown(text->value("text", "")) : std::nullopt;
      Check(left && *left <= 100, what + ": the free gold's cooldown reads '" +
                                      (text ? text->value("text", "") : std::string("?")) + "'");
    }

    // The market rolls on a day after every day it was open on, and only then.
    const std::string rolled = shop["prefs"].value("blackmarketitem", "");
    if (!latestDay.empty() && day <= latestDay) Check(rolled == market, what + ": the market rolled again");
    if (day > latestDay) latestDay = day;
    market = rolled;

    // The chests' cooldowns: never negative, never longer than the chest's own.
    for (int k = 0; k < 3; ++k) {
      const std::string base = "LobbyCanvas/PopupChestAds/Chests/Chest" + std::to_string(k);
      if (!Active(chests, base + "/Block")) continue;
      const Json* text = Node(chests, base + "/Block/Time");
      const std::optional<int> left = text ? Countdown(text->value("text", "")) : std::nullopt;
      Check(left && *left <= chestCooldowns[k], what + ": chest " + std::to_string(k) + "'s cooldown reads '" +
                                                    (text ? text->value("text", "") : std::string("?")) + "'");
    }

    // Energy stays within its bounds, and its timer is never negative.
    const Json& currency = end["profile"]["currency"];
    const int energy = currency.value("ENERGY", -1);
    Check(energy >= 0 && energy <= 30, what + ": energy " + std::to_string(energy));
    if (const Json* timer = Node(end, "LobbyCanvas/MainLobby/Header/EnergyTimer/Main/Timer");
        timer != nullptr && timer->value("active", false))
      Check(timer->value("text", "").find('-') == std::string::npos,
            what + ": the energy timer reads " + timer->value("text", ""));
  }
}

int ClockTest(const std::string& exe, const fs::path& work) {
  // Between launches: one launch per step, each with its own --clock, over the same save.
  {
    const fs::path save = work / "launches-save";
    const fs::path dumps = work / "launches";
    fs::create_directories(dumps);
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
      const fs::path script = work / ("launch" + std::to_string(i) + ".vxs");
      WriteFile(script, "wait 7\n" + StepScript(kSteps[i], dumps, i));
      const Run run = Launch(exe,
                             {"--headless", "--tutorial", "off", "--seed", "3", "--clock", kSteps[i].at, "--save-dir",
                              save.string(), "--script", script.string()},
                             work);
      Check(run.code == 0, std::string("between launches, ") + kSteps[i].label + ": " + Describe(run));
      if (run.code != 0) return 0;
    }
    CheckClockDumps(dumps, "between launches");
  }
  // While running: one launch; the clock command moves it and the lobby is loaded again.
  {
    const fs::path save = work / "running-save";
    const fs::path dumps = work / "running";
    fs::create_directories(dumps);
    std::string text = "wait 7\n";
    for (std::size_t i = 0; i < kSteps.size(); ++i)
      text += "clock " + std::string(kSteps[i].at) + "\nscene LobbyNew\nwait 1\n" + StepScript(kSteps[i], dumps, i);
    WriteFile(work / "running.vxs", text);
    const Run run = Launch(exe,
                           {"--headless", "--tutorial", "off", "--seed", "3", "--clock", kSteps[0].at, "--save-dir",
                            save.string(), "--script", (work / "running.vxs").string()},
                           work);
    Check(run.code == 0, "while running: " + Describe(run));
    if (run.code == 0) CheckClockDumps(dumps, "while running");
  }
  std::cout << "clock moves: " << kSteps.size() << " steps between launches and while running\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: vexlar-reliability kill|clock VEXLAR WORK\n";
    return 2;
  }
  const std::string mode = argv[1];
  const std::string exe = fs::absolute(argv[2]).string();
  const fs::path work = fs::absolute(argv[3]);
  fs::remove_all(work);
  fs::create_directories(work);
  if (mode == "kill") KillTest(exe, work);
  else if (mode == "clock") ClockTest(exe, work);
  else {
    std::cerr << "unknown mode " << mode << "\n";
    return 2;
  }
  std::cout << "checks: " << checks << ", failures: " << failures << "\n";
  if (failures == 0) fs::remove_all(work);
  return failures == 0 ? 0 : 1;
}
