/*
 * Builds two JSON views of the player's data for the dump: ProfileDump reads the loaded profile
 * and its managers in memory, ReadablePrefs reads what the store holds. A change not yet saved
 * therefore shows in the first view but not in the second. RegisterProfileTools ties ProfileDump
 * to the "profile" section. ProfileDump uses the gem, companion and item managers without a null
 * check, so they must exist before it runs.
 */
#include "data/profile/ProfileTools.h"

#include "data/GameData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/progress/PlayerTempData.h"
#include "engine/script/Dump.h"
#include "engine/store/KeyValueStore.h"

namespace Vexlar {

nlohmann::json ProfileDump(PlayerData& profile) {
  nlohmann::json out = nlohmann::json::object();
  out["counterOpenApp"] = profile.CounterOpenApp();
  out["isDirty"] = profile.isDirty;
  // A plain nlohmann::json object sorts its keys, so the wallet's entry order does not show here.
  nlohmann::json wallet = nlohmann::json::object();
  for (const auto& [currency, amount] : profile.dictCurrency) wallet[std::string(EnumName(currency))] = amount;
  out["currency"] = wallet;
  nlohmann::json gems = nlohmann::json::array();
  // An empty slot is written as null, so a gem's position in the array is still its slot number.
  for (const auto& gem : profile.gemDataManager->EquipUserGem) gems.push_back(gem ? nlohmann::json(gem->gemId) : nlohmann::json());
  out["equippedGems"] = gems;
  nlohmann::json babies = nlohmann::json::array();
  for (const auto& baby : profile.babyBossDataManager->AcquireUserBabyBoss)
    if (baby) babies.push_back({{"bbId", baby->bbId}, {"level", baby->level}});
  out["companions"] = babies;
  nlohmann::json items = nlohmann::json::object();
  for (const auto& item : profile.itemDataManager->AcquireItems)
    if (item) items[item->itemId] = item->quantity;
  out["boosters"] = items;
  if (profile.tempData) {
    const UnitStat& stat = profile.tempData->unitStat;
    out["stats"] = {{"Hp", stat.Hp},           {"Mp", stat.Mp},           {"RegenHp", stat.RegenHp},
                    {"RegenMp", stat.RegenMp}, {"physicAtk", stat.physicAtk}, {"magicAtk", stat.magicAtk}};
  }
  out["quarantined"] = profile.quarantinedKeys();
  return out;
}

void RegisterProfileTools() {
  // The profile is looked up each time the section is filled, so registering before a profile is
  // loaded is fine.
  Engine::Dump::RegisterSection("profile", [](nlohmann::json& member) {
    GameData* data = GameData::Instance();
    if (data == nullptr || data->playerData() == nullptr) {
      member = nullptr;
      return;
    }
    member = ProfileDump(*data->playerData());
  });
}

nlohmann::ordered_json ReadablePrefs(const Engine::IKeyValueStore& store) {
  // Parsed as ordered JSON so members show in the order the save holds them.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  const nlohmann::json stored = Engine::Dump::Prefs(store);
  for (const auto& [key, value] : stored.items()) {
    if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      // Only text that opens like an object or array is parsed; a saved string "12" stays a string
      // instead of turning into a number.
      if (!text.empty() && (text.front() == '{' || text.front() == '[')) {
        nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (!parsed.is_discarded()) {
          out[key] = std::move(parsed);
          continue;
        }
      }
    }
    // Also reached by text that starts with a bracket but does not parse, which is then shown as
    // the plain string.
    out[key] = nlohmann::ordered_json::parse(value.dump());
  }
  return out;
}

}  // namespace Vexlar
