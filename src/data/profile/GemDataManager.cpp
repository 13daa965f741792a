/*
 * Keeps the gems a player owns, the skills unlocked for each gem, and the equipped gem and skill
 * slots. The two slot arrays have the same length, and EquipSkill stores a skill at the index of
 * its gem. Load builds shared records from four profile keys and points the slots at the owned
 * records, so a change to a gem shows in both places. Gems and skills that left the catalogue stay
 * in the profile, but lookups that need their record leave them out. Changes are made in memory
 * and reported through OnChangeData; Save writes them later.
 */
#include "data/profile/GemDataManager.h"

#include <algorithm>
#include <any>
#include <set>
#include <string>
#include <utility>

#include "core/EventID.h"
#include "data/DesignRecords.h"
#include "data/GameSetting.h"
#include "data/StaticData.h"
#include "data/profile/PrefsKey.h"
#include "data/profile/StoredValues.h"
#include "engine/Runtime.h"
#include "engine/random/Random.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

constexpr std::string_view kUpdateSuccess = "Update Success";
constexpr std::string_view kSelectFail = "Select Unit Fail : not available or full slot";
constexpr std::string_view kSlotNotAvailable = "Slot not available";

using SkillList = std::vector<GemDataManager::SkillPtr>;
using SkillLists = std::vector<std::pair<std::string, SkillList>>;

// Owned lists never hold empty entries; a stray null would make the whole key unreadable next launch.
template <typename T>
SaveJson OwnedToJson(const std::vector<std::shared_ptr<T>>& records) {
  // Created as an array, so a list without records is still saved as an array, the form the parser
  // expects.
  SaveJson out = SaveJson::array();
  for (const auto& record : records)
    if (record) out.push_back(ToJson(*record));
  return out;
}

// "playerskillacquire": one member per user gem, kept in the order it was stored.
SkillLists ParseSkillLists(const SaveJson& json) {
  SaveShape::RequireObject(json, ProfileKey::SkillAcquire);
  SkillLists out;
  for (auto it = json.begin(); it != json.end(); ++it)
    out.emplace_back(it.key(), RecordsFromJson<UserSkillData>(it.value(), ProfileKey::SkillAcquire, false));
  return out;
}

}  // namespace

GemDataManager::GemDataManager(const ProfileContext& context, std::function<void()> onChangeData)
    : OnChangeData(std::move(onChangeData)), context_(context) {
  Load();
}

void GemDataManager::Changed() const {
  if (OnChangeData) OnChangeData();
}

// Gives the catalogue record of an owned gem, or null if the catalogue lost it, which callers must
// handle. This runs in frequent lookups, so reportedMissing_ limits the warning to once per gem id
// for this manager.
const GemData* GemDataManager::RecordOf(const UserGemData& gem) const {
  const auto& dict = context_.catalogue.gemData.dict;
  if (auto it = dict.find(gem.gemId); it != dict.end()) return it->second;
  if (reportedMissing_.insert("gem:" + gem.gemId).second)
    DebugCustom::LogWarning("profile: owned gem '{0}' is no longer in the catalogue; it is kept but left out",
                            gem.gemId);
  return nullptr;
}

const BaseSkillGemData* GemDataManager::SkillRecordOf(const UserSkillData& skill) const {
  const auto& dict = context_.catalogue.gemData.dictSkill;
  if (auto it = dict.find(skill.skillId); it != dict.end()) return it->second;
  // The prefix keeps skill ids apart from gem ids in the shared set, so a gem and a skill with the
  // same id are both reported.
  if (reportedMissing_.insert("skill:" + skill.skillId).second)
    DebugCustom::LogWarning("profile: unlocked gem skill '{0}' is no longer in the catalogue; it is kept but left out",
                            skill.skillId);
  return nullptr;
}

template <typename T>
bool GemDataManager::FitSlots(std::vector<std::shared_ptr<T>>& slots) const {
  const size_t count = static_cast<size_t>(std::max(0, context_.setting.GemMaxSlot));
  // The result tells Load that the length was changed, which is what makes it refill empty slots.
  if (slots.size() == count) return false;
  slots.resize(count);  // extra entries of a release with more slots are dropped, missing ones are empty
  return true;
}

