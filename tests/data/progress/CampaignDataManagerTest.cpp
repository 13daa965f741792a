/*
 * Checks how the campaign manager records finished stages, opens chapters, answers questions about
 * stages and stars, and loads and saves its state. A test seeds the fixture's store and settings
 * first, then calls Make, which builds a manager over them; from there it drives RecordFinishStage
 * or the queries and compares the results with the count of reported changes. The chapter
 * selection is global state in DynamicValue, so the fixture takes it over on construction and
 * gives it back on destruction. Campaigns written as JSON replace the shipped one where a test
 * needs its own star thresholds or a gap between chapters.
 */
#include "data/progress/CampaignDataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ContentFolder.h"
#include "data/profile/ProfileFixture.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/profile/PrefsKey.h"
#include "data/profile/StoredValues.h"

namespace Vexlar {
namespace {

using Testing::ContentFolder;
using Testing::ProfileFixture;

// The shipped campaign: chapters 1..3 of five stages each ("stage_<chapter>_<n>"), unlocking at 0, 8
// and 20 stars; the shipped settings run from chapter 1 to 3.

// Thresholds chosen for the unlock rules: chapter 2 opens at 10 stars, chapter 3 at 12. Chapter 4 has
// no stage and lies past EndChapter.
constexpr const char* kThresholdCampaign = R"({"id": "ModeNormalData", "dictMode": {"m_keys": [1, 2, 3, 4],
    "m_values": [
      {"title": "c1", "requireStarToUnlock": 0,
       "arrStage": [{"id": "c1_1"}, {"id": "c1_2"}, {"id": "c1_3"}, {"id": "c1_4"}, {"id": "c1_5"}]},
      {"title": "c2", "requireStarToUnlock": 10, "arrStage": [{"id": "c2_1"}]},
      {"title": "c3", "requireStarToUnlock": 12, "arrStage": [{"id": "c3_1"}]},
      {"title": "c4", "requireStarToUnlock": 0, "arrStage": []}]}})";

// The same thresholds without chapter 2: the range names a chapter the campaign does not have.
constexpr const char* kHoleCampaign = R"({"id": "ModeNormalData", "dictMode": {"m_keys": [1, 3],
    "m_values": [
      {"title": "c1", "requireStarToUnlock": 0, "arrStage": [{"id": "c1_1"}, {"id": "c1_2"}]},
      {"title": "c3", "requireStarToUnlock": 0, "arrStage": [{"id": "c3_1"}]}]}})";

// Loads a GameData from a ContentFolder holding the given campaign. The folder ends with this
// function while the result lives on. Callers keep the result in a local declared before the
// fixture, so that the catalogue is destroyed after the fixture and the manager using it.
std::unique_ptr<GameData> CatalogueFrom(const char* campaignJson) {
  ContentFolder folder;
  folder.Write("Data/Campaign/ModeNormalData.json", campaignJson);
  return std::make_unique<GameData>(folder.Assets());
}

// A profile fixture that makes campaign managers over the shipped catalogue or a given one, counts
// the changes they report, and keeps the selected chapter clean between tests.
struct CampaignFixture : ProfileFixture {
  int changes = 0;
  // The context for a catalogue handed to Make. It is owned here because the manager is built on
  // it and goes on living after Make returns.
  std::unique_ptr<ProfileContext> ownContext;
  // These two initialisers run before the constructor body, so they capture the outer values
  // before the body overwrites them.
  const GameSetting* previousSettings = DynamicValue::settings;
  std::function<int32_t()> previousCurrent = DynamicValue::currentChapterLevel;

  CampaignFixture() {
    DynamicValue::Reset();
    // Points at the fixture's own copy, so a StartChapter or EndChapter that a test changes later
    // is seen through DynamicValue too.
    DynamicValue::settings = &setting;
    DynamicValue::currentChapterLevel = nullptr;  // an unset selection reads StartChapter
  }
  // Puts the saved values back after the reset; settings would otherwise go on pointing into a
  // destroyed fixture.
  ~CampaignFixture() {
    DynamicValue::Reset();
    DynamicValue::settings = previousSettings;
    DynamicValue::currentChapterLevel = previousCurrent;
  }

