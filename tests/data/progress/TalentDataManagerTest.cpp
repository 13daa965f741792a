/*
 * Checks how a talent manager creates, raises, saves and reloads levels that it holds as a list of
 * type and level pairs in the order the entries were made. Building the manager loads the stored
 * text, so a test fills the fixture's setting and store first. It then changes levels, compares
 * the shared call log to see which callbacks ran and in what order, and commits saved text to the
 * same store. A second manager built over that store plays the next launch.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/profile/PrefsKey.h"
#include "data/profile/ProfileFixture.h"
#include "data/profile/StoredValues.h"
#include "data/progress/TalentDataManager.h"

namespace Vexlar {
namespace {

using Levels = std::vector<std::pair<TalentType, int32_t>>;

// A talent manager over the fixture's store that records its callbacks in the order they come.
struct TalentFixture : Testing::ProfileFixture {
  // Shared by every manager made from one fixture, so a test interested only in later calls clears
  // it or remembers its size.
  std::vector<std::string> calls;

  // The callbacks keep the fixture's address, so the fixture must outlive the manager and must not
  // be moved.
  TalentDataManager Make() {
    return TalentDataManager(MakeContext(false), [this] { calls.push_back("change"); },
                             [this] { calls.push_back("stats"); });
  }
  // Saves through a writer and commits the batch, as the profile's save does.
  std::string SaveAndStore(const TalentDataManager& talents) {
    ProfileWriter writer;
    // Save only fills the writer's batch; the store holds its earlier text until Apply, so the
    // read has to come last.
    talents.Save(writer);
    store.Apply(writer.batch());
    return store.GetString(ProfileKey::TalentLevel);
  }
};

TEST(TalentDataManager, GetLevelOfANewTalentStoresTheStartLevelAndReportsOnce) {
  TalentFixture f;
  f.setting.StartTalentLevel = 3;
  TalentDataManager talents = f.Make();
  EXPECT_TRUE(talents.dictLevel.empty());

  EXPECT_EQ(talents.GetLevel(TalentType::MP_MAX), 3);
  EXPECT_EQ(talents.dictLevel, (Levels{{TalentType::MP_MAX, 3}}));
  EXPECT_EQ(f.calls, std::vector<std::string>{"change"});

  EXPECT_EQ(talents.GetLevel(TalentType::MP_MAX), 3);
  EXPECT_EQ(f.calls.size(), 1u) << "a second read is no change";
  // The start level is only a default: a later change of the setting leaves the entry alone.
  f.setting.StartTalentLevel = 1;
  EXPECT_EQ(talents.GetLevel(TalentType::MP_MAX), 3);
}

TEST(TalentDataManager, UpLevelTalentAddsThenRecomputesStatsThenReportsTheChange) {
  struct Case {
    const char* name;
    bool readFirst;
    int32_t numberLevel;
    int32_t expected;
  };
  // StartTalentLevel is 1; levels have no cap.
  const Case cases[] = {
      {"existing entry", true, 1, 2},
      {"no entry yet", false, 1, 2},
      {"several levels at once", false, 40, 41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TalentFixture f;
    f.setting.StartTalentLevel = 1;
    TalentDataManager talents = f.Make();
    // Both ways in must end alike: a read creates the entry at 1 and the raise makes it 2, while a
    // raise without an entry starts from 1 itself, so 40 levels give 41.
    if (c.readFirst) talents.GetLevel(TalentType::ATK_PHYSIC);
    // Drops the "change" that the read just reported; the raise alone must account for the two
    // calls below.
    f.calls.clear();
    talents.UpLevelTalent(TalentType::ATK_PHYSIC, c.numberLevel);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"stats", "change"}));
    EXPECT_EQ(talents.GetLevel(TalentType::ATK_PHYSIC), c.expected);
    EXPECT_EQ(talents.dictLevel.size(), 1u);
  }
}

TEST(TalentDataManager, WorksWithoutAStatsCallback) {
  TalentFixture f;
  int changes = 0;
  // The empty braces make an empty std::function, and calling one throws, so the manager has to
  // test it before the call.
  TalentDataManager talents(f.MakeContext(false), [&] { ++changes; }, {});
  talents.UpLevelTalent(TalentType::HP_MAX, 2);
  EXPECT_EQ(talents.GetLevel(TalentType::HP_MAX), 1 + 2);
  EXPECT_EQ(changes, 1);
}

TEST(TalentDataManager, SavesCompactJsonInEntryOrderAndReadsItBack) {
  TalentFixture f;
  f.setting.StartTalentLevel = 1;
  {
    TalentDataManager talents = f.Make();
    EXPECT_EQ(f.SaveAndStore(talents), "{}");
    talents.GetLevel(TalentType::MP_REGEN);
    talents.UpLevelTalent(TalentType::HP_MAX, 2);
    // Raises the existing entry in place, 1 + 4 = 5, so MP_REGEN stays ahead of HP_MAX in the
    // saved text although it was changed later.
    talents.UpLevelTalent(TalentType::MP_REGEN, 4);
    talents.GetLevel(TalentType::ATK_MAGIC);
    EXPECT_EQ(f.SaveAndStore(talents), R"({"MP_REGEN":5,"HP_MAX":3,"ATK_MAGIC":1})");
  }
  // The next launch reads the same entries in the same order and writes the same text.
  const size_t callsBefore = f.calls.size();
  TalentDataManager reloaded = f.Make();
  EXPECT_EQ(f.calls.size(), callsBefore) << "loading is no change";
  EXPECT_EQ(reloaded.dictLevel,
            (Levels{{TalentType::MP_REGEN, 5}, {TalentType::HP_MAX, 3}, {TalentType::ATK_MAGIC, 1}}));
  EXPECT_EQ(f.SaveAndStore(reloaded), R"({"MP_REGEN":5,"HP_MAX":3,"ATK_MAGIC":1})");
  EXPECT_TRUE(f.reader->quarantined().empty());
}

TEST(TalentDataManager, ReadsEveryTalentNameAndKeepsTheStoredOrder) {
  TalentFixture f;
  f.store.SetString(std::string(ProfileKey::TalentLevel),
                    R"({"ATK_PHYSIC":7,"ATK_MAGIC":6,"MP_REGEN":5,"HP_REGEN":4,"MP_MAX":3,"HP_MAX":2})");
  TalentDataManager talents = f.Make();
  // Compares the list itself because GetLevel would add a missing entry and hide it. Each level is
  // different, so a name mapped to the wrong talent shows up.
  EXPECT_EQ(talents.dictLevel, (Levels{{TalentType::ATK_PHYSIC, 7}, {TalentType::ATK_MAGIC, 6},
                                       {TalentType::MP_REGEN, 5}, {TalentType::HP_REGEN, 4},
                                       {TalentType::MP_MAX, 3}, {TalentType::HP_MAX, 2}}));
  EXPECT_TRUE(f.calls.empty()) << "loading is no change";
}

TEST(TalentDataManager, EmptyStoredTextMeansNoEntries) {
  TalentFixture f;
  f.store.SetString(std::string(ProfileKey::TalentLevel), "");
  TalentDataManager talents = f.Make();
  EXPECT_TRUE(talents.dictLevel.empty());
  EXPECT_TRUE(f.reader->quarantined().empty());
}

TEST(TalentDataManager, UnreadableLevelsAreKeptAsideAndStartAfresh) {
  struct Case {
    const char* name;
    const char* stored;
  };
  // One bad entry rejects the whole text: in the first case the readable HP_MAX of 4 is dropped
  // along with the unknown name.
  const Case cases[] = {
      {"unknown talent name", R"({"HP_MAX":4,"CRIT_CHANCE":2})"},
      {"not JSON", R"({"HP_MAX":)"},
      {"an array", "[1,2]"},
      {"a level that is text", R"({"HP_MAX":"four"})"},
      {"a fractional level", R"({"HP_MAX":4.5})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TalentFixture f;
    f.setting.StartTalentLevel = 1;
    f.store.SetString(std::string(ProfileKey::TalentLevel), c.stored);
    TalentDataManager talents = f.Make();
    EXPECT_TRUE(talents.dictLevel.empty());
    EXPECT_EQ(f.reader->quarantined(), std::vector<std::string>{std::string(ProfileKey::TalentLevel)});
    // The copy goes under its own key exactly as it was stored, which is why a later save under
    // the normal key leaves it intact.
    EXPECT_EQ(f.store.GetString("playertalentlevel.corrupt"), c.stored);
    EXPECT_NE(f.notices.str().find("playertalentlevel"), std::string::npos);
    // The game goes on from the start level, and the next save cannot touch the copy.
    EXPECT_EQ(talents.GetLevel(TalentType::HP_MAX), 1);
    EXPECT_EQ(f.SaveAndStore(talents), R"({"HP_MAX":1})");
    EXPECT_EQ(f.store.GetString("playertalentlevel.corrupt"), c.stored);
  }
}

}  // namespace
}  // namespace Vexlar
