/*
 * Keeps the companions a player owns, the team slots that hold some of them and a fragment count
 * per design id. The team lives in two arrays of equal length: lookups read the record pointers in
 * EquipUserBabyBoss, while Save writes the ids in ArrayIdEquipped, so a slot change must touch
 * both. Slots share the record objects of the owned list, which makes a level-up visible in both
 * places. The constructor loads everything; later changes go into memory first, then to
 * OnChangeData, then out as an event, and reach the store when Save is called.
 */
#include "data/profile/BabyBossDataManager.h"

#include <algorithm>
#include <cctype>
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

// The upgrade price and stat bonus formulas stop at this level; nothing can be paid or gained past it.
constexpr int32_t kLastPricedLevel = 25;

constexpr std::string_view kMessageUpdateSuccess = "Update Success";
constexpr std::string_view kMessageSelectFail = "Select Unit Fail : not available or full slot";
constexpr std::string_view kMessageNotAcquired = "Unit is'nt acquire";
constexpr std::string_view kMessageSlotNotAvailable = "Slot not available";
// Levelup appends the requested user id directly to this text, with no separator.
constexpr std::string_view kMessageUnknownUnit = "Not available Unit id";
constexpr std::string_view kMessageMaxLevel = "Unit max Level";
constexpr std::string_view kMessageLevelupSuccess = "Levelup success!";

using FragList = std::vector<std::pair<std::string, int32_t>>;

// An empty text counts as blank, because all_of over no characters is true. The lambda takes
// unsigned char because isspace is undefined for the negative values a plain char can have.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A list of pairs rather than a map, so the entries stay in the order in which the object was
// iterated.
FragList ParseFragments(const SaveJson& json) {
  SaveShape::RequireObject(json, "companion fragments");
  FragList out;
  for (auto it = json.begin(); it != json.end(); ++it) out.emplace_back(it.key(), SaveShape::ToInt(it.value(), it.key()));
  return out;
}

std::vector<std::string> ParseEquippedIds(const SaveJson& json) {
  SaveShape::RequireArray(json, "equipped companions");
  std::vector<std::string> out;
  // A null entry becomes "", the mark of an empty slot, so the entries after it keep their slot
  // numbers.
  for (const SaveJson& entry : json)
    out.push_back(entry.is_null() ? std::string() : SaveShape::ToString(entry, "equipped companion"));
  return out;
}

// Empty entries are refused here, since Load and the lookups dereference each owned record without
// a null check.
std::vector<BabyBossDataManager::BabyPtr> ParseOwned(const SaveJson& json) {
  return RecordsFromJson<UserBabyBoss>(json, "owned companions", /*allowEmptySlots=*/false);
}

int32_t StartFragments(const GameSetting& setting) { return std::max(setting.StartBBFragment, 0); }

}  // namespace

// On a first play Load calls Unlock and Select, so OnChangeData and posted events can run before
// this constructor returns. The callback must not rely on the finished manager at that point.
BabyBossDataManager::BabyBossDataManager(const ProfileContext& context, std::function<void()> onChangeData)
    : OnChangeData(std::move(onChangeData)), context_(context) {
  Load();
}