  // Builds a manager from the store and settings as they are now, so both must be prepared before
  // the call. MakeContext runs even when a catalogue is given, because it creates the reader that
  // the second context shares. The change counter is not reset, so it adds up over several
  // managers of one fixture.
  std::unique_ptr<CampaignDataManager> Make(const StaticData* catalogueOverride = nullptr) {
    ProfileContext& shipped = MakeContext(false);
    if (!catalogueOverride) return std::make_unique<CampaignDataManager>(shipped, [this] { ++changes; });
    ownContext = std::make_unique<ProfileContext>(ProfileContext{*catalogueOverride, setting, *reader, false, {}, {}, {}, {}});
    return std::make_unique<CampaignDataManager>(*ownContext, [this] { ++changes; });
  }

  // Saves into the store, as the profile's save does.
  void SaveToStore(const CampaignDataManager& manager) {
    ProfileWriter writer;
    manager.Save(writer);
    store.Apply(writer.batch());
  }
};

using Stars = std::vector<std::pair<std::string, int32_t>>;

TEST(CampaignRecord, KeepsTheBestStarsAndListsEveryWonStage) {
  CampaignFixture f;
  auto campaign = f.Make();
  EXPECT_FALSE(campaign->IsUnlockNudeState("stage_1_1"));
  EXPECT_FALSE(campaign->IsUnlockNudeState(""));

  struct Step {
    const char* stage;
    int32_t star;
    bool isNew;
    int32_t stored;
    int changes;  // reported so far
  };
  // The steps share one manager, so each result depends on the wins before it.
  const Step steps[] = {
      {"stage_1_1", 2, true, 2, 1},   // first win
      {"stage_1_1", 2, false, 2, 1},  // equal: nothing changes
      {"stage_1_1", 1, false, 2, 1},  // worse: nothing changes
      {"stage_1_1", 3, true, 3, 2},   // better
      {"stage_1_2", 1, true, 1, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.stage) + " with " + std::to_string(s.star));
    // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
    // fails the check.
    bool isNew = !s.isNew;
    // No chapter opens here: the stars reach 3 + 1 = 4 at most, and chapter 2 needs 8.
    EXPECT_FALSE(campaign->RecordFinishStage(s.stage, s.star, isNew));
    EXPECT_EQ(isNew, s.isNew);
    EXPECT_EQ(campaign->GetStageStar(s.stage), s.stored);
    EXPECT_EQ(f.changes, s.changes);
  }
  EXPECT_EQ(campaign->dictStar, (Stars{{"stage_1_1", 3}, {"stage_1_2", 1}}));
  // stage_1_1 was finished four times but is listed once.
  EXPECT_EQ(campaign->listUnlockAvatar, (std::vector<std::string>{"stage_1_1", "stage_1_2"}));
  EXPECT_TRUE(campaign->IsUnlockNudeState("stage_1_1"));
  EXPECT_FALSE(campaign->IsUnlockNudeState("stage_1_3"));
}

TEST(CampaignRecord, AWinOfAStageWhoseAvatarWasLostIsListedAgainAndSaved) {
  CampaignFixture f;
  f.store.SetString(std::string(ProfileKey::CampaignSave), R"({"stage_1_1":3})");
  // This key cannot be read, so the avatar list starts empty while the star record of the same
  // stage survives.
  f.store.SetString(std::string(ProfileKey::UnlockAvatarBoss), "not json");
  auto campaign = f.Make();
  bool isNew = true;
  // One star against the stored 3 is no improvement, so the change counted below comes from the
  // avatar list alone.
  EXPECT_FALSE(campaign->RecordFinishStage("stage_1_1", 1, isNew));
  EXPECT_FALSE(isNew);
  EXPECT_TRUE(campaign->IsUnlockNudeState("stage_1_1"));
  EXPECT_EQ(f.changes, 1);  // or the next save would not be written
}

// One finished stage and its expected effect: isNew is the flag handed back by RecordFinishStage,
// opens its return value, and chapterAfter the manager's level once the call is done.
struct UnlockStep {
  const char* stage;
  int32_t star;
  bool isNew;
  bool opens;
  int32_t chapterAfter;
};

