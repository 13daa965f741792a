// Every write, sync and truncate of a save is failed in turn, as a broken device and as a full disk: the
// game must keep running, say so, keep the change for a later save, and leave a file that opens, passes
// SQLite's integrity check and holds exactly the state before or the state after the save.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/loop/BattleFixture.h"
#include "battle/loop/GamePlay.h"
#include "combat/TwoUnits.h"
#include "combat/battle/CombatUnits.h"
#include "combat/result/BattleResult.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "data/DesignRecords.h"
#include "data/DynamicValue.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/profile/ProfileFixture.h"
#include "reliability/DiskProfile.h"
#include "data/progress/CampaignDataManager.h"
#include "data/progress/PlayerTempData.h"
#include "data/progress/TalentDataManager.h"
#include "engine/random/Random.h"
#include "engine/store/FaultyVfs.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreError.h"
#include "engine/store/StoreTestSupport.h"
#include "engine/util/Log.h"
#include "engine/object/GameObject.h"

namespace Vexlar {
namespace {

namespace fs = std::filesystem;
using Engine::FaultyVfs;
using Engine::StoreEntry;
using Engine::StoreTest::RawDatabase;
using Engine::StoreTest::TempFolder;
using Entries = std::vector<StoreEntry>;

using Testing::ChangeEverything;
using Testing::Describe;
using Testing::DiskProfile;
using Testing::ReopenedCopy;

// One kind of save and the ways to set it up and to run it.
struct SaveUnderTest {
  // Makes the game's state up to just before the save, in `folder` (the same every time).
  std::function<void(const fs::path& folder)> launch;
  // The save itself; false when the game saw it fail.
  std::function<bool()> save;
  // Saves again with the disk working, as the game's next try would; false if that failed.
  std::function<bool()> retry;
  std::function<PlayerData&()> profile;
  std::function<Engine::SqliteStore&()> store;
  // The log line the game writes when this save fails.
  std::string failureLog;
  std::function<void()> close;
};

struct FaultCase {
  const char* name;
  FaultyVfs::Fault fault;
  bool persistent;  // the disk stays broken until the retry
};

const FaultCase kFaults[] = {
    {"an I/O error once", FaultyVfs::Fault::IoError, false},
    {"a disk that stays full", FaultyVfs::Fault::DiskFull, true},
};

// The loop of the file: counts the save's I/O calls on a clean run, then fails each in turn.
void FailEveryCall(SaveUnderTest& under, const char* what) {
  FaultyVfs vfs;
  TempFolder scratch;

  // The clean run gives the two states every failed run must end in one of, and the calls to fail.
  Entries before, after;
  std::size_t calls = 0;
  std::vector<std::string> trace;
  {
    const fs::path folder = scratch.Path() / "clean";
    under.launch(folder);
    before = under.store().Entries();
    vfs.ResetCount();
    ASSERT_TRUE(under.save()) << what;
    calls = vfs.Calls();
    trace = vfs.Trace();
    after = under.store().Entries();
    under.close();
  }
  ASSERT_NE(before, after) << what << ": the save should change the store";
  ASSERT_GT(calls, 1u) << what;
  bool synced = false;
  for (const std::string& line : trace) synced = synced || line.rfind("sync", 0) == 0;
  ASSERT_TRUE(synced) << what << ": a save must reach the disk with a sync";

  for (const FaultCase& fault : kFaults) {
    for (std::size_t nth = 1; nth <= calls; ++nth) {
      const std::string context = std::string(what) + ", " + fault.name + " at call " + std::to_string(nth) +
                                  " of " + std::to_string(calls) + " (" + trace[nth - 1] + ")";
      SCOPED_TRACE(context);
      const fs::path folder = scratch.Path() / "run";
      fs::remove_all(folder);
      Engine::LogCapture log;
      under.launch(folder);
      ASSERT_EQ(under.store().Entries(), before);

      vfs.ResetCount();
      vfs.Arm(nth, fault.fault, fault.persistent);
      bool saved = true;
      EXPECT_NO_THROW(saved = under.save());
      vfs.Disarm();
      ASSERT_GE(vfs.Failed(), 1u) << "the fault never fired";

      // A failure SQLite reported must reach the player and leave the change waiting; a fault SQLite
      // absorbed (it may retry or not need the call) must still leave a real commit.
      if (!saved) {
        EXPECT_TRUE(under.profile().isDirty) << "the change must wait for the next save";
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, under.failureLog)) << "the failure must be logged";
        EXPECT_EQ(under.store().Entries(), before) << "the store's copy must match its last commit";
      } else {
        EXPECT_EQ(under.store().Entries(), after);
      }

      std::string problem;
      const Entries reopened = ReopenedCopy(folder, scratch.Path() / "copy", problem);
      EXPECT_EQ(problem, "");
      EXPECT_TRUE(reopened == before || reopened == after) << "a mix of states:\n" << Describe(reopened);

      EXPECT_TRUE(under.retry()) << "the next save with the disk working must succeed";
      EXPECT_EQ(under.store().Entries(), after);
      EXPECT_FALSE(under.profile().isDirty);
      under.close();
      const Entries last = ReopenedCopy(folder, scratch.Path() / "copy", problem);
      EXPECT_EQ(problem, "");
      EXPECT_EQ(last, after) << Describe(last);
    }
  }
}

