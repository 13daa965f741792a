/*
 * Exposes the current language to scripts and to the state dump. Registration hands the engine
 * callbacks that ask Localization when they run, so nothing is cached here and a dump shows the
 * language in force at that moment.
 */
#include "services/localization/LocalizationTools.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/script/Dump.h"
#include "engine/script/ScriptRunner.h"
#include "services/localization/Localization.h"

namespace Vexlar {

nlohmann::json LocalizationDump() {
  return {{"current", Localization::GetCurrentLanguage()}, {"languages", Localization::GetLanguageList()}};
}

void RegisterLocalizationTools() {
  using Args = std::vector<std::string>;
  Engine::ScriptRunner::RegisterCommand(
      "language", {[](const Args& args) -> std::optional<std::string> {
                     // A returned string is the complaint about the arguments and nullopt accepts
                     // them; args[0] below relies on this check.
                     if (args.size() != 1) return "usage: language CODE";
                     return std::nullopt;
                   },
                   [](Engine::ScriptHost&, const Args& args) {
                     if (!Localization::SetLanguage(args[0]))
                       return Engine::ScriptStep::Error("language: no language '" + args[0] + "' in the table");
                     return Engine::ScriptStep::Next();
                   }});
  Engine::Dump::RegisterSection("language", [](nlohmann::json& member) { member = LocalizationDump(); });
}

}  // namespace Vexlar
