/*
 * Exercises reading and writing of profile values over an in-memory store, and the JSON form of
 * gem, item, skill and baby records. Most reader cases seed the key "k", read it through ReadGems
 * or set it aside with Quarantine, then look at the returned optional, the notices and what the
 * store holds afterwards. A value that cannot be read must come back as no value, while its
 * original is copied to a key ending in ".corrupt". The writer goes the other way: its calls
 * collect in a batch, and a store holds nothing of them until Apply.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "data/profile/StoredValues.h"
#include "data/profile/UserRecords.h"
#include "engine/store/MemoryStore.h"

namespace Vexlar {
namespace {

// Reads "k" as a list of owned gems, the strictest shape the profile has.
std::optional<std::vector<std::shared_ptr<UserGemData>>> ReadGems(ProfileReader& reader) {
  // With false as the last argument, a null element makes the whole list unreadable, as the
  // "[null]" case below expects.
  return reader.Json<std::vector<std::shared_ptr<UserGemData>>>(
      "k", [](const SaveJson& json) { return RecordsFromJson<UserGemData>(json, "gems", false); });
}

TEST(ProfileReader, MissingAndEmptyValuesAreNoValueAndNotAnError) {
  Engine::MemoryStore store;
  std::ostringstream notices;
  ProfileReader reader(store, &notices);
  EXPECT_FALSE(ReadGems(reader));
  store.SetString("k", "");
  EXPECT_FALSE(ReadGems(reader));
  // "k" exists but holds empty text, so String gives no value instead of an empty string.
  EXPECT_FALSE(reader.String("k"));
  EXPECT_FALSE(reader.Int("missing"));
  EXPECT_TRUE(reader.quarantined().empty());
  EXPECT_EQ(notices.str(), "");
}

TEST(ProfileReader, UnreadableValuesAreCopiedAsideAndReadAsMissing) {
  struct Case {
    const char* name;
    // Seeds the store itself, so that a case can choose the kind of the value as well as its text;
    // the last one puts an Int under "k".
    std::function<void(Engine::MemoryStore&)> store;
  };
  const Case cases[] = {
      {"not JSON", [](Engine::MemoryStore& s) { s.SetString("k", "{\"id\":"); }},
      {"an object where an array belongs", [](Engine::MemoryStore& s) { s.SetString("k", "{\"id\":\"a\"}"); }},
      {"a member of the wrong type", [](Engine::MemoryStore& s) { s.SetString("k", R"([{"id":"a","level":"two"}])"); }},
      {"a fraction for a whole number", [](Engine::MemoryStore& s) { s.SetString("k", R"([{"id":"a","level":1.5}])"); }},
      {"null in a list of owned records", [](Engine::MemoryStore& s) { s.SetString("k", "[null]"); }},
      {"a number where text belongs", [](Engine::MemoryStore& s) { s.SetInt("k", 7); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::MemoryStore store;
    c.store(store);
    std::ostringstream notices;
    ProfileReader reader(store, &notices);
    EXPECT_FALSE(ReadGems(reader));
    EXPECT_EQ(reader.quarantined(), std::vector<std::string>{"k"});
    // The original is kept as it was, same kind, next to the key.
    std::vector<Engine::StoreEntry> entries = store.Entries();
    // The count must hold before the indexing below, which relies on "k" being listed ahead of
    // "k.corrupt".
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].key, "k.corrupt");
    // With the key renamed, a single comparison covers both the kind and the value of the copy.
    Engine::StoreEntry original = entries[0];
    original.key = "k.corrupt";
    EXPECT_EQ(entries[1], original);
    // The quotes belong to the searched text: "'k'" does not occur inside "'k.corrupt'", so the
    // notice has to name both keys.
    EXPECT_NE(notices.str().find("'k'"), std::string::npos) << notices.str();
    EXPECT_NE(notices.str().find("'k.corrupt'"), std::string::npos) << notices.str();
  }
}

TEST(ProfileReader, ASecondBadValueDoesNotOverwriteTheFirstOneKept) {
  Engine::MemoryStore store;
  std::ostringstream notices;
  store.SetString("k", "first garbage");
  // Each call uses a new reader, so whether the value was already kept can be told from the store
  // alone.
  ProfileReader(store, &notices).Quarantine("k", "is bad");
  // The same value again (a launch that crashed before saving) keeps one copy.
  ProfileReader(store, &notices).Quarantine("k", "is bad");
  store.SetString("k", "second garbage");
  ProfileReader(store, &notices).Quarantine("k", "is bad");
  // The repeated first value takes no name of its own; otherwise the second one would land in
  // "k.corrupt3".
  EXPECT_EQ(store.GetString("k.corrupt"), "first garbage");
  EXPECT_EQ(store.GetString("k.corrupt2"), "second garbage");
  EXPECT_FALSE(store.HasKey("k.corrupt3"));
}

TEST(ProfileReader, AFailedCopyIsReportedAndTheReadStillFallsBack) {
  Engine::MemoryStore store;
  store.SetString("k", "garbage");
  // Armed after the seeding, so that the failure falls on the copy to "k.corrupt".
  store.FailNextApplyAfter(0);
  std::ostringstream notices;
  ProfileReader reader(store, &notices);
  EXPECT_FALSE(ReadGems(reader));
  EXPECT_FALSE(store.HasKey("k.corrupt"));
  EXPECT_EQ(store.GetString("k"), "garbage");  // nothing lost: the original is still there
  EXPECT_NE(notices.str().find("could not be copied aside"), std::string::npos) << notices.str();
}

TEST(ProfileWriter, WritesCompactJsonInMemberOrderAsOneBatch) {
  ProfileWriter writer;
  UserGemData gem{"0f8fad5b-d9cb-469f-a165-70867728950e", "gem_physic", 1};
  // The null pointer keeps its place in the list and is written as null, not dropped.
  writer.Json("gems", RecordsToJson(std::vector<std::shared_ptr<UserGemData>>{std::make_shared<UserGemData>(gem), nullptr}));
  writer.Int("n", 2);
  Engine::MemoryStore store;
  store.Apply(writer.batch());
  EXPECT_EQ(store.GetString("gems"),
            R"([{"id":"0f8fad5b-d9cb-469f-a165-70867728950e","gemId":"gem_physic","level":1},null])");
  EXPECT_EQ(store.GetInt("n"), 2);
  EXPECT_EQ(writer.batch().Size(), 2u);
}

TEST(UserRecords, ReadBackWhatTheyWriteAndClampQuantities) {
  UserItemData item;
  // A negative quantity is raised to the lower bound on reading: -4 becomes 0.
  FromJson(SaveJson::parse(R"({"id":"a","itemId":"item_hammer","quantity":-4})"), item);
  EXPECT_EQ(item.quantity, 0);
  UserSkillData skill{"s", "skill_x", "g"};
  UserSkillData back;
  // Comparing the dumped text after a round trip checks all the written members at once.
  FromJson(ToJson(skill), back);
  EXPECT_EQ(ToJson(back).dump(), R"({"id":"s","skillId":"skill_x","uGemId":"g"})");
  UserBabyBoss baby;
  FromJson(SaveJson::parse(R"({"id":"b","bbId":"bb_one"})"), baby);  // a missing member reads as default
  EXPECT_EQ(ToJson(baby).dump(), R"({"id":"b","bbId":"bb_one","level":0})");
}

}  // namespace
}  // namespace Vexlar