// A player far into the game: every companion, gem skill and booster owned, so the save spans many
// pages of the log and a failure can land between two of them.
void PlayLong(PlayerData& profile) {
  const StaticData& catalogue = Testing::ShippedGameData().staticData();
  ChangeEverything(profile);
  for (const BabyBossData* baby : catalogue.babyBossData.Data) {
    profile.babyBossDataManager->Unlock(baby->id, 5);
    profile.babyBossDataManager->AddFrag(baby->id, 40);
  }
  for (const BaseSkillGemData* skill : catalogue.skillGemData.Data) profile.gemDataManager->UnlockSkill(skill->id);
  for (const ItemData* item : catalogue.itemData.Data) profile.itemDataManager->AddQuantityItem(item->id, 9);
  for (int32_t i = 1; i <= 30; ++i) {
    bool isNew = false;
    profile.campaignDataManager->RecordFinishStage("stage_1_" + std::to_string(i), 2, isNew);
  }
}

struct ProfileCase {
  const char* name;
  void (*change)(PlayerData&);
};

TEST(StoreFaults, AWholeProfileSaveLeavesTheStateBeforeOrAfterAtEveryFailedCall) {
  for (const ProfileCase& c : {ProfileCase{"a change in every part of the profile", ChangeEverything},
                               ProfileCase{"a long-played profile", PlayLong}}) {
    std::unique_ptr<DiskProfile> game;
    SaveUnderTest under;
    under.launch = [&](const fs::path& folder) {
      // The first play is committed when the profile loads; the second launch is the one that saves.
      DiskProfile{folder};
      game = std::make_unique<DiskProfile>(folder);
      c.change(*game->profile);
    };
    under.save = [&] { return game->profile->Save(true); };
    under.retry = under.save;
    under.profile = [&]() -> PlayerData& { return *game->profile; };
    under.store = [&]() -> Engine::SqliteStore& { return *game->store; };
    under.failureLog = "profile: save failed, kept for the next try";
    under.close = [&] { game.reset(); };
    FailEveryCall(under, c.name);
  }
}

// A won battle on the 5 x 5 board over a profile on disk, its result installed as the combat does.
struct DiskBattle {
  explicit DiskBattle(const fs::path& folder) {
    DynamicValue::Reset();
    DiskProfile{folder};  // the first play
    game = std::make_unique<DiskProfile>(folder);
    Engine::GameObject& battle = fx.gamePlay->gameObject();
    stats.unitStat.Hp = 1000;
    stats.unitStat.Mp = 100;
    const Testing::TwoUnits two = Testing::MakeTwoUnits(stats, &battle);
    player = two.player;
    two.enemy->maxHp = two.enemy->currentHp = 5000;
    bossAttack.id = "bs_attack";
    two.enemy->bossData.normalAtk = &bossAttack;
    units = std::make_shared<CombatUnits>(player, two.enemy, fx.board, random);
    fx.gamePlay->units = units;
    StageData& stage = fx.gamePlay->stage;
    stage.id = "stage_1_1";
    stage.missions = {StageMissionData{"win", MissionType::KILL_ENEMY, 1}};
    stage.rewards = {PriceData(100, Currency::GOLD), PriceData(200, Currency::GOLD), PriceData(300, Currency::GOLD)};
    PriceData frag(5, Currency::FRAG);
    frag.bbFrag = Testing::ShippedGameData().staticData().babyBossData.GetData("bb_valkyrie");
    PriceData booster(2, Currency::ITEM);
    booster.item = Testing::ShippedGameData().staticData().itemData.GetData("item_hp_potion");
    stage.firstRewards = {frag, booster};
    result = &InstallBattleResult(*Engine::GameObject::Find("BattleCanvas"), *fx.gamePlay, *units, game->profile.get(),
                                  &Testing::ShippedGameData().staticData(), &game->setting);
    fx.Begin(Testing::kOpenBoard);
    player->maxHp = player->currentHp = 1000;
    player->currentTurn = 6;
  }
  ~DiskBattle() {
    Player::ClearCallbacks();
    Enemy::ClearCallbacks();
    DynamicValue::Reset();
  }

