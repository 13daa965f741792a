#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "data/DataEnums.h"
#include "data/profile/ProfileContext.h"

namespace Vexlar {

class ProfileWriter;

// The level of each talent the player has read or upgraded. Talents have no level cap; a talent
// without an entry is at StartTalentLevel, and the first read of it makes the entry so that the next
// save writes it.
class TalentDataManager {
 public:
  // Loads "playertalentlevel". `onChangeData` marks the profile dirty; `onStatsChanged` recomputes
  // the derived battle stats (may be empty).
  TalentDataManager(const ProfileContext& context, std::function<void()> onChangeData,
                    std::function<void()> onStatsChanged);

  // The stored level; a talent without an entry gets StartTalentLevel, stored, and a change is reported.
  int32_t GetLevel(TalentType type);
  // Adds `numberLevel`, recomputes the stats, then reports a change.
  void UpLevelTalent(TalentType type, int32_t numberLevel);

  // Writes "playertalentlevel": {"HP_MAX":1,...} in the order the entries were made.
  void Save(ProfileWriter& writer) const;

  // Kept in the order entries were made, which is the save's member order.
  std::vector<std::pair<TalentType, int32_t>> dictLevel;
  std::function<void()> OnChangeData;
  std::function<void()> OnStatsChanged;

 private:
  void Load();
  int32_t* Find(TalentType type);

  const ProfileContext& context_;
};

}  // namespace Vexlar
