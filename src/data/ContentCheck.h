#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentLoader.h"

namespace Engine {
class AssetSource;
}

namespace Vexlar {

class GameData;

// The language table: per key, the text of each language code ("vn", "en").
using LanguageTable = std::map<std::string, std::map<std::string, std::string>, std::less<>>;

// Reads "language.csv" text: a header of language codes, then one key per line; an empty line ends
// the table; quoted cells keep commas and doubled quotes.
LanguageTable ParseLanguageCsv(std::string_view text);

// Every problem of the content in `assets`: what loading reported, then every rule the game relies
// on. Empty means clean.
std::vector<ContentProblem> CheckContent(const Engine::AssetSource& assets);

// The rules alone, over loaded data and a language table (tests use it with small fixtures).
std::vector<ContentProblem> CheckRules(const GameData& data, const LanguageTable& language,
                                       const std::string& languageFile);

}  // namespace Vexlar
