/*
 * Reads a CSV of texts into one table per language and answers lookups by key. Lookups and
 * language changes go through Get, which loads the table on first use; Load chooses between the
 * data folder's file and the built-in text, then restores the saved language. A change ends in
 * Select, which stores the code and then tells the listeners. `currentLanguage` and the columns of
 * an added table are positions in `languages`, so the order of the header row matters to both.
 */
#include "services/localization/Localization.h"

#include <exception>
#include <fstream>
#include <sstream>

#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreError.h"
#include "services/localization/LocalizationCsv.h"

namespace Vexlar {

const std::map<std::string, std::string>& Localization::languageIndex() {
  static const std::map<std::string, std::string> names{{"vn", "Việt Nam"}, {"en", "English"}};
  return names;
}

std::string Localization::LanguageName(const std::string& code) {
  auto it = languageIndex().find(code);
  return it == languageIndex().end() ? code : it->second;
}

// One table for the whole run: its listeners on objects that outlive a scene keep listening, and
// the table is not read again on every scene change.
void Localization::Keep(Localization& self) { SingletonSupport::SurviveSceneChanges(self); }

Localization* Localization::Get() {
  if (!Engine::Runtime::HasCurrent()) {
    DebugCustom::Log("Localization did not init");
    return nullptr;
  }
  Localization& self = Instance();
  // Load sets `loaded_` even when the file could not be read, so a failed read is logged once and
  // not tried again on later calls.
  if (!self.loaded_) {
    Keep(self);
    Engine::AssetSource& assets = Engine::Runtime::Current().assets();
    try {
      if (assets.Exists(builtInFile)) self.languageFile = assets.ReadText(builtInFile);
    } catch (const std::exception& e) {
      DebugCustom::LogError("[Localization] Could not read " + builtInFile + ": " + e.what());
    }
    self.Load();
  }
  return &self;
}

void Localization::Awake() {
  // Nothing here: the table is read on first use, so a scene that never shows text reads nothing.
}

// Goes to Instance directly instead of Get, so the built-in file is not read first only to be
// replaced. Load still prefers a "language.csv" in the data folder to the text given here.
void Localization::SetLanguageFile(std::string file) {
  if (!Engine::Runtime::HasCurrent()) {
    DebugCustom::Log("Localization did not init");
    return;
  }
  Localization& self = Instance();
  Keep(self);
  self.languageFile = std::move(file);
  self.Load();
}

void Localization::Load() {
  // Set first, because GetSavedLanguage below comes back through GetLangIndex and Get; with the
  // flag still false, Get would call Load again without end.
  loaded_ = true;
  languages.clear();
  localizationMap.clear();
  const std::filesystem::path& folder = Engine::Runtime::Current().dataFolder();
  std::error_code ec;
  if (!folder.empty() && std::filesystem::is_regular_file(folder / "language.csv", ec)) {
    ReloadTranslate(folder / "language.csv");
  } else {
    ReadTable(languageFile, true);
  }
  // An index kept from a larger table may not fit the new one. With no languages it is still 0, so
  // code that indexes `languages` must check for an empty list first.
  if (currentLanguage < 0 || currentLanguage >= static_cast<int>(languages.size())) currentLanguage = 0;
  // A stored code the table lacks changes nothing and leaves the language as it is.
  int saved = GetSavedLanguage();
  if (saved >= 0 && saved < static_cast<int>(languages.size())) Select(saved);
}

void Localization::ReloadTranslate(const std::filesystem::path& path) {
  loaded_ = true;
  languages.clear();
  localizationMap.clear();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in) {
    DebugCustom::LogError("[Localization] Could not read " + path.string());
  } else {
    ReadTable(text.str(), true);
  }
  if (currentLanguage < 0 || currentLanguage >= static_cast<int>(languages.size())) currentLanguage = 0;
}

void Localization::AddLanguageFile(std::string_view file) {
  Localization* self = Get();
  if (self == nullptr) return;
  self->ReadTable(file, false);
}

void Localization::ReadTable(std::string_view text, bool withHeader) {
  std::vector<std::vector<std::string>> records = ReadLocalizationCsv(text);
  size_t first = 0;
  // Each column's language, or "" for a column whose code an earlier column already has.
  std::vector<std::string> columns;
  if (withHeader) {
    if (!records.empty()) {
      for (size_t c = 1; c < records[0].size(); ++c) {
        std::string code = TrimLocalizationCell(records[0][c]);
        if (localizationMap.count(code) != 0) {
          DebugCustom::Log("Localization: language \"" + code + "\" repeated; its later column is ignored");
          // An empty entry keeps later columns in step: the header key,vn,en,vn gives "vn", "en"
          // and "", so the fourth cell of a row is skipped.
          columns.emplace_back();
          continue;
        }
        localizationMap[code];
        languages.push_back(code);
        columns.push_back(code);
      }
    }
    first = 1;
  } else {
    // An added table has no header: its first record is already data, and cell 1 belongs to
    // languages[0], cell 2 to languages[1].
    columns = languages;
  }
  for (size_t r = first; r < records.size(); ++r) {
    const std::vector<std::string>& row = records[r];
    std::string key = TrimLocalizationCell(row[0]);
    for (size_t c = 1; c < row.size(); ++c) {
      if (c - 1 >= columns.size()) {
        DebugCustom::Log("key :" + key);
        continue;
      }
      if (columns[c - 1].empty()) continue;
      auto& texts = localizationMap[columns[c - 1]];
      if (withHeader) {
        // emplace keeps the first text of a repeated key; the later one is dropped and its key
        // logged.
        if (!texts.emplace(key, row[c]).second) DebugCustom::Log("key :" + key);
      } else {
        texts[key] = row[c];  // an added table overrides
      }
    }
  }
}

