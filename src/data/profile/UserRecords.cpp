/*
 * Converts each kind of owned record to and from its saved JSON object. The RecordsToJson and
 * RecordsFromJson templates pick the overload by record type and call it for each non-null entry.
 * The member names and the order of the assignments in ToJson are the save format, so both sides
 * of a pair must change together.
 */
#include "data/profile/UserRecords.h"

#include <algorithm>

namespace Vexlar {

using SaveShape::IntMember;
using SaveShape::RequireObject;
using SaveShape::StringMember;

SaveJson ToJson(const UserGemData& record) {
  SaveJson out = SaveJson::object();
  out["id"] = record.id;
  out["gemId"] = record.gemId;
  out["level"] = record.level;
  return out;
}

SaveJson ToJson(const UserSkillData& record) {
  SaveJson out = SaveJson::object();
  out["id"] = record.id;
  out["skillId"] = record.skillId;
  out["uGemId"] = record.uGemId;
  return out;
}

SaveJson ToJson(const UserBabyBoss& record) {
  SaveJson out = SaveJson::object();
  out["id"] = record.id;
  out["bbId"] = record.bbId;
  out["level"] = record.level;
  return out;
}

SaveJson ToJson(const UserItemData& record) {
  SaveJson out = SaveJson::object();
  out["id"] = record.id;
  out["itemId"] = record.itemId;
  out["quantity"] = record.quantity;
  return out;
}

void FromJson(const SaveJson& json, UserGemData& record) {
  // Needed before the member reads, which would otherwise find nothing in a non-object and return
  // defaults instead of throwing.
  RequireObject(json, "gem");
  record.id = StringMember(json, "id");
  record.gemId = StringMember(json, "gemId");
  record.level = IntMember(json, "level");
}

void FromJson(const SaveJson& json, UserSkillData& record) {
  RequireObject(json, "skill");
  record.id = StringMember(json, "id");
  record.skillId = StringMember(json, "skillId");
  record.uGemId = StringMember(json, "uGemId");
}

void FromJson(const SaveJson& json, UserBabyBoss& record) {
  RequireObject(json, "companion");
  record.id = StringMember(json, "id");
  record.bbId = StringMember(json, "bbId");
  record.level = IntMember(json, "level");
}

void FromJson(const SaveJson& json, UserItemData& record) {
  RequireObject(json, "booster");
  record.id = StringMember(json, "id");
  record.itemId = StringMember(json, "itemId");
  // A stored -5 becomes 0 and 7 stays 7. Throwing here instead would reject the entire list the
  // record belongs to, not just this entry.
  record.quantity = std::max(0, IntMember(json, "quantity"));
}

}  // namespace Vexlar
