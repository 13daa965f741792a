/*
 * Tries small debug components on a bare runtime: one makes the screenshot folder, one switches
 * its own object off, and one empties the store and then calls a static hook. The first two act as
 * soon as they are added, with no frame run, so the data folder has to be set before the component
 * is created. The store is emptied only by an explicit call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/util/Log.h"
#include "services/debug/DebugComponents.h"
#include "support/InProcessGame.h"

namespace Vexlar {
namespace {

TEST(ScreenShotCapture, MakesItsFolderInsideTheDataFolderWhenItWakes) {
  Testing::TestFolder folder("vexlar-screenshots");
  Engine::Runtime runtime;
  runtime.SetDataFolder(folder.path() / "save");
  Engine::GameObject::Create("Capture").AddComponent<ScreenShotCapture>();
  EXPECT_EQ(ScreenShotCapture::Folder(), folder.path() / "save" / "Screenshots");
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "save" / "Screenshots"));
  // Made once; waking again with the folder there is quiet.
  Engine::LogCapture log;
  Engine::GameObject::Create("Again").AddComponent<ScreenShotCapture>();
  EXPECT_TRUE(log.lines().empty());
}

TEST(ScreenShotCapture, AFolderThatCannotBeMadeIsLoggedAndNothingThrows) {
  Testing::TestFolder folder("vexlar-screenshots-blocked");
  // The data folder is a file, so nothing can be made under it.
  std::ofstream(folder.path() / "save") << "not a folder";
  // Two ways to fail, told apart by log level: a path blocked by a file is an error, while an
  // unset data folder is only a warning.
  const struct {
    const char* name;
    std::filesystem::path dataFolder;
    Engine::LogLevel level;
  } cases[] = {{"blocked", folder.path() / "save", Engine::LogLevel::Error},
               {"no data folder", {}, Engine::LogLevel::Warning}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Runtime runtime;
    runtime.SetDataFolder(c.dataFolder);
    Engine::LogCapture log;
    EXPECT_NO_THROW(Engine::GameObject::Create("Capture").AddComponent<ScreenShotCapture>());
    // The wake-up above has already failed once; a direct call fails again and reports it by its
    // return value.
    EXPECT_FALSE(ScreenShotCapture::EnsureFolder());
    EXPECT_TRUE(log.Contains(c.level, "Screenshots:"));
  }
}

TEST(BGTest, SwitchesItsObjectOffInTheRunningGame) {
  Engine::Runtime runtime;
  Engine::GameObject& background = Engine::GameObject::Create("PreviewBackground");
  background.AddComponent<BGTest>();
  EXPECT_FALSE(background.activeSelf());
}

TEST(ClearPlayerStore, EmptiesTheWholeStoreThenLetsItsOwnerReloadWhatFollowsIt) {
  Engine::Runtime runtime;
  runtime.store().SetString("playercurrencydata", "{\"GOLD\":21000}");
  runtime.store().SetInt("counteropenapp", 4);
  runtime.store().SetString("language", "en");
  int reloads = 0;
  // Starts at a number the store cannot hold here, so reading 0 later proves that the hook ran and
  // saw the store already empty.
  size_t entriesSeen = 99;
  // Captures locals by reference in a static hook, so it is cleared right after use. That also
  // leaves the second wipe with no owner.
  ClearPlayerStore::onStoreCleared = [&] {
    ++reloads;
    entriesSeen = runtime.store().Entries().size();
  };
  auto& clear = Engine::GameObject::Create("Clear").AddComponent<ClearPlayerStore>();
  EXPECT_TRUE(clear.DeleteDataPlayerStore());
  ClearPlayerStore::onStoreCleared = nullptr;
  EXPECT_TRUE(runtime.store().Entries().empty());
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(entriesSeen, 0u) << "the owner reloads from the emptied store";

  // With no owner the wipe still happens, and says memory did not follow.
  runtime.store().SetInt("counteropenapp", 1);
  Engine::LogCapture log;
  // Success means that the store was emptied, so the result is true even with no hook set.
  EXPECT_TRUE(clear.DeleteDataPlayerStore());
  EXPECT_TRUE(runtime.store().Entries().empty());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "nothing reloads the profile"));
}

}  // namespace
}  // namespace Vexlar
