// Behaviour both stores share, run against each: the game swaps one for the other in tests, so they must
// agree. For the file-backed store every expectation is checked live and again after reopening the file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreTestSupport.h"

namespace Engine {
namespace {

// Value fields that do not belong to the kind keep their defaults in all three helpers.
StoreEntry StringEntry(std::string key, std::string value) {
  return {.key = std::move(key), .kind = StoreKind::String, .stringValue = std::move(value)};
}
StoreEntry IntEntry(std::string key, int32_t value) {
  return {.key = std::move(key), .kind = StoreKind::Int, .intValue = value};
}
StoreEntry FloatEntry(std::string key, float value) {
  return {.key = std::move(key), .kind = StoreKind::Float, .floatValue = value};
}

// Declared without a body, so a store added to StoreTypes does not compile until it has its own
// specialisation with HasFile and Open.
template <class Store>
struct StoreMaker;

template <>
struct StoreMaker<MemoryStore> {
  static constexpr bool HasFile = false;
  std::unique_ptr<MemoryStore> Open() { return std::make_unique<MemoryStore>(); }
};

template <>
struct StoreMaker<SqliteStore> {
  static constexpr bool HasFile = true;
  // Belongs to the maker and not to a single open, so each Open finds the file that the previous
  // store left behind.
  StoreTest::TempFolder folder;
  std::unique_ptr<SqliteStore> Open() {
    SqliteStoreOpenResult result = SqliteStore::Open(folder.Path());
    // A path here would mean the store could not read the file it had written itself; the problem
    // text then says why.
    EXPECT_FALSE(result.movedAsidePath) << result.problem;
    return std::move(result.store);
  }
};

template <class Store>
class KeyValueStoreTest : public testing::Test {
 protected:
  // What the store holds live and, when it has a file, what a fresh open reads back from it.
  void ExpectHolds(const std::vector<StoreEntry>& expected) {
    EXPECT_EQ(store->Entries(), expected) << "live";
    if constexpr (StoreMaker<Store>::HasFile) {
      // Closes the old store first. The assignment alone would run Open while the old store still
      // had the file open.
      store.reset();
      store = maker.Open();
      EXPECT_EQ(store->Entries(), expected) << "after reopening";
    }
  }

  // Makes the store hold exactly these entries, whatever it held before, in a single Apply. Tests
  // that loop use it to start each round from the same state.
  void Replace(const std::vector<StoreEntry>& entries) {
    StoreBatch batch;
    batch.DeleteAll();
    for (const StoreEntry& entry : entries) {
      switch (entry.kind) {
        case StoreKind::String: batch.SetString(entry.key, entry.stringValue); break;
        case StoreKind::Int: batch.SetInt(entry.key, entry.intValue); break;
        case StoreKind::Float: batch.SetFloat(entry.key, entry.floatValue); break;
      }
    }
    store->Apply(batch);
  }

