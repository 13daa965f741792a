/*
 * Drives the campaign popup as a player would: a fixture sets the earned stars, opens a chapter,
 * then taps objects by path and reads texts and visibility back. Stars come first in each flow,
 * because they decide the chapter lock, which stages are open, which stage is selected and hence
 * what the detail panel shows. The chosen chapter and stage are also read from the static
 * DynamicValue, which is how a choice is seen to outlive a closed popup. The later tests measure
 * the layout of the stage path and check one rule on the authored content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventID.h"
#include "data/ContentCheck.h"
#include "data/ContentFolder.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "lobby/campaign/CampaignLobby.h"
#include "lobby/campaign/CampaignPopup.h"
#include "lobby/campaign/ChapterDetailsPanel.h"
#include "lobby/campaign/StageDetailPanel.h"
#include "lobby/main/MainLobby.h"
#include "support/EventProbe.h"

namespace Vexlar {
namespace {

using Testing::CampaignLobby;
using Strings = std::vector<std::string>;

// Parent of the stage buttons. They are named by position, "Stage1" upwards, so listing its
// children gives the stage list as shown.
const std::string kStagePath = "ChapterDetail/StagePath/Content";
const std::string kDetail = "ChapterDetail/StageDetail";

// Asks the panel itself, not DynamicValue. A missing panel and a panel with no selection both give
// "", so a test can compare with "" when a chapter has no stages to select.
std::string SelectedStage(const CampaignLobby& lobby) {
  const ChapterDetailsPanel* panel = lobby.popup->chapterDetailPanel.Get();
  const ElementStageLevel* selected = panel != nullptr ? panel->Selected() : nullptr;
  return selected != nullptr ? selected->StageId() : "";
}

// --- Chapters: lock and arrows -----------------------------------------------------------------------

TEST(CampaignChapter, ALockedChapterShowsTheStarsItNeedsAndNoStages) {
  struct Case {
    int starsOnLastStage;  // chapter 1's first nine stages hold 3 stars each
    bool locked;
  };
  // The limit of 30 is inclusive: 27 + 2 = 29 stars keep chapter 2 locked, 27 + 3 = 30 open it.
  for (const Case& c : {Case{2, true}, Case{3, false}}) {
    CampaignLobby lobby;
    lobby.StarChapterOne(9);
    // Added by hand because StarChapterOne gives the same number of stars to every stage it
    // covers, and here the tenth stage must differ.
    lobby.progress().dictStar.emplace_back("c1_10", c.starsOnLastStage);
    lobby.Open(2);
    // The total also labels the failures below, so a message of 29 or 30 tells which case broke.
    const std::string total = std::to_string(27 + c.starsOnLastStage);
    EXPECT_EQ(lobby.Text("TotalStars/Text"), total);
    EXPECT_EQ(lobby.Active("Banners/Chapter/Lock"), c.locked) << total;
    EXPECT_EQ(lobby.Active("ChapterDetail"), !c.locked) << total;
    EXPECT_EQ(lobby.Text("Banners/Chapter/Stars/Text"), "0");  // nothing earned in chapter 2 yet
    EXPECT_EQ(lobby.Text("Banners/Chapter/Title"), "Sunset Ruins");
    if (c.locked) {
      EXPECT_EQ(lobby.Text("Banners/Chapter/Lock/RequireStars"), "You need get 30 stars to unlock this chapter.");
      EXPECT_TRUE(lobby.Children(kStagePath).empty());
    } else {
      EXPECT_EQ(lobby.Children(kStagePath), (Strings{"Stage1", "Stage2"}));
    }
  }
}

TEST(CampaignChapter, TheBannerCountsTheChaptersStarsAsAPlainNumber) {
  CampaignLobby lobby;
  // Stars in two chapters keep the two counters apart: the banner adds 3 + 2 = 5 for chapter 1
  // alone, the total adds chapter 2's star as well and reaches 6.
  lobby.SetStars({{"c1_1", 3}, {"c1_2", 2}, {"c2_1", 1}});
  lobby.Open(1);
  EXPECT_EQ(lobby.Text("Banners/Chapter/Stars/Text"), "5");
  EXPECT_EQ(lobby.Text("TotalStars/Text"), "6");
  EXPECT_EQ(lobby.Text("Banners/Chapter/Title"), "Slime Meadow");
}

TEST(CampaignChapter, ArrowsStopAtTheEndsOfTheChapterRange) {
  struct Case {
    int32_t chapter;
    bool prev;
    bool next;
  };
  // Chapters run from 1 to 5, so each end hides one arrow and a chapter in between shows both.
  for (const Case& c : {Case{1, false, true}, Case{2, true, true}, Case{5, true, false}}) {
    CampaignLobby lobby;
    lobby.Open(c.chapter);
    EXPECT_EQ(lobby.Active("Banners/Prev"), c.prev) << c.chapter;
    EXPECT_EQ(lobby.Active("Banners/Next"), c.next) << c.chapter;
  }

  CampaignLobby lobby;
  lobby.Open(1);
  // The arrow is hidden here, so the handler is called directly: it has to hold the range by
  // itself and not rely on the button being out of reach.
  lobby.popup->campaignChapterBanners->OnClickPrev();  // already at the first chapter
  EXPECT_EQ(DynamicValue::SelectedChapterLevel(), 1);
  lobby.Tap("Banners/Next");
  EXPECT_EQ(DynamicValue::SelectedChapterLevel(), 2);
  EXPECT_EQ(lobby.Text("Banners/Chapter/Title"), "Sunset Ruins");
  EXPECT_TRUE(lobby.Active("Banners/Prev"));
  // From chapter 2, three of the five calls reach chapter 5 and the last two must leave it there.
  for (int i = 0; i < 5; ++i) lobby.popup->campaignChapterBanners->OnClickNext();
  EXPECT_EQ(DynamicValue::SelectedChapterLevel(), 5);
  EXPECT_FALSE(lobby.Active("Banners/Next"));
}

TEST(CampaignChapter, EveryChangeAndOpeningPostsTheChapterChange) {
  CampaignLobby lobby;
  Testing::EventProbe probe;
  // Listening has to begin before Open, or the post made by the opening would be missed and the
  // count would be 2 instead of 3.
  auto& posts = probe.Listen(EventID::CHANGE_CHAPTER);
  lobby.Open(1);
  lobby.Tap("Banners/Next");
  lobby.Tap("Banners/Prev");
  EXPECT_EQ(posts.size(), 3u);
}

// Opening shows the star total and the tab bar's badge together and closing hides both, while the
// chapter number stays in DynamicValue and is used again at the next opening.
TEST(CampaignChapter, TheChapterShownSurvivesClosingAndReopeningAndTheTabBadgeFollows) {
  CampaignLobby lobby;
  EXPECT_EQ(lobby.popup->title, "campaign");
  Engine::GameObject& bar = Engine::GameObject::Create("MainLobby");
  MainLobby& tabs = bar.AddComponent<MainLobby>();
  Engine::GameObject& badge = Engine::GameObject::Create("Badge", &bar);
  // Starts hidden, so that finding it active after Open proves the popup switched it on.
  badge.SetActive(false);
  tabs.totalStarsCampaign = &badge;
  // The popup is given no reference to this tab bar. The shared instance is the link between them,
  // so the badge checks mean nothing unless it points here.
  ASSERT_EQ(MainLobby::Instance.Get(), &tabs);

  lobby.Open(1);
  EXPECT_TRUE(badge.activeSelf());
  lobby.Tap("Banners/Next");
  lobby.popup->Close();
  EXPECT_FALSE(lobby.Active("TotalStars"));
  EXPECT_FALSE(badge.activeSelf());
  // Reopened through the popup and not through the fixture's Open, which takes a chapter number:
  // chapter 2 can then only come from the remembered choice.
  lobby.popup->Open();
  EXPECT_EQ(DynamicValue::SelectedChapterLevel(), 2);
  EXPECT_EQ(lobby.Text("Banners/Chapter/Title"), "Sunset Ruins");
  EXPECT_TRUE(lobby.Active("TotalStars"));
  EXPECT_TRUE(badge.activeSelf());
}

// --- Stage list ----------------------------------------------------------------------------------------

TEST(CampaignStages, SelectionFallsOnTheFirstStageWithoutAStarElseTheLast) {
  struct Case {
    int starredStages;
    const char* selected;
  };
  // With three stages starred the fourth is the first without a star. With all ten starred there
  // is none left, so the last one is taken.
  for (const Case& c : {Case{0, "c1_1"}, Case{3, "c1_4"}, Case{10, "c1_10"}}) {
    CampaignLobby lobby;
    // One star per stage is enough for the selection to move past it; it does not wait for all
    // three.
    lobby.StarChapterOne(c.starredStages, 1);
    lobby.Open(1);
    EXPECT_EQ(SelectedStage(lobby), c.selected) << c.starredStages;
    EXPECT_TRUE(lobby.Active(kDetail));
    EXPECT_EQ(lobby.Text(kDetail + "/Title"), std::string(c.selected) + "_title");
    // Counted over every button, because a ring left on a second stage would not show in
    // SelectedStage.
    int rings = 0;
    for (const auto& e : lobby.popup->chapterDetailPanel->stageElements) rings += e->IsSelected() ? 1 : 0;
    EXPECT_EQ(rings, 1);
  }
}

// A stage picked by hand lasts only until the list is built again. Stage 2 is tapped, but after
// going to chapter 2 and back the rule applies afresh and gives c1_4, the first stage without a
// star.
TEST(CampaignStages, TheSelectionIsRecomputedAtEveryRebuild) {
  CampaignLobby lobby;
  lobby.StarChapterOne(3);
  lobby.Open(1);
  lobby.Tap(kStagePath + "/Stage2");
  EXPECT_EQ(SelectedStage(lobby), "c1_2");
  lobby.Tap("Banners/Next");
  lobby.Tap("Banners/Prev");
  EXPECT_EQ(SelectedStage(lobby), "c1_4");
  // Chapter 1 has ten stages, so a rebuild that kept the old buttons would leave more than ten
  // children here.
  EXPECT_EQ(lobby.Children(kStagePath).size(), 10u);  // the old buttons are gone
}

TEST(CampaignStages, AStageButtonShowsItsNumberStarsLockAndKind) {
  CampaignLobby lobby;
  // The gap between stages 1 and 9 covers each way to be open or locked. Stage 2 is open because
  // stage 1 has a star, stage 3 is locked because stage 2 has none, stage 9 is open through its
  // own star although stage 8 has none, and stage 10 is open because stage 9 has one.
  lobby.SetStars({{"c1_1", 2}, {"c1_9", 1}});
  lobby.Open(1);
  struct Case {
    const char* button;
    bool locked;
    int stars;
  };
  for (const Case& c : {Case{"Stage1", false, 2}, Case{"Stage2", false, 0}, Case{"Stage3", true, 0},
                        Case{"Stage9", false, 1}, Case{"Stage10", false, 0}}) {
    const std::string path = kStagePath + "/" + c.button;
    EXPECT_EQ(lobby.Active(path + "/Lock"), c.locked) << c.button;
    EXPECT_EQ(lobby.Active(path + "/Number"), !c.locked) << c.button;
    int shown = 0;
    // Star0 to Star2 are separate objects, so the number of active ones is the number of stars the
    // player sees.
    for (int i = 0; i < 3; ++i) shown += lobby.Active(path + "/Stars/Star" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(shown, c.stars) << c.button;
  }
  EXPECT_EQ(lobby.Text(kStagePath + "/Stage9/Number"), "9");
  // Indexes start at 0 while button names start at 1: elements[2] is Stage3 and elements[9] is
  // Stage10, the boss stage.
  const auto& elements = lobby.popup->chapterDetailPanel->stageElements;
  const ElementStageLevel& slime = *elements[0];
  const ElementStageLevel& lockedSlime = *elements[2];
  const ElementStageLevel& boss = *elements[9];  // after a starred stage: open
  EXPECT_EQ(slime.imgIcon->sprite, slime.sprIconMapSlime);
  EXPECT_EQ(slime.imgSelected->sprite, slime.sprSelectedSlime);
  EXPECT_EQ(lockedSlime.imgIcon->sprite, lockedSlime.sprLockSlime);
  EXPECT_EQ(boss.imgIcon->sprite, boss.sprIconMapBoss);
  EXPECT_EQ(boss.imgSelected->sprite, boss.sprSelectedBoss);

  // Without any stars stage 9 has none to open stage 10, which gives the one picture not reached
  // above: the locked boss.
  CampaignLobby fresh;
  fresh.Open(1);
  const ElementStageLevel& lockedBoss = *fresh.popup->chapterDetailPanel->stageElements[9];
  EXPECT_EQ(lockedBoss.imgIcon->sprite, lockedBoss.sprLockBoss);
}

TEST(CampaignStages, ALockedStageIgnoresTouchesAndAnOpenOneAdvancesTheFirstLesson) {
  CampaignLobby lobby;
  lobby.SetStars({{"c1_1", 1}});
  lobby.tutorial.lessons = {TutorialType::WELCOME, TutorialType::WELCOME};
  lobby.Open(1);
  // Stage 2 is selected by the opening, so the checks below can tell an ignored touch (still c1_2)
  // from an accepted one (c1_1).
  ASSERT_EQ(SelectedStage(lobby), "c1_2");

  lobby.Tap(kStagePath + "/Stage3");
  EXPECT_EQ(SelectedStage(lobby), "c1_2");
  // Zero also covers the opening: the selection made by the list itself does not move the lesson
  // on, only a player's touch does.
  EXPECT_EQ(lobby.tutorial.nextCalls, 0);

  // A real press on the first button, through the path's mask.
  lobby.runtime.Frame(1.0f / 60);
  const Engine::Vec2 centre =
      lobby.Find(kStagePath + "/Stage1")->GetComponent<Engine::RectTransform>()->WorldRect().Center();
  // Press and release go to the same point, the middle of the button's world rectangle, so that
  // together they make one click on it.
  lobby.runtime.input().Route({Engine::PointerEvent::Kind::Press, centre});
  lobby.runtime.input().Route({Engine::PointerEvent::Kind::Release, centre});
  EXPECT_EQ(SelectedStage(lobby), "c1_1");
  EXPECT_EQ(lobby.Text(kDetail + "/Title"), "c1_1_title");
  EXPECT_EQ(lobby.tutorial.nextCalls, 1);

  // Replaces the lesson list but not the call counter, which still holds the 1 from the press
  // above.
  lobby.tutorial.lessons = {TutorialType::UNLOCK_BB};
  lobby.Tap(kStagePath + "/Stage2");
  EXPECT_EQ(lobby.tutorial.nextCalls, 1);  // only the first lesson moves on here
}

// Missing records: the list stops, or the boss part stays empty, and nothing else is read.
TEST(CampaignStages, AChapterWithoutRecordOrStagesStopsTheList) {
  struct Case {
    int32_t chapter;
    const char* logged;
  };
  // Two different gaps in the data, told apart by their log text: chapter 3 has no stages to list,
  // chapter 4 has no record at all.
  for (const Case& c : {Case{3, "Stage equal 0"}, Case{4, "Data chapter null"}}) {
    CampaignLobby lobby;
    // Starts on a chapter that fills the list and the detail part, so that finding them empty
    // later shows they were cleared and not just never filled.
    lobby.Open(1);
    ASSERT_TRUE(lobby.Active(kDetail));
    // Begins after the opening, so only messages from the steps below are captured. On the way to
    // chapter 4 the steps also pass chapter 3, which is why each case looks for its own text.
    Engine::LogCapture log;
    lobby.popup->campaignChapterBanners->OnClickNext();
    lobby.popup->campaignChapterBanners->OnClickNext();
    if (c.chapter == 4) lobby.popup->campaignChapterBanners->OnClickNext();
    ASSERT_EQ(DynamicValue::SelectedChapterLevel(), c.chapter);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.logged)) << c.chapter;
    EXPECT_TRUE(lobby.Children(kStagePath).empty()) << c.chapter;
    EXPECT_EQ(SelectedStage(lobby), "") << c.chapter;
    EXPECT_FALSE(lobby.Active(kDetail)) << c.chapter;
    // The panel must also drop its stage record, or it would keep pointing at the stage of the
    // chapter left behind.
    EXPECT_EQ(lobby.popup->chapterDetailPanel->stageDetailPanel->stageData, nullptr);
  }
}

TEST(CampaignStages, AStageWithoutRecordIsSkippedAndAMissingBossLeavesTheBossPartEmpty) {
  CampaignLobby lobby;
  // The star opens c5_3 so that it can be tapped further down. The selection still falls on c5_1,
  // the first stage without a star.
  lobby.SetStars({{"c5_3", 1}});
  Engine::LogCapture log;
  lobby.Open(5);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Element 1 null data"));
  // The record missing at index 1 leaves no hole: c5_3 moves up, becomes the button "Stage2" and
  // shows the number 2. Button names and numbers therefore follow the position in the list, not
  // the stage id.
  EXPECT_EQ(lobby.Children(kStagePath), (Strings{"Stage1", "Stage2"}));
  EXPECT_EQ(lobby.Text(kStagePath + "/Stage2/Number"), "2");

  ASSERT_EQ(SelectedStage(lobby), "c5_1");
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "MISS DATA IN CHAPTER chapter_5_title AND STAGE: 5-1"));
  EXPECT_EQ(lobby.Text(kDetail + "/Title"), "c5_1_title");
  EXPECT_EQ(lobby.Children(kDetail + "/StageInfo/Missions").size(), 2u);  // the stage part still shows

  // A stage with its boss fills the boss part; going back to the broken one empties it again.
  lobby.Tap(kStagePath + "/Stage2");
  EXPECT_EQ(lobby.Text(kDetail + "/BossInfo/Stats/Hp/Value"), "350");
  EXPECT_FALSE(lobby.Children(kDetail + "/BossInfo/Skills").empty());
  EXPECT_NE(lobby.Find(kDetail + "/BossInfo/Picture/SkeletonBossCanvas"), nullptr);
  lobby.Tap(kStagePath + "/Stage1");
  // The picture, the five stats, the title and the skills are each checked, since any of them
  // could be left over from the boss shown just before.
  EXPECT_EQ(lobby.Find(kDetail + "/BossInfo/Picture/SkeletonBossCanvas"), nullptr);
  for (const char* stat : {"Dmg", "Def", "Res", "Hp", "Speed"})
    EXPECT_EQ(lobby.Text(kDetail + "/BossInfo/Stats/" + std::string(stat) + "/Value"), "") << stat;
  EXPECT_EQ(lobby.Text(kDetail + "/BossInfo/BossTitle"), "");
  EXPECT_TRUE(lobby.Children(kDetail + "/BossInfo/Skills").empty());
}

// --- Stage detail ----------------------------------------------------------------------------------------

TEST(CampaignStageDetail, FirstClearRewardsShowOnlyUntilTheStageIsWon) {
  struct Case {
    int32_t stars;
    Strings rows;
  };
  // Rows stand in a fixed order, the star rewards first and the first-clear rewards after them. A
  // win with any stars removes only the second group.
  for (const Case& c : {Case{0, {"Reward0", "Reward1", "Reward2", "FirstReward0", "FirstReward1"}},
                        Case{2, {"Reward0", "Reward1", "Reward2"}}}) {
    CampaignLobby lobby;
    // With stars on stages 1 and 2 the opening selects stage 3, so the tap on Stage1 is what
    // brings up the won stage. Without stars stage 1 is already selected.
    if (c.stars > 0) lobby.SetStars({{"c1_1", c.stars}, {"c1_2", 1}});
    lobby.Open(1);
    lobby.Tap(kStagePath + "/Stage1");
    ASSERT_EQ(SelectedStage(lobby), "c1_1");
    EXPECT_EQ(lobby.Children(kDetail + "/StageInfo/Rewards"), c.rows) << c.stars;
  }

  CampaignLobby lobby;
  lobby.Open(1);
  const std::string rewards = kDetail + "/StageInfo/Rewards/";
  EXPECT_EQ(lobby.Text(rewards + "Reward2/Value"), "300");
  EXPECT_TRUE(lobby.Active(rewards + "Reward0/Mark1Star"));
  EXPECT_TRUE(lobby.Active(rewards + "Reward1/Mark2Stars"));
  EXPECT_TRUE(lobby.Active(rewards + "Reward2/Mark3Stars"));
  EXPECT_TRUE(lobby.Active(rewards + "FirstReward1/MarkFirst"));
  // A first-clear row has an index too, but the index must not earn it a star mark: FirstReward1
  // shows MarkFirst and not the two-star mark.
  EXPECT_FALSE(lobby.Active(rewards + "FirstReward1/Mark2Stars"));
  const auto& first = lobby.popup->chapterDetailPanel->stageDetailPanel->arrRewardFirst;
  ASSERT_EQ(first.size(), 2u);
  const BabyBossData* valkyrie = GameData::Instance()->staticData().babyBossData.GetData("bb_valkyrie");
  ASSERT_NE(valkyrie, nullptr);
  // The expected picture is read from the companion's own record, so the check holds when that
  // record is given another sprite.
  EXPECT_EQ(first[0]->imgIcon->sprite, valkyrie->sprFrag);
}

TEST(CampaignStageDetail, EachRewardTypeShowsOneMarkOrNone) {
  struct Case {
    int32_t type;
    const char* mark;  // "" for none
  };
  CampaignLobby lobby;
  lobby.SetStars({{"c5_3", 1}});
  lobby.Open(5);
  lobby.Tap(kStagePath + "/Stage2");
  ASSERT_EQ(SelectedStage(lobby), "c5_3");
  const auto& rows = lobby.popup->chapterDetailPanel->stageDetailPanel->arrReward;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3]->ShownMark(), nullptr);  // four star rewards: the fourth has no star mark
  EXPECT_EQ(rows[3]->tmpValue->text, "1.50K");

  // One row is set up again for every case, so Init must also switch off the mark of the case
  // before. Types 0 to 2 give the star marks, 10 and 12 the first-clear mark, and 3, 9 and -1
  // none.
  ElementReward& row = *rows[0];
  for (const Case& c : {Case{0, "Mark1Star"}, Case{1, "Mark2Stars"}, Case{2, "Mark3Stars"}, Case{3, ""},
                        Case{9, ""}, Case{-1, ""}, Case{10, "MarkFirst"}, Case{12, "MarkFirst"}}) {
    row.Init(PriceData(5, Currency::GOLD), c.type);
    std::vector<std::string> shown;
    // Collects every active child whose name begins with "Mark", not just the expected one, so two
    // marks shown at once fail the case.
    for (const auto& child : row.gameObject().children())
      if (child->name().rfind("Mark", 0) == 0 && child->activeSelf()) shown.push_back(child->name());
    EXPECT_EQ(shown, c.mark[0] == '\0' ? Strings{} : Strings{c.mark}) << c.type;
  }
}

TEST(CampaignStageDetail, MissionLinesUseTheMissionKindsTextElseTheMissionsOwnTitle) {
  CampaignLobby lobby;
  lobby.Open(1);
  const std::string missions = kDetail + "/StageInfo/Missions/";
  EXPECT_EQ(lobby.Text(missions + "Mission0/Text"), "Defeat 1 boss");
  EXPECT_EQ(lobby.Text(missions + "Mission1/Text"), "Win with at least 50% HP");
  EXPECT_FALSE(lobby.Active(missions + "Mission1/Star"));

  ElementMission& line = *lobby.popup->chapterDetailPanel->stageDetailPanel->arrMission[0];
  // A kind with no text of its own falls back on the mission's title, and {0} is filled with the
  // mission's number there too: "Odd {0}" with 3 becomes "Odd 3".
  const StageMissionData unknownKind{"Odd {0}", static_cast<MissionType>(42), 3};
  line.Init(unknownKind, false);
  EXPECT_EQ(line.tmpDes->text, "Odd 3");

  // At the end of a battle a met mission is starred and coloured, a failed one stays plain.
  const StageMissionData hp{"own hp {0}", MissionType::REMAIN_HP, 50};
  // If the title won over the kind's text, this line would read "own hp 50".
  line.ShowMissionEndGame(true, hp);
  EXPECT_EQ(line.tmpDes->text, "Win with at least 50% HP");
  EXPECT_TRUE(line.goStar->activeSelf());
  EXPECT_EQ(line.tmpDes->color.r, line.colorTextSuccess.r);
  EXPECT_EQ(line.tmpDes->color.b, line.colorTextSuccess.b);
  // Run on the same line right after a success, so star and colour have to be taken back, not only
  // left alone.
  line.ShowMissionEndGame(false, hp);
  EXPECT_FALSE(line.goStar->activeSelf());
  EXPECT_EQ(line.tmpDes->color.b, line.colorTextDefault.b);
}

TEST(CampaignStageDetail, TheBossTabListsEverySkillAndTheStats) {
  CampaignLobby lobby;
  // Nine starred stages make the opening select c1_10, whose boss is looked up below.
  lobby.StarChapterOne(9);
  lobby.Open(1);
  ASSERT_EQ(SelectedStage(lobby), "c1_10");
  const EnemyTemplateData* valkyrie = GameData::Instance()->staticData().enemyData.GetData("boss_valkyrie");
  ASSERT_NE(valkyrie, nullptr);
  // One row beyond the listed skills, plus one for the ultimate if the boss has it. The count
  // comes from the record and follows its changes, while the stats further down are fixed numbers
  // that must be edited along with the data.
  const size_t skills = 1 + valkyrie->bossData.arrSkillsBoss.size() + (valkyrie->bossData.ultiBoss != nullptr ? 1 : 0);

  EXPECT_TRUE(lobby.Active(kDetail + "/StageInfo"));
  EXPECT_FALSE(lobby.Active(kDetail + "/BossInfo"));
  lobby.Tap(kDetail + "/BossInfoTab");
  EXPECT_FALSE(lobby.Active(kDetail + "/StageInfo"));
  EXPECT_TRUE(lobby.Active(kDetail + "/BossInfo"));
  EXPECT_EQ(lobby.Children(kDetail + "/BossInfo/Skills").size(), skills);
  for (const std::string& row : lobby.Children(kDetail + "/BossInfo/Skills")) {
    const std::string text = lobby.Text(kDetail + "/BossInfo/Skills/" + row + "/Text");
    EXPECT_FALSE(text.empty()) << row;
    // A {0} still in the text would mean that the skill's value was never filled in.
    EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
    EXPECT_EQ(text.find("_des"), std::string::npos) << text;  // shown as text, not as its key
  }
  EXPECT_EQ(lobby.Text(kDetail + "/BossInfo/Stats/Dmg/Value"), "220");
  EXPECT_EQ(lobby.Text(kDetail + "/BossInfo/Stats/Def/Value"), "5");
  EXPECT_EQ(lobby.Text(kDetail + "/BossInfo/Stats/Hp/Value"), "3100");
  lobby.Tap(kDetail + "/StageInfoTab");
  EXPECT_TRUE(lobby.Active(kDetail + "/StageInfo"));
  EXPECT_FALSE(lobby.Active(kDetail + "/BossInfo"));

  // Closing hides the stats block; the boss tab shows it again.
  lobby.popup->Close();
  lobby.popup->Open();
  lobby.Tap(kDetail + "/BossInfoTab");
  EXPECT_TRUE(lobby.Active(kDetail + "/BossInfo/Stats"));
}

// --- Fight button ------------------------------------------------------------------------------------------

TEST(CampaignFight, TheFirstLessonGoesStraightToTheBattleOtherwiseToTeamPreparation) {
  using T = TutorialType;
  struct Case {
    const char* name;
    std::vector<T> lessons;
    bool loading;
    bool prepare;
    int nextCalls;
  };
  // The lesson running at the press decides the way. The first lesson advances once and loads the
  // battle, even if the same lesson follows. Companion lessons advance while they last, so
  // EQUIP_BB then UNLOCK_BB makes two calls, and team preparation opens after them. If that
  // advance lands on the first lesson, as in the last case, neither screen opens.
  const Case cases[] = {
      {"no lesson", {}, false, true, 0},
      {"first lesson", {T::WELCOME, T::GUIDE_SWIPE}, true, false, 1},
      {"first lesson still running after its step", {T::WELCOME, T::WELCOME}, true, false, 1},
      {"companion lessons both advance", {T::EQUIP_BB, T::UNLOCK_BB}, false, true, 2},
      {"unlock lesson", {T::UNLOCK_BB, T::USE_BB_SKILL}, false, true, 1},
      {"a lesson leading into the first one", {T::EQUIP_BB, T::WELCOME}, false, false, 1},
  };
  for (const Case& c : cases) {
    CampaignLobby lobby;
    // One star on c1_1 moves the selection to c1_2, so the stage id checked below differs from the
    // chapter's first stage.
    lobby.SetStars({{"c1_1", 1}});
    lobby.Open(1);
    // Set after the opening, so the lessons and the call count concern the Fight button alone.
    lobby.tutorial.lessons = c.lessons;
    lobby.Tap(kDetail + "/Fight");
    EXPECT_EQ(DynamicValue::SelectedStageId, "c1_2") << c.name;
    const Engine::GameObject* loading = lobby.popup->chapterDetailPanel->stageDetailPanel->screenLoadGame.Get();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->activeSelf(), c.loading) << c.name;
    // Compares the whole call list, so a second popup or a repeated request fails as well as a
    // missing one.
    EXPECT_EQ(lobby.registry.calls, c.prepare ? Strings{"popup prepareteam"} : Strings{}) << c.name;
    EXPECT_EQ(lobby.tutorial.nextCalls, c.nextCalls) << c.name;
  }
}

// --- Stage path layout ------------------------------------------------------------------------------

// How far inside the path panel's rectangle a button and its ring stay, clear of the panel's frame.
constexpr float kPanelFrame = 6;

::testing::AssertionResult InsidePanel(const Engine::Rect& r, const Engine::Rect& panel, const std::string& what) {
  // A rectangle is its smallest x and y plus a width and a height, and touching the margin is
  // still inside. In a panel from x 0 to 100 the allowed span is 6 to 94.
  const bool inside = r.x >= panel.x + kPanelFrame && r.y >= panel.y + kPanelFrame &&
                      r.x + r.w <= panel.x + panel.w - kPanelFrame && r.y + r.h <= panel.y + panel.h - kPanelFrame;
  if (inside) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << " at x " << r.x << ".." << r.x + r.w << ", y " << r.y << ".."
                                       << r.y + r.h << " leaves the panel x " << panel.x << ".." << panel.x + panel.w
                                       << ", y " << panel.y << ".." << panel.y + panel.h;
}

// The object must carry a RectTransform, as the component is used without a check.
Engine::Rect RectOf(const Engine::GameObject& object) {
  return object.GetComponent<Engine::RectTransform>()->WorldRect();
}

TEST(CampaignStages, TheChosenStageAndItsRingSitWhollyInsideThePathPanelInEveryChapter) {
  struct Case {
    int32_t chapter;
    int starredStages;  // on chapter 1; 10 opens chapter 2
  };
  // Chapter 1 scrolls (ten stages); chapters 2 and 5 fit in the panel.
  for (const Case& c : {Case{1, 0}, Case{1, 10}, Case{2, 10}, Case{5, 0}}) {
    CampaignLobby lobby;
    lobby.StarChapterOne(c.starredStages);
    lobby.Open(c.chapter);
    ChapterDetailsPanel& panel = *lobby.popup->chapterDetailPanel;
    ASSERT_FALSE(panel.stageElements.empty()) << c.chapter;
    // Measured on StagePath, the window around the buttons, and not on its Content child that
    // holds them, since the content may be larger than the window.
    const Engine::Rect track = RectOf(*lobby.Find("ChapterDetail/StagePath"));
    // Every stage in turn, the last one included, as a player scrolling to the chapter's end picks it.
    for (const auto& ref : panel.stageElements) {
      const std::string id = ref->StageId();
      // Called directly because a tap on a locked stage does nothing, and with no stars in chapter
      // 1 all stages after the first are locked.
      panel.SelectStage(id);
      EXPECT_TRUE(InsidePanel(RectOf(ref->gameObject()), track, id + "'s button")) << "chapter " << c.chapter;
      // The ring has a rectangle of its own, so a button that fits does not prove that its ring
      // does.
      EXPECT_TRUE(InsidePanel(RectOf(ref->imgSelected->gameObject()), track, id + "'s ring"))
          << "chapter " << c.chapter;
    }
  }
}

TEST(CampaignStages, AChapterThatFitsIsCentredInThePathPanelAndLinkedStageToStage) {
  CampaignLobby lobby;
  lobby.StarChapterOne(10);
  lobby.Open(2);
  const auto& elements = lobby.popup->chapterDetailPanel->stageElements;
  ASSERT_EQ(elements.size(), 2u);
  const Engine::Rect track = RectOf(*lobby.Find("ChapterDetail/StagePath"));
  const Engine::Rect first = RectOf(elements.front()->gameObject());
  const Engine::Rect last = RectOf(elements.back()->gameObject());
  for (const auto& ref : elements) EXPECT_TRUE(InsidePanel(RectOf(ref->gameObject()), track, ref->StageId()));
  // Centred means equal gaps on both sides, within half a unit. In a panel from 0 to 100, buttons
  // from 30 to 70 leave 30 on the left and 100 - 70 = 30 on the right.
  EXPECT_NEAR(first.x - track.x, track.x + track.w - (last.x + last.w), 0.5f);
  // The dots lead from each stage to the next and stop at the last.
  EXPECT_TRUE(lobby.Active(kStagePath + "/Stage1/Trail"));
  EXPECT_FALSE(lobby.Active(kStagePath + "/Stage2/Trail"));
}

TEST(CampaignChapter, TheNextArrowLooksShutWhileTheNextChapterNeedsMoreStars) {
  struct Case {
    int32_t chapter;
    int starredStages;  // chapter 2 needs 30 stars, chapter 3 none
    bool shut;
  };
  // The arrow looks at the chapter it leads to. From chapter 1, 0 and 27 stars are short of 30 and
  // shut it, while 30 open it. From chapter 2 it is open even with no stars, as chapter 3 asks for
  // none.
  for (const Case& c : {Case{1, 0, true}, Case{1, 9, true}, Case{1, 10, false}, Case{2, 0, false}}) {
    CampaignLobby lobby;
    lobby.StarChapterOne(c.starredStages);
    lobby.Open(c.chapter);
    const std::string label = "chapter " + std::to_string(c.chapter) + ", " + std::to_string(c.starredStages * 3) +
                              " stars";
    ASSERT_TRUE(lobby.Active("Banners/Next")) << label;
    EXPECT_EQ(lobby.Active("Banners/Next/Lock"), c.shut) << label;
    const Engine::Color tint = lobby.Find("Banners/Next")->GetComponent<Engine::Image>()->color;
    // Checks both directions at once: the tint is plain white when the way is open and must be
    // some other colour when it is shut.
    EXPECT_EQ(tint == Engine::Color::White(), !c.shut) << label;
  }
  // Shut, it still shows the chapter and what it asks for.
  CampaignLobby lobby;
  lobby.Open(1);
  lobby.Tap("Banners/Next");
  EXPECT_EQ(DynamicValue::SelectedChapterLevel(), 2);
  EXPECT_TRUE(lobby.Active("Banners/Chapter/Lock"));
  // The lock takes the place of the earned stars, so a locked chapter never shows both.
  EXPECT_FALSE(lobby.Active("Banners/Chapter/Stars"));
}

// --- Content rule ----------------------------------------------------------------------------------------

TEST(CampaignContent, StarRewardsMustBeAuthoredInGold) {
  // Writes its own small content folder, so the result does not depend on the game's real data.
  Testing::ContentFolder folder;
  folder.Write("Data/Campaign/ModeNormalData.json", R"({"id": "ModeNormalData", "dictMode": {"m_keys": [1],
      "m_values": [{"title": "c1", "arrStage": [{"id": "s1",
        "rewards": [{"price": 100, "currency": "GOLD"}, {"price": 5, "currency": "DIAMOND"},
                    {"price": 300, "currency": "GOLD"}],
        "firstRewards": [{"price": 5, "currency": "DIAMOND"}]}]}]}})");
  const GameData data(folder.Assets());
  Strings goldProblems;
  // Such a bare record may break other rules too, so only the problems about gold are kept before
  // comparing.
  for (const ContentProblem& p : CheckRules(data, {}, "language.csv"))
    if (p.reason.find("paid in gold") != std::string::npos) goldProblems.push_back(p.Text());
  // Only the star entry is wrong: first-clear rewards may be any currency.
  EXPECT_EQ(goldProblems, (Strings{"Data/Campaign/ModeNormalData.json: s1: rewards[1]: a star reward is paid in gold; "
                                   "currency must be GOLD, not DIAMOND"}));
}

}  // namespace
}  // namespace Vexlar
