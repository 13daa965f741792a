#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/Singleton.h"

namespace Vexlar {

// The text-translation service: a table of texts per language read from "language.csv", lookups by
// key in the current language, the chosen language kept in the store, and listeners told of a
// change. The static operations act on the scene's single instance; when it first wakes with no
// table it reads the game's built-in "Data/language.csv" (or the data folder's override).
class Localization : public Singleton<Localization> {
 public:
  using LanguageListener = std::function<void(const std::string& lang)>;
  using TextTable = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

  inline static const std::string languagePref = "language";
  inline static const std::string defaultLanguage = "vn";
  inline static const std::string builtInFile = "Data/language.csv";
  // The display names of the languages the game is made for.
  static const std::map<std::string, std::string>& languageIndex();
  // A language's display name, or its code when it has none.
  static std::string LanguageName(const std::string& code);

  TextTable localizationMap;  // language code -> key -> text
  std::vector<std::string> languages;
  int currentLanguage = 0;
  std::string languageFile;  // the built-in CSV text

  void Awake() override;

  static void SetLanguageFile(std::string file);
  static void AddLanguageFile(std::string_view file);
  void ReloadTranslate(const std::filesystem::path& path);

  static bool SetLanguage(int lang);
  static bool SetLanguage(const std::string& lang);

  static std::string GetContentOfKey(std::string_view key, bool format = false);
  static std::string GetContentOfKey(std::string_view lang, std::string_view key, bool format);
  // The formatted text with each key of `dicValue` replaced by its value, in the list's order.
  static std::string GetContentOfKey(std::string_view key,
                                     const std::vector<std::pair<std::string, std::string>>& dicValue);

  // Listeners are removed by the id they were given.
  static int AddOnLanguageChange(LanguageListener callback);
  static void RemoveOnLanguageChange(int id);

  static int GetSavedLanguage();
  static std::string GetCurrentLanguage();
  static int GetCurrentLanguageIndex();
  static int GetLangIndex(std::string_view code);
  static std::vector<std::string> GetLanguageList();

 private:
  // The instance, loaded from the built-in table when it has none yet; null (logged) without a runtime.
  static Localization* Get();
  static void Keep(Localization& self);
  void Load();
  void ReadTable(std::string_view text, bool withHeader);
  bool Select(int lang);

  std::map<int, LanguageListener> onLanguageChange_;
  int nextListener_ = 1;
  bool loaded_ = false;
};

}  // namespace Vexlar