// The order of the steps matters. Owned companions are read before slots are matched to them, both
// slot arrays get their length before Select looks for a free slot, and the fragment top-up comes
// last so that it covers loaded and first-play profiles alike.
void BabyBossDataManager::Load() {
  ProfileReader& reader = context_.reader;
  const GameSetting& setting = context_.setting;
  // A negative BBMaxSlot means no slots; cast directly to size_t it would become a huge length.
  const auto slotCount = static_cast<size_t>(std::max(setting.BBMaxSlot, 0));

  // 1. The three keys; a missing or unreadable one reads as empty.
  FragBabyBossDict = reader.Json<FragList>(ProfileKey::BabyBossFragment, ParseFragments).value_or(FragList{});
  ArrayIdEquipped =
      reader.Json<std::vector<std::string>>(ProfileKey::BabyBossEquip, ParseEquippedIds).value_or(std::vector<std::string>{});
  AcquireUserBabyBoss = reader.Json<std::vector<BabyPtr>>(ProfileKey::BabyBossAcquire, ParseOwned).value_or(std::vector<BabyPtr>{});

  for (const BabyPtr& baby : AcquireUserBabyBoss) {
    if (baby->level < 1) {
      DebugCustom::LogWarning("profile: companion '{0}' was saved at level {1}; read as level 1", baby->id, baby->level);
      baby->level = 1;
    }
    if (RecordOf(*baby) == nullptr)
      DebugCustom::LogWarning("profile: companion '{0}' is of '{1}', which the catalogue does not have; kept as it is",
                              baby->id, baby->bbId);
  }

  // 2. A list saved with more slots than the game has now loses the extras; one saved with fewer keeps
  // its entries and gets empty slots after them, so a team survives a release that adds a slot.
  if (ArrayIdEquipped.size() > slotCount) {
    DebugCustom::LogWarning("profile: {0} equipped companions saved for {1} slots; the extra ones are dropped",
                            ArrayIdEquipped.size(), slotCount);
  }
  // With 4 slots, a saved {"a", "b"} becomes {"a", "b", "", ""}; with 1 slot it becomes {"a"}.
  ArrayIdEquipped.resize(slotCount);

  // 3. Each slot refers to the owned companion of that user id.
  EquipUserBabyBoss.assign(slotCount, nullptr);
  for (size_t i = 0; i < slotCount; ++i) {
    // Taken by reference, so clearing it below also empties the id that Save will write and both
    // arrays agree on the slot.
    std::string& uId = ArrayIdEquipped[i];
    if (IsBlank(uId)) {
      uId.clear();
      continue;
    }
    auto owned = std::find_if(AcquireUserBabyBoss.begin(), AcquireUserBabyBoss.end(),
                              [&](const BabyPtr& baby) { return baby->id == uId; });
    if (owned == AcquireUserBabyBoss.end()) {
      DebugCustom::LogWarning("profile: equipped companion '{0}' in slot {1} is not owned; the slot is left empty", uId, i);
      uId.clear();
      continue;
    }
    EquipUserBabyBoss[i] = *owned;
  }

  // 4. The first-play gifts. The team is emptied with the collection so no slot points at a companion
  // the player no longer owns.
  if (context_.isFirstPlay) {
    // The entries must exist before the Unlock calls below: a companion listed twice in
    // StartListOwnerBB is turned into fragments by AddFrag, which ignores an id that has no entry.
    FragBabyBossDict.clear();
    for (const BabyBossData* record : context_.catalogue.babyBossData.Data)
      FragBabyBossDict.emplace_back(record->id, StartFragments(setting));
    AcquireUserBabyBoss.clear();
    EquipUserBabyBoss.assign(slotCount, nullptr);
    ArrayIdEquipped.assign(slotCount, std::string());
    for (const BabyBossData* record : setting.StartListOwnerBB)
      if (record != nullptr) Unlock(record->id, 1);
    const auto equipCount = static_cast<size_t>(std::max(setting.equipBBCount, 0));
    // The ids are copied out first, so the loop that runs Select and its callbacks does not walk
    // the collection itself. With three owned companions, equipBBCount 3 and two slots, the third
    // Select finds no free slot and is logged.
    std::vector<std::string> firstOwned;
    for (size_t i = 0; i < AcquireUserBabyBoss.size() && i < equipCount; ++i)
      firstOwned.push_back(AcquireUserBabyBoss[i]->id);
    for (const std::string& uId : firstOwned) {
      std::string message;
      if (!Select(uId, message)) DebugCustom::LogWarning("profile: starting companion '{0}' not equipped: {1}", uId, message);
    }
  }

  // 5. Companions added to the catalogue after this profile was made start with the starting fragments.
  for (const BabyBossData* record : context_.catalogue.babyBossData.Data)
    if (FindFrag(record->id) == nullptr) FragBabyBossDict.emplace_back(record->id, StartFragments(setting));
}

void BabyBossDataManager::Changed() const {
  if (OnChangeData) OnChangeData();
}

// The result points into FragBabyBossDict, so it is valid just until an entry is added or removed
// there.
std::pair<std::string, int32_t>* BabyBossDataManager::FindFrag(std::string_view bbId) {
  auto it = std::find_if(FragBabyBossDict.begin(), FragBabyBossDict.end(), [&](const auto& entry) { return entry.first == bbId; });
  return it == FragBabyBossDict.end() ? nullptr : &*it;
}

const std::pair<std::string, int32_t>* BabyBossDataManager::FindFrag(std::string_view bbId) const {
  auto it = std::find_if(FragBabyBossDict.begin(), FragBabyBossDict.end(), [&](const auto& entry) { return entry.first == bbId; });
  return it == FragBabyBossDict.end() ? nullptr : &*it;
}

