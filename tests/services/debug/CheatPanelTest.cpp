/*
 * Taps the buttons of the lobby's cheat panel, or calls the cheats and the script parser directly,
 * and reads the outcome from the profile, the store, the mixer or the log. The fixture installs
 * the debug tools with a callback that loads a profile, which is how a wipe gets its new one. A
 * test must launch the lobby before it taps, and relaunches to see what was really saved. The last
 * tests follow the wipe from its confirmation popup to the rebuilt lobby.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DesignRecords.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTrack.h"
#include "engine/object/GameObject.h"
#include "engine/script/ScriptRunner.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Graphic.h"
#include "lobby/debug/CheatManager.h"
#include "lobby/debug/DebugPanel.h"
#include "lobby/home/HomeLobby.h"
#include "lobby/main/MainLobby.h"
#include "lobby/reddot/RedDotSystem.h"
#include "lobby/reddot/UserAlert.h"
#include "lobby/settings/SoundSettings.h"
#include "lobby/shop/ShopScreens.h"
#include "lobby/widgets/AlertPopupUI.h"
#include "services/localization/Localization.h"

namespace Vexlar {
namespace {

// The real lobby with the developer's switch on (the wipe reloads the fixture's profile), or off.
class CheatPanel : public Testing::HomeLobby {
 protected:
  inline static const std::string kPanel = kHome + "Cheats/Panel/";

  CheatPanel() {
    // The callback captures the fixture, so it must not stay installed longer than the fixture
    // lives.
    InstallDebugTools(true, [this] { LoadProfile(); });
    RegisterDebugTools();
  }
  // A derived destructor runs before its base's, so the tools let go of the callback while the
  // lobby fixture still exists.
  ~CheatPanel() override { UninstallDebugTools(); }

  // Looks the profile up on every call, because a wipe loads a new one. A reference taken before a
  // wipe must not be used after it.
  PlayerData& Profile() const { return *GameData::Instance()->playerData(); }
  const StaticData& Catalogue() const { return GameData::Instance()->staticData(); }
  Engine::Image& BossSwitch() const {
    return *Engine::GameObject::Find(kPanel + "Boss1Hp")->GetComponent<Engine::Image>();
  }
  // Gathers the stage ids of each chapter in normalData, the set that the unlock test expects to
  // hold three stars.
  std::vector<std::string> AllStages() const {
    std::vector<std::string> ids;
    for (const auto& [level, chapter] : Catalogue().campaignData.normalData->dictMode.map())
      for (const StageData& stage : chapter.arrStage) ids.push_back(stage.id);
    return ids;
  }
  std::optional<std::string> ParseError(const std::string& line) {
    std::string error;
    if (Engine::ScriptRunner::Parse(line + "\n", error)) return std::nullopt;
    return error;
  }
};

const Engine::Color kGreen{0, 1, 0, 1};
const Engine::Color kRed{1, 0, 0, 1};

TEST_F(CheatPanel, IsBuiltOnlyWithTheDeveloperSwitch) {
  const std::vector<std::string> buttons = {"Boss1Hp",      "Gold",        "Booster",        "UnlockStage",
                                            "StageInChapter", "ResetSupplyCrate", "CheckLogAds", "CheckTilesLock",
                                            "UnlockLastPhase", "WipeSave", "Fps"};
  // The constructor already installed the tools switched on, so the first pass has to install them
  // again switched off. Each pass then launches, because the panel is built with the lobby.
  for (bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    InstallDebugTools(enabled, [this] { LoadProfile(); });
    EXPECT_EQ(ShopCheats::debugCheats, enabled);
    Launch();
    // The Cheats object exists with the switch on or off; only the buttons inside it depend on the
    // switch.
    ASSERT_NE(Engine::GameObject::Find(kHome + "Cheats"), nullptr);
    for (const std::string& name : buttons) EXPECT_EQ(Shown(kPanel + name), enabled) << name;
  }
  // A frame later the readout shows the rate.
  Frames(40);
  // At sixty frames a second the readout refreshes about every 31 frames, so the 40 frames just
  // run cover at least one refresh.
  EXPECT_EQ(Engine::GameObject::Find(kPanel + "Fps")->GetComponent<Engine::Text>()->text, "60");
}

TEST_F(CheatPanel, TheBossSwitchFlipsTheOneHitPointSettingAndShowsItInItsColour) {
  Launch();
  EXPECT_EQ(BossSwitch().color, kRed) << "off at start";
  // Two presses go on and then off again, so the script's change below starts from a switch that
  // is off.
  const struct {
    bool on;
    Engine::Color color;
  } afterPress[] = {{true, kGreen}, {false, kRed}};
  for (const auto& expected : afterPress) {
    Tap(kPanel + "Boss1Hp");
    EXPECT_EQ(GameData::Instance()->setting().isTestEnemy, expected.on);
    EXPECT_EQ(BossSwitch().color, expected.color);
  }
  // A switch thrown elsewhere (a script) shows when the panel is next built.
  Cheats::SetBossOneHp(true);
  Launch();
  EXPECT_EQ(BossSwitch().color, kGreen);
}

TEST_F(CheatPanel, GoldAndBoostersChangeTheProfileAndAreKeptByTheNextSave) {
  Launch();
  const int32_t gold = Profile().GetCurrency(Currency::GOLD);
  // Cleared before the taps, so that a dirty flag seen afterwards can only come from the cheats.
  Profile().isDirty = false;
  Tap(kPanel + "Gold");
  Tap(kPanel + "Booster");
  EXPECT_EQ(Profile().GetCurrency(Currency::GOLD), gold + 20000);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(Profile().itemDataManager->AcquireItems.empty());
  for (const auto& item : Profile().itemDataManager->AcquireItems) EXPECT_EQ(item->quantity, 10) << item->itemId;
  EXPECT_TRUE(Profile().isDirty) << "the lobby's next tick saves them";

  // The test itself never calls Save, so the gold and boosters come back only if the lobby wrote
  // the dirty profile on its own.
  Relaunch();
  EXPECT_EQ(Profile().GetCurrency(Currency::GOLD), gold + 20000);
  for (const auto& item : Profile().itemDataManager->AcquireItems) EXPECT_EQ(item->quantity, 10) << item->itemId;
}

TEST_F(CheatPanel, UnlockingEveryStageRecordsThreeStarsOnceAndASecondPressChangesNothing) {
  Launch();
  Tap(kPanel + "UnlockStage");
  const CampaignDataManager& campaign = *Profile().campaignDataManager;
  for (const std::string& id : AllStages()) EXPECT_EQ(campaign.GetStageStar(id), 3) << id;
  EXPECT_GT(campaign.CurChapterlevel(), 1) << "the stars opened the next chapters";

  // This is a copy, not a reference; otherwise the comparison after the second press would set the
  // map against itself.
  const auto stars = campaign.dictStar;
  const int32_t chapter = campaign.CurChapterlevel();
  // The first press improved records, so the flag is cleared to show whether the second one sets
  // it again.
  Profile().isDirty = false;
  Tap(kPanel + "UnlockStage");
  EXPECT_EQ(campaign.dictStar, stars);
  EXPECT_EQ(campaign.CurChapterlevel(), chapter);
  EXPECT_FALSE(Profile().isDirty) << "no record improved";
}

TEST_F(CheatPanel, OneChaptersStagesOrOnlyTheCataloguesErrorForAChapterItLacks) {
  // Only a profile is needed: the cheat is called directly, with no lobby or button involved.
  LoadProfile();
  const DataChap* first = Catalogue().campaignData.normalData->dictMode.Find(1);
  ASSERT_NE(first, nullptr);
  Cheats::UnlockChapterStages(1);
  const CampaignDataManager& campaign = *Profile().campaignDataManager;
  for (const StageData& stage : first->arrStage) EXPECT_EQ(campaign.GetStageStar(stage.id), 3) << stage.id;
  // The profile starts without stars, so a map exactly as large as chapter 1 shows that no other
  // chapter was touched.
  EXPECT_EQ(campaign.dictStar.size(), first->arrStage.size()) << "no other chapter's stage";

  const auto stars = campaign.dictStar;
  Profile().isDirty = false;
  // Emptied so that the single line expected below must come from the failing call.
  log.Clear();
  Cheats::UnlockChapterStages(999);
  EXPECT_EQ(campaign.dictStar, stars);
  EXPECT_FALSE(Profile().isDirty);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, Engine::LogLevel::Error);
  EXPECT_EQ(log.lines()[0].text, "Not available Chapter Data :999");
}

TEST_F(CheatPanel, TheSmallCheatsReachTheirTargets) {
  Launch();
  // The advertisement chests' stored list is emptied, so the panel rebuilds it when next opened.
  runtime.store().SetString("player_chest_ads", R"([{"idChest":"chest_1","lastTimeWatch":"2026-06-15T09:00:00"}])");
  Tap(kPanel + "ResetSupplyCrate");
  // The fallback "missing" would come back if the key had been removed, so this shows that the
  // entry is kept and only its text is emptied.
  EXPECT_EQ(runtime.store().GetString("player_chest_ads", "missing"), "");

  // The tracker's hook is asked for its counters; without one nothing breaks.
  int asked = 0;
  // The hook is static and captures a local by reference, so it must be reset before the test
  // returns. Resetting it also sets up the second tap, which runs with no hook and only logs.
  CheatManager::OnCheckAdsRequest = [&] { ++asked; };
  Tap(kPanel + "CheckLogAds");
  CheatManager::OnCheckAdsRequest = nullptr;
  EXPECT_EQ(asked, 1);
  Tap(kPanel + "CheckLogAds");
  EXPECT_TRUE(log.Contains("no analytics tracker"));

  // The home screen's unlock notice for a companion by name.
  const std::string name(EnumName(Catalogue().babyBossData.Data.back()->babyName));
  Cheats::NotifyCompanionUnlock(name);
  EXPECT_EQ(UserAlert::system()->GetRedDotCount("Root/" + UserAlert::GetUnlocKBabyLobby(name)), 1);
}

TEST_F(CheatPanel, TheScriptCommandChecksItsCheatAndArgumentWhenTheScriptIsRead) {
  const std::string companion(EnumName(Catalogue().babyBossData.Data.front()->babyName));
  // These need neither a launch nor a profile change: the name and argument of a cheat are checked
  // while the script is read, so a bad line fails before anything runs.
  for (const std::string& ok : std::vector<std::string>{"cheat boss1hp", "cheat gold", "cheat booster", "cheat unlockstage",
                               "cheat stageinchapter 2", "cheat resetsupplycrate", "cheat checktileslock",
                               "cheat checklogads", "cheat unlocklastphase " + companion}) {
    EXPECT_EQ(ParseError(ok), std::nullopt) << ok;
  }
  // Each error is only the beginning of the message, so the usage text may stop after its first
  // names. The number 99999999999 is beyond the 32-bit maximum of 2147483647 and gets the same
  // message as a word, rather than wrapping round to some other chapter.
  const struct {
    const char* line;
    const char* error;
  } wrong[] = {
      {"cheat", "line 1: usage: cheat boss1hp|gold|"},
      {"cheat diamonds", "line 1: unknown cheat 'diamonds'"},
      {"cheat gold 5", "line 1: cheat gold takes no argument"},
      {"cheat stageinchapter", "line 1: cheat stageinchapter takes N"},
      {"cheat stageinchapter two", "line 1: cheat stageinchapter: 'two' is not a chapter level"},
      {"cheat stageinchapter 99999999999", "line 1: cheat stageinchapter: '99999999999' is not a chapter level"},
      {"cheat unlocklastphase", "line 1: cheat unlocklastphase takes NAME"},
      {"cheat unlocklastphase Nobody", "line 1: cheat unlocklastphase: no companion named 'Nobody'"},
  };
  for (const auto& c : wrong) {
    std::optional<std::string> error = ParseError(c.line);
    ASSERT_TRUE(error.has_value()) << c.line;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(error->rfind(c.error, 0), 0u) << c.line << ": " << *error;
  }
}

// --- The save wipe ---------------------------------------------------------------------------------

TEST_F(CheatPanel, TheWipeAsksFirstAndCancellingKeepsEverything) {
  Launch();
  Tap(kPanel + "Gold");
  // Puts the 21000 gold into the store first, so the last check can tell that cancelling left the
  // store alone as well as memory.
  ASSERT_TRUE(Profile().Save(true));
  PlayerData* before = &Profile();
  Tap(kPanel + "WipeSave");
  ASSERT_TRUE(AlertPopupUI::Instance()->IsShown());
  EXPECT_EQ(Engine::GameObject::Find("AlertCanvas/Alert/Box/Title")->GetComponent<Engine::Text>()->text, "Wipe save");
  Tap("AlertCanvas/Alert/Box/Cancel");
  Frames(3);
  // The same object is still in place, so no profile was loaded behind the popup.
  EXPECT_EQ(&Profile(), before);
  // The starting 1000 plus the cheat's 20000.
  EXPECT_EQ(Profile().GetCurrency(Currency::GOLD), 21000);
  EXPECT_NE(runtime.store().GetString("playercurrencydata").find("21000"), std::string::npos);
}

TEST_F(CheatPanel, AConfirmedWipeRebuildsTheLobbyOverAFirstPlayAndTheOldProfileNeverComesBack) {
  Launch();
  Relaunch();  // a second launch, so the wiped profile is not a first play already
  ASSERT_EQ(Profile().CounterOpenApp(), 2);
  Tap(kPanel + "Gold");
  Tap(kPanel + "UnlockStage");
  // The old gold and stars must be in the store, not only in memory, for the wipe to have
  // something to remove.
  ASSERT_TRUE(Profile().Save(true));

  Tap(kPanel + "WipeSave");
  Tap("AlertCanvas/Alert/Box/OK");
  // The scene change needs frames to finish, so the new lobby and profile are looked up only after
  // these.
  Frames(3);
  EXPECT_EQ(runtime.scenes().ActiveSceneName(), "LobbyNew");
  ASSERT_TRUE(Shown(kHome + "Cheats/Panel/WipeSave")) << "the lobby is built again";
  PlayerData& fresh = Profile();
  EXPECT_TRUE(fresh.IsFirstPlay());
  EXPECT_EQ(fresh.GetCurrency(Currency::GOLD), 1000);
  EXPECT_TRUE(fresh.campaignDataManager->dictStar.empty());
  // Every screen of the new lobby works on the new profile.
  EXPECT_EQ(Engine::GameObject::Find("LobbyCanvas/MainLobby")->GetComponent<MainLobby>()->profile, &fresh);
  EXPECT_EQ(Engine::GameObject::Find("LobbyCanvas/MainLobby/Header/Gold/Amount")->GetComponent<Engine::Text>()->text,
            "1K");
  EXPECT_EQ(Localization::GetCurrentLanguage(), Localization::defaultLanguage) << "settings went with the store";

  // The next saves write the new profile only: no old wallet, no old stars.
  fresh.AddCurrency(Currency::GOLD, 5);
  ASSERT_TRUE(fresh.Save(true));
  EXPECT_EQ(runtime.store().GetString("playercurrencydata").find("21000"), std::string::npos);
  // The counter starts over with the new profile: 1 now, and 2 after the relaunch.
  EXPECT_EQ(runtime.store().GetInt("counteropenapp"), 1);
  Relaunch();
  EXPECT_EQ(Profile().CounterOpenApp(), 2);
  EXPECT_EQ(Profile().GetCurrency(Currency::GOLD), 1005);
  EXPECT_TRUE(Profile().campaignDataManager->dictStar.empty());
}

// The sliders' volumes are the store's too: after a wipe the tracks play at the defaults at once.
TEST_F(CheatPanel, AConfirmedWipePutsTheDefaultVolumesOnTheTracks) {
  Launch();
  SoundSettings::SetMusicVolume(0.3f);
  SoundSettings::SetEffectsVolume(0.4f);
  // The mixer belongs to the runtime, not to the lobby scene, so this reference stays good while
  // the lobby is rebuilt.
  Engine::AudioMixer& mixer = runtime.audio();
  // Confirms that the slider's value reached the track; without this, a track still at 1.0 would
  // make the later check pass for nothing.
  ASSERT_FLOAT_EQ(mixer.TrackVolume(Engine::AudioTrack::Music), 0.3f);

  Tap(kPanel + "WipeSave");
  Tap("AlertCanvas/Alert/Box/OK");
  Frames(3);
  ASSERT_TRUE(Shown(kHome + "Cheats/Panel/WipeSave")) << "the lobby is built again";
  using Engine::AudioTrack;
  // Effects and Interface are checked too, so a reset that reaches only the music track fails.
  for (AudioTrack track : {AudioTrack::Music, AudioTrack::Effects, AudioTrack::Interface}) {
    EXPECT_FLOAT_EQ(mixer.TrackVolume(track), 1.0f) << static_cast<int>(track);
    EXPECT_FALSE(mixer.TrackMuted(track)) << static_cast<int>(track);
  }
  // The settings are read as well as the mixer, since the two could disagree after a wipe.
  EXPECT_FLOAT_EQ(SoundSettings::MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(SoundSettings::EffectsVolume(), 1.0f);
}

}  // namespace
}  // namespace Vexlar
