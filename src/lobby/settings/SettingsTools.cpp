/*
 * Gives scripts a command that changes the settings, and the dump two sections that report them
 * and the move hint. A script line passes through CheckOption first, and RunOption relies on that
 * check when it reads the words. Values are written through the same GameOptions and SoundSettings
 * calls the settings popup uses, so an open popup can follow a script's change.
 */
#include "lobby/settings/SettingsTools.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/board/TileComponent.h"
#include "battle/input/MoveHint.h"
#include "battle/loop/GamePlay.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/script/Dump.h"
#include "engine/script/ScriptRunner.h"
#include "lobby/settings/SoundSettings.h"
#include "services/GameOptions.h"
#include "services/localization/Localization.h"
#include "services/sound/SoundManager.h"

namespace Vexlar {

namespace {

using Args = std::vector<std::string>;

constexpr const char* kUsage = "usage: option motion reduced|full | option hint on|off | option volume music|effects 0..1";

// The whole word must be a number: "0.5x" stops before the end and is refused. The range test is
// written as a negation so that "nan", which fails every comparison, is refused too.
std::optional<float> ParseVolume(const std::string& word) {
  float value = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc{} || ptr != end || !(value >= 0 && value <= 1)) return std::nullopt;
  return value;
}

// Returns nothing for a good line and the usage text for a bad one. A new option needs a case here
// and one in RunOption, whose last branch treats any other word as "volume".
std::optional<std::string> CheckOption(const Args& args) {
  if (args.size() == 2 && args[0] == "motion" && (args[1] == "reduced" || args[1] == "full")) return std::nullopt;
  if (args.size() == 2 && args[0] == "hint" && (args[1] == "on" || args[1] == "off")) return std::nullopt;
  if (args.size() == 3 && args[0] == "volume" && (args[1] == "music" || args[1] == "effects") && ParseVolume(args[2]))
    return std::nullopt;
  return std::string(kUsage);
}

Engine::ScriptStep RunOption(Engine::ScriptHost&, const Args& args) {
  if (args[0] == "motion") {
    GameOptions::Set(GameOptions::Option::ReducedMotion, args[1] == "reduced");
  } else if (args[0] == "hint") {
    GameOptions::Set(GameOptions::Option::MoveHint, args[1] == "on");
  } else {
    // Dereferenced without a test because CheckOption has already parsed the same word.
    const float value = *ParseVolume(args[2]);
    if (args[1] == "music") SoundSettings::SetMusicVolume(value);
    else SoundSettings::SetEffectsVolume(value);
  }
  return Engine::ScriptStep::Next();
}

}  // namespace

nlohmann::json SettingsDump() {
  nlohmann::json out = nlohmann::json::object();
  // Without a running game the section is an empty object, and the sound state and options are not
  // asked.
  if (!Engine::Runtime::HasCurrent()) return out;
  out["music"] = {{"on", !SoundManager::GetBGMMute()}, {"volume", Engine::Dump::FloatValue(SoundSettings::MusicVolume())}};
  out["effects"] = {{"on", !SoundManager::GetMusicMute()},
                    {"volume", Engine::Dump::FloatValue(SoundSettings::EffectsVolume())}};
  out["language"] = Localization::GetCurrentLanguage();
  out["reducedMotion"] = GameOptions::ReducedMotion();
  out["moveHint"] = GameOptions::MoveHint();
  return out;
}

nlohmann::json MoveHintDump() {
  GamePlay* gamePlay = GamePlay::Instance();
  const MoveHint* hint = gamePlay != nullptr ? gamePlay->gameObject().GetComponent<MoveHint>() : nullptr;
  // Returning nullptr makes a JSON null, for a missing battle and for a battle object without a
  // MoveHint alike.
  if (hint == nullptr) return nullptr;
  nlohmann::json out = {{"shown", hint->IsShown()}};
  // Each cell is added on its own when it exists, as an array: x 3 and y 5 give [3, 5].
  if (const TileComponent* from = hint->From()) out["from"] = {from->x, from->y};
  if (const TileComponent* to = hint->To()) out["to"] = {to->x, to->y};
  return out;
}

void RegisterSettingsTools() {
  Engine::ScriptRunner::RegisterCommand("option", {CheckOption, RunOption});
  Engine::Dump::RegisterSection("options", [](nlohmann::json& member) { member = SettingsDump(); });
  Engine::Dump::RegisterSection("hint", [](nlohmann::json& member) { member = MoveHintDump(); });
}

}  // namespace Vexlar
