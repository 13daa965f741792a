#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DesignRecords.h"
#include "data/profile/StoredValues.h"
#include "lobby/login/LoginWidgets.h"
#include "services/DayClock.h"

namespace Vexlar {

// One stored advertisement chest ("player_chest_ads" holds the list): its id and when it was last
// opened ("YYYY-MM-DDTHH:MM:SS" local; an unreadable time reads as long ago, so the chest is ready).
struct DataPlayerChestAds {
  std::string idChest;
  std::string lastTimeWatch;
  bool operator==(const DataPlayerChestAds&) const = default;
};

SaveJson ChestsAdsToJson(const std::vector<DataPlayerChestAds>& chests);
// ShapeError for anything but a list of chests.
std::vector<DataPlayerChestAds> ChestsAdsFromJson(const SaveJson& json);

// The advertisement chests' stored times against the designed chests. Made, it reads the stored
// list and matches it to the chests by id: a chest the list lacks (a first start, a list cleared by
// the debug reset, a chest designed later) is added as opened a day ago and the list stored; an id
// no chest has any more is kept as it is and otherwise ignored.
class ChestAdsLogic {
 public:
  ChestAdsLogic(LoginServices services, std::vector<const DataChestAds*> chests, DayClock::TimePoint now);

  // Seconds until the chest can be opened again, or -1 when it can be now. A chest opened "in the
  // future" (the clock was moved back) waits its cooldown from now, never longer.
  double SecondsLeft(const DataChestAds& chest, DayClock::TimePoint now) const;
  // Opens the chest for a watched advertisement: draws its fragments, boosters and gold, pays them,
  // stamps `now` as its opening and stores it all in one commit. nullopt (nothing paid or stored)
  // for an unknown key or without a profile.
  std::optional<std::vector<PriceData>> Open(std::string_view key, DayClock::TimePoint now);

  const DataChestAds* Chest(std::string_view key) const;
  const std::vector<DataPlayerChestAds>& stored() const { return stored_; }

 private:
  DataPlayerChestAds* StoredChest(std::string_view key);
  const DataPlayerChestAds* StoredChest(std::string_view key) const;
  bool Store() const;

  LoginServices services_;
  std::vector<const DataChestAds*> chests_;
  std::vector<DataPlayerChestAds> stored_;
};

}  // namespace Vexlar
