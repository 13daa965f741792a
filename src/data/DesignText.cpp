#include "data/DesignText.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"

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
  const LanguageTable& table = DesignLanguage();
  auto row = table.find(key);
  if (row == table.end()) return key;
  auto text = row->second.find("en");
  return text == row->second.end() || text->second.empty() ? key : text->second;
}

}  // namespace Vexlar