// Plays the steps in order on one manager, so stars and level carry over from step to step. A step
// without a new record must name a stage already in the avatar list, since listing it would report
// a change that the count below does not allow for.
void RunUnlockSteps(CampaignFixture& f, CampaignDataManager& campaign, const std::vector<UnlockStep>& steps) {
  for (const UnlockStep& s : steps) {
    SCOPED_TRACE(std::string(s.stage) + " with " + std::to_string(s.star) + ", total before " +
                 std::to_string(campaign.GetTotalStar()));
    int changesBefore = f.changes;
    bool isNew = !s.isNew;
    EXPECT_EQ(campaign.RecordFinishStage(s.stage, s.star, isNew), s.opens);
    EXPECT_EQ(isNew, s.isNew);
    EXPECT_EQ(campaign.CurChapterlevel(), s.chapterAfter);
    // A new record and an opened chapter are reported separately: c1_4 with 1 star on a total of 9
    // does both and adds 2.
    EXPECT_EQ(f.changes - changesBefore, (s.isNew ? 1 : 0) + (s.opens ? 1 : 0));
    // Opening a chapter also moves the global selection to it.
    if (s.opens) {
      EXPECT_EQ(DynamicValue::SelectedChapterLevel(), s.chapterAfter);
    }
  }
}

// Thresholds are inclusive and compared with the total over the chapters, so a stage of chapter 1
// can open chapter 3. Chapter 4 asks for 0 stars in this campaign, so in the last step it is
// EndChapter, not a lack of stars, that keeps it closed.
TEST(CampaignChapterUnlock, OpensTheNextChapterWhenAnImprovedRecordReachesItsStars) {
  auto data = CatalogueFrom(kThresholdCampaign);
  CampaignFixture f;
  auto campaign = f.Make(&data->staticData());
  RunUnlockSteps(f, *campaign, {
      {"c1_1", 3, true, false, 1},
      {"c1_2", 3, true, false, 1},
      {"c1_3", 3, true, false, 1},  // 9 of 10
      {"c1_4", 1, true, true, 2},   // exactly 10
      {"c1_4", 1, false, false, 2},
      {"c1_4", 2, true, false, 2},  // 11 of 12
      {"c1_5", 1, true, true, 3},   // exactly 12
      {"c1_5", 3, true, false, 3},  // EndChapter reached
  });
}

TEST(CampaignChapterUnlock, OpensOneChapterPerImprovedRecordEvenWhenStarsWouldOpenMore) {
  auto data = CatalogueFrom(kThresholdCampaign);
  CampaignFixture f;
  // Seeded through the store with no chapter level, so the manager starts at chapter 1 with 15
  // stars: loading does not open the chapters those stars would pay for.
  f.store.SetString(std::string(ProfileKey::CampaignSave), R"({"c1_1":3,"c1_2":3,"c1_3":3,"c1_4":3,"c1_5":3})");
  // Without this list the first step, which sets no record, would still report a change for adding
  // c1_1 to it.
  f.store.SetString(std::string(ProfileKey::UnlockAvatarBoss), R"(["c1_1","c1_2","c1_3","c1_4","c1_5"])");
  auto campaign = f.Make(&data->staticData());
  ASSERT_EQ(campaign->GetTotalStar(), 15);
  RunUnlockSteps(f, *campaign, {
      {"c1_1", 3, false, false, 1},  // enough stars, but no new record: no check
      {"c2_1", 1, true, true, 2},    // chapter 3 would be open too
      {"c2_1", 1, false, false, 2},
      {"c2_1", 2, true, true, 3},
  });
}

