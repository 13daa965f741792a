/*
 * Checks how the singleton base classes find, create, keep and drop their one instance, also while
 * scenes are loaded and unloaded. Service and FreeService make an object when none is found, while
 * Keeper and Library answer with a pointer and remove later copies. Keeper and AliveService also
 * move to the persistent scene and so outlive a scene change. Tests hold objects that may go as
 * Refs, and run a frame or a flush before checking that they are gone.
 */
#include "services/Singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"
#include "services/SingletonComponent.h"

namespace Vexlar {
namespace {

class Service : public Singleton<Service> {};

// A copy that is removed in time never reaches OnEnable, so its count stays 0.
class Keeper : public SingletonDD<Keeper> {
 public:
  void OnEnable() override { ++enables; }
  int enables = 0;
};

class Library : public SingletonComponent<Library> {
 public:
  // Counts OnAwake, which runs for the instance that is kept and not for a copy.
  int awakes = 0;

 protected:
  void OnAwake() override { ++awakes; }
};

class FreeService : public SingletonFree<FreeService> {};

// Reaches for the service while its scene is being unloaded, as a screen that unregisters does.
class LateUser : public Engine::Component {
 public:
  explicit LateUser(bool& answeredLive) : answeredLive(answeredLive) {}
  void OnDestroy() override { answeredLive = Service::Instance().IsAlive(); }
  // Refers to a variable of the test, because the component itself is gone when the result is
  // read.
  bool& answeredLive;
};
class AliveService : public SingletonFreeAlive<AliveService> {};

class SingletonTest : public ::testing::Test {
 protected:
  template <typename T>
  T& Put(const std::string& name, Engine::GameObject* parent = nullptr) {
    // The object is active, so adding the component wakes it at once; the order of Put calls is
    // the order of waking.
    return Engine::GameObject::Create(name, parent).AddComponent<T>();
  }
  bool IsPersistent(const Engine::Component& c) {
    return c.gameObject().scene() == &rt.scenes().PersistentScene();
  }
  // Counts lines that hold the text, not how often it occurs in them.
  size_t LinesWith(const std::string& text) {
    size_t n = 0;
    for (const auto& line : capture.lines()) n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  void Load(const std::string& scene, Engine::SceneManager::Builder builder) {
    rt.scenes().Register(scene, std::move(builder));
    rt.scenes().LoadScene(scene);
  }

  Engine::Runtime rt;
  Engine::LogCapture capture;
};

TEST_F(SingletonTest, InstanceWithNoneMakesOneNamedAfterTheClass) {
  Service& made = Service::Instance();

  EXPECT_EQ(made.gameObject().name(), "Service");
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "Instance New :Service"));
  EXPECT_EQ(&Service::Instance(), &made);
  EXPECT_EQ(LinesWith("Instance New"), 1u);
  EXPECT_TRUE(Service::Exists());