// Reads the four keys, mends ids, fits the slots and then links them to the owned records. Ids
// must be unique before the linking, because GetData and FindUnlockedSkill return the first match.
// The optionals are kept to the end, since a key that was absent is treated differently from a
// stored array of the wrong length.
void GemDataManager::Load() {
  ProfileReader& reader = context_.reader;
  using Gems = std::vector<GemPtr>;
  using Skills = std::vector<SkillPtr>;

  // The last argument allows empty entries: in a slot array they stand for empty slots, in an
  // owned list they have no meaning.
  std::optional<Gems> equipGems = reader.Json<Gems>(ProfileKey::GemEquip, [](const SaveJson& json) {
    return RecordsFromJson<UserGemData>(json, ProfileKey::GemEquip, true);
  });
  std::optional<Gems> owned = reader.Json<Gems>(ProfileKey::GemAcquire, [](const SaveJson& json) {
    return RecordsFromJson<UserGemData>(json, ProfileKey::GemAcquire, false);
  });
  std::optional<SkillLists> unlocked = reader.Json<SkillLists>(ProfileKey::SkillAcquire, ParseSkillLists);
  std::optional<Skills> equipSkills = reader.Json<Skills>(ProfileKey::SkillEquip, [](const SaveJson& json) {
    return RecordsFromJson<UserSkillData>(json, ProfileKey::SkillEquip, true);
  });

  AcquireUserGem = owned.value_or(Gems{});
  std::erase(AcquireUserGem, nullptr);
  // Slots and skills find their gem by its id, so an owned gem without one, or with the id of an
  // earlier gem, would stand for whichever is found first and change at every load: it gets a new id.
  bool idsMended = false;
  std::set<std::string, std::less<>> ownedIds;
  for (GemPtr& gem : AcquireUserGem) {
    // With stored ids "a", "b", "a" the third gem gets a new id, and a slot that refers to "a"
    // finds the first gem.
    if (gem->id.empty() || !ownedIds.insert(gem->id).second) {
      gem->id = context_.NewId();
      ownedIds.insert(gem->id);
      idsMended = true;
    }
  }
  DictUserSkillData.clear();
  skillOrder_.clear();
  // value_or returns a temporary that lives as long as the loop, so its lists can be moved out.
  for (auto& [uGemId, skills] : unlocked.value_or(SkillLists{})) {
    std::erase(skills, nullptr);
    auto [it, added] = DictUserSkillData.emplace(uGemId, std::move(skills));
    // skillOrder_ remembers the stored order of the gems; a gem id that appears again is not added
    // twice.
    if (added) skillOrder_.push_back(uGemId);
  }
  // The same for unlocked skills, which equipped skill slots find by id.
  std::set<std::string, std::less<>> skillIds;
  // One id set spans the lists of all gems, because FindUnlockedSkill searches across them. Going
  // by skillOrder_ means the skill stored first keeps its id.
  for (const std::string& uGemId : skillOrder_) {
    for (SkillPtr& skill : DictUserSkillData[uGemId]) {
      if (skill->id.empty() || !skillIds.insert(skill->id).second) {
        skill->id = context_.NewId();
        skillIds.insert(skill->id);
        idsMended = true;
      }
    }
  }
  EquipUserGem = equipGems.value_or(Gems{});
  EquipUserSkill = equipSkills.value_or(Skills{});
  // Both arrays get the same length here; RefillEmptySlots and EquipSkill use a gem's slot index
  // in EquipUserSkill without a further check.
  const bool gemSlotsMended = FitSlots(EquipUserGem);
  const bool skillSlotsMended = FitSlots(EquipUserSkill);
  // A missing key padded with empty slots saves as it would have anyway; a stored array of another
  // length does not.
  const bool storedLengthChanged = (equipGems && gemSlotsMended) || (equipSkills && skillSlotsMended);

  // Slots are stored as copies; at run time they are the owned records themselves.
  for (GemPtr& slot : EquipUserGem)
    if (slot)
      if (GemPtr ownedGem = GetData(slot->id)) slot = std::move(ownedGem);
  for (SkillPtr& slot : EquipUserSkill)
    if (slot)
      if (SkillPtr unlockedSkill = FindUnlockedSkill(slot->id)) slot = std::move(unlockedSkill);

  // The unlock and select calls in GiveStartingGems report their own changes, so the refill and
  // report below are skipped.
  if (context_.isFirstPlay) {
    GiveStartingGems();
    return;
  }
  bool refilled = false;
  // Runs just when a slot array had another length, so an ordinary load leaves an empty slot as it
  // was stored.
  if (gemSlotsMended || skillSlotsMended) refilled = RefillEmptySlots();
  if (storedLengthChanged || refilled || idsMended) Changed();
}