// Opening looks at exactly the next level. In the campaign with a gap, chapter 3 exists and needs
// 0 stars, yet the level stays at 1 because chapter 2 is missing and is not skipped.
TEST(CampaignChapterUnlock, NothingOpensAtEndChapterOrPastTheLastChapterOfTheCampaign) {
  auto hole = CatalogueFrom(kHoleCampaign);
  struct Case {
    const char* name;
    const StaticData* catalogue;  // null: the shipped one
    int32_t endChapter;
    int32_t storedLevel;
  };
  const Case cases[] = {
      {"at EndChapter", nullptr, 3, 3},
      {"EndChapter names a chapter the campaign lacks", nullptr, 4, 3},
      {"the next chapter is missing inside the range", &hole->staticData(), 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CampaignFixture f;
    f.setting.EndChapter = c.endChapter;
    f.store.SetInt(std::string(ProfileKey::ChapterLevel), c.storedLevel);
    auto campaign = f.Make(c.catalogue);
    const StaticData& catalogue = c.catalogue ? *c.catalogue : f.catalogue();
    // Winning each stage with 3 stars rules out a shortage of stars as the reason: the shipped
    // campaign gives 15 * 3 = 45 against a highest threshold of 20.
    for (const auto& [level, chapter] : catalogue.campaignData.normalData->dictMode.map())
      for (const StageData& stage : chapter.arrStage) {
        bool isNew = false;
        EXPECT_FALSE(campaign->RecordFinishStage(stage.id, 3, isNew)) << stage.id;
        EXPECT_TRUE(isNew);
      }
    EXPECT_EQ(campaign->CurChapterlevel(), c.storedLevel);
    // The first two cases load level 3 while the selection still reads StartChapter, so loading a
    // level does not select it.
    EXPECT_EQ(DynamicValue::SelectedChapterLevel(), f.setting.StartChapter);  // never moved
  }
}

TEST(CampaignStages, AStageOpensWithItsOwnStarsOrThoseOfTheStageBefore) {
  auto data = CatalogueFrom(kThresholdCampaign);
  CampaignFixture f;
  // A zero-star record counts as won but opens nothing.
  f.store.SetString(std::string(ProfileKey::CampaignSave), R"({"c1_1":0,"c1_3":2})");
  auto campaign = f.Make(&data->staticData());
  struct Case {
    const char* stage;
    int32_t chapter;
    bool open;
  };
  // The first stage of a chapter needs no stars at all. The chapter argument decides where the
  // stage is looked up: c2_1 comes first in chapter 2, but asked for under chapter 1 it is not
  // found and stays closed.
  const Case cases[] = {
      {"c1_1", 1, true},   // the first stage
      {"c3_1", 3, true},   // a first stage before its chapter is reached
      {"c1_2", 1, false},  // the stage before has a zero-star record
      {"c1_3", 1, true},   // its own stars
      {"c1_4", 1, true},   // the stage before has stars
      {"c1_5", 1, false},
      {"c2_1", 1, false},  // not a stage of that chapter
      {"nope", 1, false},
      {"c1_1", 9, false},  // no such chapter
      {"c1_1", 4, false},  // a chapter without stages
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stage) + " in chapter " + std::to_string(c.chapter));
    EXPECT_EQ(campaign->IsUnlockStage(c.stage, c.chapter), c.open);
  }
}

TEST(CampaignStages, CountsStarsPerRangeAndWonStagesOverTheWholeCampaign) {
  CampaignFixture f;
  // Set before Make, like the store, so that the manager is built with the shorter range.
  f.setting.EndChapter = 2;  // chapter 3 exists but lies outside the range
  f.store.SetString(std::string(ProfileKey::CampaignSave),
                    R"({"stage_1_1":3,"stage_1_2":0,"stage_2_5":2,"stage_3_1":3,"retired_stage":3})");
  auto campaign = f.Make();
  EXPECT_EQ(campaign->GetStageStar("stage_1_1"), 3);
  EXPECT_EQ(campaign->GetStageStar("stage_1_3"), 0);
  // Answered from the record alone: an id that the campaign no longer has still gives its stars.
  EXPECT_EQ(campaign->GetStageStar("retired_stage"), 3);
  EXPECT_EQ(campaign->GetStarChapter(1), 3);
  EXPECT_EQ(campaign->GetStarChapter(2), 2);
  // EndChapter does not limit the stars of a single chapter, and a chapter that does not exist
  // gives 0.
  EXPECT_EQ(campaign->GetStarChapter(3), 3);
  EXPECT_EQ(campaign->GetStarChapter(7), 0);
  // The total stops at EndChapter and ignores ids outside the campaign: 3 + 0 from chapter 1 and 2
  // from chapter 2, without the 3 of chapter 3 or the 3 of the retired stage.
  EXPECT_EQ(campaign->GetTotalStar(), 5);
  // Stages won, not chapters: the zero-star one and chapter 3 count, the retired id does not.
  EXPECT_EQ(campaign->GetChapterCompleteCount(), 4);
}