  // Forgets the stored reference but leaves the object in the scene, so the next Instance has to
  // search for it.
  Service::Reset();
  EXPECT_FALSE(Service::Exists());
  EXPECT_EQ(&Service::Instance(), &made) << "found again in the scene, not made anew";
  EXPECT_EQ(LinesWith("Instance New"), 1u);
}

TEST_F(SingletonTest, InstanceFindsOneAlreadyInTheScenes) {
  Service& placed = Put<Service>("Placed");
  EXPECT_EQ(&Service::Instance(), &placed);
  EXPECT_FALSE(capture.Contains("Instance New"));
}

TEST_F(SingletonTest, DestroyedInstanceIsNeverAnswered) {
  Service& first = Service::Instance();
  Engine::GameObject::Destroy(&first.gameObject());
  rt.FlushDestroys();

  EXPECT_FALSE(Service::Exists());
  Service& second = Service::Instance();
  EXPECT_TRUE(second.IsAlive());
  // One line for each of the two instances made.
  EXPECT_EQ(LinesWith("Instance New"), 2u);
}

TEST_F(SingletonTest, InstanceDuringASceneUnloadIsNeverATornDownOne) {
  // Starts false, so the test also fails if OnDestroy does not run.
  bool answeredLive = false;
  Load("Old", [&](Engine::Scene&) {
    Put<Service>("Service");
    Engine::GameObject::Create("Screen").AddComponent<LateUser>(answeredLive);
  });
  // Makes sure an instance is already stored when the unload begins; that is the one that must not
  // be answered once it is torn down.
  Service::Instance();
  Load("New", [](Engine::Scene&) {});
  EXPECT_TRUE(answeredLive);
}

TEST_F(SingletonTest, DDFirstToWakeSurvivesAndALaterSceneCopyRemovesItself) {
  Engine::Ref<Keeper> first;
  Engine::Ref<Keeper> second;
  Load("First", [&](Engine::Scene&) { first = &Put<Keeper>("GameData"); });
  ASSERT_TRUE(first);
  EXPECT_EQ(Keeper::Instance(), first.Get());
  EXPECT_TRUE(IsPersistent(*first));

  Load("Second", [&](Engine::Scene&) { second = &Put<Keeper>("GameData"); });
  // The copy's removal is only completed by the frame, so its Ref is checked after it.
  rt.Frame(1.0f / 60);

  EXPECT_FALSE(second) << "the copy is destroyed";
  ASSERT_TRUE(first);
  EXPECT_EQ(Keeper::Instance(), first.Get());
  // Neither the move to the persistent scene nor the second load enabled the survivor again.
  EXPECT_EQ(first->enables, 1);
}

TEST_F(SingletonTest, DDCopyIsRemovedBeforeItIsEverEnabled) {
  Keeper& first = Put<Keeper>("GameData");
  Keeper& copy = Put<Keeper>("Copy");
  EXPECT_EQ(copy.enables, 0);
  // The copy is deactivated at once, before a frame has run, so the reference to it is still
  // usable here.
  EXPECT_FALSE(copy.gameObject().activeInHierarchy());
  EXPECT_EQ(Keeper::Instance(), &first);
}

// The fault this guards against: a waking object stored whatever instance the scene search found
// first; that other object then found "an instance" (itself) when it woke and removed itself,
// leaving the stored reference on a destroyed object.
TEST_F(SingletonTest, DDStoresTheObjectThatWakesNotTheFirstOneInTheScene) {
  Engine::Ref<Keeper> earlierInScene;
  Engine::Ref<Keeper> wakesFirst;
  Load("Boot", [&](Engine::Scene&) {
    auto& a = Engine::GameObject::Create("A");
    auto& b = Engine::GameObject::Create("B");
    // B gets its component first although A was created first, so the order of waking is the
    // reverse of the scene's order.
    wakesFirst = &b.AddComponent<Keeper>();
    earlierInScene = &a.AddComponent<Keeper>();
  });
  rt.Frame(1.0f / 60);

  ASSERT_TRUE(wakesFirst);
  EXPECT_EQ(Keeper::Instance(), wakesFirst.Get());
  EXPECT_FALSE(earlierInScene);
}

TEST_F(SingletonTest, LibraryKindRemovesACopyAtOnceWithAWarning) {
  Library& first = Put<Library>("Library");
  Library& copy = Put<Library>("Copy");

  EXPECT_EQ(Library::Instance(), &first);
  EXPECT_EQ(first.awakes, 1);
  EXPECT_EQ(copy.awakes, 0);
  EXPECT_FALSE(copy.gameObject().activeInHierarchy());
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "[Singleton] Class Library"));
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, FullTypeName(typeid(Library))));

  Engine::GameObject::Destroy(&first.gameObject());
  rt.FlushDestroys();
  EXPECT_FALSE(Library::Initialized());
  // Unlike Service and FreeService, this kind answers null when its instance is gone and makes no
  // new one.
  EXPECT_EQ(Library::Instance(), nullptr);
}

TEST_F(SingletonTest, FreeKindMakesOneWhenNoneIsFound) {
  FreeService& made = FreeService::Instance();

  EXPECT_EQ(made.gameObject().name(), "FreeService");
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                               "[Singleton] Class FreeService not found! Create empty instance"));
  EXPECT_TRUE(FreeService::Initialized());
  EXPECT_EQ(&FreeService::Instance(), &made);
}

TEST_F(SingletonTest, AliveKindSurvivesSceneChangesAndItsCopyLeavesItsSceneAlone) {
  AliveService& kept = AliveService::Instance();
  EXPECT_TRUE(AliveService::HasInstance());
  EXPECT_TRUE(IsPersistent(kept));

  Engine::Ref<Engine::GameObject> systems;
  Engine::Ref<AliveService> copy;
  Load("Level", [&](Engine::Scene&) {
    systems = &Engine::GameObject::Create("Systems");
    // The copy hangs under a parent, so the last check can tell whether removing the copy also
    // moved or destroyed the object above it.
    copy = &Put<AliveService>("Pool", systems.Get());
  });
  rt.Frame(1.0f / 60);

  EXPECT_TRUE(kept.IsAlive());
  EXPECT_EQ(&AliveService::Instance(), &kept);
  EXPECT_FALSE(copy);
  ASSERT_TRUE(systems);
  EXPECT_EQ(systems->scene(), &rt.scenes().ActiveScene());
}

}  // namespace
}  // namespace Vexlar
