/*
 * Owns the process's single RedDotSystem and turns companion and talent names into leaf writes on
 * it. Initialize lists the paths from the catalogue and builds the system over a save; after that
 * a switch builds its path, puts "Root/" in front and goes through SetLeaf to the shared system_.
 * The profile reaches the same static switches through the object from Switches, and the battle
 * result through UserAlertBattleUnlocks. AlertSave writes the tree to a key-value store as JSON
 * text and reads it back.
 */
#include "lobby/reddot/UserAlert.h"

#include <utility>

#include "data/DataEnums.h"
#include "data/DesignRecords.h"
#include "data/StaticData.h"
#include "engine/Runtime.h"
#include "engine/script/Dump.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreError.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

std::string WithName(std::string_view format, std::string_view name) { return DebugCustom::Format(format, name); }

// Forwards the profile's checks to the static switches.
class ProfileSwitches : public IUserAlert {
 public:
  void SetActiveNotifyUpgrade(std::string_view babyName) override { UserAlert::SetActiveNotifyUpgrade(babyName); }
  void SetOffNotifyUpgrade(std::string_view babyName) override { UserAlert::SetOffNotifyUpgrade(babyName); }
  void SetActiveNotifyUnlockBaby(std::string_view babyName) override { UserAlert::SetActiveNotifyUnlockBaby(babyName); }
  void SetOffNotifyUnlockBaby(std::string_view babyName) override { UserAlert::SetOffNotifyUnlockBaby(babyName); }
  void SetActiveNotifyTalent(std::string_view talentType) override { UserAlert::SetActiveNotifyTalent(talentType); }
  void SetOffNotifyTalent(std::string_view talentType) override { UserAlert::SetOffNotifyTalent(talentType); }
};

}  // namespace

// --- The store ------------------------------------------------------------------------------------

UserAlert::AlertSave::AlertSave(StoreSource store, std::ostream* notices)
    : store_(std::move(store)), notices_(notices) {}

Engine::IKeyValueStore* UserAlert::AlertSave::RunningGameStore() {
  return Engine::Runtime::HasCurrent() ? &Engine::Runtime::Current().store() : nullptr;
}

// The tree is written during the call, whatever the second argument says. With no store the data
// is dropped after a warning, and the counts live on in memory alone.
void UserAlert::AlertSave::SaveData(const SaveJson& data, bool /*writeImmediately*/) {
  Engine::IKeyValueStore* store = store_ ? store_() : nullptr;
  if (store == nullptr) {
    DebugCustom::LogWarning("red dots: no store; the counts are not kept");
    return;
  }
  std::string text = data.dump();
  // The profile's checks flip every switch on each wallet change; most leave the tree as stored,
  // and rewriting the same text would only cost a commit.
  if (store->HasKey(kSaveKey) && store->GetString(kSaveKey) == text) return;
  // A failed write is logged and goes no further, so flipping a switch does not throw a StoreError
  // at the caller. The next save compares with what the store really holds, and tries again if the
  // two still differ.
  try {
    store->SetString(std::string(kSaveKey), std::move(text));
  } catch (const Engine::StoreError& e) {
    DebugCustom::LogError("red dots: the counts could not be stored: {0}", e.what());
  }
}

std::optional<SaveJson> UserAlert::AlertSave::LoadData() {
  Engine::IKeyValueStore* store = store_ ? store_() : nullptr;
  if (store == nullptr) return std::nullopt;
  ProfileReader reader(*store, notices_);
  return reader.Json<SaveJson>(kSaveKey, [](const SaveJson& json) {
    SaveShape::RequireObject(json, "red dots");
    return json;
  });
}

// --- The system -----------------------------------------------------------------------------------

std::vector<std::string> UserAlert::GetRedDotKeys(const StaticData& catalogue) {
  std::vector<std::string> keys;
  for (const EnumEntry& entry : EnumEntries<BabyBossName>()) {
    keys.push_back(GetHeroUnlockAlertPath(entry.name));
    keys.push_back(GetHeroUpgradeAlertPath(entry.name));
    keys.push_back(GetUnlocKBabyLobby(entry.name));
  }
  for (const TalentData* talent : catalogue.TalentStaticData.Data)
    if (talent != nullptr) keys.push_back(GetTalentAlertPath(*talent));
  return keys;
}

