// The game killed at each write, sync and truncate of its store, in a forked child: whatever moment it
// died at, the next launch must open the save as it is and find a committed state in it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "data/profile/PlayerData.h"
#include "engine/store/FaultyVfs.h"
#include "engine/store/StoreTestSupport.h"
#include "reliability/DiskProfile.h"

namespace Vexlar {
namespace {

namespace fs = std::filesystem;
using Engine::FaultyVfs;
using Engine::StoreTest::TempFolder;
using Testing::ChangeEverything;
using Testing::Describe;
using Testing::DiskProfile;
using Testing::Entries;
using Testing::ReopenedCopy;

// One moment of the game's life to kill it in.
struct KillCase {
  const char* name;
  // Brings the save folder to where the moment starts (nothing for a first launch).
  void (*prepare)(const fs::path& folder);
  // Runs up to the moment, in the process that may die; the I/O calls counted are those of `during`.
  void (*before)(const fs::path& folder, std::unique_ptr<DiskProfile>& game);
  void (*during)(std::unique_ptr<DiskProfile>& game, const fs::path& folder);
};

void Nothing(const fs::path&) {}
void NoLaunch(const fs::path&, std::unique_ptr<DiskProfile>&) {}
void FirstLaunch(std::unique_ptr<DiskProfile>& game, const fs::path& folder) {
  game = std::make_unique<DiskProfile>(folder);
}
void PlayedOnce(const fs::path& folder) { DiskProfile{folder}; }
void LaunchAndChange(const fs::path& folder, std::unique_ptr<DiskProfile>& game) {
  game = std::make_unique<DiskProfile>(folder);
  ChangeEverything(*game->profile);
}
void SaveAll(std::unique_ptr<DiskProfile>& game, const fs::path&) { ASSERT_TRUE(game->profile->Save(true)); }

const KillCase kKills[] = {
    // The file is made, switched to its log and given its table, and the first play is committed.
    {"the first launch", Nothing, NoLaunch, FirstLaunch},
    {"a whole profile save", PlayedOnce, LaunchAndChange, SaveAll},
};

// Runs the case in a child that is killed at I/O call `nth` of `during` (0: never); returns its exit code.
int RunChild(const KillCase& c, const fs::path& folder, std::size_t nth) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    {
      FaultyVfs vfs;
      std::unique_ptr<DiskProfile> game;
      c.before(folder, game);
      vfs.ResetCount();
      if (nth > 0) vfs.Arm(nth, FaultyVfs::Fault::Stop);
      c.during(game, folder);
      // The files as they are now are what a kill right after the last call would leave.
      std::_Exit(0);
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StoreKills, AGameKilledAtAnyStoreCallLoadsACommittedStateNextTime) {
  for (const KillCase& c : kKills) {
    TempFolder scratch;
    const fs::path folder = scratch.Path() / "save";

    // The clean run, in this process: the states before and after, and the calls to kill at.
    Entries before, after;
    std::size_t calls = 0;
    {
      c.prepare(folder);
      FaultyVfs vfs;
      std::unique_ptr<DiskProfile> game;
      c.before(folder, game);
      if (game) before = game->store->Entries();
      vfs.ResetCount();
      c.during(game, folder);
      calls = vfs.Calls();
      after = game->store->Entries();
    }
    ASSERT_NE(before, after) << c.name;
    ASSERT_GT(calls, 0u) << c.name;

    for (std::size_t nth = 1; nth <= calls; ++nth) {
      SCOPED_TRACE(std::string(c.name) + ", killed at call " + std::to_string(nth) + " of " + std::to_string(calls));
      fs::remove_all(folder);
      c.prepare(folder);
      ASSERT_EQ(RunChild(c, folder, nth), FaultyVfs::StopExitCode) << "the child should die at that call";

      std::string problem;
      const Entries reopened = ReopenedCopy(folder, scratch.Path() / "copy", problem);
      EXPECT_EQ(problem, "");
      EXPECT_TRUE(reopened == before || reopened == after) << "not a committed state:\n" << Describe(reopened);

      // Started again on the save itself, the game loads it with nothing set aside and saves again.
      DiskProfile again(folder);
      EXPECT_TRUE(again.profile->quarantinedKeys().empty());
      EXPECT_TRUE(again.profile->Save(true));
    }
  }
}

}  // namespace
}  // namespace Vexlar