TEST(CampaignSave, WritesTheKeysInOrderAsCompactJsonInTheOrderOfWinsAndReadsThemBack) {
  CampaignFixture f;
  auto campaign = f.Make();
  bool isNew = false;
  // The totals run 3, 5, 8, 9. The stages are not won in sorted order, so a save sorted by id
  // would fail below, and the later improvement of stage_1_1 must keep its second place.
  for (auto [stage, star] : Stars{{"stage_1_3", 3}, {"stage_1_1", 2}, {"stage_1_2", 3}, {"stage_1_1", 3}})
    campaign->RecordFinishStage(stage, star, isNew);
  ASSERT_EQ(campaign->CurChapterlevel(), 2);  // the third win reached chapter 2's 8 stars

  ProfileWriter writer;
  campaign->Save(writer);
  const auto& ops = writer.batch().Ops();
  // The operations are indexed below, so the test stops here if there are not exactly three.
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].entry.key, ProfileKey::ChapterLevel);
  EXPECT_EQ(ops[0].entry.kind, Engine::StoreKind::Int);
  EXPECT_EQ(ops[0].entry.intValue, 2);
  EXPECT_EQ(ops[1].entry.key, ProfileKey::CampaignSave);
  EXPECT_EQ(ops[1].entry.stringValue, R"({"stage_1_3":3,"stage_1_1":3,"stage_1_2":3})");
  EXPECT_EQ(ops[2].entry.key, ProfileKey::UnlockAvatarBoss);
  EXPECT_EQ(ops[2].entry.stringValue, R"(["stage_1_3","stage_1_1","stage_1_2"])");

  f.store.Apply(writer.batch());
  // This replaces the fixture's reader and context, on which the first manager was built; after
  // this point only that manager's two lists are read, for comparison.
  auto reloaded = f.Make();
  EXPECT_EQ(reloaded->CurChapterlevel(), 2);
  EXPECT_EQ(reloaded->dictStar, campaign->dictStar);
  EXPECT_EQ(reloaded->listUnlockAvatar, campaign->listUnlockAvatar);
  EXPECT_TRUE(f.reader->quarantined().empty());
  EXPECT_EQ(f.changes, 5);  // four records and one chapter; loading reports nothing
}

TEST(CampaignSave, AnEmptyProfileStartsAtStartChapterAndWritesEmptyForms) {
  CampaignFixture f;
  // Differs from the shipped value of 1, so a level fixed at 1 instead of taken from the settings
  // would fail.
  f.setting.StartChapter = 2;
  auto campaign = f.Make();
  EXPECT_EQ(campaign->CurChapterlevel(), 2);
  f.SaveToStore(*campaign);
  EXPECT_EQ(f.store.GetInt(std::string(ProfileKey::ChapterLevel)), 2);
  // Save writes its keys even when nothing was recorded, with an empty object and an empty list as
  // their text.
  EXPECT_EQ(f.store.GetString(std::string(ProfileKey::CampaignSave)), "{}");
  EXPECT_EQ(f.store.GetString(std::string(ProfileKey::UnlockAvatarBoss)), "[]");
}

