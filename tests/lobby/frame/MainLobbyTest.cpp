/*
 * Checks the main lobby on the small lobby of LobbyFrame: the jumps it makes on start, its tab
 * bar, the wallet header, the stars badge and the choice of lesson. The parameterised tests set
 * flags, profile or tutorial state, run some frames and compare the registry, the tutorial's
 * record and the labels with a table row. What the lobby reads on start must be set before the
 * first frame, and the tutorial state meant for a tap after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventID.h"
#include "data/DynamicValue.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "lobby/debug/DebugPanel.h"
#include "lobby/main/BtnMainMenuLobby.h"
#include "lobby/widgets/GroupButtonToggerZoom.h"
#include "support/EventProbe.h"
#include "LobbyFrameFixture.h"

namespace Vexlar {
namespace {

using Testing::LobbyFrame;

std::string Text(const std::string& path) {
  Engine::GameObject* o = Engine::GameObject::Find(path);
  return o != nullptr && o->GetComponent<Engine::Text>() != nullptr ? o->GetComponent<Engine::Text>()->text : "<none>";
}

bool Active(const std::string& path) {
  Engine::GameObject* o = Engine::GameObject::Find(path);
  return o != nullptr && o->activeInHierarchy();
}

// Tabs count from 0 for Home to 4 for Shop. The lobby must have been built, as nothing here is
// checked for null.
int Highlighted() {
  return Engine::GameObject::Find("LobbyCanvas/MainLobby/TabBar")->GetComponent<GroupButtonToggerZoom>()->lastIndexHighlight;
}

constexpr const char* kBanner = "LobbyCanvas/MainLobby/UnlockChapter";

struct StartCase {
  const char* what;
  int32_t nextChapterUnlock;
  int32_t openNextStage;
  const char* screen;
  const char* banner;  // null: not shown
  // How many CHANGE_TO_CAMPAIGN_SCREEN events the start must post: one for a jump, none otherwise.
  size_t campaignPosts;
  int tutorialSteps;  // the tutorial waits in WELCOME: only the Campaign tab moves it on
  // Separate from the value before, because a value other than 1 is not spent: 2 stays 2.
  int32_t openNextStageAfter;
};

class LobbyStart : public LobbyFrame, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LobbyStart, SpendsTheOneShotJumpsOfTheBattle) {
  const StartCase& c = GetParam();
  // Set before Build, since the lobby acts on these flags when it starts.
  DynamicValue::nextChapterUnlock = c.nextChapterUnlock;
  DynamicValue::OpenNextStage = c.openNextStage;
  tutorial.current = TutorialType::WELCOME;
  tutorial.steps = {TutorialType::WELCOME};  // stays in the lesson, so a second jump would show
  // Listening begins before the lobby exists, so an event posted during its first frame is
  // counted. `posts` refers to the probe's own list and grows as events arrive.
  Testing::EventProbe probe;
  std::vector<std::any>& posts = probe.Listen(EventID::CHANGE_TO_CAMPAIGN_SCREEN);
  Build();
  Frames(1);

  EXPECT_EQ(registry->CurrentScreen(), c.screen);
  // Even after a jump, home lies at the bottom of the stack.
  EXPECT_EQ(registry->stackScreen.front(), "home");
  EXPECT_EQ(Active(kBanner), c.banner != nullptr);
  if (c.banner != nullptr) {
    EXPECT_EQ(Text(std::string(kBanner) + "/Text"), c.banner);
  }
  EXPECT_EQ(DynamicValue::nextChapterUnlock, 0);
  EXPECT_EQ(DynamicValue::OpenNextStage, c.openNextStageAfter);
  EXPECT_EQ(posts.size(), c.campaignPosts);
  EXPECT_EQ(tutorial.nexts, c.tutorialSteps);
  EXPECT_EQ(Highlighted(), c.campaignPosts > 0 ? 2 : 0) << "the tab bar follows the jump";
}

// In the second row both flags ask for the campaign, yet one event is expected and no tutorial
// step: the chapter's jump also clears the stage flag, so the tab is not pressed as well. The
// third row does press it, and the lesson moves on once.
INSTANTIATE_TEST_SUITE_P(
    Flags, LobbyStart,
    ::testing::Values(StartCase{"nothing to do", 0, 0, "home", nullptr, 0, 0, 0},
                      StartCase{"a new chapter spends both flags", 3, 1, "campaign", "new unlock\nchapter 3", 1, 0, 0},
                      StartCase{"the next stage presses the Campaign tab", 0, 1, "campaign", nullptr, 1, 1, 0},
                      StartCase{"only 1 asks for the next stage", 0, 2, "home", nullptr, 0, 0, 2}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// `current` and `then` are loaded into the recording tutorial before the tap, and `steps` is the
// number of Next calls the tap must cause.
struct TabCase {
  const char* tab;
  TutorialType current;
  std::vector<TutorialType> then;
  int steps;
  const char* screen;
  int index;
};

class LobbyTabs : public LobbyFrame, public ::testing::WithParamInterface<TabCase> {};

TEST_P(LobbyTabs, ATabMovesTheTutorialOnWhereItWaitsThenOpensItsScreenAndMarksItsLabel) {
  const TabCase& c = GetParam();
  Build();
  Frames(1);
  // Set after the first frame, so the lobby's own start cannot use up the steps meant for the tap.
  tutorial.current = c.current;
  tutorial.steps = c.then;
  // None of the five tab screens has this id; whatever the request leaves behind, the tap must end
  // with an empty popup stack.
  registry->OpenPopup("nowhere");
  Tap(std::string("LobbyCanvas/MainLobby/TabBar/") + c.tab);

  EXPECT_EQ(tutorial.nexts, c.steps);
  EXPECT_EQ(registry->CurrentScreen(), c.screen);
  EXPECT_TRUE(registry->stackPopup.empty());
  EXPECT_EQ(Highlighted(), c.index);
  // Looks at all five labels, so a colour left on the wrong tab fails too. objActive stays off
  // even for the tapped tab.
  for (const char* tab : {"Home", "Collection", "Campaign", "Talent", "Shop"}) {
    auto* label = Engine::GameObject::Find(std::string("LobbyCanvas/MainLobby/TabBar/") + tab + "/Label")
                      ->GetComponent<BtnMainMenuLobby>();
    const bool mine = std::string(tab) == c.tab;
    EXPECT_EQ(label->textMenu->color, mine ? label->colorActive : label->colorDefault) << tab;
    EXPECT_FALSE(label->objActive->activeSelf()) << tab;
  }
}

// Home moves the tutorial on from WELCOME, Collection from UNLOCK_BB, and Campaign from both. In
// the fifth row the first Next leads from WELCOME to UNLOCK_BB, where the same tap calls Next
// again, hence 2 steps. Talent and Shop leave the tutorial alone.
INSTANTIATE_TEST_SUITE_P(
    Tabs, LobbyTabs,
    ::testing::Values(TabCase{"Home", TutorialType::WELCOME, {}, 1, "home", 0},
                      TabCase{"Home", TutorialType::UNLOCK_BB, {}, 0, "home", 0},
                      TabCase{"Collection", TutorialType::UNLOCK_BB, {}, 1, "collection", 1},
                      TabCase{"Collection", TutorialType::WELCOME, {}, 0, "collection", 1},
                      TabCase{"Campaign", TutorialType::WELCOME, {TutorialType::UNLOCK_BB}, 2, "campaign", 2},
                      TabCase{"Campaign", TutorialType::UNLOCK_BB, {}, 1, "campaign", 2},
                      TabCase{"Talent", TutorialType::WELCOME, {}, 0, "talentpopup", 3},
                      TabCase{"Shop", TutorialType::UNLOCK_BB, {}, 0, "shoppopup", 4}),
    [](const auto& info) { return std::string(info.param.tab) + std::to_string(info.index); });

// The Test button takes energy away: a player's lobby has none; the developer's (--debug) has it.
TEST_F(LobbyFrame, TheTestButtonIsOnlyInTheDevelopersLobby) {
  // The lookup asks for active objects, so a Test button that existed but was hidden would pass as
  // well.
  Build();
  Frames(1);
  EXPECT_EQ(Engine::GameObject::Find("LobbyCanvas/MainLobby/Test", true), nullptr);
}

TEST_F(LobbyFrame, TheHeaderShowsTheWalletInShortFormAndFollowsItsChanges) {
  // Switched on before Build so the lobby is made with the Test button, and switched off by the
  // destructor however the test ends, as the flag is static.
  struct DebugOn {
    DebugOn() { DebugTools::enabled = true; }
    ~DebugOn() { DebugTools::enabled = false; }
  } debugOn;
  Build();
  Frames(1);
  // Adding the difference brings the wallet to exactly 1500 whatever the first play gave. It
  // happens after the first frame, so the label has to follow the change and not just show its
  // starting value.
  profile->AddCurrency(Currency::GOLD, 1500 - profile->GetCurrency(Currency::GOLD));
  profile->AddCurrency(Currency::DIAMOND, 1000000 - profile->GetCurrency(Currency::DIAMOND));
  // Energy keeps its starting amount, so the expected texts are worked out from it.
  const int32_t energy = profile->GetCurrency(Currency::ENERGY);
  EXPECT_EQ(Text("LobbyCanvas/MainLobby/Header/Gold/Amount"), "1.50K");
  EXPECT_EQ(Text("LobbyCanvas/MainLobby/Header/Diamond/Amount"), "1M");
  EXPECT_EQ(Text("LobbyCanvas/MainLobby/Header/Energy/Amount"), std::to_string(energy));
  for (const auto& [path, currency] : std::vector<std::pair<std::string, Currency>>{
           {"Gold", Currency::GOLD}, {"Diamond", Currency::DIAMOND}, {"Energy", Currency::ENERGY}}) {
    const auto* icon = Engine::GameObject::Find("LobbyCanvas/MainLobby/Header/" + path + "/Icon")->GetComponent<Engine::Image>();
    EXPECT_EQ(icon->sprite, profile->catalogue().currencyStaticData.GetData(currency)->icon) << path;
  }

  // The tap takes 10 energy, and both the wallet and the label must show it.
  Tap("LobbyCanvas/MainLobby/Test");
  EXPECT_EQ(profile->GetCurrency(Currency::ENERGY), energy - 10);
  EXPECT_EQ(Text("LobbyCanvas/MainLobby/Header/Energy/Amount"), std::to_string(energy - 10));
}

TEST_F(LobbyFrame, TheStarsBadgeIsTheCampaignScreensToShow) {
  Build();
  Frames(1);
  // The badge is hidden at the start and changes through the two calls on the lobby's static
  // Instance.
  const char* badge = "LobbyCanvas/MainLobby/TabBar/Campaign/Icon/TotalStars";
  EXPECT_FALSE(Active(badge));
  MainLobby::Instance->ActiveTotalStars();
  EXPECT_TRUE(Active(badge));
  MainLobby::Instance->OffTotalStars();
  EXPECT_FALSE(Active(badge));
}

// The first group of fields describes the profile before the lobby starts; the rest is what the
// check must have done to it, with the gifts given as amounts added.
struct TutorialCase {
  const char* what;
  std::vector<std::string> stagesWon;
  bool ownsCompanion;
  bool giftList;
  bool ownsBoosters;
  bool companionLessonDone;
  std::vector<TutorialType> begun;
  std::vector<std::string> hooks;
  int32_t firstGiftAdded;   // the first booster of the gift list
  int32_t secondGiftAdded;  // the second
  bool equipsFirstOwned;
};

class TutorialCheck : public LobbyFrame, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialCheck, BeginsTheRightLessonASecondAfterTheLobbyStarts) {
  const TutorialCase& c = GetParam();
  // Loaded here and not by Build, so the profile can be shaped first; Build then uses it as it is.
  LoadProfile();
  if (!c.giftList) setting.ListItemAddTutorial.clear();
  ASSERT_TRUE(!c.giftList || setting.ListItemAddTutorial.size() >= 2);
  ItemDataManager& items = *profile->itemDataManager;
  if (!c.ownsBoosters) items.AcquireItems.clear();
  // Emptied so that a booster in slot 0 afterwards can only have been put there during the run.
  for (auto& slot : items.EquipItems) slot = nullptr;
  auto& companions = profile->babyBossDataManager->AcquireUserBabyBoss;
  companions.clear();
  if (c.ownsCompanion) companions.push_back(std::make_shared<UserBabyBoss>(UserBabyBoss{"ubb", "bb_test", 1}));
  // A stage counts as won by its entry in dictStar, here with three stars.
  for (const std::string& stage : c.stagesWon) profile->campaignDataManager->dictStar.emplace_back(stage, 3);
  if (c.companionLessonDone) tutorial.completed.insert(TutorialType::USE_BB_SKILL);
  // The three hooks write to one list, so the order of the calls is compared too, such as "start"
  // before "welcome".
  std::vector<std::string> hooks;
  MainLobby::OnLogTutorialStart = [&](const std::string& s) { hooks.push_back(s); };
  MainLobby::OnLogTutorialWelcome = [&](const std::string& s) { hooks.push_back(s); };
  MainLobby::OnLogTutorialUnlock = [&](const std::string& s) { hooks.push_back(s); };

  // Gives -1 for a booster that is not owned, which keeps it apart from an owned one with quantity
  // 0.
  auto quantity = [&](const char* giftId) {
    ItemDataManager::ItemPtr owned;
    return items.IsUnlock(giftId, owned) ? owned->quantity : -1;
  };
  const std::string firstOwned = items.AcquireItems.empty() ? "" : items.AcquireItems.front()->id;
  // These two ids stand for the first and second entries of the gift list, and are read before the
  // lobby runs to have a base for the additions.
  const int32_t first = quantity("item_mana_potion");
  const int32_t second = quantity("item_hammer");

  Build();
  // 55 frames are 0.92 s and the 10 below make 1.08 s, so the check must happen between them.
  Frames(55);
  EXPECT_TRUE(tutorial.begun.empty()) << "not before a second";
  EXPECT_EQ(quantity("item_mana_potion"), first);
  Frames(10);

  EXPECT_EQ(tutorial.begun, c.begun);
  EXPECT_EQ(hooks, c.hooks);
  // A booster that was not owned must still give -1: the gift adds to what the player has and
  // unlocks nothing.
  EXPECT_EQ(quantity("item_mana_potion"), first < 0 ? -1 : first + c.firstGiftAdded);
  EXPECT_EQ(quantity("item_hammer"), second < 0 ? -1 : second + c.secondGiftAdded);
  ItemDataManager::ItemPtr slot0 = items.EquipItems.at(0);
  EXPECT_EQ(slot0 ? slot0->id : "", c.equipsFirstOwned ? firstOwned : "");
}

const std::vector<std::string> kOneStage = {"stage_1_1"};
const std::vector<std::string> kTwoStages = {"stage_1_1", "stage_1_2"};

// The first booster's gift has two parts. A first play gives 3, and an undone companion lesson 1
// more, so the first row expects 4 and the second 3; with one stage won just the 1 remains. The
// second booster gets its 3 on a first play alone. UNLOCK_BB needs exactly one stage won and no
// companion. In the last row nothing is owned, so the quantities stay -1 and slot 0 stays empty.
INSTANTIATE_TEST_SUITE_P(
    Branches, TutorialCheck,
    ::testing::Values(
        TutorialCase{"first play", {}, false, true, true, false, {TutorialType::WELCOME}, {"start", "welcome"}, 4, 3, true},
        TutorialCase{"first play, companion lesson done", {}, false, true, true, true, {TutorialType::WELCOME},
                     {"start", "welcome"}, 3, 3, true},
        TutorialCase{"one stage won, no companion", kOneStage, false, true, true, false, {TutorialType::UNLOCK_BB},
                     {"unlock"}, 1, 0, false},
        TutorialCase{"one stage won, a companion owned", kOneStage, true, true, true, false, {}, {}, 1, 0, false},
        TutorialCase{"two stages won", kTwoStages, false, true, true, true, {}, {}, 0, 0, false},
        TutorialCase{"no gift list", {}, false, false, true, false, {TutorialType::WELCOME}, {"start", "welcome"}, 0, 0,
                     false},
        TutorialCase{"no booster owned", {}, false, true, false, false, {TutorialType::WELCOME}, {"start", "welcome"},
                     0, 0, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace Vexlar
