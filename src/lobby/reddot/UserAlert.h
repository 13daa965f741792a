#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/result/BattleResult.h"
#include "data/profile/ProfileContext.h"
#include "lobby/reddot/RedDotSystem.h"

namespace Engine {
class IKeyValueStore;
}

namespace Vexlar {

class StaticData;
struct TalentData;

// The game's red dots: the tree's paths, the switches the profile and the screens flip, and the path
// builders the buttons use. One system for the process, made by Initialize (the launcher does it when
// the profile is loaded); before that every switch is logged and does nothing.
//
// The tree, in this order: for each companion name "Hall/<name>/Unlock", "Hall/<name>/Upgrade" and
// "LobbyUnlock/<name>"; then "Talent/<type>" for each talent of the catalogue.
class UserAlert {
 public:
  // The store key of the tree (its JSON text).
  static constexpr std::string_view kSaveKey = "notification";

  // Keeps the tree under kSaveKey of a key-value store. A stored value that is not a JSON object is
  // moved aside (kSaveKey + ".corrupt") with a notice, and reads as nothing.
  class AlertSave : public ISave {
   public:
    using StoreSource = std::function<Engine::IKeyValueStore*()>;
    // `store` is asked at each read and write (the running game's store by default), so the tree
    // never holds on to a store that is gone; `notices` null is std::cerr.
    explicit AlertSave(StoreSource store = RunningGameStore, std::ostream* notices = nullptr);
    void SaveData(const SaveJson& data, bool writeImmediately) override;
    std::optional<SaveJson> LoadData() override;

    static Engine::IKeyValueStore* RunningGameStore();

   private:
    StoreSource store_;
    std::ostream* notices_;
  };

  // The tree's paths (without "Root/").
  static std::vector<std::string> GetRedDotKeys(const StaticData& catalogue);
  // Builds the system from the game's paths over `save` (an AlertSave by default), replacing one made
  // before, and logs "CHECK" with the stored text. The dump's "reddots" shows the tree.
  static void Initialize(const StaticData& catalogue, std::shared_ptr<ISave> save = nullptr);
  // Drops the system (tests; a new launch in the same process).
  static void Shutdown();
  static RedDotSystem* system() { return system_.get(); }

  // The profile's seam: each call forwards to the switches below.
  static IUserAlert& Switches();

  static void SetActiveNotifyUpgrade(std::string_view nameBoss);
  static void SetOffNotifyUpgrade(std::string_view nameBoss);
  static void SetActiveNotifyUnlockBaby(std::string_view nameBoss);
  static void SetOffNotifyUnlockBaby(std::string_view nameBoss);
  static void SetActiveNotifyTalent(std::string_view typeTalent);
  static void SetOffNotifyTalent(std::string_view typeTalent);
  // The home screen's mark of a companion made available by a first clear (1) or chosen (0).
  static void SetNotifyUnlockBabyLobby(std::string_view nameBoss, int32_t val);

  // Paths for buttons (no "Root/" prefix).
  static std::string GetHeroUnlockAlertPath(std::string_view bossName);
  static std::string GetHeroUpgradeAlertPath(std::string_view bossName);
  static std::string GetUnlocKBabyLobby(std::string_view bossName);
  static std::string GetTalentAlertPath(const TalentData& talentData);

 private:
  static void SetLeaf(const std::string& path, int32_t value);
  static inline std::unique_ptr<RedDotSystem> system_;
};

// The battle result's hand-off: a first clear marks the companion it made available on the home
// screen ("LobbyUnlock/<name>").
class UserAlertBattleUnlocks : public IBattleUnlockAlerts {
 public:
  void SetNotifyUnlockBabyLobby(std::string_view babyName) override;
};

}  // namespace Vexlar
