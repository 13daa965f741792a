/*
 * Tests the tree of red-dot counters, its stored form, the UserAlert switches that set its leaves,
 * and the profile checks that flip those switches. A Set walks a path to a leaf, stores the count
 * there, sums it upwards through the ancestors, runs the callbacks and has the whole tree saved.
 * The first tests build trees directly over a recording save; the later ones launch UserAlert's
 * static tree over a memory store and then put a real profile on top. A tree reads its save while
 * it is constructed, so stored data must be in place before that.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataEnums.h"
#include "data/StaticData.h"
#include "data/StaticValue.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/PlayerData.h"
#include "engine/util/Log.h"
#include "lobby/reddot/RedDotFixture.h"

namespace Vexlar::Testing {
namespace {

using Steps = std::vector<std::pair<std::string, int32_t>>;

// Keeps the children's own order, so comparing the result checks the order of the nodes as well as
// their names.
std::vector<std::string> Names(const RedDotNode& node) {
  std::vector<std::string> names;
  for (const auto& child : node.children()) names.push_back(child->rdName);
  return names;
}

// The game's tree over a recording save.
struct GameTree {
  // Shared with the tree, so a test can read and count the writes from outside.
  std::shared_ptr<RecordingSave> save = std::make_shared<RecordingSave>();
  RedDotSystem tree{UserAlert::GetRedDotKeys(ShippedGameData().staticData()), save};
};

// A tree small enough to write out whole: Root/A/x, Root/A/y, Root/B.
struct SmallTree {
  std::shared_ptr<RecordingSave> save = std::make_shared<RecordingSave>();
  std::unique_ptr<RedDotSystem> tree;
  // The text has to be in the save before the tree is made, because the tree loads in its
  // constructor; that is why the tree is a pointer filled in here. Without text the save reports
  // nothing stored.
  explicit SmallTree(std::optional<std::string> storedText = std::nullopt) {
    if (storedText) save->stored = SaveJson::parse(*storedText);
    tree = std::make_unique<RedDotSystem>(std::vector<std::string>{"A/x", "A/y", "B"}, save);
  }
};

TEST(RedDotTree, IsBuiltFromEveryCompanionThenEveryTalentOfTheCatalogue) {
  GameTree game;
  const std::vector<std::string> keys = UserAlert::GetRedDotKeys(ShippedGameData().staticData());
  // Stops the test here if there are too few keys, since the next lines index the first three.
  ASSERT_GE(keys.size(), 3u);
  EXPECT_EQ(keys[0], "Hall/BabyValkyrie/Unlock");
  EXPECT_EQ(keys[1], "Hall/BabyValkyrie/Upgrade");
  EXPECT_EQ(keys[2], "LobbyUnlock/BabyValkyrie");
  EXPECT_EQ(RedDotSystem::lstRedDotTreeList.front(), "Root");
  // The static list holds the root's name in front of the keys, hence one entry more.
  EXPECT_EQ(RedDotSystem::lstRedDotTreeList.size(), keys.size() + 1);
  // Constructing a tree makes it the current instance, which is how code without a reference finds
  // it.
  EXPECT_EQ(RedDotSystem::Instance, &game.tree);

  const RedDotNode& root = game.tree.root();
  EXPECT_EQ(root.rdName, "Root");
  // Branches appear in the order the keys first mention them: the first companion brings Hall and
  // then LobbyUnlock, and the talents come after all the companions.
  EXPECT_EQ(Names(root), (std::vector<std::string>{"Hall", "LobbyUnlock", "Talent"}));
  std::vector<std::string> companions;
  // Companions are expected in the order of the enum's entries, whereas the talents below follow
  // the rows of the catalogue.
  for (const EnumEntry& entry : EnumEntries<BabyBossName>()) companions.emplace_back(entry.name);
  const RedDotNode& hall = *root.FindChild("Hall");
  EXPECT_EQ(Names(hall), companions);
  for (const auto& companion : hall.children())
    EXPECT_EQ(Names(*companion), (std::vector<std::string>{"Unlock", "Upgrade"})) << companion->rdName;
  EXPECT_EQ(Names(*root.FindChild("LobbyUnlock")), companions);
  std::vector<std::string> talents;
  for (const TalentData* talent : ShippedGameData().staticData().TalentStaticData.Data)
    talents.emplace_back(EnumName(talent->TalentType));
  EXPECT_FALSE(talents.empty());
  EXPECT_EQ(Names(*root.FindChild("Talent")), talents);
  EXPECT_EQ(game.tree.root().FindChild("Hall")->FindChild("BabyKiana")->FindChild("Unlock")->Path(),
            "Root/Hall/BabyKiana/Unlock");
}

// Only leaves are set; every inner node is the sum of its children, up to the root. Each row starts
// from a fresh tree; `saves` counts the writes of the whole tree.
TEST(RedDotTree, InnerNodesCountTheirLeaves) {
  struct Case {
    const char* name;
    Steps steps;
    Steps expect;
    int saves;
  };
  // In the row with different branches the root reads 1 + 3 + 1 = 5. The saves follow the steps
  // that pass the check on the root, not those that change a count: two sets on inner nodes change
  // nothing yet write twice, while "Hall" and "Talent" alone are turned away before any write.
  const std::vector<Case> cases = {
      {"a leaf lights its companion, the hall and the root",
       {{"Root/Hall/BabyKiana/Unlock", 1}},
       {{"Root/Hall/BabyKiana/Unlock", 1}, {"Root/Hall/BabyKiana", 1}, {"Root/Hall", 1}, {"Root", 1},
        {"Root/Hall/BabyKiana/Upgrade", 0}, {"Root/LobbyUnlock", 0}},
       1},
      {"two leaves of one companion add up",
       {{"Root/Hall/BabyKiana/Unlock", 1}, {"Root/Hall/BabyKiana/Upgrade", 1}},
       {{"Root/Hall/BabyKiana", 2}, {"Root/Hall", 2}, {"Root", 2}},
       2},
      {"clearing one of them leaves the other's count",
       {{"Root/Hall/BabyKiana/Unlock", 1}, {"Root/Hall/BabyKiana/Upgrade", 1}, {"Root/Hall/BabyKiana/Unlock", 0}},
       {{"Root/Hall/BabyKiana", 1}, {"Root/Hall", 1}, {"Root", 1}},
       3},
      {"leaves of different branches add up at the root",
       {{"Root/Hall/BabyYuuko/Upgrade", 1}, {"Root/LobbyUnlock/BabyKiana", 3}, {"Root/Talent/HP_MAX", 1}},
       {{"Root/Hall/BabyYuuko", 1}, {"Root/Hall", 1}, {"Root/LobbyUnlock", 3}, {"Root/Talent", 1}, {"Root", 5}},
       3},
      {"a count below 0 is stored as 0",
       {{"Root/Talent/HP_MAX", 3}, {"Root/Talent/HP_MAX", -5}},
       {{"Root/Talent/HP_MAX", 0}, {"Root/Talent", 0}, {"Root", 0}},
       2},
      {"an inner node ignores a set but the tree is still written",
       {{"Root/Hall", 4}, {"Root/Hall/BabyKiana", 2}},
       {{"Root/Hall", 0}, {"Root/Hall/BabyKiana", 0}, {"Root", 0}},
       2},
      {"one segment other than the root changes and writes nothing", {{"Hall", 1}, {"Talent", 1}}, {{"Root", 0}}, 0},
      {"the root alone names nothing but is written", {{"Root", 1}}, {{"Root", 0}}, 1},
      {"a missing child stops the walk",
       {{"Root/Hall/Nobody/Unlock", 1}, {"Root/Talent/HP_MAX/Deeper", 1}, {"Root/", 1}},
       {{"Root/Talent/HP_MAX", 0}, {"Root", 0}},
       3},
      {"the first segment of a longer path is not compared",
       {{"Other/Talent/HP_MAX", 1}},
       {{"Root/Talent/HP_MAX", 1}, {"Root", 1}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameTree game;
    for (const auto& [path, count] : c.steps) game.tree.Set(path, count);
    // CountAt is needed for the "Root" rows, because GetRedDotCount takes the bare root for an
    // invalid path and gives 0.
    for (const auto& [path, count] : c.expect) EXPECT_EQ(CountAt(game.tree, path), count) << path;
    EXPECT_EQ(game.save->saves, c.saves);
    if (c.saves > 0) {
      // The optional is dereferenced below, so the test must stop here if nothing was handed over.
      ASSERT_TRUE(game.save->stored);
      EXPECT_TRUE(game.save->lastWriteImmediately);
      EXPECT_EQ(*game.save->stored, game.tree.ToJson()) << "the whole tree as it is now";
    }
  }
}

TEST(RedDotTree, PathsAreValidWhenEverySegmentAfterTheFirstNamesANode) {
  GameTree game;
  // At least one named node has to follow the first segment, so "Root" and "Root/" are invalid
  // although the root exists. The first segment itself may be anything, as
  // "Whatever/Hall/BabyKiana" shows, but "Root/Root/Hall" looks for a second "Root" among the
  // root's children and fails.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", false},
      {"Root", false},
      {"Hall", false},
      {"Root/", false},
      {"Root/Hall", true},
      {"Root/Hall/BabyKiana", true},
      {"Root/Hall/BabyKiana/Unlock", true},
      {"Root/Talent/HP_MAX", true},
      {"Whatever/Hall/BabyKiana", true},
      {"Root/Hall/Nobody", false},
      {"Root/Hall/BabyKiana/Unlock/More", false},
      {"Root/Root/Hall", false},
      {"Root/hall", false},
  };
  for (const auto& [path, valid] : cases) {
    EXPECT_EQ(game.tree.IsPathValid(path), valid) << path;
    if (!valid) {
      // An invalid path reads as 0, just like a node that counts nothing; only IsPathValid tells
      // the two apart.
      EXPECT_EQ(game.tree.GetRedDotCount(path), 0) << path;
    }
  }
}

// A leaf's callbacks run on every set, even to the same value; an ancestor's only when its sum
// changed; always leaf first, then upwards.
TEST(RedDotTree, CallbacksRunForTheLeafAlwaysAndForAncestorsOnlyOnChange) {
  GameTree game;
  std::vector<std::string> calls;
  auto record = [&calls](RedDotNode& node) { calls.push_back(node.rdName + "=" + std::to_string(node.rdCount)); };
  const RedDotNode::CallbackId leaf = game.tree.AddRedDotCallback("Root/Hall/BabyKiana/Unlock", record);
  game.tree.AddRedDotCallback("Root/Hall/BabyKiana", record);
  game.tree.AddRedDotCallback("Root/Hall", record);
  game.tree.AddRedDotCallback("Root/Talent", record);
  // A refused registration returns 0, so a real id has to differ from it.
  ASSERT_NE(leaf, 0u);

  game.tree.Set("Root/Hall/BabyKiana/Unlock", 1);
  // The callback on Root/Talent stays silent throughout, because a set only climbs its own branch.
  EXPECT_EQ(calls, (std::vector<std::string>{"Unlock=1", "BabyKiana=1", "Hall=1"}));
  calls.clear();
  game.tree.Set("Root/Hall/BabyKiana/Unlock", 1);
  // Unlock goes from 1 to 1: the leaf reports again, but the sums above it stay the same and their
  // callbacks do not run.
  EXPECT_EQ(calls, (std::vector<std::string>{"Unlock=1"}));
  calls.clear();
  game.tree.Set("Root/Hall/BabyKiana/Upgrade", 1);
  // Upgrade has no callback of its own and its sibling is not told, so the first report is the
  // companion's sum going from 1 to 2.
  EXPECT_EQ(calls, (std::vector<std::string>{"BabyKiana=2", "Hall=2"}));

  calls.clear();
  game.tree.RemoveRedDotCallback("Root/Hall/BabyKiana/Unlock", leaf);
  game.tree.Set("Root/Hall/BabyKiana/Unlock", 0);
  // Removing the leaf's callback by its id leaves the ancestors' in place, and they see the sum
  // drop from 2 to 1.
  EXPECT_EQ(calls, (std::vector<std::string>{"BabyKiana=1", "Hall=1"}));
}

TEST(RedDotTree, WrongPathsAreLoggedAndDoNothing) {
  GameTree game;
  Engine::LogCapture log;
  int calls = 0;
  auto count = [&calls](RedDotNode&) { ++calls; };
  EXPECT_EQ(game.tree.AddRedDotCallback("Hall", count), 0u);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Get Wrong Root Node! current is Hall"));
  EXPECT_EQ(game.tree.AddRedDotCallback("Root/Hall/Nobody/Unlock", count), 0u);
  // The error names the first segment that was not found, "Nobody", and not the "Unlock" after it.
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Does Not Contain child Node: Nobody"));
  game.tree.RemoveRedDotCallback("Root/Talent/Nothing", 1);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Does Not Contain child Node: Nothing"));
  game.tree.Set("Talent", 1);
  // Matched exactly as the tree logs it, so a change to the message has to be made here too.
  EXPECT_TRUE(log.Contains("Get Wrong RootNod? current is Talent"));
  EXPECT_EQ(CallbacksIn(game.tree.root()), 0u);
  EXPECT_EQ(calls, 0);
}

TEST(RedDotStore, TheStoredFormNestsEveryNodeUnderItsNameWithItsValueFirst) {
  SmallTree small;
  EXPECT_EQ(small.save->saves, 0) << "nothing stored, nothing written at the start";
  small.tree->Set("Root/A/x", 2);
  small.tree->Set("Root/B", 1);
  ASSERT_TRUE(small.save->stored);
  // Comparing text rather than parsed values pins the key order as well: value first, then the
  // children in the order they were built. The root's 3 is A's 2 plus B's 1.
  EXPECT_EQ(small.save->stored->dump(),
            R"({"Root":{"value":3,"A":{"value":2,"x":{"value":2},"y":{"value":0}},"B":{"value":1}}})");
}

// Leaves take their stored values; inner nodes are the sums of their leaves whatever was stored for
// them. Whitespace does not matter; unknown nodes and values that are not integers are ignored.
TEST(RedDotStore, LoadingRestoresLeavesAndRecomputesInnerNodes) {
  struct Case {
    const char* name;
    const char* stored;
    // The expected counts, which each row lists in this order.
    int32_t x, y, a, b, root;
  };
  // Where the inner values disagree, A becomes 2 + 1 = 3 and the stored 7 and 99 are dropped.
  // Values outside the range are clamped, not ignored: 99999999999 becomes 2147483647 and
  // -99999999999 becomes 0. The row with another root still loads x, because the name of the
  // outermost key is not compared.
  const std::vector<Case> cases = {
      {"as written", R"({"Root":{"value":3,"A":{"value":2,"x":{"value":2},"y":{"value":0}},"B":{"value":1}}})",
       2, 0, 2, 1, 3},
      {"laid out with whitespace",
       "{\n  \"Root\": {\n    \"value\": 1,\n    \"A\": { \"value\": 1, \"y\": { \"value\": 1 } }\n  }\n}",
       0, 1, 1, 0, 1},
      {"inner values that disagree with their leaves",
       R"({"Root":{"value":99,"A":{"value":7,"x":{"value":2},"y":{"value":1}},"B":{"value":0}}})", 2, 1, 3, 0, 3},
      {"a negative leaf", R"({"Root":{"A":{"x":{"value":-4}},"B":{"value":2}}})", 0, 0, 0, 2, 2},
      {"nodes the tree no longer has",
       R"({"Root":{"Gone":{"value":5,"z":{"value":5}},"A":{"x":{"value":1},"w":{"value":9}}}})", 1, 0, 1, 0, 1},
      {"values that are not integers",
       R"({"Root":{"A":{"x":{"value":"2"},"y":{"value":1.5}},"B":{"value":true}}})", 0, 0, 0, 0, 0},
      {"values beyond the counter's range", R"({"Root":{"A":{"x":{"value":-99999999999}},"B":{"value":99999999999}}})",
       0, 0, 0, 2147483647, 2147483647},
      {"another root", R"({"Other":{"A":{"x":{"value":1}}}})", 1, 0, 1, 0, 1},
      {"an empty object", "{}", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallTree small(c.stored);
    const RedDotSystem& tree = *small.tree;
    EXPECT_EQ(tree.GetRedDotCount("Root/A/x"), c.x);
    EXPECT_EQ(tree.GetRedDotCount("Root/A/y"), c.y);
    EXPECT_EQ(tree.GetRedDotCount("Root/A"), c.a);
    EXPECT_EQ(tree.GetRedDotCount("Root/B"), c.b);
    EXPECT_EQ(tree.root().rdCount, c.root);
    // Loading stored data also writes once, unlike a start with nothing stored, so even "{}" comes
    // back as a full tree of zeros.
    EXPECT_EQ(*small.save->stored, tree.ToJson()) << "the restored tree is written back as it now is";
  }
}

TEST(RedDotStore, TheStoredTreeOfTheGameReadsBackTheSame) {
  GameTree first;
  first.tree.Set("Root/Hall/BabyKiana/Unlock", 1);
  first.tree.Set("Root/Hall/Baby7/Upgrade", 1);
  first.tree.Set("Root/LobbyUnlock/BabyArmala", 2);
  first.tree.Set("Root/Talent/ATK_MAGIC", 1);
  // Goes through indented text instead of handing the parsed value over, so the reading side
  // really parses.
  const std::string text = first.save->stored->dump(2);

  auto save = std::make_shared<RecordingSave>();
  save->stored = SaveJson::parse(text);
  // Built from the same keys, since stored nodes that the new tree lacks would be ignored.
  RedDotSystem second(UserAlert::GetRedDotKeys(ShippedGameData().staticData()), save);
  EXPECT_EQ(second.ToJson(), first.tree.ToJson());
  // The four leaves give 1 + 1 + 2 + 1 = 5.
  EXPECT_EQ(second.root().rdCount, 5);
}

// --- The game's switches over the store -------------------------------------------------------------

TEST(UserAlertStore, ARestartRestoresTheCountsFromTheNotificationKey) {
  AlertFixture game;
  game.Launch();
  EXPECT_FALSE(game.store.HasKey("notification")) << "an empty tree is not written at the start";
  UserAlert::SetActiveNotifyUnlockBaby("BabyKiana");
  UserAlert::SetActiveNotifyTalent("HP_MAX");
  UserAlert::SetNotifyUnlockBabyLobby("BabyYuuko", 3);
  const SaveJson stored = SaveJson::parse(game.store.GetString("notification"));
  // Two switches that set 1 each, plus the lobby's 3.
  EXPECT_EQ(stored["Root"]["value"], 5);
  EXPECT_EQ(stored["Root"]["Hall"]["BabyKiana"]["Unlock"]["value"], 1);

  // Drops the static tree but not the store, which belongs to the fixture, so the next Launch has
  // only the stored text to work from.
  UserAlert::Shutdown();
  EXPECT_EQ(RedDotSystem::Instance, nullptr);
  game.Launch();
  EXPECT_EQ(game.Count("Root/Hall/BabyKiana/Unlock"), 1);
  EXPECT_EQ(game.Count("Root/Hall"), 1);
  EXPECT_EQ(game.Count("Root/Talent/HP_MAX"), 1);
  EXPECT_EQ(game.Count("Root/LobbyUnlock/BabyYuuko"), 3);
  EXPECT_EQ(game.Count("Root"), 5);
  EXPECT_EQ(RedDotSystem::Instance, UserAlert::system());
  // A notice is given only for a value that could not be read, and this one could.
  EXPECT_TRUE(game.notices.str().empty()) << game.notices.str();
}

// Nothing readable starts every count at 0; a value that is not a JSON object is kept aside with a
// notice, so the next write cannot lose it.
TEST(UserAlertStore, EmptyOrUnreadableDataStartsAtZeroAndIsKeptAside) {
  for (const char* stored : {"", "not json", "[1,2]", "7", "\"text\""}) {
    SCOPED_TRACE(stored);
    AlertFixture game;
    game.store.SetString("notification", stored);
    game.Launch();
    EXPECT_EQ(game.Count("Root"), 0);
    const bool unreadable = std::string_view(stored) != "";
    EXPECT_EQ(game.store.HasKey("notification.corrupt"), unreadable);
    if (unreadable) {
      // The copy has to match what was stored exactly, so that nothing is lost when the key is
      // rewritten.
      EXPECT_EQ(game.store.GetString("notification.corrupt"), stored);
      EXPECT_NE(game.notices.str().find("notification"), std::string::npos) << game.notices.str();
    }
    // The key is usable again after the bad value: the first switch writes a whole new tree to it.
    UserAlert::SetActiveNotifyTalent("HP_MAX");
    EXPECT_EQ(SaveJson::parse(game.store.GetString("notification"))["Root"]["value"], 1);
  }
}

TEST(UserAlertStore, AStoreHoldingSomethingElseIsRewrittenEvenWhenNothingChanged) {
  AlertFixture game;
  game.Launch();
  game.store.SetString("notification", "");
  // Root/Hall is an inner node, so this changes no count. The write must still reach the store,
  // which means it cannot be skipped just because the tree equals what was last written.
  UserAlert::system()->Set("Root/Hall", 1);
  EXPECT_EQ(SaveJson::parse(game.store.GetString("notification")), UserAlert::system()->ToJson());
}

TEST(UserAlert, EachSwitchSetsItsLeaf) {
  struct Case {
    const char* name;
    // Plain function pointers are enough, because the lambdas capture nothing and work on
    // UserAlert's static tree.
    void (*flip)();
    const char* path;
    int32_t value;
  };
  const std::vector<Case> cases = {
      {"upgrade on", [] { UserAlert::SetActiveNotifyUpgrade("BabyKiana"); }, "Root/Hall/BabyKiana/Upgrade", 1},
      {"upgrade off", [] { UserAlert::SetOffNotifyUpgrade("BabyKiana"); }, "Root/Hall/BabyKiana/Upgrade", 0},
      {"unlock on", [] { UserAlert::SetActiveNotifyUnlockBaby("Baby7"); }, "Root/Hall/Baby7/Unlock", 1},
      {"unlock off", [] { UserAlert::SetOffNotifyUnlockBaby("Baby7"); }, "Root/Hall/Baby7/Unlock", 0},
      {"talent on", [] { UserAlert::SetActiveNotifyTalent("MP_REGEN"); }, "Root/Talent/MP_REGEN", 1},
      {"talent off", [] { UserAlert::SetOffNotifyTalent("MP_REGEN"); }, "Root/Talent/MP_REGEN", 0},
      {"lobby unlock", [] { UserAlert::SetNotifyUnlockBabyLobby("BabyCarly", 2); }, "Root/LobbyUnlock/BabyCarly", 2},
      {"first clear", [] { UserAlertBattleUnlocks().SetNotifyUnlockBabyLobby("BabyCarly"); },
       "Root/LobbyUnlock/BabyCarly", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AlertFixture game;
    // The leaf starts at another value, so a switch that misses it shows.
    game.Launch().Set(c.path, 1 - c.value);
    // An expected 1 starts from 0 and an expected 0 from 1. For the lobby's 2 the start is 1 - 2 =
    // -1, which is stored as 0 and so still differs.
    c.flip();
    EXPECT_EQ(game.Count(c.path), c.value);
  }
}

TEST(UserAlert, PathsForButtonsNameNodesOfTheTree) {
  AlertFixture game;
  RedDotSystem& tree = game.Launch();
  const TalentData* talent = ShippedGameData().staticData().TalentStaticData.Data.front();
  // These paths come without the root, in the form a dot takes, so "Root/" is put in front before
  // the tree is asked.
  for (const std::string& path :
       {UserAlert::GetHeroUnlockAlertPath("BabyKiana"), UserAlert::GetHeroUpgradeAlertPath("BabyKiana"),
        UserAlert::GetUnlocKBabyLobby("BabyKiana"), UserAlert::GetTalentAlertPath(*talent)})
    EXPECT_TRUE(tree.IsPathValid("Root/" + path)) << path;
  EXPECT_EQ(UserAlert::GetHeroUnlockAlertPath("BabyKiana"), "Hall/BabyKiana/Unlock");
  EXPECT_EQ(UserAlert::GetTalentAlertPath(*talent), "Talent/" + std::string(EnumName(talent->TalentType)));
}

TEST(UserAlert, SwitchesBeforeTheTreeIsBuiltDoNothing) {
  // Clears any tree an earlier test in the same process may have left, since this test needs there
  // to be none.
  UserAlert::Shutdown();
  Engine::LogCapture log;
  UserAlert::SetActiveNotifyTalent("HP_MAX");
  // The switches object, which the profile is given, has to tolerate a missing tree just as the
  // static calls do.
  UserAlert::Switches().SetActiveNotifyUpgrade("BabyKiana");
  EXPECT_EQ(UserAlert::system(), nullptr);
  EXPECT_TRUE(log.Contains("not built yet"));
}

// --- The profile's checks reach the dots ------------------------------------------------------------

// A first-play profile whose red-dot switches are the game's, over the same memory store.
struct AlertedProfile : AlertFixture {
  // The profile's services hold a pointer to this copy, so it must outlive the profile.
  GameSetting setting = ShippedGameData().setting();
  int ids = 0;
  // Declared last and therefore destroyed first, while the setting, the id counter and the store
  // its services point to still exist.
  std::unique_ptr<PlayerData> profile;

  // Launches the tree before the profile, so that the switches have something to set from the
  // first check on. The store holds no profile yet, so HandleData starts a first play.
  PlayerData& Load() {
    Launch();
    ProfileServices services;
    services.store = &store;
    services.catalogue = &ShippedGameData().staticData();
    services.setting = &setting;
    // Ids count up as "u1", "u2" and so on, which keeps runs repeatable.
    services.newId = [this] { return "u" + std::to_string(++ids); };
    services.notices = &notices;
    services.alerts = &UserAlert::Switches();
    profile = std::make_unique<PlayerData>(std::move(services));
    profile->HandleData();
    return *profile;
  }
  // A companion of the catalogue the player does or does not own.
  const BabyBossData* Companion(bool owned) const {
    // Takes the first match in catalogue order, or null if no companion is in the wanted state.
    // Load() has to run first, since the profile is asked about each one.
    for (const BabyBossData* baby : ShippedGameData().staticData().babyBossData.Data) {
      BabyBossDataManager::BabyPtr held;
      if (profile->babyBossDataManager->IsUnlock(baby->id, held) == owned) return baby;
    }
    return nullptr;
  }
};

TEST(UserAlertProfile, TheChecksAreSilentWhileTheProfileLoads) {
  AlertedProfile game;
  game.Load();
  EXPECT_EQ(game.Count("Root"), 0);
  // The tree was already up while the profile loaded, and even a set that changes nothing writes
  // it. The missing key therefore shows that no switch was flipped at all.
  EXPECT_FALSE(game.store.HasKey("notification"));
}

TEST(UserAlertProfile, FragmentsEnoughToUnlockACompanionLightItsUnlockDot) {
  AlertedProfile game;
  PlayerData& player = game.Load();
  const BabyBossData* locked = game.Companion(false);
  ASSERT_NE(locked, nullptr) << "the first play owns every companion";
  // The tree names companions by their enum entry, while the manager below takes their catalogue
  // id.
  const std::string path = "Root/Hall/" + std::string(EnumName(locked->babyName)) + "/Unlock";

  // One fragment short of the threshold, so the next single fragment is the one that lights the
  // dot.
  player.babyBossDataManager->AddFrag(locked->id, StaticValue::numberUnlockBB - 1);
  EXPECT_EQ(game.Count(path), 0);
  player.babyBossDataManager->AddFrag(locked->id, 1);
  EXPECT_EQ(game.Count(path), 1);
  EXPECT_EQ(game.Count("Root/Hall"), 1);
  // Back to one short: the check has to run when fragments are lost too, or the dot would stay
  // lit.
  player.babyBossDataManager->AddFrag(locked->id, -1);
  EXPECT_EQ(game.Count(path), 0);
}

TEST(UserAlertProfile, GoldLightsTheTalentsAndTheUpgradesItPaysFor) {
  AlertedProfile game;
  PlayerData& player = game.Load();
  const BabyBossData* owned = game.Companion(true);
  // Whether the first play owns a companion depends on the catalogue, so one is unlocked by hand
  // if it owns none.
  if (owned == nullptr) {
    owned = game.Companion(false);
    ASSERT_NE(owned, nullptr);
    player.babyBossDataManager->Unlock(owned->id, 1);
  }
  const std::string upgrade = "Root/Hall/" + std::string(EnumName(owned->babyName)) + "/Upgrade";
  // A large stock of fragments leaves gold as the only thing that decides the upgrade.
  player.babyBossDataManager->AddFrag(owned->id, 10000);
  player.AddCurrency(Currency::GOLD, 100000000);
  const size_t talents = ShippedGameData().staticData().TalentStaticData.Data.size();
  // Each talent's leaf counts 1 when it can be paid for, so the branch's sum equals the number of
  // talents.
  EXPECT_EQ(game.Count("Root/Talent"), static_cast<int32_t>(talents));
  EXPECT_EQ(game.Count(upgrade), 1);

  // Spends the exact balance, which leaves 0 gold. The fragments stay, so the upgrade dot goes out
  // for want of gold alone.
  player.AddCurrency(Currency::GOLD, -player.GetCurrency(Currency::GOLD));
  EXPECT_EQ(game.Count("Root/Talent"), 0);
  EXPECT_EQ(game.Count(upgrade), 0);
  // What the checks set survives a restart.
  const int32_t before = game.Count("Root");
  // Rebuilds only the tree and does not load the profile again, so the count can come only from
  // the store.
  game.Launch();
  EXPECT_EQ(game.Count("Root"), before);
}

}  // namespace
}  // namespace Vexlar::Testing