// Works in a fixed order: unlock gems with their first skill, equip the gems, then equip the
// skills. UnlockSkill needs an owned gem, and EquipSkill needs one that is already in a slot.
void GemDataManager::GiveStartingGems() {
  // A first play starts from nothing: whatever else the store held cannot belong to this profile.
  AcquireUserGem.clear();
  DictUserSkillData.clear();
  skillOrder_.clear();
  // Filled with null rather than cleared, so the arrays keep the length FitSlots gave them.
  std::fill(EquipUserGem.begin(), EquipUserGem.end(), nullptr);
  std::fill(EquipUserSkill.begin(), EquipUserSkill.end(), nullptr);

  const std::vector<const GemData*>& startList = context_.setting.StartListGem;
  const size_t slotCount = EquipUserGem.size();
  for (size_t i = 0; i < startList.size(); ++i) {
    // Counts positions in the start list, not gems given: with 4 slots the fifth entry is skipped
    // even if an earlier entry was null.
    if (i >= slotCount) {
      DebugCustom::LogWarning("Out of range : max slot gem");
      continue;
    }
    const GemData* gem = startList[i];
    if (!gem) continue;
    std::string uGemId = UnlockGem(gem->id, context_.setting.StartGemLevel);
    if (!uGemId.empty() && !gem->arrSkills.empty()) UnlockSkill(uGemId, gem->arrSkills[0]->id);
  }

  std::string message;
  // A copy, so the SelectGem calls and the callbacks they trigger do not run while the owned list
  // itself is being walked.
  const std::vector<GemPtr> ownedGems = AcquireUserGem;
  for (const GemPtr& gem : ownedGems) SelectGem(gem->id, message);
  for (size_t slot = 0; slot < slotCount; ++slot) {
    if (!EquipUserGem[slot]) continue;
    const std::string uGemId = EquipUserGem[slot]->id;
    std::vector<SkillPtr> skills = GetUserSkills(uGemId);
    if (!skills.empty()) EquipSkill(skills.front()->id, uGemId, message);
  }
}

// Fills empty gem slots from the owned list, in its order, then lines the skill slots up with the
// gems. Returns whether anything changed and leaves the reporting to Load.
bool GemDataManager::RefillEmptySlots() {
  bool changed = false;
  // Looks at the slots as they are now, so a gem just placed in one slot is not placed in the next
  // one too.
  auto isEquipped = [this](const GemPtr& gem) {
    return std::any_of(EquipUserGem.begin(), EquipUserGem.end(),
                       [&](const GemPtr& slot) { return slot && slot->id == gem->id; });
  };
  for (GemPtr& slot : EquipUserGem) {
    if (slot) continue;
    for (const GemPtr& gem : AcquireUserGem) {
      if (isEquipped(gem) || !RecordOf(*gem)) continue;
      slot = gem;
      changed = true;
      break;
    }
  }

  // Each gem keeps the skill it had equipped, wherever the stored skill array put it; a gem without
  // one gets its first unlocked skill.
  std::vector<SkillPtr> aligned(EquipUserGem.size());
  // Example: slots hold gems A and B, and the skill array is {b1, empty}. A has no equipped skill,
  // so it gets its first unlocked one, a1; B finds b1 at index 0. The result is {a1, b1}. It is
  // built in a separate array so that the search still sees the skills as stored.
  for (size_t i = 0; i < EquipUserGem.size(); ++i) {
    const GemPtr& gem = EquipUserGem[i];
    if (!gem) continue;
    auto belongs = [&](const SkillPtr& skill) { return skill && skill->uGemId == gem->id; };
    if (belongs(EquipUserSkill[i])) {
      aligned[i] = EquipUserSkill[i];
    } else if (auto it = std::find_if(EquipUserSkill.begin(), EquipUserSkill.end(), belongs);
               it != EquipUserSkill.end()) {
      aligned[i] = *it;
    } else if (std::vector<SkillPtr> skills = GetUserSkills(gem->id); !skills.empty()) {
      aligned[i] = skills.front();
    }
  }
  // Compares the shared pointers, so just a slot that now refers to another record counts as a
  // change.
  if (aligned != EquipUserSkill) {
    EquipUserSkill = std::move(aligned);
    changed = true;
  }
  return changed;
}

