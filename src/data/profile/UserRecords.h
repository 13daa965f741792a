#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/profile/StoredValues.h"

namespace Vexlar {

// Things the player owns. Each has its own generated id (lower-case 8-4-4-4-12) and names the design
// record it is an instance of. Stored as JSON objects with exactly these members in this order.
struct UserGemData {
  std::string id;
  std::string gemId;  // GemData id
  int32_t level = 0;
};

struct UserSkillData {
  std::string id;
  std::string skillId;  // gem skill id
  std::string uGemId;   // the owning UserGemData's id
};

struct UserBabyBoss {
  std::string id;
  std::string bbId;  // BabyBossData id
  int32_t level = 0;
};

struct UserItemData {
  std::string id;
  std::string itemId;     // ItemData id
  int32_t quantity = 0;   // never below 0
};

// The payload of UNLOCK_GEM_SKILL; not stored.
struct DataUnlockSkill {
  std::shared_ptr<UserSkillData> newUserSkill;
  std::string skillId;
};

// The stored forms. FromJson throws ShapeError for a value of the wrong shape; a missing member reads
// as its default; a stored quantity below 0 reads as 0.
SaveJson ToJson(const UserGemData& record);
SaveJson ToJson(const UserSkillData& record);
SaveJson ToJson(const UserBabyBoss& record);
SaveJson ToJson(const UserItemData& record);
void FromJson(const SaveJson& json, UserGemData& record);
void FromJson(const SaveJson& json, UserSkillData& record);
void FromJson(const SaveJson& json, UserBabyBoss& record);
void FromJson(const SaveJson& json, UserItemData& record);

// Arrays of records, owned (shared so that equipped slots can refer to the owned record) and slotted
// (a null entry is an empty slot, written as null).
template <typename T>
SaveJson RecordsToJson(const std::vector<std::shared_ptr<T>>& records) {
  SaveJson out = SaveJson::array();
  for (const auto& record : records) out.push_back(record ? ToJson(*record) : SaveJson(nullptr));
  return out;
}
template <typename T>
std::vector<std::shared_ptr<T>> RecordsFromJson(const SaveJson& json, std::string_view what, bool allowEmptySlots) {
  SaveShape::RequireArray(json, what);
  std::vector<std::shared_ptr<T>> out;
  for (const SaveJson& entry : json) {
    if (entry.is_null()) {
      if (!allowEmptySlots) throw ShapeError(std::string(what) + ": an empty entry in a list of owned records");
      out.push_back(nullptr);
      continue;
    }
    SaveShape::RequireObject(entry, what);
    auto record = std::make_shared<T>();
    FromJson(entry, *record);
    out.push_back(std::move(record));
  }
  return out;
}

}  // namespace Vexlar