  // Must stay declared before `store`: members are initialised in this order and destroyed in
  // reverse, so the maker is there for the first Open and its folder outlives the store.
  StoreMaker<Store> maker;
  std::unique_ptr<Store> store = maker.Open();
};

using StoreTypes = testing::Types<MemoryStore, SqliteStore>;
// Runs every test below once per store type. The fixture is a dependent base class there, which is
// why its members need `this->`.
TYPED_TEST_SUITE(KeyValueStoreTest, StoreTypes);

TYPED_TEST(KeyValueStoreTest, RoundTripsEachKind) {
  this->store->SetString("name", "Ana");
  this->store->SetInt("gold", -1250);
  this->store->SetFloat("volume", 0.75f);

  EXPECT_TRUE(this->store->HasKey("name"));
  // A prefix of a stored key is not a match.
  EXPECT_FALSE(this->store->HasKey("nam"));
  EXPECT_EQ(this->store->GetString("name"), "Ana");
  EXPECT_EQ(this->store->GetInt("gold"), -1250);
  EXPECT_EQ(this->store->GetFloat("volume"), 0.75f);
  this->ExpectHolds({IntEntry("gold", -1250), StringEntry("name", "Ana"), FloatEntry("volume", 0.75f)});
}

TYPED_TEST(KeyValueStoreTest, GetterOfAnotherKindOrMissingKeyReturnsTheDefault) {
  this->Replace({StringEntry("s", "text"), IntEntry("i", 7), FloatEntry("f", 1.5f)});
  struct Case {
    const char* key;
    bool isString, isInt, isFloat;
  };
  // A getter does not convert: the int 7 read through GetString gives the default, not "7".
  const Case cases[] = {
      {"s", true, false, false},
      {"i", false, true, false},
      {"f", false, false, true},
      {"missing", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // These defaults differ from both the stored values and the built-in defaults, so a wrong
    // result shows where it came from.
    EXPECT_EQ(this->store->GetString(c.key, "default"), c.isString ? "text" : "default");
    EXPECT_EQ(this->store->GetInt(c.key, -99), c.isInt ? 7 : -99);
    EXPECT_EQ(this->store->GetFloat(c.key, -9.5f), c.isFloat ? 1.5f : -9.5f);
    // The built-in defaults, for the common call without one.
    EXPECT_EQ(this->store->GetString(c.key), c.isString ? "text" : "");
    EXPECT_EQ(this->store->GetInt(c.key), c.isInt ? 7 : 0);
    EXPECT_EQ(this->store->GetFloat(c.key), c.isFloat ? 1.5f : 0.0f);
  }
}

// A key has one kind at a time. Writing another kind replaces the entry, so the getter of the old
// kind falls back to its default and Entries lists the key once.
TYPED_TEST(KeyValueStoreTest, SetWithAnotherKindReplacesTheKind) {
  this->store->SetInt("hero", 5);
  this->store->SetString("hero", "five");
  EXPECT_EQ(this->store->GetInt("hero", -1), -1);
  EXPECT_EQ(this->store->GetString("hero"), "five");
  this->ExpectHolds({StringEntry("hero", "five")});

  this->store->SetFloat("hero", 5.5f);
  EXPECT_EQ(this->store->GetString("hero", "none"), "none");
  this->ExpectHolds({FloatEntry("hero", 5.5f)});
}

TYPED_TEST(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
  // "ab" begins with the deleted key and must stay.
  this->Replace({IntEntry("a", 1), IntEntry("ab", 2), IntEntry("b", 3)});
  this->store->DeleteKey("a");
  // Deleting a key that does not exist is not an error.
  this->store->DeleteKey("never-written");
  EXPECT_FALSE(this->store->HasKey("a"));
  EXPECT_EQ(this->store->GetInt("a", -1), -1);
  this->ExpectHolds({IntEntry("ab", 2), IntEntry("b", 3)});
}

TYPED_TEST(KeyValueStoreTest, DeleteAllClearsWhatCameBeforeItAndKeepsWhatFollows) {
  this->Replace({IntEntry("old", 1), StringEntry("older", "x")});
  StoreBatch batch;
  batch.SetInt("queued-before", 2);
  // Takes its place in the batch order: it clears the stored entries and also "queued-before", but
  // not the write that follows.
  batch.DeleteAll();
  batch.SetString("queued-after", "kept");
  this->store->Apply(batch);
  this->ExpectHolds({StringEntry("queued-after", "kept")});

  this->store->DeleteAll();
  this->ExpectHolds({});
}

TYPED_TEST(KeyValueStoreTest, BatchOpsApplyInOrder) {
  // Stored before the batch, so the DeleteKey below has something to remove.
  this->Replace({IntEntry("y", 1)});
  StoreBatch batch;
  batch.SetInt("x", 1);
  batch.SetString("x", "one");  // The later write to a key wins.
  batch.DeleteKey("y");
  batch.SetFloat("y", 2.5f);  // A key deleted earlier in the batch can be written again.
  batch.SetInt("z", 3);
  batch.DeleteKey("z");  // And one written earlier can be deleted.
  this->store->Apply(batch);
  this->ExpectHolds({StringEntry("x", "one"), FloatEntry("y", 2.5f)});
}

TYPED_TEST(KeyValueStoreTest, EntriesAreSortedByKeyBytes) {
  // Upper case before lower, and bytes above 0x7f (UTF-8) after ASCII, as unsigned bytes compare.
  for (const char* key : {"b", "\xC3\xA9t\xC3\xA9", "B", "a\x7f", "ab", "A", "a", ""}) {
    // Written in scrambled order. "a\x7f" must come after "ab" because 0x7f is greater than 'b'
    // (0x62), and 0xC3 would come first if bytes were compared as signed. The empty string is a
    // valid key.
    this->store->SetInt(key, 0);
  }
  this->ExpectHolds({IntEntry("", 0), IntEntry("A", 0), IntEntry("B", 0), IntEntry("a", 0), IntEntry("ab", 0),
                     IntEntry("a\x7f", 0), IntEntry("b", 0), IntEntry("\xC3\xA9t\xC3\xA9", 0)});
}

TYPED_TEST(KeyValueStoreTest, FailedApplyKeepsThePreviousCommit) {
  const std::vector<StoreEntry> previous = {IntEntry("gold", 100), StringEntry("name", "Ana")};
  // DeleteAll in the middle makes any partial write visible.
  StoreBatch batch;
  batch.SetInt("gold", 999);
  batch.DeleteAll();
  batch.SetString("name", "Bo");
  const std::vector<StoreEntry> next = {StringEntry("name", "Bo")};

  // The batch has three operations, so 0 fails before the first, 1 and 2 fail on either side of
  // the DeleteAll, and 3 fails when all have run. 10 lies past the end of the batch, and that
  // Apply must fail too.
  for (const std::size_t failAfter : {0u, 1u, 2u, 3u, 10u}) {
    SCOPED_TRACE("fail after " + std::to_string(failAfter) + " ops");
    // The previous round ended with `next` in the store, so the old commit is put back first.
    this->Replace(previous);
    this->store->FailNextApplyAfter(failAfter);
    EXPECT_THROW(this->store->Apply(batch), StoreError);
    this->ExpectHolds(previous);

    // The hook fires once: the same batch then goes through.
    this->store->Apply(batch);
    this->ExpectHolds(next);
  }
}

TYPED_TEST(KeyValueStoreTest, FailedSingleWriteKeepsThePreviousValue) {
  this->store->SetInt("gold", 100);
  // A single setter obeys the same hook as Apply; 0 makes it fail before anything is written.
  this->store->FailNextApplyAfter(0);
  EXPECT_THROW(this->store->SetString("gold", "lots"), StoreError);
  EXPECT_EQ(this->store->GetInt("gold"), 100);
  this->ExpectHolds({IntEntry("gold", 100)});
}

TYPED_TEST(KeyValueStoreTest, NanIsRefusedAndInfinitiesAreKept) {
  const float infinity = std::numeric_limits<float>::infinity();
  this->store->SetFloat("speed", 1.0f);
  // NaN does not equal itself, so a stored one could not be compared with what was written. The
  // refusal leaves the earlier 1.0 in place.
  EXPECT_THROW(this->store->SetFloat("speed", std::nanf("")), StoreError);
  EXPECT_EQ(this->store->GetFloat("speed"), 1.0f);

  this->store->SetFloat("up", infinity);
  this->store->SetFloat("down", -infinity);
  this->ExpectHolds({FloatEntry("down", -infinity), FloatEntry("speed", 1.0f), FloatEntry("up", infinity)});
}

}  // namespace
}  // namespace Engine
