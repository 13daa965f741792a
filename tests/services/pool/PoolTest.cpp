/*
 * Tests two ways of reusing objects: Pool, whose named slots hand out copies from a queue, and
 * PoolManager, which keeps copies by template and takes them back through Recycle. The fixture
 * registers two templates and owns a fresh runtime for each test. The copies carry small
 * components that count spawn and recycle calls. Destroyed objects go away when a frame runs, so
 * tests call Step where they need the destruction to be complete.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/util/Log.h"
#include "services/AutoDestroy.h"
#include "services/pool/Pool.h"
#include "services/pool/PoolManager.h"

namespace Vexlar {
namespace {

constexpr const char* kSpark = "Test Spark";
constexpr const char* kCounted = "Test Counted";

// Counts the spawn message, which Pool::Instantiate sends only when its last argument is true.
class SpawnProbe : public Engine::Component, public IPoolSpawnHandler {
 public:
  int spawns = 0;
  void OnPoolSpawn() override { ++spawns; }
};

// Being a Poolable, it makes the manager track its template even when that was neither registered
// nor asked for.
class CountingPoolable : public Poolable {
 public:
  int spawns = 0;
  int recycles = 0;
  void OnSpawnCallback() override { ++spawns; }
  void OnRecycleCallback() override { ++recycles; }
};

class PoolTest : public ::testing::Test {
 protected:
  // The pool instance and the returnToPool hook are static and would carry over from an earlier
  // test, so both are cleared first. The runtime already exists here, as members are built before
  // this body runs.
  PoolTest() {
    Pool::Reset();
    AutoDestroy::returnToPool = nullptr;
    Engine::Templates::Register(kSpark, [](Engine::GameObject* parent) -> Engine::GameObject& {
      auto& object = Engine::GameObject::Create("Spark", parent);
      object.AddComponent<SpawnProbe>();
      return object;
    });
    Engine::Templates::Register(kCounted, [](Engine::GameObject* parent) -> Engine::GameObject& {
      auto& object = Engine::GameObject::Create("Counted", parent);
      object.AddComponent<CountingPoolable>();
      return object;
    });
  }
  // The runtime is still alive in this body, since members are destroyed after it.
  ~PoolTest() override {
    Engine::Templates::Unregister(kSpark);
    Engine::Templates::Unregister(kCounted);
    Pool::Reset();
  }

  // A battle pool with one slot, made from the template or from a builder.
  Pool& MakePool(int amount, bool fromBuilder = false) {
    // The slot is added only after the component. The scope stays open until the function returns
    // and so spans both steps, which lets the pool be set up with its slot in place.
    Engine::Runtime::ConstructionScope scope;
    auto& object = Engine::GameObject::Create("Pool");
    auto& pool = object.AddComponent<Pool>();
    PoolSlot slot;
    slot.name = "Ice Brake";
    slot.amount = amount;
    if (fromBuilder) {
      slot.builder = [](Engine::GameObject* parent) -> Engine::GameObject& {
        auto& made = Engine::GameObject::Create("Built", parent);
        made.AddComponent<SpawnProbe>();
        return made;
      };
    } else {
      slot.templateName = kSpark;
    }
    pool.poolSlots.push_back(std::move(slot));
    return pool;
  }
  // Counts the copies in use as well as the idle ones: with both copies of a pool of two handed
  // out, it is still 2. The name must be the one MakePool gives its slot.
  static size_t QueueSize(const Pool& pool) { return pool.Slot("Ice Brake")->poolQueue.size(); }
  void Step() { rt.Frame(1.0f / 60); }

  Engine::Runtime rt;
};

TEST_F(PoolTest, SetUpMakesInactiveCopiesFromATemplateOrABuilder) {
  for (bool fromBuilder : {false, true}) {
    SCOPED_TRACE(fromBuilder ? "builder" : "template");
    // Ins() has to become the pool of this round, so the one from the round before is forgotten
    // first.
    Pool::Reset();
    Pool& pool = MakePool(3, fromBuilder);
    EXPECT_EQ(Pool::Ins(), &pool);
    ASSERT_EQ(QueueSize(pool), 3u);
    for (const auto& copy : pool.Slot("Ice Brake")->poolQueue) {
      ASSERT_TRUE(copy);
      EXPECT_FALSE(copy->activeSelf());
      EXPECT_EQ(copy->parent(), &pool.gameObject());
    }
    Engine::GameObject::Destroy(&pool.gameObject());
    Step();
  }
}

TEST_F(PoolTest, ADeactivatedCopyIsReusedWhenItReachesTheFront) {
  Pool& pool = MakePool(2);
  Engine::GameObject* first = pool.Instantiate("Ice Brake", {3, 4}, 90, true);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform().position(), (Engine::Vec2{3, 4}));
  EXPECT_EQ(first->transform().localRotation, 90);
  EXPECT_EQ(first->GetComponent<SpawnProbe>()->spawns, 1);
  first->SetActive(false);  // its animation ended

  // A copy goes to the back of the queue when it is handed out. The other copy is now in front, so
  // it is taken although the first is idle again; the call after that reaches the first.
  Engine::GameObject* second = pool.Instantiate("Ice Brake", {0, 0});
  EXPECT_NE(second, first);
  EXPECT_EQ(second->GetComponent<SpawnProbe>()->spawns, 0) << "no message unless asked";
  EXPECT_EQ(pool.Instantiate("Ice Brake", {1, 1}), first);
  EXPECT_EQ(QueueSize(pool), 2u);
}

TEST_F(PoolTest, ABusyFrontCopyMakesTheQueueGrow) {
  Engine::LogCapture log;
  Pool& pool = MakePool(2);
  Engine::GameObject* a = pool.Instantiate("Ice Brake", {});
  Engine::GameObject* b = pool.Instantiate("Ice Brake", {});
  EXPECT_FALSE(log.Contains("Create new obj"));
  // The queue has gone round once and a is in front again, still active, so a third copy is made
  // and queued as well: 2 becomes 3.
  Engine::GameObject* c = pool.Instantiate("Ice Brake", {});
  EXPECT_TRUE(log.Contains("Create new obj"));
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(QueueSize(pool), 3u);
}

TEST_F(PoolTest, AnEmptyQueueMakesAFreshCopy) {
  Engine::LogCapture log;
  // With an amount of 0 nothing is made in advance. The copy made on demand joins the queue, which
  // grows from 0 to 1.
  Pool& pool = MakePool(0);
  EXPECT_EQ(QueueSize(pool), 0u);
  Engine::GameObject* made = pool.Instantiate("Ice Brake", {});
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->activeInHierarchy());
  EXPECT_EQ(made->name(), "Spark");
  EXPECT_EQ(QueueSize(pool), 1u);
  EXPECT_FALSE(log.Contains("Create new obj")) << "nothing was busy";
}

TEST_F(PoolTest, DestroyedCopiesAreDropped) {
  struct Case {
    const char* name;
    bool flush;  // gone already, or only queued for destruction
  };
  for (const Case& c : {Case{"destroyed", true}, Case{"queued for destruction", false}}) {
    SCOPED_TRACE(c.name);
    Pool::Reset();
    Pool& pool = MakePool(2);
    Engine::GameObject* doomed = pool.Slot("Ice Brake")->poolQueue.front().Get();
    Engine::GameObject* kept = pool.Slot("Ice Brake")->poolQueue.back().Get();
    Engine::GameObject::Destroy(doomed);
    // Without the step the doomed copy still exists, yet it must already be passed over.
    if (c.flush) Step();
    EXPECT_EQ(pool.Instantiate("Ice Brake", {}), kept);
    // The doomed entry is removed and not put back, so 2 falls to 1.
    EXPECT_EQ(QueueSize(pool), 1u);
    Engine::GameObject::Destroy(&pool.gameObject());
    Step();
  }
}

TEST_F(PoolTest, AnUnknownNameGivesNothing) {
  Engine::LogCapture log;
  Pool& pool = MakePool(1);
  EXPECT_EQ(pool.Instantiate("Diamond Apear", {}), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Pool ko co Key: Diamond Apear"));
}

TEST_F(PoolTest, ASecondPoolRemovesItself) {
  Pool& first = MakePool(1);
  Pool& second = MakePool(1);
  EXPECT_EQ(Pool::Ins(), &first);
  EXPECT_FALSE(second.gameObject().activeSelf());
  // The frame completes the removal of the second pool, which must not take Ins() away from the
  // first.
  Step();
  EXPECT_EQ(Pool::Ins(), &first);
}

TEST_F(PoolTest, ManagerReusesARecycledCopy) {
  PoolManager& manager = PoolManager::Instance();
  manager.RegisterPool(kCounted, 2);
  // Unlike a slot's queue, this counts idle copies only: 2 at first, 1 while one is out, and 2
  // again after the recycle.
  EXPECT_EQ(manager.PooledCount(kCounted), 2u);

  Engine::GameObject* spawned = PoolExtensions::Spawn(kCounted, nullptr, {5, 6}, {2, 2}, 45, false);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(manager.PooledCount(kCounted), 1u) << "the first idle copy is used";
  EXPECT_TRUE(spawned->activeInHierarchy());
  EXPECT_EQ(spawned->transform().position(), (Engine::Vec2{5, 6}));
  EXPECT_EQ(spawned->transform().localScale, (Engine::Vec2{2, 2}));
  EXPECT_TRUE(manager.HasSpawned(*spawned));
  auto* counts = spawned->GetComponent<CountingPoolable>();
  EXPECT_EQ(counts->spawns, 1);

  PoolExtensions::Recycle(*spawned);
  EXPECT_FALSE(spawned->activeSelf());
  EXPECT_EQ(spawned->parent(), &manager.gameObject());
  EXPECT_EQ(counts->recycles, 1);
  EXPECT_EQ(manager.PooledCount(kCounted), 2u);
  EXPECT_FALSE(manager.HasSpawned(*spawned));
}

TEST_F(PoolTest, ManagerSkipsDestroyedIdleCopies) {
  PoolManager& manager = PoolManager::Instance();
  manager.RegisterPool(kSpark, 1);
  Engine::GameObject* only = PoolExtensions::Spawn(kSpark, true);
  manager.Recycle(*only);
  // Destroyed while idle, so the manager is left with an entry whose object is gone, and the next
  // Spawn must not hand it out.
  Engine::GameObject::Destroy(only);
  Step();
  Engine::GameObject* fresh = PoolExtensions::Spawn(kSpark, true);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
  EXPECT_TRUE(manager.HasSpawned(*fresh));
}

TEST_F(PoolTest, ManagerTracksUnregisteredTemplatesOnlyWhenAsked) {
  struct Case {
    const char* name;
    const char* templateName;
    bool createPoolIfNeed;
    bool tracked;
  };
  const Case cases[] = {
      {"plain, not asked", kSpark, false, false},
      {"plain, asked", kSpark, true, true},
      {"poolable", kCounted, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PoolManager& manager = PoolManager::Instance();
    // The cases share one manager and the first two share a template, so whatever an earlier case
    // left for it is cleared.
    manager.UnRegisterPool(c.templateName);
    Engine::GameObject* object = manager.Spawn(c.templateName, c.createPoolIfNeed);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(manager.HasSpawned(*object), c.tracked);
    // Holds for the untracked case too, so HasPooled alone does not tell whether a given object is
    // tracked.
    EXPECT_TRUE(manager.HasPooled(c.templateName));
    Engine::LogCapture log;
    // The Ref turns false once its object is destroyed, which a plain pointer could not show.
    Engine::Ref<Engine::GameObject> ref = object;
    const std::string name = object->name();  // an untracked object is gone after the recycle
    manager.Recycle(*object);
    Step();
    EXPECT_EQ(static_cast<bool>(ref), c.tracked) << "an untracked object is destroyed";
    EXPECT_EQ(log.Contains("[PoolManager] Destroy '" + name + "' cause of it never register with pooled."),
              !c.tracked);
  }
}

TEST_F(PoolTest, UnRegisterPoolForgetsTheTemplate) {
  PoolManager& manager = PoolManager::Instance();
  manager.RegisterPool(kCounted, 2);
  Engine::Ref<Engine::GameObject> out = manager.Spawn(kCounted, false);
  auto* counts = out->GetComponent<CountingPoolable>();
  manager.UnRegisterPool(kCounted);
  EXPECT_FALSE(manager.HasPooled(kCounted));
  // Read before the step, because counts belongs to the object and is gone with it afterwards.
  EXPECT_EQ(counts->recycles, 1) << "copies in use are recycled first";
  Step();
  EXPECT_FALSE(out);
  EXPECT_EQ(manager.PooledCount(kCounted), 0u);
  EXPECT_EQ(manager.Spawn("No Such Template", false), nullptr);
}

TEST_F(PoolTest, AutoDestroyHandsItsObjectBackToTheManager) {
  PoolManager& manager = PoolManager::Instance();
  manager.RegisterPool(kCounted, 1);
  Engine::GameObject* object = manager.Spawn(kCounted, false);
  auto& autoDestroy = object->AddComponent<AutoDestroy>();
  autoDestroy.ForceDestroy(DestroyType::Pool);
  Step();
  // An assertion, because the lines below read the object, which still exists only if it went back
  // to the manager and was not destroyed.
  ASSERT_EQ(manager.PooledCount(kCounted), 1u);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(object->GetComponent<CountingPoolable>()->recycles, 1);
  EXPECT_EQ(manager.Spawn(kCounted, false), object);
}

}  // namespace
}  // namespace Vexlar
