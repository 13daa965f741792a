#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/board/GameBoard.h"
#include "battle/loop/GamePlay.h"
#include "combat/boosters/BoosterInGame.h"
#include "combat/companions/BabyBossInGame.h"
#include "combat/result/BattleResult.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/util/Log.h"
#include "lobby/collection/BabyBossInfoPopup.h"
#include "lobby/collection/PreviewPanels.h"
#include "lobby/main/MainLobby.h"
#include "lobby/shop/ChestElement.h"
#include "lobby/shop/ShopPopup.h"
#include "lobby/talent/TalentPopup.h"
#include "lobby/team/PrepareTeamUI.h"
#include "lobby/tutorial/Tutorial.h"
#include "services/ads/MobileAdsNetwork.h"
#include "services/analytics/AnalyticsInitial.h"
#include "services/analytics/AnalyticsStandIn.h"
#include "services/analytics/GameTracking.h"
#include "services/analytics/LogPrefixTracking.h"
#include "services/analytics/RecordingAnalytics.h"
#include "support/InProcessGame.h"

namespace Vexlar {
namespace {

using Testing::RecordingAnalyticsScope;

// As the game raises a hook: only when it is set.
template <typename Hook, typename... Args>
void Raise(const Hook& hook, Args&&... args) {
  // Calling an empty std::function throws, so the check lets a test raise hooks that no tracker
  // has filled.
  if (hook) hook(std::forward<Args>(args)...);
}

// One report hook raised as its owner raises it, and what each tracker sends for it.
struct HookCase {
  // The raise function reads the static hook at the moment it is called, so the same case works
  // for whichever tracker holds the hook by then. The last two fields are the texts expected from
  // GameTracking and LogPrefixTracking.
  const char* hook;
  std::function<void()> raise;
  const char* event;
  const char* prefixed;
};

const std::vector<HookCase>& HookCases() {
  // Both texts are written out because the trackers differ in more than the "fa_" prefix: the
  // finished tutorial is sent as finish=Finished by one and as tutorial=Finished by the other.
  // Empty slots stay in the event as "skill2=". Numbers raised by a hook, such as level 7, arrive
  // as text, since a true integer would be recorded with an "i" after it.
  static const std::vector<HookCase> cases = {
      {"stage play", [] { Raise(GamePlay::OnLogStagePlay, "2", "stage_2_3"); },
       "log_stage_play chapter=2 stage=stage_2_3", "fa_log_stage_play chapter=2 stage=stage_2_3"},
      {"stage win", [] { Raise(BattleResult::OnLogStageWin, "2", "stage_2_3"); },
       "log_stage_win chapter=2 stage=stage_2_3", "fa_log_stage_win chapter=2 stage=stage_2_3"},
      {"stage lose", [] { Raise(BattleResult::OnLogStageLose, "1", "stage_1_2"); },
       "log_stage_lose chapter=1 stage=stage_1_2", "fa_log_stage_lose chapter=1 stage=stage_1_2"},
      {"gems", [] { Raise(GamePlay::OnLogSkillGemInGame, "gem_physic", "", "gem_mana", "gem_heal", "", "3", "s"); },
       "skill_gem_in_game skill1=gem_physic skill2= skill3=gem_mana skill4=gem_heal skill5= chapter=3 stage=s",
       "fa_skill_gem_in_game skill1=gem_physic skill2= skill3=gem_mana skill4=gem_heal skill5= chapter=3 stage=s"},
      {"companions", [] { Raise(BabyBossInGame::OnLogBabyUsedInGame, "Valkyrie", "", "", 2, "s"); },
       "baby_used_in_game baby1=Valkyrie baby2= baby3= chapter=2 stage=s",
       "fa_baby_used_in_game baby1=Valkyrie baby2= baby3= chapter=2 stage=s"},
      {"booster use", [] { Raise(BoosterInGame::OnLogBoosterUse, "Hammer", "1", "s"); },
       "booster_used_in_game booster=Hammer chapter=1 stage=s", "fa_booster_used_in_game booster=Hammer chapter=1 stage=s"},
      {"booster reset", [] { Raise(PrefabBoosterUse::OnLogBoosterResetByAds, "Hammer", "1", "s"); },
       "booster_reset_in_game booster=Hammer chapter=1 stage=s",
       "fa_booster_reset_in_game booster=Hammer chapter=1 stage=s"},
      {"booster bought", [] { Raise(ShopPopup::OnBoosterBuy, "Drum", "1350", "3"); },
       "buy_booster booster=Drum price=1350 amount=3", "fa_buy_booster booster=Drum price=1350 amount=3"},
      {"free booster", [] { Raise(ShopPopup::OnBoosterBuyFree, "Drum"); }, "buy_booster_free booster=Drum",
       "fa_buy_booster_free booster=Drum"},
      {"chests", [] { Raise(ChestElement::OnLogOpenChest, "10"); }, "open_chest_frag quantity=10",
       "fa_open_chest_frag quantity=10"},
      {"talent", [] { Raise(ItemTalentUpgrade::OnLogTalentUpdate, "HP", 4); }, "update_talent talent=HP lvl_talent=4",
       "fa_pdate_talent type_talent=HP lvl_talent=4"},
      {"companion level", [] { Raise(BabyBossInfoPopup::OnUpdateBaby, "Valkyrie", 7); },
       "update_lvl_baby baby=Valkyrie lvl=7", "fa_update_lvl_baby baby=Valkyrie lvl=7"},
      {"gem skill", [] { Raise(PreviewSkillPanel::OnLogUnlockSkillGem, "Fire Rain"); },
       "unlock_skill_gem skill=Fire Rain", "fa_unlock_skill_gem skill=Fire Rain"},
      {"tutorial start", [] { Raise(MainLobby::OnLogTutorialStart, "start"); }, "tutorial_start tutorial=start",
       "fa_tutorial_start tutorial=start"},
      {"tutorial welcome", [] { Raise(MainLobby::OnLogTutorialWelcome, "welcome"); },
       "tutorial_welcome tutorial=welcome", "fa_tutorial_welcome tutorial=welcome"},
      {"tutorial unlock", [] { Raise(MainLobby::OnLogTutorialUnlock, "unlock"); }, "tutorial_unlock_bb tutorial=unlock",
       "fa_tutorial_unlock_bb tutorial=unlock"},
      {"tutorial equip", [] { Raise(PrepareTeamUI::OnLogTutorialEquipBaby, "equip baby"); },
       "tutorial_equip_bb tutorial=equip baby", "fa_tutorial_equip_bb tutorial=equip baby"},
      {"tutorial finish", [] { Raise(LogTrackFinishTutorial::OnFinishTutorial, "Finished"); },
       "tutorial_finish finish=Finished", "fa_tutorial_finish tutorial=Finished"},
      {"board step", [] { Raise(GameBoard::onCheckTutorialStep, "2"); }, "tutorial_swipe_step step=2",
       "fa_tutorial_swipe_step step=2"},
      {"ad shown", [] { Raise(MobileAdsNetwork::OnAdsOpen, "open reward"); }, "ad_open type_ads=open reward",
       "fa_ad_open type_ads=open reward"},
      {"ad failed", [] { Raise(MobileAdsNetwork::OnAdLoadFail, "Load ad inter fail"); },
       "ad_failed type_ads=Load ad inter fail", "fa_ad_failed type_ads=Load ad inter fail"},
  };
  return cases;
}

class Trackers : public ::testing::Test {
 protected:
  template <typename T>
  T& Make(const char* name) {
    // Each tracker gets a game object of its own, so that Destroy() can end one and leave the
    // others running.
    return Engine::GameObject::Create(name).AddComponent<T>();
  }
  void Destroy(Engine::Component& tracker) {
    // Destruction is put off by the engine; the flush carries it out at once, so the hooks can be
    // checked on the next line. The reference passed in is dead afterwards.
    Engine::GameObject::Destroy(&tracker.gameObject());
    runtime.FlushDestroys();
  }
  std::vector<std::string>& Events() { return analytics.sink->events; }