TEST(CampaignSave, OutOfRangeValuesAreClampedAndUnreadableKeysAreKeptAside) {
  // A case seeds some of the three keys and gives what the manager must hold after loading, plus
  // the keys the reader must report as unreadable. Keys fail one by one: a broken save does not
  // cost the player the avatar list, nor the other way round.
  struct Case {
    const char* name;
    std::function<void(Engine::MemoryStore&)> seed;
    int32_t chapter;
    Stars stars;
    std::vector<std::string> avatars;
    std::vector<std::string> quarantined;
  };
  // The seeding lambdas capture these by reference, so they are declared ahead of the cases and
  // outlive them.
  const std::string level(ProfileKey::ChapterLevel), save(ProfileKey::CampaignSave), avatar(ProfileKey::UnlockAvatarBoss);
  // A value of the right type but out of range is clamped and not set aside: stars 7 become 3 and
  // -2 become 0, level 0 becomes 1 and level 9 becomes 3. A value of the wrong type is not
  // converted: level "2" as text falls back to StartChapter, and one bad star count discards the
  // whole save.
  const Case cases[] = {
      {"stars above 3 and below 0",
       [&](Engine::MemoryStore& s) { s.SetString(save, R"({"stage_1_1":7,"stage_1_2":-2,"stage_1_3":1})"); }, 1,
       {{"stage_1_1", 3}, {"stage_1_2", 0}, {"stage_1_3", 1}}, {}, {}},
      {"chapter below StartChapter", [&](Engine::MemoryStore& s) { s.SetInt(level, 0); }, 1, {}, {}, {}},
      {"chapter above EndChapter", [&](Engine::MemoryStore& s) { s.SetInt(level, 9); }, 3, {}, {}, {}},
      {"chapter stored as text", [&](Engine::MemoryStore& s) { s.SetString(level, "2"); }, 1, {}, {}, {level}},
      {"save not JSON",
       [&](Engine::MemoryStore& s) {
         s.SetString(save, R"({"stage_1_1":)");
         s.SetString(avatar, R"(["stage_1_1"])");
       },
       1, {}, {"stage_1_1"}, {save}},
      {"save an array", [&](Engine::MemoryStore& s) { s.SetString(save, R"(["stage_1_1"])"); }, 1, {}, {}, {save}},
      {"stars as text", [&](Engine::MemoryStore& s) { s.SetString(save, R"({"stage_1_1":"three"})"); }, 1, {}, {}, {save}},
      {"stars a fraction", [&](Engine::MemoryStore& s) { s.SetString(save, R"({"stage_1_1":2.5})"); }, 1, {}, {}, {save}},
      {"avatars an object",
       [&](Engine::MemoryStore& s) {
         s.SetString(avatar, R"({"stage_1_1":1})");
         s.SetString(save, R"({"stage_1_1":1})");
       },
       1, {{"stage_1_1", 1}}, {}, {avatar}},
      {"avatars of numbers", [&](Engine::MemoryStore& s) { s.SetString(avatar, "[1,2]"); }, 1, {}, {}, {avatar}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CampaignFixture f;
    c.seed(f.store);
    // Taken before Make, because loading already adds the copies and the later save overwrites the
    // original keys.
    const std::vector<Engine::StoreEntry> before = f.store.Entries();
    auto campaign = f.Make();
    EXPECT_EQ(campaign->CurChapterlevel(), c.chapter);
    EXPECT_EQ(campaign->dictStar, c.stars);
    EXPECT_EQ(campaign->listUnlockAvatar, c.avatars);
    EXPECT_EQ(f.reader->quarantined(), c.quarantined);
    // Neither clamping nor falling back counts as a change when loading.
    EXPECT_EQ(f.changes, 0);
    // Whatever could not be read survives the next save next to its key.
    f.SaveToStore(*campaign);
    // Save writes to the very keys that could not be read, so after it the copy is what still
    // holds the original value. Cases that set nothing aside skip this loop.
    for (const std::string& key : c.quarantined)
      for (const Engine::StoreEntry& original : before)
        if (original.key == key) {
          // Renaming a copy of the seeded entry makes the comparison cover its kind too: a level
          // stored as text must be kept as text.
          Engine::StoreEntry kept = original;
          kept.key = key + std::string(ProfileKey::CorruptSuffix);
          bool found = false;
          // Searches the whole store, since the position of the copy depends on which keys the
          // case seeded.
          for (const Engine::StoreEntry& entry : f.store.Entries()) found = found || entry == kept;
          EXPECT_TRUE(found) << key;
        }
  }
}

}  // namespace
}  // namespace Vexlar
