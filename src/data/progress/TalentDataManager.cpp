/*
 * Keeps talent levels as a small list of type and level pairs, read from the profile once at
 * construction and turned back into a JSON object by Save. Lookups go through Find; on a miss,
 * GetLevel and UpLevelTalent append an entry. Both change the list before they run a callback.
 */
#include "data/progress/TalentDataManager.h"

#include <optional>
#include <string>

#include "data/GameSetting.h"
#include "data/profile/PrefsKey.h"
#include "data/profile/StoredValues.h"

namespace Vexlar {

TalentDataManager::TalentDataManager(const ProfileContext& context, std::function<void()> onChangeData,
                                     std::function<void()> onStatsChanged)
    : OnChangeData(std::move(onChangeData)), OnStatsChanged(std::move(onStatsChanged)), context_(context) {
  Load();
}

void TalentDataManager::Load() {
  using Levels = std::vector<std::pair<TalentType, int32_t>>;
  std::optional<Levels> stored = context_.reader.Json<Levels>(ProfileKey::TalentLevel, [](const SaveJson& json) {
    constexpr std::string_view what = ProfileKey::TalentLevel;
    SaveShape::RequireObject(json, what);
    Levels levels;
    for (const auto& [name, level] : json.items()) {
      // Member names are unique and map one-to-one onto the enum, so no entry repeats.
      levels.emplace_back(SaveShape::EnumKey<TalentType>(name, what), SaveShape::ToInt(level, name));
    }
    return levels;
  });
  // With nothing stored the list starts empty and entries appear on demand; loading itself reports
  // no change.
  dictLevel = stored ? std::move(*stored) : Levels{};
}

// The pointer goes straight into dictLevel, so it holds only until the next append, which may
// reallocate the vector.
int32_t* TalentDataManager::Find(TalentType type) {
  for (auto& [entryType, level] : dictLevel)
    if (entryType == type) return &level;
  return nullptr;
}

int32_t TalentDataManager::GetLevel(TalentType type) {
  if (const int32_t* level = Find(type)) return *level;
  dictLevel.emplace_back(type, context_.setting.StartTalentLevel);
  if (OnChangeData) OnChangeData();
  return context_.setting.StartTalentLevel;
}

void TalentDataManager::UpLevelTalent(TalentType type, int32_t numberLevel) {
  if (int32_t* level = Find(type))
    *level += numberLevel;
  else
    dictLevel.emplace_back(type, context_.setting.StartTalentLevel + numberLevel);
  // The new level is already in the list here, so a recomputation that calls GetLevel finds it and
  // adds no entry for this talent.
  if (OnStatsChanged) OnStatsChanged();
  if (OnChangeData) OnChangeData();
}

void TalentDataManager::Save(ProfileWriter& writer) const {
  SaveJson json = SaveJson::object();
  for (const auto& [type, level] : dictLevel) json[std::string(EnumName(type))] = level;
  writer.Json(std::string(ProfileKey::TalentLevel), json);
}

}  // namespace Vexlar