void UserAlert::Initialize(const StaticData& catalogue, std::shared_ptr<ISave> save) {
  if (!save) save = std::make_shared<AlertSave>();
  // The old system goes before the new one is built, so two trees are not alive over one store at
  // once. If building the new one throws, system_ stays empty and the switches fall back to
  // logging.
  system_.reset();
  system_ = std::make_unique<RedDotSystem>(GetRedDotKeys(catalogue), std::move(save));
  DebugCustom::Log("CHECK {0}", system_->ToJson().dump());
  // The dump's "reddots": the tree in its stored form, null while there is none.
  Engine::Dump::RegisterSection("reddots", [](nlohmann::json& member) {
    // system_ is looked up when the dump is made, so the section follows a later Initialize or
    // Shutdown. Going through text gives the dump a plain nlohmann::json, whatever JSON type the
    // tree uses.
    if (system_) member = nlohmann::json::parse(system_->ToJson().dump());
  });
}

void UserAlert::Shutdown() { system_.reset(); }

IUserAlert& UserAlert::Switches() {
  // Made at the first call and kept until the process ends. It holds no state of its own, so the
  // reference may be taken before Initialize and stays usable after Shutdown.
  static ProfileSwitches switches;
  return switches;
}

// The path must already carry "Root/", since it goes to the tree unchanged. A call before
// Initialize or after Shutdown is logged and dropped; it is not replayed once a tree exists.
void UserAlert::SetLeaf(const std::string& path, int32_t value) {
  if (!system_) {
    DebugCustom::Log("red dots: not built yet; {0} stays as it is", path);
    return;
  }
  system_->Set(path, value);
}

void UserAlert::SetActiveNotifyUpgrade(std::string_view nameBoss) {
  SetLeaf("Root/" + GetHeroUpgradeAlertPath(nameBoss), 1);
}
void UserAlert::SetOffNotifyUpgrade(std::string_view nameBoss) {
  SetLeaf("Root/" + GetHeroUpgradeAlertPath(nameBoss), 0);
}
void UserAlert::SetActiveNotifyUnlockBaby(std::string_view nameBoss) {
  SetLeaf("Root/" + GetHeroUnlockAlertPath(nameBoss), 1);
}
void UserAlert::SetOffNotifyUnlockBaby(std::string_view nameBoss) {
  SetLeaf("Root/" + GetHeroUnlockAlertPath(nameBoss), 0);
}
// Builds the path by hand because GetTalentAlertPath needs a whole TalentData and the caller has
// just the type's name. The name must be spelled as EnumName gives it: type X has to end at
// "Root/Talent/X", the leaf GetRedDotKeys lists as "Talent/X".
void UserAlert::SetActiveNotifyTalent(std::string_view typeTalent) {
  SetLeaf("Root/Talent/" + std::string(typeTalent), 1);
}
void UserAlert::SetOffNotifyTalent(std::string_view typeTalent) {
  SetLeaf("Root/Talent/" + std::string(typeTalent), 0);
}

void UserAlert::SetNotifyUnlockBabyLobby(std::string_view nameBoss, int32_t val) {
  DebugCustom::Log("Name Baby{0}....{1}", nameBoss, val);
  SetLeaf("Root/" + GetUnlocKBabyLobby(nameBoss), val);
}

std::string UserAlert::GetHeroUnlockAlertPath(std::string_view bossName) {
  return WithName("Hall/{0}/Unlock", bossName);
}
std::string UserAlert::GetHeroUpgradeAlertPath(std::string_view bossName) {
  return WithName("Hall/{0}/Upgrade", bossName);
}
std::string UserAlert::GetUnlocKBabyLobby(std::string_view bossName) { return WithName("LobbyUnlock/{0}", bossName); }
std::string UserAlert::GetTalentAlertPath(const TalentData& talentData) {
  return WithName("Talent/{0}", EnumName(talentData.TalentType));
}

void UserAlertBattleUnlocks::SetNotifyUnlockBabyLobby(std::string_view babyName) {
  UserAlert::SetNotifyUnlockBabyLobby(babyName, 1);
}

}  // namespace Vexlar