  Engine::Runtime runtime;
  RecordingAnalyticsScope analytics;
};

TEST_F(Trackers, EachHookSendsItsEventWithItsParametersInOrder) {
  // Set by hand, as these tests make no AnalyticsInitial; otherwise GameTracking would drop each
  // event.
  AnalyticsInitial::isAnalyticsReady = true;
  Make<GameTracking>("GameTracking");
  for (const HookCase& c : HookCases()) {
    SCOPED_TRACE(c.hook);
    // Cleared for each case, so the comparison fails if a hook sends nothing, sends twice or sends
    // another hook's event.
    Events().clear();
    c.raise();
    EXPECT_EQ(Events(), std::vector<std::string>{c.event});
  }
}

TEST_F(Trackers, ThePrefixTrackerSendsTheSameUnderItsOwnNamesWithoutWaitingForReadiness) {
  // The point of the test rests on this: the service has not been declared ready, and the prefix
  // tracker sends all the same.
  ASSERT_FALSE(AnalyticsInitial::isAnalyticsReady);
  Make<LogPrefixTracking>("LogPrefixTracking");
  for (const HookCase& c : HookCases()) {
    SCOPED_TRACE(c.hook);
    Events().clear();
    c.raise();
    EXPECT_EQ(Events(), std::vector<std::string>{c.prefixed});
  }
  // It leaves the advertisement counters alone.
  EXPECT_FALSE(MobileAdsNetwork::OnAdRequest);
  EXPECT_FALSE(MobileAdsNetwork::OnLoadedAds);
}

TEST_F(Trackers, EventsBeforeTheServiceIsReadyAreDropped) {
  Make<GameTracking>("GameTracking");
  Raise(GamePlay::OnLogStagePlay, "1", "stage_1_1");
  EXPECT_TRUE(Events().empty());

  Make<AnalyticsInitial>("AnalyticsInitial");
  // The dependency check runs, and is answered, while the component is being added, so no frame is
  // needed before readiness.
  EXPECT_EQ(analytics.sink->checks, 1);
  EXPECT_TRUE(AnalyticsInitial::isAnalyticsReady);
  Raise(GamePlay::OnLogStagePlay, "1", "stage_1_1");
  // Only the second raise is here. The earlier one was dropped for good, not held back until the
  // service was ready.
  EXPECT_EQ(Events(), std::vector<std::string>{"log_stage_play chapter=1 stage=stage_1_1"});
}

TEST_F(Trackers, AFailedDependencyCheckLeavesAnalyticsOffAndSaysWhy) {
  Engine::LogCapture log;
  // Has to be set before AnalyticsInitial is made, because making it already runs the check.
  analytics.sink->status = AnalyticsDependencyStatus::UnavailableMissing;
  Make<AnalyticsInitial>("AnalyticsInitial");
  Make<GameTracking>("GameTracking");
  Raise(ShopPopup::OnBoosterBuyFree, "Drum");
  EXPECT_FALSE(AnalyticsInitial::isAnalyticsReady);
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "UnavailableMissing"));
}

