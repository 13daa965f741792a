/*
 * Plays the home screen as its user would and compares the choice kept in the profile with the
 * picture, background and popups on screen. Tests that need stages won, a chapter level or a lit
 * dot set them between LoadProfile and Launch, because the lobby reads the profile as it comes up.
 * Several expectations name records and grid positions outright, so they follow the order of the
 * shipped catalogue. Pointers into the scene hold only until the next Launch or Relaunch.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/presentation/SkeletonBossCanvas.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/PlayerData.h"
#include "data/profile/PrefsKey.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "lobby/LobbyProbe.h"
#include "lobby/home/HomeLobby.h"
#include "lobby/home/HomePopup.h"
#include "lobby/reddot/UserAlert.h"
#include "lobby/ui/UIManager.h"
#include "services/localization/Localization.h"

namespace Vexlar::Testing {
namespace {

using Engine::GameObject;

struct HomeScreen : HomeLobby {
  // A missing picture gives a text no skin has, so a comparison fails with a readable message and
  // nothing null is followed.
  std::string SkinShown() {
    SkeletonBossCanvas* picture = Picture();
    if (picture == nullptr || !picture->skeletonBoss) return "<no picture>";
    return picture->skeletonBoss->skeleton().skinName();
  }
  std::vector<std::string> Popups() const { return UIManager::Instance()->stackPopup; }
  static Engine::Image* IconOf(const std::string& entry) {
    GameObject* icon = GameObject::Find(entry + "/Icon");
    return icon != nullptr ? icon->GetComponent<Engine::Image>() : nullptr;
  }
  // A missing entry or one without a button also counts as not clickable, so the picker test makes
  // sure that the entry exists before it asks.
  static bool Clickable(const std::string& entry) {
    GameObject* object = GameObject::Find(entry);
    auto* button = object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
    return button != nullptr && button->interactable;
  }
  static bool Highlighted(const std::string& entry) { return IsShown(GameObject::Find(entry + "/HighLight")); }
  static std::string LobbyDot(const std::string& babyName) { return UserAlert::GetUnlocKBabyLobby(babyName); }
};

// --- Showing the stored choice ---------------------------------------------------------------------

TEST_F(HomeScreen, ANewPlayerSeesTheFirstCompanionInItsFirstSkinBeforeTheFirstBackground) {
  Launch();
  const StaticData& catalogue = GameData::Instance()->staticData();
  EXPECT_EQ(profile->IdHomeCharacter(), catalogue.babyBossData.Data.front()->id);
  EXPECT_EQ(profile->IdHomeBG(), catalogue.backgroundStaticData.Data.front()->id);
  EXPECT_TRUE(profile->isDirty);

  SkeletonBossCanvas* picture = Picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->bossName, BossSkill::Valkyrie);
  EXPECT_EQ(SkinShown(), "Skin1");
  EXPECT_EQ(picture->skeletonBoss->state().CurrentName(0), "Idle");
  EXPECT_FALSE(IsShown(picture->objBackground.Get())) << "the picture's own background is off";
  EXPECT_TRUE(IsShown(picture->bgLobby.Get())) << "and its lobby background on";
  EXPECT_EQ(BackgroundShown(), catalogue.backgroundStaticData.Data.front()->objBg)
      << "the stored background replaces the one the screen was built with at once";
}

TEST_F(HomeScreen, ACompanionWhoseStageIsWonShowsItsAlternateSkin) {
  LoadProfile();
  // The companion's matchBossId serves as the id of the stage to win. The win is recorded before
  // Launch, so the screen comes up with "Skin5" where a new player sees "Skin1".
  WinStage(GameData::Instance()->staticData().babyBossData.Data.front()->matchBossId);
  Launch();
  EXPECT_EQ(SkinShown(), "Skin5");
}

TEST_F(HomeScreen, TheChoiceSurvivesARestartOverTheSameStore) {
  Launch();
  // The choices are posted as events and not tapped in the picker, where the chapter level could
  // lock the companion.
  Post(EventID::SELECT_CHAR_HOME, std::string("bb_edchina"));
  Post(EventID::SELECT_BG_HOME, std::string("bg_citadel"));
  Relaunch();
  // Read from the store itself, to show that the choice was written out and did not merely stay in
  // memory.
  EXPECT_EQ(runtime.store().GetString(std::string(ProfileKey::HomeChar)), "bb_edchina");
  EXPECT_EQ(profile->IdHomeCharacter(), "bb_edchina");
  EXPECT_EQ(profile->IdHomeBG(), "bg_citadel");
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(Picture()->bossName, BossSkill::Edchina);
  EXPECT_EQ(BackgroundShown(), "Bg_citadel");
}

TEST_F(HomeScreen, SelectionsNamingNoRecordChangeNothing) {
  Launch();
  const std::string companion = profile->IdHomeCharacter();
  const std::string background = profile->IdHomeBG();
  SkeletonBossCanvas* picture = Picture();
  const std::string backgroundObject = BackgroundShown();
  struct Case {
    EventID event;
    std::any payload;
  };
  // An unknown id, an empty one, and a payload that is no string at all. The last needs a check of
  // the payload's type, as a plain any_cast to a string would throw on the 7.
  const Case cases[] = {{EventID::SELECT_CHAR_HOME, std::string("bb_nobody")},
                        {EventID::SELECT_BG_HOME, std::string("bg_nowhere")},
                        {EventID::SELECT_CHAR_HOME, std::string()},
                        {EventID::SELECT_BG_HOME, std::string()},
                        {EventID::SELECT_BG_HOME, 7}};
  for (const Case& c : cases) {
    Post(c.event, c.payload);
    Frames(1);
    EXPECT_EQ(profile->IdHomeCharacter(), companion);
    EXPECT_EQ(profile->IdHomeBG(), background);
    // Comparing the pointer also catches a picture that was torn down and built again with the
    // same content.
    EXPECT_EQ(Picture(), picture) << "the same picture stays";
    EXPECT_EQ(BackgroundShown(), backgroundObject);
  }
}

// --- The picker ------------------------------------------------------------------------------------

TEST_F(HomeScreen, AtChapterLevelThreeThePickerGreysAndLocksEveryCompanionAfterTheThird) {
  LoadProfile();
  // Set before Launch. Level 3 leaves entries 0, 1 and 2 available, so locking starts at entry 3.
  profile->campaignDataManager->curChapterLevel = 3;
  Launch();
  Tap(kHome + "Companion");
  ASSERT_EQ(Popups(), std::vector<std::string>{"themegridelement"});
  EXPECT_TRUE(Shown(kPicker + "GridBabyBoss/Title"));
  EXPECT_FALSE(Shown(kPicker + "GridBG")) << "only the companions' grid";

  const size_t companions = GameData::Instance()->staticData().babyBossData.Data.size();
  // More than three companions are needed for the loop to meet a locked entry as well as the
  // available ones.
  ASSERT_GT(companions, 3u);
  for (size_t i = 0; i < companions; ++i) {
    const std::string entry = BabyEntry(static_cast<int>(i));
    ASSERT_NE(IconOf(entry), nullptr) << entry;
    const bool available = i < 3;
    // An available icon keeps its full colour, with red at 1; the grey tint of a locked one lowers
    // it.
    EXPECT_EQ(IconOf(entry)->color.r == 1.0f, available) << entry;
    EXPECT_EQ(Clickable(entry), available) << entry;
    EXPECT_EQ(Highlighted(entry), i == 0) << entry << ": the home companion is marked";
  }

  Tap(BabyEntry(4));
  EXPECT_EQ(Popups(), std::vector<std::string>{"themegridelement"}) << "a locked companion takes no touch";
  EXPECT_EQ(profile->IdHomeCharacter(), "bb_valkyrie");
}

TEST_F(HomeScreen, PickingACompanionWithItsDotLitSwitchesTheDotOffAndShowsItAtOnce) {
  LoadProfile();
  profile->campaignDataManager->curChapterLevel = 3;
  // The dot is lit after LoadProfile, because that call is what initialises the red-dot system.
  UserAlert::SetNotifyUnlockBabyLobby("BabyThoerys", 1);
  Launch();
  Tap(kHome + "Companion");
  EXPECT_TRUE(Shown(BabyEntry(1) + "/RedDot"));
  EXPECT_FALSE(Shown(BabyEntry(2) + "/RedDot"));

  // Tap would run a frame, so the press is sent without one: the dot, the profile, the picture and
  // the popup stack must all have changed within the press itself. Only the picker's object is
  // checked after a frame.
  PressAndRelease(runtime, BabyEntry(1));
  EXPECT_EQ(UserAlert::system()->GetRedDotCount("Root/" + LobbyDot("BabyThoerys")), 0);
  EXPECT_EQ(profile->IdHomeCharacter(), "bb_thoerys");
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(Picture()->bossName, BossSkill::Thoerys) << "shown before the next frame";
  EXPECT_TRUE(Popups().empty()) << "the picker closed";
  Frames(1);
  EXPECT_FALSE(Shown("LobbyCanvas/PopupShowGridElement"));
}

TEST_F(HomeScreen, PickingABackgroundShowsItAndMarksTheCurrentOneOnTheNextOpen) {
  Launch();
  Tap(kHome + "Background");
  EXPECT_TRUE(Shown(kPicker + "GridBG/Title"));
  EXPECT_FALSE(Shown(kPicker + "GridBabyBoss"));
  // Nothing has been chosen yet, so the mark stands on the first background, the default of a new
  // profile.
  EXPECT_TRUE(Highlighted(BgEntry(0)));
  EXPECT_EQ(IconOf(BgEntry(2))->sprite, GameData::Instance()->staticData().backgroundStaticData.Data[2]->icon);

  Tap(BgEntry(2));
  EXPECT_EQ(profile->IdHomeBG(), "bg_citadel");
  EXPECT_EQ(BackgroundShown(), "Bg_citadel");
  EXPECT_TRUE(Popups().empty());

  // The picker is opened again because the mark is read from the stored choice as the grid is
  // shown: it has to have moved from entry 0 to entry 2.
  Tap(kHome + "Background");
  EXPECT_TRUE(Highlighted(BgEntry(2)));
  EXPECT_FALSE(Highlighted(BgEntry(0)));
  Tap(kPicker + "Back");
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(profile->IdHomeBG(), "bg_citadel") << "backing out chooses nothing";
}

// --- The buttons -----------------------------------------------------------------------------------

TEST_F(HomeScreen, TheCampaignButtonMovesOnlyTheWelcomeLessonOnBeforeOpeningTheCampaign) {
  struct Case {
    TutorialType running;
    int nexts;
  };
  // A running lesson is not enough to be moved on: GUIDE_SWIPE runs too, yet its count stays at 0.
  const Case cases[] = {{TutorialType::WELCOME, 1}, {TutorialType::NONE, 0}, {TutorialType::GUIDE_SWIPE, 0}};
  for (const Case& c : cases) {
    Launch();
    // Each case launches the lobby again over the same profile and the same tutorial, so the
    // lesson is set and the count cleared after Launch; what is counted then comes from the tap
    // alone.
    tutorial.current = c.running;
    tutorial.nexts = 0;
    Tap(kHome + "Campaign");
    EXPECT_EQ(tutorial.nexts, c.nexts) << static_cast<int>(c.running);
    EXPECT_EQ(UIManager::Instance()->CurrentScreen(), "campaign");
  }
}

TEST_F(HomeScreen, TheDailyButtonsOpenTheirPopupsWithCaptionsInThePlayersLanguage) {
  Launch();
  struct Case {
    const char* button;
    const char* popup;
    const char* caption;
  };
  // The last two buttons open the same popup, so only their captions tell them apart here.
  const Case cases[] = {{"DailyQuest", "dailyquest", "Daily quests"},
                        {"DailyRewards", "dailyrewards", "Daily login"},
                        {"ChestAds", "chestads", "Ad chests"},
                        {"Companion", "themegridelement", "Companions"},
                        {"Background", "themegridelement", "Backgrounds"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TextShown(GameObject::Find(kHome + c.button + "/Label"), c.button), c.caption);
    Tap(kHome + c.button);
    EXPECT_EQ(Popups(), std::vector<std::string>{c.popup}) << c.button;
    // Each popup is closed before the next button is tapped, since the stack is expected to hold
    // exactly one id.
    UIManager::Instance()->PopupBack();
    Frames(1);
  }
  // The language changes while the lobby is up, and the caption has to follow without a relaunch
  // or even a frame.
  Localization::SetLanguage("vn");
  EXPECT_EQ(TextShown(GameObject::Find(kHome + "DailyQuest/Label"), "DailyQuest"), "Nhiệm vụ hằng ngày");
}

// --- The daily checks when the lobby comes up ------------------------------------------------------

// The header's settings button sits where the other screens put their titles and banners, so it
// shows only while the home screen is what the player sees, and opens the settings from there.
TEST_F(HomeScreen, TheSettingsButtonShowsOnlyOverTheHomeScreen) {
  const std::string settings = "LobbyCanvas/MainLobby/Settings";
  Launch();
  EXPECT_TRUE(Shown(settings));
  for (const char* tab : {"Campaign", "Collection", "Talent", "Shop"}) {
    Tap(std::string("LobbyCanvas/MainLobby/TabBar/") + tab);
    EXPECT_FALSE(Shown(settings)) << tab;
    // Going home between the tabs checks both changes for each of them, hiding and showing again.
    Tap("LobbyCanvas/MainLobby/TabBar/Home");
    EXPECT_TRUE(Shown(settings)) << tab;
  }
  // A screen opened over home as a popup (the daily quests' "go") hides it too.
  UIManager::Instance()->OpenPopup("collection");
  // The popup was opened by a direct call, so the frame that Tap would have run is run here before
  // the button is looked at.
  Frames(1);
  EXPECT_FALSE(Shown(settings));
  UIManager::Instance()->PopupBack();
  Frames(1);
  ASSERT_TRUE(Shown(settings));
  Tap(settings);
  EXPECT_EQ(Popups(), std::vector<std::string>{"settings"});
}

// One case: the stages won before the lobby comes up, and whether the login gift should then open
// by itself.
struct LoginCheck {
  std::vector<std::string> won;
  bool shows;
};

class HomeLoginCheck : public HomeLobby, public ::testing::WithParamInterface<LoginCheck> {};

TEST_P(HomeLoginCheck, TheLoginGiftShowsItselfOnlyOnceMoreThanOneStageIsWon) {
  LoadProfile();
  // The wins have to be in the profile before Launch, because the count is taken and the gift
  // decided as the lobby comes up.
  for (const std::string& stage : GetParam().won) WinStage(stage);
  Launch();
  EXPECT_EQ(Home().stageCompleteCount, static_cast<int32_t>(GetParam().won.size()));
  EXPECT_EQ(Shown("LobbyCanvas/Popup2DailyRewards"), GetParam().shows);
  // The gift opens as a popup, so the current screen is "home" whether it shows or not.
  EXPECT_EQ(UIManager::Instance()->CurrentScreen(), "home");
}

// The cases stand on both sides of the limit: no win and one win keep the gift closed, two open
// it.
INSTANTIATE_TEST_SUITE_P(StagesWon, HomeLoginCheck,
                         ::testing::Values(LoginCheck{{}, false}, LoginCheck{{"stage_1_1"}, false},
                                           LoginCheck{{"stage_1_1", "stage_1_2"}, true}));

}  // namespace
}  // namespace Vexlar::Testing
