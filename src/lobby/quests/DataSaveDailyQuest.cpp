/*
 * Creates the stored form of a daily quest and turns it into JSON and back. The reward ids are
 * drawn once at creation and then travel through the JSON as plain text, so reading a quest needs
 * neither the catalogue nor a generator. The writer and the reader must use the same member names:
 * a name changed on one side only would make the stored value read as its default.
 */
#include "lobby/quests/DataSaveDailyQuest.h"

#include "data/StaticData.h"
#include "engine/random/Random.h"

namespace Vexlar {

namespace {

// An explicit null counts as missing and gives false. A number such as 1 or the text "true" is not
// converted; it throws with the member's name in the message.
bool BoolMember(const SaveJson& object, std::string_view name) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return false;
  if (!it->is_boolean()) throw ShapeError(std::string(name) + ": expected a boolean, found " + it->type_name());
  return it->get<bool>();
}

template <typename T>
std::string DrawId(const std::vector<const T*>& records, Engine::Random& random) {
  // An empty list returns before the generator is used, so it costs no draw; a null record costs
  // one and gives an empty id.
  if (records.empty()) return {};
  const T* record = records[static_cast<size_t>(random.Range(0, static_cast<int>(records.size())))];
  return record != nullptr ? record->id : std::string();
}

}  // namespace

DataSaveDailyQuest MakeDataSaveDailyQuest(int32_t index, int32_t amountItem, int32_t amountFrag, int32_t goldGain,
                                          const StaticData* catalogue, Engine::Random& random) {
  DataSaveDailyQuest quest;
  quest.indexQuest = index;
  quest.sizeItemGain = amountItem;
  quest.sizeFragGain = amountFrag;
  quest.goldReceive = goldGain;
  // The booster is drawn before the companion; swapping the two would change what a seeded
  // generator yields. Without a catalogue both ids stay empty while the sizes keep their values.
  if (catalogue != nullptr) {
    quest.itemIdGain = DrawId(catalogue->itemData.Data, random);
    quest.fragBabyIdGain = DrawId(catalogue->babyBossData.Data, random);
  }
  return quest;
}

SaveJson DailyQuestToJson(const DataSaveDailyQuest& quest) {
  SaveJson json = SaveJson::object();
  json["indexQuest"] = quest.indexQuest;
  json["isComplete"] = quest.isComplete;
  json["isClaim"] = quest.isClaim;
  json["curProgressQuest"] = quest.curProgressQuest;
  json["sizeItemGain"] = quest.sizeItemGain;
  json["itemIdGain"] = quest.itemIdGain;
  json["sizeFragGain"] = quest.sizeFragGain;
  json["fragBabyIdGain"] = quest.fragBabyIdGain;
  json["goldReceive"] = quest.goldReceive;
  return json;
}

DataSaveDailyQuest DailyQuestFromJson(const SaveJson& json) {
  SaveShape::RequireObject(json, "daily quest");
  DataSaveDailyQuest quest;
  quest.indexQuest = SaveShape::IntMember(json, "indexQuest");
  quest.isComplete = BoolMember(json, "isComplete");
  quest.isClaim = BoolMember(json, "isClaim");
  quest.curProgressQuest = SaveShape::IntMember(json, "curProgressQuest");
  quest.sizeItemGain = SaveShape::IntMember(json, "sizeItemGain");
  quest.itemIdGain = SaveShape::StringMember(json, "itemIdGain");
  quest.sizeFragGain = SaveShape::IntMember(json, "sizeFragGain");
  quest.fragBabyIdGain = SaveShape::StringMember(json, "fragBabyIdGain");
  quest.goldReceive = SaveShape::IntMember(json, "goldReceive");
  return quest;
}

SaveJson DailyQuestsToJson(const std::vector<DataSaveDailyQuest>& quests) {
  SaveJson json = SaveJson::array();
  for (const DataSaveDailyQuest& quest : quests) json.push_back(DailyQuestToJson(quest));
  return json;
}

std::vector<DataSaveDailyQuest> DailyQuestsFromJson(const SaveJson& json) {
  SaveShape::RequireArray(json, "daily quests");
  std::vector<DataSaveDailyQuest> quests;
  // One malformed entry throws out of the loop, so the caller gets the whole list or none of it.
  for (const SaveJson& entry : json) quests.push_back(DailyQuestFromJson(entry));
  return quests;
}

}  // namespace Vexlar