// Finds an owned gem by its user id, equipped or not. The design id is a different field, gemId.
GemDataManager::GemPtr GemDataManager::GetData(std::string_view uGemId) const {
  for (const GemPtr& gem : AcquireUserGem)
    if (gem && gem->id == uGemId) return gem;
  return nullptr;
}

// Returns the user id of the new gem. A design that is already owned returns the existing id and
// keeps its level, so repeated calls add nothing; an unknown design returns an empty text, which
// callers must check.
std::string GemDataManager::UnlockGem(const std::string& gId, int32_t level) {
  for (const GemPtr& gem : AcquireUserGem)
    if (gem && gem->gemId == gId) return gem->id;
  if (!context_.catalogue.gemData.dict.contains(gId)) {
    DebugCustom::LogWarning("profile: cannot unlock gem '{0}', the catalogue has no such gem", gId);
    return {};
  }
  auto gem = std::make_shared<UserGemData>(UserGemData{context_.NewId(), gId, level});
  AcquireUserGem.push_back(gem);
  Changed();
  return gem->id;
}

// Puts an owned gem in the lowest empty gem slot. The skill slot at that index is left alone;
// EquipSkill has to be called afterwards to set it.
bool GemDataManager::SelectGem(std::string_view uGemId, std::string& message) {
  GemPtr gem = GetData(uGemId);
  int32_t slot = -1;
  if (!gem || !CheckEquipGemSlotEmpty(slot)) {
    message = kSelectFail;
    return false;
  }
  EquipUserGem[static_cast<size_t>(slot)] = gem;
  message = kUpdateSuccess;
  Changed();
  return true;
}

bool GemDataManager::CheckEquipGemSlotEmpty(int32_t& slotEmpty) const {
  for (size_t i = 0; i < EquipUserGem.size(); ++i) {
    if (!EquipUserGem[i]) {
      slotEmpty = static_cast<int32_t>(i);
      return true;
    }
  }
  slotEmpty = -1;
  return false;
}

// Brings owned gems to StartGemLevel, whether they were above or below it. Equipped slots share
// these records and follow along.
void GemDataManager::ResetLevelGem() {
  // Called before every stat computation: only a real change marks the profile dirty.
  bool changed = false;
  for (const GemPtr& gem : AcquireUserGem) {
    if (gem && gem->level != context_.setting.StartGemLevel) {
      gem->level = context_.setting.StartGemLevel;
      changed = true;
    }
  }
  if (changed) Changed();
}

// The result follows slot order but skips empty, special and lost gems, so an index in it is not a
// slot number.
std::vector<GemDataManager::GemPtr> GemDataManager::GetListNormalGem() const {
  std::vector<GemPtr> out;
  for (const GemPtr& gem : EquipUserGem) {
    if (!gem) continue;
    const GemData* record = RecordOf(*gem);
    if (record && !record->isSpecialGem) out.push_back(gem);
  }
  return out;
}

GemDataManager::GemPtr GemDataManager::GetRandomExcepSpecial() const {
  // Drawn among the normal gems themselves rather than by slot number, so an empty slot or a gem the
  // catalogue lost can never reach the board.
  std::vector<GemPtr> normal = GetListNormalGem();
  if (normal.empty()) return nullptr;
  // Without a running engine there is no random source; the index stays 0 and the first normal gem
  // is returned.
  int index = 0;
  if (Engine::Runtime::HasCurrent())
    index = Engine::Runtime::Current().random().Range(0, static_cast<int>(normal.size()));
  return normal[static_cast<size_t>(index)];
}

