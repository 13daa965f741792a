/*
 * Builds the developer's cheat panel, offers the same cheats as a script command, and wipes the
 * save on request. A panel button calls its CheatManager, while a script line is checked by
 * CheckCheat and run by RunCheat; both routes reach the functions in Cheats. The wipe crosses
 * scenes: the confirmation sets a flag and loads a small scene of its own, whose step takes the
 * flag, empties the store and loads the lobby again. The flag and the reload callback live in
 * function statics, because the objects of the old scene cannot carry them over.
 */
#include "lobby/debug/DebugPanel.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/hud/HudWidgets.h"
#include "data/DataEnums.h"
#include "data/DesignRecords.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/script/Dump.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "lobby/TickTimer.h"
#include "lobby/debug/CheatManager.h"
#include "lobby/settings/SoundSettings.h"
#include "lobby/shop/ShopScreens.h"
#include "lobby/widgets/AlertPopupUI.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/DebugCustom.h"
#include "services/debug/DebugComponents.h"
#include "services/debug/FrameDebug.h"
#include "services/localization/Localization.h"
#include "services/sound/SoundManager.h"

namespace Vexlar {

namespace {

// Has to match the names the objects are built with: "HomeScreen" and "Cheats" by the home screen,
// "Panel" by BuildDebugPanel. If one is renamed, LivePanel finds nothing and a script's boss
// switch no longer recolours the button.
constexpr const char* kPanelPath = "LobbyCanvas/HomeScreen/Cheats/Panel";

// The companion a panel press of "UnlockLastPhase" names: the one on the home screen, else the
// catalogue's first.
std::string HomeCompanionName() {
  const GameData* data = GameData::Instance();
  if (data == nullptr) return {};
  const StaticData& catalogue = data->staticData();
  const BabyBossData* record = nullptr;
  if (const PlayerData* profile = data->playerData())
    record = catalogue.babyBossData.GetData(profile->IdHomeCharacter());
  if (record == nullptr && !catalogue.babyBossData.Data.empty()) record = catalogue.babyBossData.Data.front();
  // The enum's name is the form that IsCompanionName compares a script's argument with, so the
  // button and the script pass the same kind of text. It is empty when neither the profile nor the
  // catalogue gives a record.
  return record != nullptr ? std::string(EnumName(record->babyName)) : std::string();
}

// Falls back to chapter 1 without a profile, so the button still has a level to pass; the cheat
// itself then logs that no profile is loaded.
int32_t CurrentChapter() {
  const GameData* data = GameData::Instance();
  if (data == nullptr || data->playerData() == nullptr) return 1;
  return data->playerData()->campaignDataManager->CurChapterlevel();
}

// Runs in the wipe's own scene, a frame after the lobby was torn down: nothing that holds the old
// profile is alive and the lobby's tick is not saving, so the empty store stays empty until the new
// profile commits its first play.
bool& WipeConfirmed() {
  static bool confirmed = false;
  return confirmed;
}

class StoreWipeStep : public Engine::Component {
 public:
  void Start() override {
    // Reading the flag also clears it, so one confirmation pays for one wipe. If this scene is
    // entered without a confirmation, the step skips the store and goes straight back to the
    // lobby.
    if (std::exchange(WipeConfirmed(), false)) {
      if (auto* clear = gameObject().GetComponent<ClearPlayerStore>()) clear->DeleteDataPlayerStore();
    }
    Engine::Runtime::Current().scenes().LoadScene(TickTimer::SCENE_NAME);
  }
};

void BuildWipeScene(Engine::Scene&) {
  Engine::GameObject& root = Engine::GameObject::Create("StoreWipe");
  // StoreWipeStep looks for ClearPlayerStore on its own object, so the two components must share
  // this root.
  root.AddComponent<ClearPlayerStore>();
  root.AddComponent<StoreWipeStep>();
}

// Kept outside the store-cleared callback so that InstallDebugTools can replace it and
// UninstallDebugTools can drop it.
std::function<void()>& ReloadProfile() {
  static std::function<void()> reload;
  return reload;
}

CheatManager* LivePanel() {
  Engine::GameObject* panel = Engine::GameObject::Find(kPanelPath);
  return panel != nullptr ? panel->GetComponent<CheatManager>() : nullptr;
}

// Accepts a text only when the whole of it is a number that fits 32 bits: "12" gives 12, while
// "12a" stops before its end, "" has no digits and "99999999999" is out of range, so these three
// give nothing. A leading plus sign is refused too.
std::optional<int32_t> ParseInt(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

bool IsCompanionName(const std::string& name) {
  const GameData* data = GameData::Instance();
  if (data == nullptr) return true;  // nothing to check against yet; the run says what it finds
  for (const BabyBossData* record : data->staticData().babyBossData.Data)
    if (record != nullptr && EnumName(record->babyName) == name) return true;
  return false;
}

// The cheats a script names, and how many words each takes.
struct ScriptCheat {
  const char* name;
  const char* argument;  // null: none
};
// CheckCheat and the usage text read this table, but RunCheat has its own chain of names. A new
// cheat needs both: with only a row here it would pass the check and then do nothing.
constexpr ScriptCheat kScriptCheats[] = {
    {"boss1hp", nullptr},         {"gold", nullptr},           {"booster", nullptr},
    {"unlockstage", nullptr},     {"stageinchapter", "N"},     {"resetsupplycrate", nullptr},
    {"checktileslock", nullptr},  {"checklogads", nullptr},    {"unlocklastphase", "NAME"},
};

// Joins the table's rows in their order, as in "usage: cheat
// boss1hp|gold|booster|unlockstage|stageinchapter N", and so on.
std::string CheatUsage() {
  std::string usage = "usage: cheat ";
  bool first = true;
  for (const ScriptCheat& c : kScriptCheats) {
    if (!first) usage += "|";
    first = false;
    usage += c.name;
    if (c.argument != nullptr) usage += std::string(" ") + c.argument;
  }
  return usage;
}

// Returns the error text, or nothing when the arguments are good. The tests go from the name to
// the word count to the value, so args[1] is read only once the count has shown that it exists.
std::optional<std::string> CheckCheat(const std::vector<std::string>& args) {
  if (args.empty()) return CheatUsage();
  const ScriptCheat* found = nullptr;
  for (const ScriptCheat& c : kScriptCheats)
    if (args[0] == c.name) found = &c;
  if (found == nullptr) return "unknown cheat '" + args[0] + "' (" + CheatUsage() + ")";
  // The cheat's name counts as a word: "gold" needs exactly 1, "stageinchapter 3" exactly 2.
  const size_t words = found->argument != nullptr ? 2 : 1;
  if (args.size() != words)
    return "cheat " + args[0] + (found->argument != nullptr ? std::string(" takes ") + found->argument
                                                            : std::string(" takes no argument"));
  if (args[0] == "stageinchapter" && !ParseInt(args[1]))
    return "cheat stageinchapter: '" + args[1] + "' is not a chapter level";
  if (args[0] == "unlocklastphase" && !IsCompanionName(args[1]))
    return "cheat unlocklastphase: no companion named '" + args[1] + "'";
  return std::nullopt;
}

// Relies on arguments that CheckCheat has accepted: it reads args[0] and args[1] and unwraps the
// parsed chapter without testing them again.
Engine::ScriptStep RunCheat(Engine::ScriptHost&, const std::vector<std::string>& args) {
  const std::string& name = args[0];
  GameData* data = GameData::Instance();
  if (data == nullptr) return Engine::ScriptStep::Error("cheat " + name + ": no game data is loaded");
  // The cheats that change the profile only log a warning when there is none. Testing for it here
  // turns that into an error for the script; the five names listed can run without a profile.
  const bool needsProfile = name != "boss1hp" && name != "checktileslock" && name != "checklogads" &&
                            name != "resetsupplycrate" && name != "unlocklastphase";
  if (needsProfile && data->playerData() == nullptr)
    return Engine::ScriptStep::Error("cheat " + name + ": no profile is loaded");
  if (name == "boss1hp") {
    // The panel, when shown, keeps its switch's colour in step.
    if (CheatManager* panel = LivePanel()) {
      // Goes through the component because it holds its own copy of the switch. Were only the
      // setting turned on, the panel's flag would still be off, and the next press would set it on
      // once more instead of off.
      panel->ActiveCheatBoss1Hp();
    } else {
      Cheats::SetBossOneHp(!Cheats::BossOneHp());
    }
  } else if (name == "gold") {
    Cheats::AddGold(CheatManager::kDefaultCheatGold);
  } else if (name == "booster") {
    Cheats::FillBoosters();
  } else if (name == "unlockstage") {
    Cheats::UnlockAllStages();
  } else if (name == "stageinchapter") {
    Cheats::UnlockChapterStages(*ParseInt(args[1]));
  } else if (name == "resetsupplycrate") {
    Cheats::ResetSupplyCrates();
  } else if (name == "checktileslock") {
    Cheats::TilesLockReport();
  } else if (name == "checklogads") {
    Cheats::RequestAdsLog();
  } else if (name == "unlocklastphase") {
    Cheats::NotifyCompanionUnlock(args[1]);
  }
  return Engine::ScriptStep::Next();
}

}  // namespace

CheatManager* BuildDebugPanel(Engine::GameObject& cheatsArea) {
  if (!DebugTools::enabled) return nullptr;
  Engine::Runtime::ConstructionScope scope;
  Engine::GameObject& root = Hud::Box(cheatsArea, "Panel", {8, 88}, {160, 470});
  Hud::AddImage(root, Engine::Sprites::PanelDark, Engine::Color{1, 1, 1, 0.85f}).raycastTarget = true;
  auto& cheats = root.AddComponent<CheatManager>();
  // The click handlers hold this reference instead of a bare pointer and ask it for the component
  // at each press, so a press after the panel is gone does nothing.
  Engine::Ref<CheatManager> self(&cheats);

  auto& fps = root.AddComponent<FrameDebug>();
  fps.tmp = &LobbyUi::AddLabel(root, "Fps", {8, 4}, {144, 26}, "", 18);

  struct Entry {
    const char* name;
    const char* caption;
    std::function<void(CheatManager&)> action;
  };
  // The captions are fixed text. "+20000 gold" repeats kDefaultCheatGold and "Boosters x10" the
  // quantity in FillBoosters, so they have to be changed together.
  const std::vector<Entry> entries = {
      {"Boss1Hp", "Boss 1 HP", [](CheatManager& c) { c.ActiveCheatBoss1Hp(); }},
      {"Gold", "+20000 gold", [](CheatManager& c) { c.CheatGold(); }},
      {"Booster", "Boosters x10", [](CheatManager& c) { c.CheatBooster(); }},
      {"UnlockStage", "All stages", [](CheatManager& c) { c.CheatUnlockStage(); }},
      {"StageInChapter", "This chapter", [](CheatManager& c) { c.CheatStageInChapter(CurrentChapter()); }},
      {"ResetSupplyCrate", "Ad chests", [](CheatManager& c) { c.ResetTimeSupplyCrate(); }},
      {"CheckLogAds", "Log ads", [](CheatManager& c) { c.CheckLogAds(); }},
      {"CheckTilesLock", "Locked tiles", [](CheatManager& c) { c.CheckTilesLock(); }},
      {"UnlockLastPhase", "Unlock notice", [](CheatManager& c) { c.TestUnlockLastPhase(HomeCompanionName()); }},
      {"WipeSave", "Wipe save", [](CheatManager&) { RequestStoreWipe(); }},
  };
  float y = 34;
  for (const Entry& entry : entries) {
    // The names are C strings, so one side is made a string_view to compare the text and not the
    // pointers.
    const bool isSwitch = std::string_view(entry.name) == "Boss1Hp";
    Engine::Button& button =
        LobbyUi::AddButton(root, entry.name, {8, y}, {144, 38},
                           isSwitch ? Engine::Sprites::ButtonWhite : Engine::Sprites::ButtonBlue, entry.caption, 16);
    // This is the image that Recolour tints, so it must be set for the switch to show its state.
    if (isSwitch) cheats.imgBtnCheatBoss1Hp = button.gameObject().GetComponent<Engine::Image>();
    button.onClick.Add(cheats, [self, action = entry.action] {
      if (CheatManager* c = self.Get()) action(*c);
    });
    // Each button is 38 high with a gap of 5. The ten start at 34, 77 and so on up to 421, and the
    // last ends at 459, inside the panel's 470; an eleventh would end at 502, so the panel would
    // have to grow.
    y += 43;
  }
  return &cheats;
}

void RequestStoreWipe() {
  AlertPopupUI* alert = AlertPopupUI::Instance();
  if (alert == nullptr) {
    DebugCustom::LogWarning("Wipe save: no alert box to confirm with; nothing is wiped");
    return;
  }
  alert->Show(
      "Delete every saved value? The game starts again as a first play.",
      [] {
        // The lobby goes first, with the profile it was built over still alive under it.
        Engine::SceneManager& scenes = Engine::Runtime::Current().scenes();
        // The scene stays registered after the first wipe, so a second wipe in the same run must
        // not register it again.
        if (!scenes.IsRegistered(DebugTools::kWipeScene)) scenes.Register(DebugTools::kWipeScene, BuildWipeScene);
        // Set before the scene is loaded, because the wipe step reads it as soon as it starts.
        WipeConfirmed() = true;
        scenes.LoadScene(DebugTools::kWipeScene);
      },
      nullptr, "Wipe save");
}

void InstallDebugTools(bool enabled, std::function<void()> reloadProfile) {
  DebugTools::enabled = enabled;
  ShopCheats::debugCheats = enabled;
  ReloadProfile() = std::move(reloadProfile);
  ClearPlayerStore::onStoreCleared = [] {
    // The profile is reloaded before the sound and language settings are applied. The callback may
    // be empty, and then only the settings follow the store.
    if (ReloadProfile()) ReloadProfile()();
    // The settings kept in the store follow it too: the switches back to their defaults (on), then
    // whatever the store says.
    Engine::AudioMixer& mixer = Engine::Runtime::Current().audio();
    for (Engine::AudioTrack track : {Engine::AudioTrack::Music, Engine::AudioTrack::Interface, Engine::AudioTrack::Effects})
      mixer.SetTrackMuted(track, false);
    SoundManager::ApplyStoredSwitches();
    // The slider volumes too, or the tracks keep the wiped save's until the next launch.
    SoundSettings::Apply();
    // A negative value means that no language is saved; the one in use then stays.
    if (int saved = Localization::GetSavedLanguage(); saved >= 0) Localization::SetLanguage(saved);
  };
}

// Undoes InstallDebugTools and also drops a confirmation that was not used, so that it cannot set
// off a wipe in a later run within the same process.
void UninstallDebugTools() {
  DebugTools::enabled = false;
  ShopCheats::debugCheats = false;
  ReloadProfile() = nullptr;
  WipeConfirmed() = false;
  ClearPlayerStore::onStoreCleared = nullptr;
}

void RegisterDebugTools() {
  Engine::ScriptRunner::RegisterCommand("cheat", {CheckCheat, RunCheat});
  // The values are read when a dump is taken, not when the section is registered. Without game
  // data "bossOneHp" is false.
  Engine::Dump::RegisterSection("cheats", [](nlohmann::json& member) {
    member = {{"debug", DebugTools::enabled}, {"bossOneHp", Cheats::BossOneHp()}};
  });
}

}  // namespace Vexlar
