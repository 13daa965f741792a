#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/profile/ProfileContext.h"
#include "data/profile/UserRecords.h"

namespace Vexlar {

class ProfileWriter;

// The boosters the player owns with their quantities, and those equipped in the team's booster slots.
// Equipped slots share the owned record.
class ItemDataManager {
 public:
  using ItemPtr = std::shared_ptr<UserItemData>;

  // Loads both keys, mends short slot arrays, applies the first-play gifts and unlocks catalogue
  // boosters the profile has never seen.
  ItemDataManager(const ProfileContext& context, std::function<void()> onChangeData);

  bool Unlock(const std::string& itemId);
  bool Select(std::string_view uItemId, int32_t slotId, std::string& mess);
  bool UnSelect(std::string_view itemId);  // takes a design id
  bool IsEquipped(std::string_view uItemId) const;
  bool IsUnlock(std::string_view itemId, ItemPtr& uItem) const;
  void AddQuantityItem(std::string_view itemId, int32_t quantity);
  bool isEnoughQuantity(std::string_view itemId) const;

  // Writes "playeritemacquire", "playeritemequip".
  void Save(ProfileWriter& writer) const;

  std::vector<ItemPtr> AcquireItems;
  std::vector<ItemPtr> EquipItems;  // ItemMaxSlot long
  std::function<void()> OnChangeData;

 private:
  void Load();
  void Changed() const;
  ItemPtr FindOwned(std::string_view uItemId) const;
  // Whether the catalogue still has the booster; logs a removed one once.
  bool InCatalogue(const UserItemData& item) const;

  const ProfileContext& context_;
  mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace Vexlar
