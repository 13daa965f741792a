/*
 * Keeps the player's boosters as a list of owned records and an array of equip slots that point at
 * those same records. Construction loads both lists, links each slot to its owned record and
 * unlocks the catalogue boosters the player lacks. Edits to either list end in the OnChangeData
 * callback, and nothing reaches storage until Save fills the writer it is given. Two ids are in
 * use: a record's own id, made at unlock, picks it for equipping, while the catalogue id serves
 * unlocking, unequipping and quantities.
 */
#include "data/profile/ItemDataManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "core/EventID.h"
#include "data/DesignRecords.h"
#include "data/GameSetting.h"
#include "data/StaticData.h"
#include "data/profile/PrefsKey.h"
#include "data/profile/StoredValues.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {
constexpr std::string_view kUpdateSuccess = "Update Success";
constexpr std::string_view kSelectFail = "Select Unit Fail : not available or full slot";
}  // namespace

ItemDataManager::ItemDataManager(const ProfileContext& context, std::function<void()> onChangeData)
    : OnChangeData(std::move(onChangeData)), context_(context) {
  // Load can reach OnChangeData and context_ through Unlock, so both must be set before it runs.
  Load();
}

void ItemDataManager::Changed() const {
  if (OnChangeData) OnChangeData();
}

bool ItemDataManager::InCatalogue(const UserItemData& item) const {
  if (context_.catalogue.itemData.GetData(item.itemId)) return true;
  if (reportedMissing_.insert(item.itemId).second)
    DebugCustom::LogWarning("profile: owned booster '{0}' is no longer in the catalogue; it is kept but left out",
                            item.itemId);
  return false;
}

void ItemDataManager::Load() {
  using Items = std::vector<ItemPtr>;
  ProfileReader& reader = context_.reader;
  std::optional<Items> owned = reader.Json<Items>(ProfileKey::ItemAcquire, [](const SaveJson& json) {
    return RecordsFromJson<UserItemData>(json, ProfileKey::ItemAcquire, false);
  });
  std::optional<Items> equipped = reader.Json<Items>(ProfileKey::ItemEquip, [](const SaveJson& json) {
    return RecordsFromJson<UserItemData>(json, ProfileKey::ItemEquip, true);
  });

  AcquireItems = owned.value_or(Items{});
  std::erase(AcquireItems, nullptr);
  // A release with another slot count keeps the boosters that still have a slot.
  EquipItems = equipped.value_or(Items{});
  // The floor of zero keeps a negative setting from turning into a huge unsigned size.
  const size_t slotCount = static_cast<size_t>(std::max(0, context_.setting.ItemMaxSlot));
  // Padding a missing key saves as it would have anyway; a stored array of another length does not.
  const bool mended = equipped && EquipItems.size() != slotCount;
  // Cuts from the end or adds null slots: five saved slots with a slot count of three keep the
  // first three.
  EquipItems.resize(slotCount);
  // The two keys are parsed into separate records, so a slot is pointed at the owned record with
  // the same id; otherwise a quantity change would miss the equipped copy. A slot without an owned
  // match keeps the record it was loaded with.
  for (ItemPtr& slot : EquipItems)
    if (slot)
      if (ItemPtr ownedItem = FindOwned(slot->id)) slot = std::move(ownedItem);

  // Anything read from the store is dropped on a first play, which makes the loop below unlock the
  // whole catalogue.
  if (context_.isFirstPlay) {
    AcquireItems.clear();
    std::fill(EquipItems.begin(), EquipItems.end(), nullptr);
  }
  // The first play gets every booster; later launches get those added to the catalogue since.
  for (const ItemData* item : context_.catalogue.itemData.Data) {
    ItemPtr existing;
    if (!IsUnlock(item->id, existing)) Unlock(item->id);
  }
  if (mended) Changed();
}

ItemDataManager::ItemPtr ItemDataManager::FindOwned(std::string_view uItemId) const {
  for (const ItemPtr& item : AcquireItems)
    if (item && item->id == uItemId) return item;
  return nullptr;
}

// Returns false without a callback or event when the booster is already owned or not in the
// catalogue, so repeated calls never add a second record.
bool ItemDataManager::Unlock(const std::string& itemId) {
  ItemPtr existing;
  if (IsUnlock(itemId, existing)) return false;
  if (!context_.catalogue.itemData.GetData(itemId)) {
    DebugCustom::LogWarning("profile: cannot unlock booster '{0}', the catalogue has no such booster", itemId);
    return false;
  }
  AcquireItems.push_back(
      std::make_shared<UserItemData>(UserItemData{context_.NewId(), itemId, std::max(0, context_.setting.startItemNumb)}));
  Changed();
  context_.Post(EventID::UNLOCK_ITEM);
  return true;
}

bool ItemDataManager::Select(std::string_view uItemId, int32_t slotId, std::string& mess) {
  ItemPtr item = FindOwned(uItemId);
  if (slotId < 0 || static_cast<size_t>(slotId) >= EquipItems.size() || !item || !InCatalogue(*item)) {
    mess = kSelectFail;
    return false;
  }
  EquipItems[static_cast<size_t>(slotId)] = std::move(item);
  Changed();
  mess = kUpdateSuccess;
  context_.Post(EventID::CHANGE_ITEM);
  return true;
}

// Empties the first slot holding this booster and leaves the array's length alone, so the other
// slots keep their index.
bool ItemDataManager::UnSelect(std::string_view itemId) {
  for (ItemPtr& slot : EquipItems) {
    if (slot && slot->itemId == itemId) {
      slot = nullptr;
      Changed();
      return true;
    }
  }
  return false;
}

bool ItemDataManager::IsEquipped(std::string_view uItemId) const {
  return std::any_of(EquipItems.begin(), EquipItems.end(),
                     [&](const ItemPtr& slot) { return slot && slot->id == uItemId; });
}

bool ItemDataManager::IsUnlock(std::string_view itemId, ItemPtr& uItem) const {
  for (const ItemPtr& item : AcquireItems) {
    if (item && item->itemId == itemId) {
      uItem = item;
      return true;
    }
  }
  // Clearing the output on a miss keeps a caller from reading a record left over from an earlier
  // lookup.
  uItem = nullptr;
  return false;
}

void ItemDataManager::AddQuantityItem(std::string_view itemId, int32_t quantity) {
  ItemPtr item;
  if (!IsUnlock(itemId, item)) return;
  // Adding in 64 bits lets the clamp see the true sum: 3 with -5 gives -2 and is stored as 0, and
  // 2147483647 with 1 stays at 2147483647.
  const int64_t sum = static_cast<int64_t>(item->quantity) + quantity;
  item->quantity = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
  Changed();
}

bool ItemDataManager::isEnoughQuantity(std::string_view itemId) const {
  ItemPtr item;
  return IsUnlock(itemId, item) && item->quantity > 0;
}

void ItemDataManager::Save(ProfileWriter& writer) const {
  SaveJson owned = SaveJson::array();
  for (const ItemPtr& item : AcquireItems)
    if (item) owned.push_back(ToJson(*item));  // a stray null would make the key unreadable next launch
  writer.Json(std::string(ProfileKey::ItemAcquire), owned);
  writer.Json(std::string(ProfileKey::ItemEquip), RecordsToJson(EquipItems));
}

}  // namespace Vexlar