BabyBossDataManager::BabyPtr BabyBossDataManager::FindOwned(std::string_view uBabyBossId) const {
  // "" marks an empty slot, so it never names an owned companion.
  if (uBabyBossId.empty()) return nullptr;
  for (const BabyPtr& baby : AcquireUserBabyBoss)
    if (baby->id == uBabyBossId) return baby;
  return nullptr;
}

const BabyBossData* BabyBossDataManager::RecordOf(const UserBabyBoss& baby) const {
  return context_.catalogue.babyBossData.GetData(baby.bbId);
}

// Overwrites uBB in both cases; it is null when the companion is not owned.
bool BabyBossDataManager::IsUnlock(std::string_view bbId, BabyPtr& uBB) const {
  uBB = GetUserBabyBossData(bbId);
  return uBB != nullptr;
}

// Searches by design id, not by user id. One match is enough, because Unlock turns a second copy
// of the same design into fragments instead of adding a record.
BabyBossDataManager::BabyPtr BabyBossDataManager::GetUserBabyBossData(std::string_view bbId) const {
  for (const BabyPtr& baby : AcquireUserBabyBoss)
    if (baby->bbId == bbId) return baby;
  return nullptr;
}

// Adds a new companion at the given level, or pays BBtoFrag fragments if the design is already
// owned; the level is then ignored. The steps after the branch run in both cases, so
// UNLOCK_NEW_BABY_BOSS does not prove that a record was added.
void BabyBossDataManager::Unlock(const std::string& bbId, int32_t level) {
  if (context_.catalogue.babyBossData.GetData(bbId) == nullptr) {
    DebugCustom::LogWarning("profile: cannot unlock companion '{0}': the catalogue does not have it", bbId);
    return;
  }
  if (GetUserBabyBossData(bbId) != nullptr) {
    AddFrag(bbId, context_.setting.BBtoFrag);
  } else {
    auto baby = std::make_shared<UserBabyBoss>();
    // id names this owned companion and is what slots refer to; bbId names its design in the
    // catalogue.
    baby->id = context_.NewId();
    baby->bbId = bbId;
    // Level 1 is the lowest a companion has; a save never holds less.
    baby->level = std::max(level, 1);
    AcquireUserBabyBoss.push_back(std::move(baby));
  }
  Changed();
  context_.Post(EventID::UNLOCK_NEW_BABY_BOSS);
  if (context_.checkDataResourcesUpdateBaby) context_.checkDataResourcesUpdateBaby();
}

int32_t BabyBossDataManager::GetFragCount(std::string_view bbId) const {
  const auto* entry = FindFrag(bbId);
  return entry == nullptr ? 0 : entry->second;
}

// A negative number takes fragments away, and the count may go below zero, so a caller that spends
// must check GetFragCount first. An id without an entry is ignored and nothing is reported.
void BabyBossDataManager::AddFrag(std::string_view bbId, int32_t number) {
  auto* entry = FindFrag(bbId);
  if (entry == nullptr) return;
  // No bound by design, but the count must stay a number the save can hold.
  const int64_t sum = static_cast<int64_t>(entry->second) + number;
  // Summed in 64 bits and then clamped: 2147483647 plus 10 stays 2147483647 instead of
  // overflowing.
  entry->second = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  Changed();
  context_.Post(EventID::CHANGE_FRAG);
  if (context_.checkDataResourcesUnlockBaby) context_.checkDataResourcesUnlockBaby();
  if (context_.checkDataResourcesUpdateBaby) context_.checkDataResourcesUpdateBaby();
}

// Expects a valid slot index and a non-null companion; both Select overloads check this before the
// call. Whatever the slot held is replaced.
void BabyBossDataManager::PutInSlot(size_t slot, const BabyPtr& baby) {
  EquipUserBabyBoss[slot] = baby;
  ArrayIdEquipped[slot] = baby->id;
  Changed();
  context_.Post(EventID::CHANGE_TEAM_BABY_BOSS);
}

// Uses the lowest empty slot. Not owned and no free slot give the same message, so the caller
// cannot tell them apart by it.
bool BabyBossDataManager::Select(std::string_view uBabyBossId, std::string& message) {
  BabyPtr baby = FindOwned(uBabyBossId);
  int32_t slot = -1;
  if (baby == nullptr || !CheckEquipSlotEmpty(slot)) {
    message = kMessageSelectFail;
    return false;
  }
  PutInSlot(static_cast<size_t>(slot), baby);
  message = kMessageUpdateSuccess;
  return true;
}

