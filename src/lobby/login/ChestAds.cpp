/*
 * Keeps the opening times of the advertisement chests and pays out their rewards. The stored list
 * is read and matched to the designed chests at construction; after that the object works on its
 * own copy in `stored_`, which `SecondsLeft` reads and `Open` changes, and a change is written
 * back as the whole list. The JSON helpers turn that list into its saved form and back. The design
 * records are held by pointer, so they must outlive the object.
 */
#include "lobby/login/ChestAds.h"

#include <chrono>
#include <utility>

#include "data/StaticData.h"
#include "data/profile/PlayerData.h"
#include "data/profile/PrefsKey.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// The list as stored, or nullopt when there is none to use: missing, "", "null", "[]" or
// unreadable (then kept aside by the reader with a notice).
std::optional<std::vector<DataPlayerChestAds>> ReadChests(const LoginServices& services) {
  if (services.store == nullptr) return std::nullopt;
  ProfileReader reader(*services.store, services.notices);
  std::optional<std::vector<DataPlayerChestAds>> read = reader.Json<std::vector<DataPlayerChestAds>>(
      PrefsKey::PLAYER_CHEST_ADS, [](const SaveJson& json) -> std::vector<DataPlayerChestAds> {
        // A stored null becomes an empty list here rather than a shape error, and the empty check
        // below then reports it as no list.
        if (json.is_null()) return {};
        return ChestsAdsFromJson(json);
      });
  if (!read || read->empty()) return std::nullopt;
  return read;
}

}  // namespace

SaveJson ChestsAdsToJson(const std::vector<DataPlayerChestAds>& chests) {
  SaveJson json = SaveJson::array();
  for (const DataPlayerChestAds& chest : chests) {
    SaveJson entry = SaveJson::object();
    entry["idChest"] = chest.idChest;
    entry["lastTimeWatch"] = chest.lastTimeWatch;
    json.push_back(std::move(entry));
  }
  return json;
}

std::vector<DataPlayerChestAds> ChestsAdsFromJson(const SaveJson& json) {
  SaveShape::RequireArray(json, "advertisement chests");
  std::vector<DataPlayerChestAds> chests;
  for (const SaveJson& entry : json) {
    // An entry that is not an object fails the whole read, so a partly read list is not returned.
    SaveShape::RequireObject(entry, "advertisement chest");
    chests.push_back({SaveShape::StringMember(entry, "idChest"), SaveShape::StringMember(entry, "lastTimeWatch")});
  }
  return chests;
}

ChestAdsLogic::ChestAdsLogic(LoginServices services, std::vector<const DataChestAds*> chests, DayClock::TimePoint now)
    : services_(std::move(services)), chests_(std::move(chests)) {
  if (std::optional<std::vector<DataPlayerChestAds>> read = ReadChests(services_)) stored_ = std::move(*read);
  // Never opened: ready, as if opened a day ago.
  const std::string dayAgo = DayClock::DateTimeText(now - std::chrono::hours(24));
  bool added = false;
  for (const DataChestAds* chest : chests_) {
    // The lookup also sees entries added earlier in this loop, so two designed chests with the
    // same id share one stored entry.
    if (StoredChest(chest->id) != nullptr) continue;
    stored_.push_back({chest->id, dayAgo});
    added = true;
  }
  // Writes only when an entry was added, so making this object over a complete list leaves the
  // store alone.
  if (added) Store();
}

const DataChestAds* ChestAdsLogic::Chest(std::string_view key) const {
  for (const DataChestAds* chest : chests_)
    if (chest->id == key) return chest;
  return nullptr;
}

DataPlayerChestAds* ChestAdsLogic::StoredChest(std::string_view key) {
  for (DataPlayerChestAds& chest : stored_)
    if (chest.idChest == key) return &chest;
  return nullptr;
}

const DataPlayerChestAds* ChestAdsLogic::StoredChest(std::string_view key) const {
  for (const DataPlayerChestAds& chest : stored_)
    if (chest.idChest == key) return &chest;
  return nullptr;
}

double ChestAdsLogic::SecondsLeft(const DataChestAds& chest, DayClock::TimePoint now) const {
  const DataPlayerChestAds* stored = StoredChest(chest.id);
  std::optional<DayClock::TimePoint> last = stored != nullptr ? DayClock::ParseDateTime(stored->lastTimeWatch) : std::nullopt;
  if (!last) return -1;
  // With a 300 second cooldown, 100 seconds since the opening leave 200, and 301 seconds give -1.
  // Exactly 300 give 0, which is returned as 0, not as -1.
  const double left = chest.timeCooldownChest - DayClock::SecondsBetween(*last, now);
  return left < 0 ? -1 : left;
}

std::optional<std::vector<PriceData>> ChestAdsLogic::Open(std::string_view key, DayClock::TimePoint now) {
  const DataChestAds* chest = Chest(key);
  if (chest == nullptr) {
    DebugCustom::LogWarning("chests: no chest '{0}' to open", key);
    return std::nullopt;
  }
  // This check and the one for the key come before the first draw, so a refused opening uses up no
  // random numbers and changes no stored time.
  if (services_.profile == nullptr) {
    DebugCustom::LogWarning("chests: no profile to pay into; the chest stays shut");
    return std::nullopt;
  }
  Engine::Random& random = services_.Rng();
  std::vector<PriceData> entries;
  if (services_.catalogue != nullptr) {
    const auto& companions = services_.catalogue->babyBossData.Data;
    // An empty table is skipped without a draw, as there is nothing to index; the chest then pays
    // its remaining entries.
    if (!companions.empty()) {
      PriceData frag(chest->sizeFrag, Currency::FRAG);
      frag.bbFrag = companions[static_cast<size_t>(random.Range(0, static_cast<int>(companions.size())))];
      frag.bbFragId = frag.bbFrag->id;
      entries.push_back(frag);
    }
    const auto& boosters = services_.catalogue->itemData.Data;
    if (!boosters.empty()) {
      PriceData item(chest->sizeItem, Currency::ITEM);
      item.item = boosters[static_cast<size_t>(random.Range(0, static_cast<int>(boosters.size())))];
      item.itemId = item.item->id;
      entries.push_back(item);
    }
  }
  // Draws only when the maximum is above the minimum; with both at 50, the chest pays 50 without a
  // draw.
  const int32_t gold = chest->maxGold > chest->minGold ? random.Range(chest->minGold, chest->maxGold) : chest->minGold;
  entries.emplace_back(gold, Currency::GOLD);
  services_.profile->GainArrReward(entries, 1);

  // An existing entry is changed in place, so opening a chest again does not add a second entry
  // for its id.
  if (DataPlayerChestAds* stored = StoredChest(key)) stored->lastTimeWatch = DayClock::DateTimeText(now);
  else stored_.push_back({std::string(key), DayClock::DateTimeText(now)});
  Store();
  return entries;
}

bool ChestAdsLogic::Store() const {
  ProfileWriter writer;
  writer.Json(std::string(PrefsKey::PLAYER_CHEST_ADS), ChestsAdsToJson(stored_));
  return services_.Commit(writer);
}

}  // namespace Vexlar