// Gives the special gem in the lowest slot. Having none equipped is a normal case, told by nullopt
// rather than an empty id.
std::optional<std::string> GemDataManager::GetUGemIdSpecial() const {
  for (const GemPtr& gem : EquipUserGem) {
    if (!gem) continue;
    const GemData* record = RecordOf(*gem);
    if (record && record->isSpecialGem) return gem->id;
  }
  return std::nullopt;
}

const GemData* GemDataManager::GetGemSpecial() const {
  std::optional<std::string> uGemId = GetUGemIdSpecial();
  if (!uGemId) return nullptr;
  for (const GemPtr& gem : EquipUserGem)
    if (gem && gem->id == *uGemId) return RecordOf(*gem);
  return nullptr;
}

std::string GemDataManager::GetIconGemSpecial() const {
  const GemData* gem = GetGemSpecial();
  return gem ? gem->icon : std::string();
}

// Searches equipped gems alone: an owned gem outside the slots gives None, as does an equipped gem
// the catalogue lost.
GemName GemDataManager::GetGemNameByUGemId(std::string_view uGemId) const {
  for (const GemPtr& gem : EquipUserGem) {
    if (!gem || gem->id != uGemId) continue;
    const GemData* record = RecordOf(*gem);
    return record ? record->gemName : GemName::None;
  }
  return GemName::None;
}

// Unlocks a skill for one owned gem. False covers a gem not owned, a skill not in the catalogue
// and one this gem already has; nothing is reported in these cases.
bool GemDataManager::UnlockSkill(const std::string& uGemId, const std::string& skillId) {
  if (!GetData(uGemId)) return false;
  if (!context_.catalogue.gemData.dictSkill.contains(skillId)) {
    DebugCustom::LogWarning("profile: cannot unlock gem skill '{0}', the catalogue has no such skill", skillId);
    return false;
  }
  auto it = DictUserSkillData.find(uGemId);
  // A new list and its place in skillOrder_ are added together, so that the gem keeps its position
  // in later saves.
  if (it == DictUserSkillData.end()) {
    it = DictUserSkillData.emplace(uGemId, std::vector<SkillPtr>{}).first;
    skillOrder_.push_back(uGemId);
  }
  for (const SkillPtr& skill : it->second)
    if (skill && skill->skillId == skillId) return false;

  auto skill = std::make_shared<UserSkillData>(UserSkillData{context_.NewId(), skillId, uGemId});
  it->second.push_back(skill);
  Changed();
  // Posted after the skill is in the list, so a listener that looks it up finds it unlocked.
  context_.Post(EventID::UNLOCK_GEM_SKILL, std::any(DataUnlockSkill{skill, skillId}));
  return true;
}

// Picks the first equipped gem whose catalogue record lists the skill. The search ends there, so
// if that gem already has the skill the result is false and later slots are not tried.
bool GemDataManager::UnlockSkill(const std::string& skillId) {
  for (const GemPtr& gem : EquipUserGem) {
    if (!gem) continue;
    const GemData* record = RecordOf(*gem);
    if (!record) continue;
    for (const BaseSkillGemData* skill : record->arrSkills)
      if (skill && skill->id == skillId) return UnlockSkill(gem->id, skillId);
  }
  return false;
}

// Lists the gems that have a skill list, without repeats. With skillOrder_ {g2, g1} and lists for
// g1, g2 and g3, the result is g2, g1, g3. Ids whose list was removed are left out, which is why
// callers can use the result of find without checking it.
std::vector<std::string> GemDataManager::SkillGemOrder() const {
  // DictUserSkillData is public: lists someone added straight into it go after the known ones.
  std::vector<std::string> order;
  std::set<std::string, std::less<>> seen;
  for (const std::string& uGemId : skillOrder_)
    if (DictUserSkillData.contains(uGemId) && seen.insert(uGemId).second) order.push_back(uGemId);
  for (const auto& [uGemId, skills] : DictUserSkillData)
    if (seen.insert(uGemId).second) order.push_back(uGemId);
  return order;
}

// Searches by the skill's design id. If several gems have the skill, the gem first in the stored
// order supplies uSData; without a match uSData is set to null.
bool GemDataManager::IsUnlockSkill(std::string_view skillId, SkillPtr& uSData) const {
  for (const std::string& uGemId : SkillGemOrder()) {
    for (const SkillPtr& skill : DictUserSkillData.find(uGemId)->second) {
      if (skill && skill->skillId == skillId) {
        uSData = skill;
        return true;
      }
    }
  }
  uSData = nullptr;
  return false;
}

