#include "data/DesignText.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "services/localization/Localization.h"

namespace Vexlar {

const LanguageTable& DesignLanguage() {
  static const LanguageTable none;
  static std::optional<LanguageTable> table;
  static std::filesystem::path readFrom;
  if (!Engine::Runtime::HasCurrent()) return none;
  Engine::AssetSource& assets = Engine::Runtime::Current().assets();
  if (!table || readFrom != assets.root()) {
    readFrom = assets.root();
    try {
      table = assets.Exists("Data/language.csv") ? ParseLanguageCsv(assets.ReadText("Data/language.csv"))
                                                  : LanguageTable{};
    } catch (const std::exception&) {
      table = LanguageTable{};
    }
  }
  return *table;
}

std::string DesignText(const std::string& key) {
  if (!Engine::Runtime::HasCurrent()) return key;
  // A text the current language lacks is shown as authored: in English, else as its key.
  std::string text = Localization::GetContentOfKey(key, true);
  if (text.empty()) text = Localization::GetContentOfKey("en", key, true);
  return text.empty() ? key : text;
}

}  // namespace Vexlar
