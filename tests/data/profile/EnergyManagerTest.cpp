#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <vector>

#include "data/GameSetting.h"
#include "data/profile/EnergyManager.h"
#include "data/profile/StoredValues.h"
#include "engine/store/MemoryStore.h"

namespace Vexlar {
namespace {

constexpr int64_t kNow = 1'800'000'000;  // seconds since 1970

// An energy clock over a memory store, at a fixed wall-clock second.
struct EnergyFixture {
  explicit EnergyFixture(int unitMinutes = 1, int maxEnergy = 30) {
    setting.TimeMineOneEnergyUnit = unitMinutes;
    setting.MaxEnergy = maxEnergy;
  }
  EnergyManager& Make() {
    reader = std::make_unique<ProfileReader>(store, &notices);
    energy = std::make_unique<EnergyManager>(
        *reader, setting, [this] { return std::chrono::system_clock::time_point(std::chrono::seconds(now)); },
        [this](EventID id) { posted.push_back(id); }, [this] { ++changes; });
    return *energy;
  }
  // The clock as saved.
  std::string Saved() {
    ProfileWriter writer;
    energy->Save(writer);
    Engine::MemoryStore out;
    out.Apply(writer.batch());
    return out.GetString(EnergyManager::TIME_MINE_ENERGY, "<not written>");
  }

  GameSetting setting;
  Engine::MemoryStore store;
  std::ostringstream notices;
  int64_t now = kNow;
  std::vector<EventID> posted;
  int changes = 0;
  std::unique_ptr<ProfileReader> reader;
  std::unique_ptr<EnergyManager> energy;
};

TEST(EnergyManager, PointsEarnedAtTheBoundariesOfAWholeUnit) {
  struct Case {
    int unit;           // minutes per point
    int64_t sinceDue;   // now minus the due time, seconds
    int energy;
    int expected;
    int64_t dueAfter;   // the due time after the call, relative to the old one; -1 stopped
  };
  const Case cases[] = {
      {1, -1, 20, 0, 0},        // one second before the point is due
      {1, 0, 20, 1, 60},        // due now
      {1, 59, 20, 1, 60},
      {1, 60, 20, 2, 120},
      {1, 125, 20, 3, 180},     // the worked example
      {1, -60, 20, 0, 0},       // a whole unit from due: nothing, never negative
      {2, 0, 20, 1, 120},
      {2, 119, 20, 1, 120},
      {2, 120, 20, 2, 240},
      {1, 125, 28, 2, -1},      // reaching the cap stops regeneration
      {1, 86400 * 7, 0, 30, -1}, // a week away pays at most the cap
      {1, 0, 30, 0, -1},        // already full: nothing added, stopped at the first point
      {1, 0, 35, -5, -1},       // over the cap (granted elsewhere): the tick adds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " since due " << c.sinceDue << " energy " << c.energy);
    EnergyFixture f(c.unit);
    const int64_t due = kNow - c.sinceDue;
    f.store.SetString("timemineenergy", std::to_string(due));
    EnergyManager& energy = f.Make();
    EXPECT_EQ(energy.CalculateMineStaminaAmount(c.energy), c.expected);
    EXPECT_EQ(f.Saved(), std::to_string(c.dueAfter == -1 ? -1 : due + c.dueAfter));
  }
}

TEST(EnergyManager, StartsBelowTheCapStopsAtItAndPostsEachChange) {
  EnergyFixture f(2);
  EnergyManager& energy = f.Make();
  int64_t left = 99;
  EXPECT_FALSE(energy.GetRemainningTime(left));
  EXPECT_EQ(left, 0);
  EXPECT_EQ(energy.CalculateMineStaminaAmount(10), 0);  // not running

  energy.CheckStateMine(30);  // full: stays stopped
  EXPECT_FALSE(energy.IsMineEnergy());
  energy.CheckStateMine(29);
  EXPECT_TRUE(energy.IsMineEnergy());
  EXPECT_EQ(f.Saved(), std::to_string(kNow + 120));
  f.now += 100;
  ASSERT_TRUE(energy.GetRemainningTime(left));
  EXPECT_EQ(left, 20);
  f.now += 30;
  ASSERT_TRUE(energy.GetRemainningTime(left));
  EXPECT_EQ(left, -10);  // overdue reads negative

  energy.CheckStateMine(29);  // running and below the cap: nothing
  energy.CheckStateMine(30);
  EXPECT_FALSE(energy.IsMineEnergy());
  EXPECT_EQ(f.Saved(), "-1");
  EXPECT_EQ(f.posted, (std::vector<EventID>{EventID::UPDATE_STATUS_MINE_ENERGY, EventID::UPDATE_STATUS_MINE_ENERGY}));
  EXPECT_EQ(f.changes, 2);
}

TEST(EnergyManager, AClockThatIsNotADecimalNumberIsKeptAsideAndStopped) {
  for (const char* bad : {"soon", "12abc", " 5", "-7", "99999999999999999999999"}) {
    SCOPED_TRACE(bad);
    EnergyFixture f;
    f.store.SetString("timemineenergy", bad);
    EnergyManager& energy = f.Make();
    EXPECT_FALSE(energy.IsMineEnergy());
    EXPECT_EQ(f.store.GetString("timemineenergy.corrupt"), bad);
    EXPECT_NE(f.notices.str().find("timemineenergy"), std::string::npos);
  }
}

TEST(EnergyManager, AnUnreadClockIsNotWritten) {
  EnergyFixture f;
  f.store.SetString("timemineenergy", "12345");
  f.Make();
  EXPECT_EQ(f.Saved(), "<not written>");
}

}  // namespace
}  // namespace Vexlar