// Searches by user skill id. Load makes these ids unique across gems, so the order of the search
// does not affect the result.
GemDataManager::SkillPtr GemDataManager::FindUnlockedSkill(std::string_view uSkillId) const {
  for (const auto& [uGemId, skills] : DictUserSkillData)
    for (const SkillPtr& skill : skills)
      if (skill && skill->id == uSkillId) return skill;
  return nullptr;
}

// Returns a copy of the list, so adding or removing entries does not touch the profile; the skill
// records themselves are still shared.
std::vector<GemDataManager::SkillPtr> GemDataManager::GetUserSkills(std::string_view uGemId) const {
  auto it = DictUserSkillData.find(uGemId);
  return it == DictUserSkillData.end() ? std::vector<SkillPtr>{} : it->second;
}

// Equips a skill for a gem that is in a slot. The skill must be in that gem's own unlocked list;
// one unlocked for another gem is refused with the same message as an unknown id.
bool GemDataManager::EquipSkill(std::string_view uSkillId, std::string_view uGemId, std::string& mess) {
  auto slot = std::find_if(EquipUserGem.begin(), EquipUserGem.end(),
                           [&](const GemPtr& gem) { return gem && gem->id == uGemId; });
  if (slot == EquipUserGem.end()) {
    mess = kSlotNotAvailable;
    return false;
  }
  SkillPtr chosen;
  for (const SkillPtr& skill : GetUserSkills(uGemId)) {
    if (skill && skill->id == uSkillId) {
      chosen = skill;
      break;
    }
  }
  if (!chosen) {
    mess = kSelectFail;
    return false;
  }
  // The skill goes to its gem's index, so a gem in slot 2 sets EquipUserSkill[2] and replaces what
  // was there.
  EquipUserSkill[static_cast<size_t>(slot - EquipUserGem.begin())] = std::move(chosen);
  mess = kUpdateSuccess;
  Changed();
  context_.Post(EventID::CHANGE_GEM_SKILL);
  return true;
}

bool GemDataManager::IsSkillEquipped(std::string_view userSkillId) const {
  return std::any_of(EquipUserSkill.begin(), EquipUserSkill.end(),
                     [&](const SkillPtr& skill) { return skill && skill->id == userSkillId; });
}

// Matches on the skill's uGemId instead of the slot index, so it also works when the stored skill
// array is in another order than the gems. Null means that no skill is equipped or that the
// catalogue lost it.
const BaseSkillGemData* GemDataManager::GetSkillActive(std::string_view uGemId) const {
  for (const SkillPtr& skill : EquipUserSkill)
    if (skill && skill->uGemId == uGemId) return SkillRecordOf(*skill);
  return nullptr;
}

// Comes from the gem's catalogue record and needs no unlocking, unlike the skill GetSkillActive
// returns. The gem must be equipped.
const BaseSkillGemData* GemDataManager::GetSkillBasic(std::string_view uGemId) const {
  for (const GemPtr& gem : EquipUserGem) {
    if (!gem || gem->id != uGemId) continue;
    const GemData* record = RecordOf(*gem);
    return record ? record->normalSkill : nullptr;
  }
  return nullptr;
}

// Slot arrays and owned lists are written differently on purpose: OwnedToJson leaves out null
// entries, which in a slot array would move later gems to lower slots.
void GemDataManager::Save(ProfileWriter& writer) const {
  writer.Json(std::string(ProfileKey::GemEquip), RecordsToJson(EquipUserGem));
  writer.Json(std::string(ProfileKey::GemAcquire), OwnedToJson(AcquireUserGem));
  writer.Json(std::string(ProfileKey::SkillEquip), RecordsToJson(EquipUserSkill));
  SaveJson unlocked = SaveJson::object();
  for (const std::string& uGemId : SkillGemOrder())
    unlocked[uGemId] = OwnedToJson(DictUserSkillData.find(uGemId)->second);
  writer.Json(std::string(ProfileKey::SkillAcquire), unlocked);
}

}  // namespace Vexlar