// `lang` must already be a valid index, which the callers check. A store that refuses the code is
// logged, yet the language still changes for this run.
bool Localization::Select(int lang) {
  if (lang == currentLanguage) return true;
  currentLanguage = lang;
  // A copy, since a listener may reload the table and with it replace the strings in `languages`.
  const std::string code = languages[static_cast<size_t>(lang)];
  try {
    Engine::Runtime::Current().store().SetString(languagePref, code);
  } catch (const Engine::StoreError& error) {
    DebugCustom::LogError("[Localization] Could not save the language: " + std::string(error.what()));
  }
  // A listener may remove itself (or others) while being told.
  std::map<int, LanguageListener> listeners = onLanguageChange_;
  for (auto& [id, listener] : listeners) {
    // Ids are not reused, so this skips a listener that an earlier one removed during the round;
    // one added meanwhile is not in the copy and waits for the next change.
    if (onLanguageChange_.count(id) != 0 && listener) listener(code);
  }
  return true;
}

bool Localization::SetLanguage(int lang) {
  Localization* self = Get();
  if (self == nullptr) return false;
  if (lang < 0 || lang >= static_cast<int>(self->languages.size())) return false;
  return self->Select(lang);
}

bool Localization::SetLanguage(const std::string& lang) {
  Localization* self = Get();
  if (self == nullptr) return false;
  int index = GetLangIndex(lang);
  if (index < 0) return false;
  return self->Select(index);
}

std::string Localization::GetContentOfKey(std::string_view key, bool format) {
  Localization* self = Get();
  if (self == nullptr || self->languages.empty()) return {};
  return GetContentOfKey(self->languages[static_cast<size_t>(self->currentLanguage)], key, format);
}

std::string Localization::GetContentOfKey(std::string_view lang, std::string_view key, bool format) {
  Localization* self = Get();
  if (self == nullptr || key.empty()) return {};
  auto texts = self->localizationMap.find(lang);
  if (texts == self->localizationMap.end()) return {};
  auto text = texts->second.find(key);
  if (text == texts->second.end()) return {};
  if (!format) return text->second;
  return UnescapeLocalizationText(text->second).value_or(std::string());
}

std::string Localization::GetContentOfKey(std::string_view key,
                                          const std::vector<std::pair<std::string, std::string>>& dicValue) {
  std::string text = GetContentOfKey(key, true);
  for (const auto& [from, to] : dicValue) {
    if (from.empty()) continue;
    // The search goes on behind the inserted text, so a value that contains its own key cannot
    // loop. Later pairs do see earlier results: "a b" with a replaced by b, then b by c, ends as
    // "c c".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  return text;
}

int Localization::AddOnLanguageChange(LanguageListener callback) {
  Localization* self = Get();
  if (self == nullptr) return 0;
  // Ids start at 1, which leaves 0 free to mean that nothing was registered.
  int id = self->nextListener_++;
  self->onLanguageChange_[id] = std::move(callback);
  return id;
}

void Localization::RemoveOnLanguageChange(int id) {
  // Removing never makes an instance: one that is gone has no listeners left.
  if (Engine::Runtime::HasCurrent() && Exists()) Instance().onLanguageChange_.erase(id);
}

int Localization::GetSavedLanguage() {
  if (!Engine::Runtime::HasCurrent()) return -1;
  // With nothing stored this looks up "vn"; a code the table lacks gives -1.
  std::string code = Engine::Runtime::Current().store().GetString(languagePref, defaultLanguage);
  return GetLangIndex(code);
}

std::string Localization::GetCurrentLanguage() {
  Localization* self = Get();
  if (self == nullptr || self->languages.empty()) return {};
  return self->languages[static_cast<size_t>(self->currentLanguage)];
}

int Localization::GetCurrentLanguageIndex() {
  Localization* self = Get();
  return self == nullptr ? 0 : self->currentLanguage;
}

int Localization::GetLangIndex(std::string_view code) {
  Localization* self = Get();
  if (self == nullptr) return -1;
  for (size_t i = 0; i < self->languages.size(); ++i)
    if (self->languages[i] == code) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> Localization::GetLanguageList() {
  Localization* self = Get();
  return self == nullptr ? std::vector<std::string>{} : self->languages;
}

}  // namespace Vexlar