TEST_F(Trackers, TheOneParameterAndBareFormsKeepTheirValueKinds) {
  AnalyticsInitial::isAnalyticsReady = true;
  GameTracking::Log("a", "text", "x");
  GameTracking::Log("b", "count", int32_t{3});
  // Too large for 32 bits, so a narrowing on the way to the service would change the number.
  GameTracking::Log("c", "big", int64_t{5000000000});
  GameTracking::Log("d", "ratio", 0.5);
  GameTracking::Log("e");
  // The recording marks the kind of each value: integers end in "i", doubles in "d" after six
  // decimals, and text has no mark. A bare event is just its name.
  EXPECT_EQ(Events(), (std::vector<std::string>{"a text=x", "b count=3i", "c big=5000000000i", "d ratio=0.500000d", "e"}));
}

TEST_F(Trackers, TheTrackerThatWokeLastReportsAndOnlyItsOwnDestructionEmptiesTheHooks) {
  AnalyticsInitial::isAnalyticsReady = true;
  // Both trackers fill the same report hooks, so the second one's handlers replace the first
  // one's. The advertisement counters are filled by GameTracking alone.
  GameTracking& first = Make<GameTracking>("GameTracking");
  LogPrefixTracking& second = Make<LogPrefixTracking>("LogPrefixTracking");
  Raise(ChestElement::OnLogOpenChest, "1");
  EXPECT_EQ(Events(), std::vector<std::string>{"fa_open_chest_frag quantity=1"});

  // The first tracker no longer holds the report hooks, so its end leaves them filled...
  Destroy(first);
  Raise(ChestElement::OnLogOpenChest, "1");
  EXPECT_EQ(Events().size(), 2u);
  // ...but the counters were its own.
  EXPECT_FALSE(MobileAdsNetwork::OnAdRequest);

  Destroy(second);
  Events().clear();
  // Raising the whole table with no tracker left must neither send an event nor reach a destroyed
  // object.
  for (const HookCase& c : HookCases()) c.raise();
  EXPECT_TRUE(Events().empty());
  // Empty, not merely holding a handler that finds its tracker gone.
  EXPECT_FALSE(GamePlay::OnLogStagePlay);
  EXPECT_FALSE(BattleResult::OnLogStageWin);
  EXPECT_FALSE(BabyBossInGame::OnLogBabyUsedInGame);
  EXPECT_FALSE(BoosterInGame::OnLogBoosterUse);
  EXPECT_FALSE(ShopPopup::OnBoosterBuy);
  EXPECT_FALSE(MainLobby::OnLogTutorialStart);
  EXPECT_FALSE(GameBoard::onCheckTutorialStep);
  EXPECT_FALSE(MobileAdsNetwork::OnAdsOpen);
}