// Puts the companion in the slot asked for, whether or not that slot is taken. Ownership is
// checked before the slot number, so with both wrong the message is about ownership.
bool BabyBossDataManager::Select(std::string_view uBabyBossId, int32_t slotTarget, std::string& message) {
  BabyPtr baby = FindOwned(uBabyBossId);
  if (baby == nullptr) {
    message = kMessageNotAcquired;
    return false;
  }
  if (slotTarget < 0 || static_cast<size_t>(slotTarget) >= EquipUserBabyBoss.size()) {
    message = kMessageSlotNotAvailable;
    return false;
  }
  PutInSlot(static_cast<size_t>(slotTarget), baby);
  message = kMessageUpdateSuccess;
  return true;
}

// Empties the first slot that holds the companion and stops. False means that it is not owned or
// sits in no slot, and then nothing is reported.
bool BabyBossDataManager::UnSelect(std::string_view uBabyBossId) {
  if (FindOwned(uBabyBossId) == nullptr) return false;
  for (size_t i = 0; i < EquipUserBabyBoss.size(); ++i) {
    if (EquipUserBabyBoss[i] == nullptr || EquipUserBabyBoss[i]->id != uBabyBossId) continue;
    EquipUserBabyBoss[i] = nullptr;
    ArrayIdEquipped[i].clear();
    Changed();
    context_.Post(EventID::CHANGE_TEAM_BABY_BOSS);
    return true;
  }
  return false;
}

bool BabyBossDataManager::IsEquipped(std::string_view uId) const {
  if (uId.empty()) return false;
  return std::any_of(EquipUserBabyBoss.begin(), EquipUserBabyBoss.end(),
                     [&](const BabyPtr& baby) { return baby != nullptr && baby->id == uId; });
}

int32_t BabyBossDataManager::GetEquipCount() const {
  return static_cast<int32_t>(
      std::count_if(EquipUserBabyBoss.begin(), EquipUserBabyBoss.end(), [](const BabyPtr& baby) { return baby != nullptr; }));
}

// Gives the lowest empty index, or -1 and false when the team is full or has no slots.
bool BabyBossDataManager::CheckEquipSlotEmpty(int32_t& slotEmpty) const {
  for (size_t i = 0; i < EquipUserBabyBoss.size(); ++i) {
    if (EquipUserBabyBoss[i] == nullptr) {
      slotEmpty = static_cast<int32_t>(i);
      return true;
    }
  }
  slotEmpty = -1;
  return false;
}

// A setting of 30 gives 25, and a setting of 20 gives 20.
int32_t BabyBossDataManager::EffectiveMaxLevel() const { return std::min(context_.setting.MaxLevelBabyBoss, kLastPricedLevel); }

// Raises the level by one and takes no fragments or other payment; any cost is the caller's to
// settle.
bool BabyBossDataManager::Levelup(std::string_view uBabyBossId, std::string& message) {
  BabyPtr baby = FindOwned(uBabyBossId);
  if (baby == nullptr) {
    message = std::string(kMessageUnknownUnit) + std::string(uBabyBossId);
    return false;
  }
  if (RecordOf(*baby) == nullptr) {
    // Without its record the companion has no price or bonus to level into.
    DebugCustom::LogWarning("profile: companion '{0}' of unknown '{1}' cannot level up", baby->id, baby->bbId);
    message = std::string(kMessageUnknownUnit) + std::string(uBabyBossId);
    return false;
  }
  // Uses >= because Load corrects levels below 1 but not high ones: a companion saved at 30 under
  // a maximum of 25 keeps its level and cannot rise.
  if (baby->level >= EffectiveMaxLevel()) {
    message = kMessageMaxLevel;
    return false;
  }
  ++baby->level;
  message = kMessageLevelupSuccess;
  Changed();
  context_.Post(EventID::BABY_BOSS_LEVELUP);
  return true;
}

void BabyBossDataManager::Save(ProfileWriter& writer) const {
  // Empty slots are written as "" rather than left out; otherwise the companions after a gap would
  // move to lower slots at the next load.
  SaveJson equipped = SaveJson::array();
  for (const std::string& uId : ArrayIdEquipped) equipped.push_back(uId);
  writer.Json(std::string(ProfileKey::BabyBossEquip), equipped);

  writer.Json(std::string(ProfileKey::BabyBossAcquire), RecordsToJson(AcquireUserBabyBoss));

  SaveJson fragments = SaveJson::object();
  for (const auto& [bbId, count] : FragBabyBossDict) fragments[bbId] = count;
  writer.Json(std::string(ProfileKey::BabyBossFragment), fragments);
}

}  // namespace Vexlar