  Testing::BattleFixture fx;
  Engine::Random random{7};
  PlayerTempData stats;
  BaseSkillBoss bossAttack;
  Player* player = nullptr;
  std::shared_ptr<CombatUnits> units;
  std::unique_ptr<DiskProfile> game;
  BattleResult* result = nullptr;
};

TEST(StoreFaults, ABattleWinsRewardsAreSavedWholeOrNotAtAllAtEveryFailedCall) {
  std::unique_ptr<DiskBattle> battle;
  SaveUnderTest under;
  under.launch = [&](const fs::path& folder) { battle = std::make_unique<DiskBattle>(folder); };
  under.save = [&] {
    battle->fx.gamePlay->onHandleRewardsEndGame(true);
    return !battle->game->profile->isDirty;
  };
  // The lobby's next tick after the result saves what is still dirty.
  under.retry = [&] { return battle->game->profile->Save(false); };
  under.profile = [&]() -> PlayerData& { return *battle->game->profile; };
  under.store = [&]() -> Engine::SqliteStore& { return *battle->game->store; };
  under.failureLog = "result: saving the rewards of the win failed";
  under.close = [&] { battle.reset(); };
  FailEveryCall(under, "the battle's win");
}

// The first launch makes the file, switches it to its log, gives it its table and commits the first
// play. A failure there may stop the launch, with a message, but the next launch must start cleanly.
TEST(StoreFaults, AFailedFirstLaunchSaysWhyAndTheNextLaunchStartsCleanly) {
  FaultyVfs vfs;
  TempFolder scratch;
  Entries firstPlay;
  std::size_t calls = 0;
  {
    vfs.ResetCount();
    DiskProfile game(scratch.Path() / "clean");
    calls = vfs.Calls();
    firstPlay = game.store->Entries();
  }
  ASSERT_GT(calls, 1u);
  for (const FaultCase& fault : kFaults) {
    for (std::size_t nth = 1; nth <= calls; ++nth) {
      SCOPED_TRACE(std::string(fault.name) + " at call " + std::to_string(nth) + " of " + std::to_string(calls) +
                   " of the first launch");
      const fs::path run = scratch.Path() / "run";
      fs::remove_all(run);
      Engine::LogCapture log;
      vfs.ResetCount();
      vfs.Arm(nth, fault.fault, fault.persistent);
      try {
        DiskProfile game(run);
        vfs.Disarm();
        // The store opened, so the failure hit the first play's commit: it waits for the next save.
        EXPECT_TRUE(game.profile->isDirty);
        EXPECT_NE(game.notices.str().find("could not be saved"), std::string::npos) << game.notices.str();
      } catch (const Engine::StoreError& error) {
        vfs.Disarm();
        EXPECT_NE(std::string(error.what()).find(run.string()), std::string::npos) << "the message names the save";
      }
      vfs.Disarm();

      std::string problem;
      const Entries reopened = ReopenedCopy(run, scratch.Path() / "copy", problem);
      EXPECT_EQ(problem, "");
      EXPECT_TRUE(reopened.empty() || reopened == firstPlay) << Describe(reopened);
      DiskProfile again(run);
      EXPECT_EQ(again.store->Entries(), firstPlay) << "the next launch is a first play, committed whole";
    }
  }
}

// Closing the store folds its log into the file; a failure there must lose nothing either.
TEST(StoreFaults, AFailedCloseLeavesTheLastCommitToTheNextLaunch) {
  FaultyVfs vfs;
  TempFolder scratch;
  const fs::path folder = scratch.Path() / "clean";
  std::size_t calls = 0;
  Entries saved;
  {
    DiskProfile{folder};
    auto game = std::make_unique<DiskProfile>(folder);
    ChangeEverything(*game->profile);
    ASSERT_TRUE(game->profile->Save(true));
    saved = game->store->Entries();
    vfs.ResetCount();
    game.reset();
    calls = vfs.Calls();
  }
  ASSERT_GT(calls, 0u) << "closing should write the log into the file";
  for (const FaultCase& fault : kFaults) {
    for (std::size_t nth = 1; nth <= calls; ++nth) {
      SCOPED_TRACE(std::string(fault.name) + " at call " + std::to_string(nth) + " of closing");
      const fs::path run = scratch.Path() / "run";
      fs::remove_all(run);
      {
        DiskProfile{run};
        auto game = std::make_unique<DiskProfile>(run);
        ChangeEverything(*game->profile);
        ASSERT_TRUE(game->profile->Save(true));
        vfs.ResetCount();
        vfs.Arm(nth, fault.fault, fault.persistent);
        EXPECT_NO_THROW(game.reset());
        vfs.Disarm();
      }
      std::string problem;
      const Entries reopened = ReopenedCopy(run, scratch.Path() / "copy", problem);
      EXPECT_EQ(problem, "");
      EXPECT_EQ(reopened, saved) << Describe(reopened);
    }
  }
}

}  // namespace
}  // namespace Vexlar