TEST_F(Trackers, AnotherOwnersHandlerIsLeftInPlace) {
  AnalyticsInitial::isAnalyticsReady = true;
  GameTracking& tracker = Make<GameTracking>("GameTracking");
  std::vector<std::string> mine;
  // Replaces the handler the tracker had set. When the tracker ends it must recognise that this
  // hook is no longer its own and leave it filled.
  ShopPopup::OnBoosterBuyFree = [&mine](const std::string& title) { mine.push_back(title); };
  Destroy(tracker);
  Raise(ShopPopup::OnBoosterBuyFree, "Drum");
  EXPECT_EQ(mine, std::vector<std::string>{"Drum"});
  EXPECT_TRUE(Events().empty());
  // The hook is static and its handler refers to a local list, so it is emptied before the test
  // returns.
  ShopPopup::OnBoosterBuyFree = nullptr;
}

TEST_F(Trackers, ASecondGameTrackerTakesOverTheCounters) {
  GameTracking& first = Make<GameTracking>("First");
  // Counted by the first tracker, which stops at 1 once the second takes over. Readiness is not
  // set in this test, so counting does not depend on it.
  Raise(MobileAdsNetwork::OnAdRequest);
  GameTracking& second = Make<GameTracking>("Second");
  Raise(MobileAdsNetwork::OnAdRequest);
  Raise(MobileAdsNetwork::OnAdRequest);
  Raise(MobileAdsNetwork::OnLoadedAds);
  EXPECT_EQ(first.countAdsRequest, 1);
  EXPECT_EQ(second.countAdsRequest, 2);
  EXPECT_EQ(second.countAdsLoaded, 1);
  EXPECT_EQ(GameTracking::Current(), &second);

  Engine::LogCapture log;
  // A static call that reports the current tracker's numbers: 2 and 1 from the second, where the
  // first would have given 1 and 0.
  GameTracking::LogAdsCounters();
  EXPECT_TRUE(log.Contains("so ads request 2"));
  EXPECT_TRUE(log.Contains("so ads loaded 1"));
}

TEST_F(Trackers, ATrackerSurvivesASceneChange) {
  runtime.scenes().Register("Empty", [](Engine::Scene&) {});
  AnalyticsInitial::isAnalyticsReady = true;
  Make<GameTracking>("GameTracking");
  ASSERT_TRUE(runtime.scenes().LoadScene("Empty"));
  // Carries out pending destruction, so a tracker that the scene change had merely marked for
  // removal would be gone before the event is raised.
  runtime.FlushDestroys();
  Raise(ShopPopup::OnBoosterBuyFree, "Drum");
  EXPECT_EQ(Events(), std::vector<std::string>{"buy_booster_free booster=Drum"});
}

// --- The stand-in service --------------------------------------------------------------------

std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
  // Ordered JSON keeps the keys as they stand in the file. A line that is not complete JSON makes
  // the parse throw and fails the test, while a missing file gives no lines.
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

