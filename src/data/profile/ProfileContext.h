#pragma once

#include <any>
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "core/EventID.h"
#include "engine/random/Uuid.h"

namespace Engine {
class IKeyValueStore;
}

namespace Vexlar {

class StaticData;
struct GameSetting;
class ProfileReader;

// The red-dot switches the profile flips when resources change (the notification tree fills it in).
// Arguments are enum value names (a BabyBossName or a TalentType).
class IUserAlert {
 public:
  virtual ~IUserAlert() = default;
  virtual void SetActiveNotifyUpgrade(std::string_view babyName) = 0;
  virtual void SetOffNotifyUpgrade(std::string_view babyName) = 0;
  virtual void SetActiveNotifyUnlockBaby(std::string_view babyName) = 0;
  virtual void SetOffNotifyUnlockBaby(std::string_view babyName) = 0;
  virtual void SetActiveNotifyTalent(std::string_view talentType) = 0;
  virtual void SetOffNotifyTalent(std::string_view talentType) = 0;
};

// What the profile needs from the running game, each replaceable by tests.
struct ProfileServices {
  Engine::IKeyValueStore* store = nullptr;
  const StaticData* catalogue = nullptr;
  const GameSetting* setting = nullptr;
  // Posts an event on the bus; unset posts nothing.
  std::function<void(EventID, const std::any&)> postEvent;
  // A new owned-record id; unset uses the engine's generator.
  std::function<std::string()> newId;
  // The wall clock (energy); unset uses the system clock.
  std::function<std::chrono::system_clock::time_point()> wallNow;
  // Seconds since the program started, monotonic (the save rule); unset reads 0.
  std::function<double()> secondsSinceStart;
  // Where notices to the player go (an unreadable saved value); null is std::cerr.
  std::ostream* notices = nullptr;
  // The red dots; null switches none.
  IUserAlert* alerts = nullptr;
};

// What each manager of the profile is given when it is made: the catalogue, the settings, the stored
// keys and whether this launch is the first play, plus the shared hooks.
struct ProfileContext {
  const StaticData& catalogue;
  const GameSetting& setting;
  ProfileReader& reader;
  bool isFirstPlay = false;
  std::function<std::string()> newId;
  std::function<void(EventID, const std::any&)> postEvent;
  // The profile's resource checks (red dots). They do nothing while the profile is loading.
  std::function<void()> checkDataResourcesUpdateBaby;
  std::function<void()> checkDataResourcesUnlockBaby;

  // A fresh owned-record id: the given generator, else the engine's.
  std::string NewId() const { return newId ? newId() : Engine::NewUuid(); }

  void Post(EventID id, const std::any& payload = {}) const {
    if (postEvent) postEvent(id, payload);
  }
};

}  // namespace Vexlar
