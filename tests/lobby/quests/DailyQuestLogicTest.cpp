/*
 * Checks the rules of the daily quests without any screen: the draw, the progress made in battles,
 * the claims, and what happens when records are missing. Most tests write a list of quests into
 * the store, make a logic object, call one check or claim, and read the store again. Reading back
 * matters because a step can change the object in memory without being saved. The logic object is
 * usually made anew for each call, so state passes between calls through the store and the
 * profile.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/result/BattleResult.h"
#include "lobby/quests/BattleQuests.h"
#include "lobby/quests/QuestFixture.h"
#include "services/DayClock.h"

namespace Vexlar::Testing {
namespace {

// --- The daily draw -----------------------------------------------------------------------------------

TEST(DailyQuestDraw, OneQuestPerPriorityFromThatPrioritysTemplatesAndTheBigQuest) {
  QuestFixture game;
  LogicQuestDaily logic = game.Logic();
  // A fresh store holds no quests, so the first check draws them and returns true.
  ASSERT_TRUE(logic.InitCheck());

  const std::vector<DataSaveDailyQuest> quests = game.StoredQuests();
  ASSERT_EQ(quests.size(), 5u);
  for (size_t i = 0; i < quests.size(); ++i) {
    const DataDailyQuest* base = logic.TemplateOf(quests[i].indexQuest);
    ASSERT_NE(base, nullptr) << quests[i].indexQuest;
    // The list is stored in order of priority: place 0 holds priority 1, place 4 holds priority 5.
    EXPECT_EQ(base->priorityForQuest, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(quests[i].goldReceive, base->goldReceive);
    EXPECT_EQ(quests[i].sizeItemGain, base->sizeItem);
    EXPECT_EQ(quests[i].sizeFragGain, base->sizeFragBaby);
    EXPECT_FALSE(quests[i].isComplete || quests[i].isClaim || quests[i].curProgressQuest != 0);
    // The rewards are real records, drawn once and kept.
    EXPECT_NE(game.catalogue().itemData.GetData(quests[i].itemIdGain), nullptr);
    EXPECT_NE(game.catalogue().babyBossData.GetData(quests[i].fragBabyIdGain), nullptr);
  }
  const DataSaveDailyQuest big = game.StoredBig();
  // The big quest is known by the index -100 and is stored under a key of its own, apart from the
  // five.
  EXPECT_EQ(big.indexQuest, -100);
  EXPECT_EQ(big.sizeItemGain, 5);
  EXPECT_EQ(big.sizeFragGain, 5);
  EXPECT_EQ(big.goldReceive, 1000);
  EXPECT_EQ(game.Stored(PrefsKey::CHECK_TODAY), "15/6/2026");
}

TEST(DailyQuestDraw, EitherTemplateOfASharedPriorityIsDrawnAndAMissingPriorityGivesNoQuest) {
  QuestFixture game;
  // Priority 3 has no template here.
  game.templates = std::vector<const DataDailyQuest*>{game.Template("quest_01"), game.Template("quest_02"),
                                                      game.Template("quest_03"), game.Template("quest_07"),
                                                      game.Template("quest_11")};
  // Collects what the first place was given over all the draws. Quests 1 and 2 share priority 1,
  // so both have to turn up.
  std::set<int32_t> firstSlot;
  for (int draw = 0; draw < 40; ++draw) {
    LogicQuestDaily logic = game.Logic();
    // Draws without asking whether the date changed, so 40 draws fit into one day.
    logic.ResetQuestDaily();
    const std::vector<DataSaveDailyQuest> quests = game.StoredQuests();
    ASSERT_EQ(quests.size(), 4u);
    firstSlot.insert(quests[0].indexQuest);
    // The list closes up over the missing priority: places 1, 2 and 3 hold priorities 2, 4 and 5,
    // with no empty quest between them.
    EXPECT_EQ(quests[1].indexQuest, 3);
    EXPECT_EQ(quests[2].indexQuest, 7);
    EXPECT_EQ(quests[3].indexQuest, 11);
  }
  EXPECT_EQ(firstSlot, (std::set<int32_t>{1, 2}));
}

// The day turns over at the first check after the local date changes, across a day, a month and a
// year; the same day keeps the quests and their progress.
TEST(DailyQuestDraw, DrawsAgainOnlyWhenTheLocalDateChanged) {
  struct Case {
    const char* start;
    double secondsLater;
    bool newDay;
    const char* dayAfter;
  };
  // Each case adds the seconds to the start. 08:00 plus 14 hours is 22:00 on the same day; 23:59
  // on 31 January plus 120 s is 00:01 on 1 February. The stored day is written day/month/year
  // without leading zeros.
  const Case cases[] = {
      {"2026-06-15T08:00:00", 14 * 3600.0, false, "15/6/2026"},
      {"2026-06-15T23:30:00", 3600.0, true, "16/6/2026"},
      {"2026-01-31T23:59:00", 120.0, true, "1/2/2026"},
      {"2026-12-31T23:00:00", 2 * 3600.0, true, "1/1/2027"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    QuestFixture game(c.start);
    ASSERT_TRUE(game.Logic().InitCheck());
    // Some progress on the first quest, to see whether it survives.
    std::vector<DataSaveDailyQuest> quests = game.StoredQuests();
    // A new draw starts at 0, so a 1 that is still there afterwards shows the list was kept.
    quests[0].curProgressQuest = 1;
    game.StoreQuests(quests, game.Stored(PrefsKey::CHECK_TODAY));
    // The shop's free-gold day is its own key and never stands in for the quests' day.
    game.profile.store.SetString("player_free_gold_day", DayClock::DayText(DayClock::Now() + std::chrono::hours(48)));

    game.runtime.clock().Advance(c.secondsLater);
    // The return value tells whether a new draw was made, and a caller can rely on it without
    // comparing dates.
    EXPECT_EQ(game.Logic().InitCheck(), c.newDay);
    EXPECT_EQ(game.Stored(PrefsKey::CHECK_TODAY), c.dayAfter);
    EXPECT_EQ(game.StoredQuests()[0].curProgressQuest, c.newDay ? 0 : 1);
  }
}

TEST(DailyQuestDraw, MissingNullOrUnreadableQuestsAreANewDraw) {
  // Besides text that is not JSON, this covers valid JSON of the wrong shape: a single object in
  // place of a list, and a word where the index should be a number.
  const char* stored[] = {"", "null", "{\"indexQuest\":1}", "[{\"indexQuest\":\"one\"}]", "not json"};
  for (const char* text : stored) {
    SCOPED_TRACE(text);
    QuestFixture game;
    // With today's date already stored, the date gives no reason to draw, so only the state of the
    // list can cause it.
    game.profile.store.SetString(std::string(PrefsKey::CHECK_TODAY), DayClock::Today());
    game.profile.store.SetString(std::string(PrefsKey::DAILY_QUEST), text);
    EXPECT_TRUE(game.Logic().InitCheck());
    EXPECT_EQ(game.StoredQuests().size(), 5u);
  }
  // A damaged list is kept aside, with a notice, not thrown away.
  QuestFixture game;
  game.profile.store.SetString(std::string(PrefsKey::DAILY_QUEST), "not json");
  game.Logic().InitCheck();
  EXPECT_EQ(game.Stored("daily_quest.corrupt"), "not json");
  EXPECT_NE(game.notices.str().find("daily_quest"), std::string::npos);
}

// --- Progress ------------------------------------------------------------------------------------------

// Today: win 3 stages (2), 60 physical gems (3), 10 skill gems (7), the health potion (8), 5 special
// gems (10), as the templates of the shipped catalogue say.
std::vector<DataSaveDailyQuest> BattleDay() { return {Quest(2), Quest(3), Quest(7), Quest(8), Quest(10)}; }

TEST(DailyQuestProgress, AWonBattlesFiguresStepTheMatchingQuestsAndAreStored) {
  QuestFixture game;
  game.StoreQuests(BattleDay(), DayClock::Today());
  const ItemData* potion = game.catalogue().itemData.GetData("item_hp_potion");
  const ItemData* hammer = game.catalogue().itemData.GetData("item_hammer");
  ASSERT_NE(potion, nullptr);

  // One feed serves the whole battle. It is handed a function that supplies the services, not the
  // services themselves.
  DailyQuestsFeed feed([&] { return game.Services(); });
  IBattleQuests& battle = feed;
  // The count under None is what steps the special gem quest, here by 7. The 40 Magic gems match
  // none of today's quests and change nothing.
  battle.CheckQuestClearGem({{GemName::Physic, 25}, {GemName::Magic, 40}, {GemName::None, 7}});
  // This has to come before CheckQuestUseItem on the same feed: the skill gem step reaches the
  // store with the save made there.
  battle.CheckQuestClearSkillGem(4);
  // The same booster five times steps its quest once.
  battle.CheckQuestUseItem({potion, potion, potion, potion, potion, hammer});
  battle.CheckQuestWinStage();

  const std::vector<DataSaveDailyQuest> after = game.StoredQuests();
  EXPECT_EQ(after[0].curProgressQuest, 1);
  // One win of the three needed: the progress is saved, but the quest stays open.
  EXPECT_FALSE(after[0].isComplete);
  EXPECT_EQ(after[1].curProgressQuest, 25);
  EXPECT_EQ(after[2].curProgressQuest, 4);  // stored with the boosters that followed it
  EXPECT_TRUE(after[3].isComplete);
  EXPECT_EQ(after[3].curProgressQuest, 1);
  // Seven special gems against a goal of 5: capped at the goal.
  EXPECT_TRUE(after[4].isComplete);
  EXPECT_EQ(after[4].curProgressQuest, 5);
}

TEST(DailyQuestProgress, TheThirdWinCompletesAThreeWinQuestAndNothingMovesItAfterwards) {
  QuestFixture game;
  game.StoreQuests(BattleDay(), DayClock::Today());
  for (int win = 1; win <= 4; ++win) {
    // A new feed for each battle, so the count of wins can only carry over through the store.
    DailyQuestsFeed feed([&] { return game.Services(); });
    // The empty reports a battle may make must not step anything; the count of complete quests at
    // the end would show it if one did.
    feed.CheckQuestClearGem({});
    feed.CheckQuestClearSkillGem(0);
    feed.CheckQuestUseItem({});
    feed.CheckQuestWinStage();
    const DataSaveDailyQuest quest = game.StoredQuests()[0];
    // Wins 1 to 4 give 1, 2, 3, 3: the fourth finds the quest complete and leaves it at its goal.
    EXPECT_EQ(quest.curProgressQuest, std::min(win, 3));
    EXPECT_EQ(quest.isComplete, win >= 3);
  }
  EXPECT_EQ(game.Logic().CountComplete(), 1);
}

TEST(DailyQuestProgress, GemClearsCountOnlyForTemplatesThatNameAGem) {
  QuestFixture game;
  // A clear-gems template whose gem record is missing takes no part.
  DataDailyQuest noGem = *game.Template("quest_03");
  noGem.indexQuest = 50;
  noGem.gemClear = nullptr;
  game.templates = std::vector<const DataDailyQuest*>{game.Template("quest_03"), &noGem};
  game.StoreQuests({Quest(3), Quest(50)}, DayClock::Today());
  game.Logic().CheckQuestClearGem({{GemName::Physic, 10}});
  EXPECT_EQ(game.StoredQuests()[0].curProgressQuest, 10);
  EXPECT_EQ(game.StoredQuests()[1].curProgressQuest, 0);
}

TEST(DailyQuestProgress, SkillGemsStepTheFirstSkillTemplateInCatalogueOrderThatHasAQuestToday) {
  QuestFixture game;
  DataDailyQuest second = *game.Template("quest_07");
  second.indexQuest = 70;
  DataDailyQuest first = *game.Template("quest_07");
  first.indexQuest = 71;
  // Catalogue order: 71 before 70, though today lists 70 first.
  game.templates = std::vector<const DataDailyQuest*>{&first, &second};
  game.StoreQuests({Quest(70), Quest(71)}, DayClock::Today());
  LogicQuestDaily logic = game.Logic();
  // The step is looked for in the object itself, because this call does not save.
  logic.QuestActiveSkillGem(3);
  EXPECT_EQ(logic.arrQuestPlayer[0].curProgressQuest, 0);
  // All 3 gems go to quest 71, the first in the catalogue, and none to quest 70; the step is
  // neither split nor given twice.
  EXPECT_EQ(logic.arrQuestPlayer[1].curProgressQuest, 3);
  // Alone it stores nothing.
  EXPECT_EQ(game.StoredQuests()[1].curProgressQuest, 0);

  // A complete first one takes the step and nothing changes.
  game.StoreQuests({Quest(70), Quest(71, 10, true)}, DayClock::Today());
  // Made after StoreQuests, so that it starts from the list just written, with quest 71 already at
  // 10.
  LogicQuestDaily done = game.Logic();
  done.QuestActiveSkillGem(3);
  EXPECT_EQ(done.arrQuestPlayer[0].curProgressQuest, 0);
  EXPECT_EQ(done.arrQuestPlayer[1].curProgressQuest, 10);
}

TEST(DailyQuestProgress, LevellingACompanionStepsItsQuestOrChangesNothing) {
  QuestFixture game;
  game.StoreQuests({Quest(1), Quest(11)}, DayClock::Today());
  game.Logic().CheckQuestUpgradeBaby();
  // Quest 11 has a goal of 1, so one level gained completes it.
  EXPECT_TRUE(game.StoredQuests()[1].isComplete);

  const std::vector<DataSaveDailyQuest> without = BattleDay();
  game.StoreQuests(without, DayClock::Today());
  game.Logic().CheckQuestUpgradeBaby();
  // Compares the whole list, so a change to any other quest would show as well.
  EXPECT_EQ(game.StoredQuests(), without);
}

TEST(DailyQuestProgress, InstalledBattlesGetTheDailyQuestsFeed) {
  // The hook is static and shared by all battles. It is emptied first, so that what is found below
  // was put there by InstallDailyQuests, and emptied again at the end, so that later tests do not
  // inherit it.
  BattleResult::MakeQuests = nullptr;
  InstallDailyQuests();
  ASSERT_TRUE(BattleResult::MakeQuests);
  EXPECT_NE(dynamic_cast<DailyQuestsFeed*>(BattleResult::MakeQuests().get()), nullptr);
  BattleResult::MakeQuests = nullptr;
}

// --- Claims --------------------------------------------------------------------------------------------

TEST(DailyQuestClaim, OnlyACompleteUnclaimedQuestIsPaidAndMarked) {
  // The claim names a quest by its index, not by its place in the list: in the case "not today"
  // quest 3 is complete, but the claim asks for quest 4.
  struct Case {
    const char* name;
    DataSaveDailyQuest quest;
    int32_t claimIndex;
    QuestClaim expected;
  };
  const Case cases[] = {
      {"incomplete", Quest(3, 59), 3, QuestClaim::NotComplete},
      {"claimed", Quest(3, 60, true, true), 3, QuestClaim::AlreadyClaimed},
      {"not today", Quest(3, 60, true), 4, QuestClaim::NoSuchQuest},
      {"complete", Quest(3, 60, true), 3, QuestClaim::Claimed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuestFixture game;
    DataSaveDailyQuest quest = c.quest;
    // Every case offers the same 600 gold, so the balance alone tells whether it was paid.
    quest.goldReceive = 600;
    game.StoreQuests({Quest(1), quest}, DayClock::Today());
    const int32_t gold = game.Gold();
    EXPECT_EQ(game.Logic().ClaimQuest(c.claimIndex, 1), c.expected);
    const bool paid = c.expected == QuestClaim::Claimed;
    EXPECT_EQ(game.Gold(), gold + (paid ? 600 : 0));
    // The quest that was claimed before must keep its mark though nothing is paid this time.
    EXPECT_EQ(game.StoredQuests()[1].isClaim, paid || c.quest.isClaim);
    // The pay is stored with the mark, not left for a later save.
    EXPECT_FALSE(game.player().isDirty && paid);
  }
}

TEST(DailyQuestClaim, ClaimingTwiceOverDoublesBoostersFragmentsAndGold) {
  // With 2 the quest pays 4 boosters, 6 fragments and 1200 gold; with 1 it pays 2, 3 and 600.
  for (int32_t multiple : {1, 2}) {
    SCOPED_TRACE(multiple);
    QuestFixture game;
    DataSaveDailyQuest quest = Quest(3, 60, true);
    quest.sizeItemGain = 2;
    quest.itemIdGain = game.OwnedBooster();
    quest.sizeFragGain = 3;
    quest.fragBabyIdGain = "bb_valkyrie";
    quest.goldReceive = 600;
    game.StoreQuests({quest}, DayClock::Today());
    // The balances are read before the claim and only the differences are checked, so the test
    // does not depend on what a new profile starts with.
    const int32_t gold = game.Gold();
    const int32_t boosters = game.BoosterCount(quest.itemIdGain);
    const int32_t frags = game.Frags("bb_valkyrie");
    ASSERT_EQ(game.Logic().ClaimQuest(3, multiple), QuestClaim::Claimed);
    EXPECT_EQ(game.Gold() - gold, 600 * multiple);
    EXPECT_EQ(game.BoosterCount(quest.itemIdGain) - boosters, 2 * multiple);
    EXPECT_EQ(game.Frags("bb_valkyrie") - frags, 3 * multiple);
    // What was paid is in the store too: a reload sees it.
    EXPECT_NE(game.Stored(ProfileKey::Currency).find(std::to_string(gold + 600 * multiple)), std::string::npos);
  }
}

TEST(DailyQuestClaim, TheBigQuestWaitsForAllFiveAndStoresOnlyItsOwnKey) {
  QuestFixture game;
  // Four are complete and quest 10 stands at 4 of 5, so a single unfinished quest is enough to
  // hold back the big one.
  std::vector<DataSaveDailyQuest> quests = {Quest(1, 1, true), Quest(3, 60, true), Quest(5, 50, true),
                                            Quest(7, 10, true), Quest(10, 4)};
  game.StoreQuests(quests, DayClock::Today());
  // Its own complete flag is not set here. Whether it can be claimed follows from the five, and
  // the claim then sets both flags.
  DataSaveDailyQuest big = Quest(-100);
  big.goldReceive = 1000;
  game.StoreBig(big);
  EXPECT_EQ(game.Logic().ClaimQuest(-100, 1), QuestClaim::NotComplete);
  EXPECT_FALSE(game.StoredBig().isClaim);

  quests[4] = Quest(10, 5, true);
  game.StoreQuests(quests, DayClock::Today());
  // The raw text is kept for comparison, so even rewriting the five quests in another form would
  // be noticed.
  const std::string questsBefore = game.Stored(PrefsKey::DAILY_QUEST);
  const int32_t gold = game.Gold();
  EXPECT_EQ(game.Logic().ClaimQuest(-100, 1), QuestClaim::Claimed);
  EXPECT_EQ(game.Gold(), gold + 1000);
  EXPECT_TRUE(game.StoredBig().isClaim);
  EXPECT_TRUE(game.StoredBig().isComplete);
  EXPECT_EQ(game.Stored(PrefsKey::DAILY_QUEST), questsBefore);
  EXPECT_EQ(game.Logic().ClaimQuest(-100, 1), QuestClaim::AlreadyClaimed);
  // The refused second claim must leave the balance at one payment of 1000, not 2000.
  EXPECT_EQ(game.Gold(), gold + 1000);
}

// --- Missing templates and records ---------------------------------------------------------------------

TEST(DailyQuestRecords, AQuestWithoutTemplateHasGoal20AndRewardsWithoutRecordsAreLeftOut) {
  QuestFixture game;
  // 19 is one short of the goal of 20 used when there is no template, so a single stray step would
  // complete it and be seen.
  DataSaveDailyQuest orphan = Quest(999, 19);
  orphan.sizeItemGain = 1;
  orphan.itemIdGain = "item_gone";
  orphan.sizeFragGain = 2;
  orphan.fragBabyIdGain = "bb_gone";
  orphan.goldReceive = 300;
  game.StoreQuests({orphan}, DayClock::Today());

  LogicQuestDaily logic = game.Logic();
  EXPECT_EQ(logic.GoalOf(orphan), 20);
  // Both sizes are above zero, so the boosters and fragments are left out because their ids lead
  // to no record. The gold needs no record and stays.
  const std::vector<PriceData> rewards = logic.RewardsOf(orphan);
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].currency, Currency::GOLD);
  EXPECT_EQ(rewards[0].price, 300);

  // Only the generic steps reach it: none of the typed checks knows it.
  logic.CheckQuestWinStage();
  logic.CheckQuestClearGem({{GemName::Physic, 5}});
  EXPECT_EQ(game.StoredQuests()[0].curProgressQuest, 19);

  orphan.isComplete = true;
  orphan.curProgressQuest = 20;
  game.StoreQuests({orphan}, DayClock::Today());
  const int32_t gold = game.Gold();
  // A missing template does not block the claim: the quest pays what is left of its rewards, here
  // the 300 gold.
  EXPECT_EQ(game.Logic().ClaimQuest(999, 1), QuestClaim::Claimed);
  EXPECT_EQ(game.Gold(), gold + 300);
}

}  // namespace
}  // namespace Vexlar::Testing