TEST(AnalyticsStandIn, AppendsOneJsonLinePerEventWithTheClockTimeAndTheParametersInOrder) {
  Testing::TestFolder folder("vexlar-analytics");
  const auto start = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
  auto now = start;
  AnalyticsStandIn standIn(folder.path() / AnalyticsStandIn::kFileName, [&now] { return now; });
  bool ready = false;
  standIn.CheckAndFixDependencies([&ready](AnalyticsDependencyStatus s) { ready = s == AnalyticsDependencyStatus::Available; });
  EXPECT_TRUE(ready);

  // Names out of alphabetical order, so a sorted map would show.
  standIn.LogEvent("log_stage_win", {{"stage", std::string("stage_2_1")}, {"chapter", std::string("2")}});
  // Half a second beyond a whole one, to show that the time keeps its fraction: 1767225600 plus
  // 1.5 is written as 1767225601.5.
  now += std::chrono::milliseconds(1500);
  standIn.LogEvent("bare", {});
  standIn.LogEvent("numbers", {{"count", int64_t{3}}, {"ratio", 0.25}, {"bad", std::string("\xff")}});

  const auto lines = ReadLines(standIn.file());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].dump(), R"({"time":1767225600.0,"name":"log_stage_win","params":{"stage":"stage_2_1","chapter":"2"}})");
  EXPECT_EQ(lines[1].dump(), R"({"time":1767225601.5,"name":"bare","params":{}})");
  EXPECT_EQ(lines[2]["params"]["count"], 3);
  EXPECT_EQ(lines[2]["params"]["ratio"], 0.25);
  EXPECT_EQ(lines[2]["params"]["bad"], "\xef\xbf\xbd");  // written with a replacement character
  EXPECT_EQ(standIn.failedWrites(), 0);
}

TEST(AnalyticsStandIn, ReadsTheRunningGamesClockWhenGivenNone) {
  Testing::TestFolder folder("vexlar-analytics");
  Engine::Runtime runtime;
  // The fixed clock still advances with the frames, so sixty of them move it on by one second.
  runtime.clock().Fix(*Engine::Clock::ParseLocal("2026-03-01T08:00:00"));
  const double expected =
      std::chrono::duration<double>(runtime.clock().Now().time_since_epoch()).count() + 1;  // one second of frames
  for (int i = 0; i < 60; ++i) runtime.Frame(1.0f / 60);
  AnalyticsStandIn standIn(folder.path() / AnalyticsStandIn::kFileName);
  standIn.LogEvent("e", {});
  const auto lines = ReadLines(standIn.file());
  ASSERT_EQ(lines.size(), 1u);
  // The small tolerance takes up the rounding of sixty float steps of 1/60 s.
  EXPECT_NEAR(lines[0]["time"].get<double>(), expected, 0.002);
}

TEST(AnalyticsStandIn, AFailedWriteIsReportedOnceDropsTheEventAndNeverThrows) {
  Testing::TestFolder folder("vexlar-analytics");
  Engine::LogCapture log;
  // This folder is deliberately not created, so opening the file for writing fails.
  const std::filesystem::path missing = folder.path() / "gone";
  AnalyticsStandIn standIn(missing / AnalyticsStandIn::kFileName);
  std::ostringstream err;
  // Standard error is redirected to catch the message. The old buffer goes back before the string
  // stream is destroyed, or std::cerr would write to a dead object.
  auto* oldErr = std::cerr.rdbuf(err.rdbuf());
  EXPECT_NO_THROW(standIn.LogEvent("first", {}));
  EXPECT_NO_THROW(standIn.LogEvent("second", {}));
  std::cerr.rdbuf(oldErr);
  // Each dropped event is counted, but the log and standard error carry the message only once, so
  // a lasting failure does not flood them.
  EXPECT_EQ(standIn.failedWrites(), 2);
  int errors = 0;
  for (const auto& line : log.lines()) errors += line.level == Engine::LogLevel::Error ? 1 : 0;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(err.str(), "vexlar: cannot write analytics events to " + standIn.file().string() + "; they are dropped\n");

  // Once the folder is back, events are written again.
  std::filesystem::create_directories(missing);
  standIn.LogEvent("third", {});
  const auto lines = ReadLines(standIn.file());
  // Just the third event is in the file: the two dropped ones were not kept for later.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "third");
}

}  // namespace
}  // namespace Vexlar
