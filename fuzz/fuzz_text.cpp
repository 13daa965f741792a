// The game's line-based texts. The first byte picks the reader, the rest is the text:
//   0 "language.csv" through the localization reader: the table, written back as CSV with every cell
//     quoted, reads as the same table; the content checks' reader and the game's text table take
//     the same text without fault.
//   1 a text's escapes: nothing or a text; a text without a backslash is its own unescaping.
//   2 a script: each line's words, written back quoted, split into the same words; the whole script
//     parses against the game's commands or names its wrong line.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "battle/scene/BattleTools.h"
#include "combat/battle/BattleCombat.h"
#include "data/ContentCheck.h"
#include "data/profile/ProfileTools.h"
#include "engine/Runtime.h"
#include "engine/script/ScriptRunner.h"
#include "lobby/tutorial/TutorialController.h"
#include "services/ads/AdsServices.h"
#include "services/localization/Localization.h"
#include "services/localization/LocalizationCsv.h"
#include "services/localization/LocalizationTools.h"
#include "services/sound/SoundServices.h"

namespace {

using Vexlar::Fuzz::Check;

std::string Quoted(const std::string& cell, char escape) {
  std::string out = "\"";
  for (char c : cell) {
    if (c == '"') out += escape;
    else if (escape == '\\' && c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void LanguageCsv(std::string_view text) {
  const std::vector<std::vector<std::string>> table = Vexlar::ReadLocalizationCsv(text);
  std::string written;
  for (const std::vector<std::string>& record : table) {
    for (size_t i = 0; i < record.size(); ++i) {
      Check(record[i].find('\n') == std::string::npos, "a CSV cell never holds a line break");
      if (i > 0) written += ',';
      written += Quoted(record[i], '"');
    }
    written += '\n';
  }
  Check(Vexlar::ReadLocalizationCsv(written) == table, "the language table written back reads the same", written);
  (void)Vexlar::ParseLanguageCsv(text);

  // The game's own table over it: every language and key answers without fault.
  Engine::Runtime runtime;
  Vexlar::Localization::SetLanguageFile(std::string(text));
  const std::vector<std::string> languages = Vexlar::Localization::GetLanguageList();
  for (size_t i = 1; i < table.size() && i < 64; ++i) {
    if (table[i].empty()) continue;
    const std::string key = Vexlar::TrimLocalizationCell(table[i][0]);
    for (const std::string& language : languages) {
      (void)Vexlar::Localization::GetContentOfKey(language, key, true);
      (void)Vexlar::Localization::GetContentOfKey(language, key, false);
    }
    (void)Vexlar::Localization::GetContentOfKey(key, {{"{0}", "x"}, {"{name}", "y"}});
  }
}

void Escapes(std::string_view text) {
  std::optional<std::string> out = Vexlar::UnescapeLocalizationText(text);
  if (text.find('\\') == std::string_view::npos)
    Check(out && *out == text, "a text without escapes is left as it is", std::string(text));
}

void RegisterCommandsOnce() {
  static const bool registered = [] {
    Vexlar::RegisterBattleTools();
    Vexlar::RegisterProfileTools();
    Vexlar::RegisterCombat();
    Vexlar::RegisterSoundTools();
    Vexlar::RegisterAdsTools();
    Vexlar::RegisterLocalizationTools();
    Vexlar::RegisterTutorialTools();
    return true;
  }();
  (void)registered;
}

void Script(std::string_view text) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    std::string error;
    if (auto words = Engine::ScriptRunner::Tokenize(line, error)) {
      std::string written;
      for (const std::string& w : *words) written += Quoted(w, '\\') + " ";
      std::string again;
      auto reread = Engine::ScriptRunner::Tokenize(written, again);
      Check(reread.has_value(), "quoted words split again", again);
      Check(*reread == *words, "quoted words split into the same words", written);
    } else {
      Check(!error.empty(), "a line that does not split says why");
    }
    start = end + 1;
  }
  RegisterCommandsOnce();
  std::string error;
  if (!Engine::ScriptRunner::Parse(text, error))
    Check(error.rfind("line ", 0) == 0, "a refused script names its line", error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text = Vexlar::Fuzz::AsText(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: LanguageCsv(text); break;
    case 1: Escapes(text); break;
    default: Script(text); break;
  }
  return 0;
}
