/*
 * Steps a live Runtime in frames of 1/60 s to check when an AutoDestroy removes its object and
 * what each DestroyType does to it. The fixture builds the object with a counting subclass, and
 * the tests then stop short of the lifetime or run past it. The object is watched through a Ref,
 * which turns false once the object is destroyed. The pool callback is a static of AutoDestroy, so
 * it is shared by the tests and has to be cleared between them.
 */
#include "services/AutoDestroy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"

namespace Vexlar {
namespace {

// The count shows that a removal ran even for a kind that leaves the object alive and active.
class CountingAutoDestroy : public AutoDestroy {
 public:
  int preDestroys = 0;

 protected:
  void OnPreDestroy() override { ++preDestroys; }
};

class AutoDestroyTest : public ::testing::Test {
 protected:
  void TearDown() override { AutoDestroy::returnToPool = nullptr; }

  // An object with an AutoDestroy set up before it is enabled, as a scene would have it.
  CountingAutoDestroy& Make(DestroyType type, bool activeOnEnable, float timeLife = 0.5f) {
    auto& object = Engine::GameObject::Create("Effect");
    // Switched off before the component is added, so the enable that starts the timer comes only
    // when the fields are set.
    object.SetActive(false);
    auto& autoDestroy = object.AddComponent<CountingAutoDestroy>();
    autoDestroy.type = type;
    autoDestroy.activeOnEnable = activeOnEnable;
    autoDestroy.timeLife = timeLife;
    object.SetActive(true);
    ref = &object;
    return autoDestroy;
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) rt.Frame(1.0f / 60);
  }

  Engine::Runtime rt;
  Engine::Ref<Engine::GameObject> ref;
};

TEST_F(AutoDestroyTest, TimedRemovalByKind) {
  struct Case {
    const char* name;
    DestroyType type;
    bool installPool;
    bool alive;
    bool active;
    int pooled;
  };
  // With a pool installed the object stays active, because the callback here only counts and does
  // not deactivate it.
  const Case cases[] = {
      {"destroy", DestroyType::Destroy, false, false, false, 0},
      {"disable", DestroyType::Disable, false, true, false, 0},
      {"pool with a pool installed", DestroyType::Pool, true, true, true, 1},
      {"pool without a pool deactivates", DestroyType::Pool, false, true, false, 0},
      {"custom leaves the object", DestroyType::Custom, false, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int pooled = 0;
    // The last case's callback refers to that pass's `pooled`, which is gone by now.
    AutoDestroy::returnToPool = nullptr;
    if (c.installPool) AutoDestroy::returnToPool = [&](Engine::GameObject&) { ++pooled; };
    auto& autoDestroy = Make(c.type, true);

    // 20 frames are 0.33 s, short of the 0.5 s lifetime; the next 20 reach 0.67 s, past it.
    Step(20);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->activeInHierarchy());
    EXPECT_EQ(autoDestroy.preDestroys, 0);

    Step(20);
    EXPECT_EQ(static_cast<bool>(ref), c.alive);
    // A destroyed object takes its component along, so `autoDestroy` may be read only while the
    // Ref holds.
    if (ref) {
      EXPECT_EQ(ref->activeInHierarchy(), c.active);
      EXPECT_EQ(autoDestroy.preDestroys, 1);
      EXPECT_TRUE(autoDestroy.isDestroyed);
    }
    EXPECT_EQ(pooled, c.pooled);
  }
}

TEST_F(AutoDestroyTest, WithoutActiveOnEnableItStaysUntilForced) {
  auto& autoDestroy = Make(DestroyType::Destroy, false);
  Step(120);
  ASSERT_TRUE(ref);
  EXPECT_EQ(autoDestroy.preDestroys, 0);

  autoDestroy.ForceDestroy();
  EXPECT_EQ(autoDestroy.preDestroys, 1);
  rt.FlushDestroys();
  EXPECT_FALSE(ref);
}

TEST_F(AutoDestroyTest, SecondRemovalDoesNothing) {
  struct Case {
    const char* name;
    bool timedFirst;
  };
  for (const Case& c : {Case{"forced twice", false}, Case{"timed, then forced", true}}) {
    SCOPED_TRACE(c.name);
    // Custom keeps the object active, so a second removal that did run, as Disable, would show.
    auto& autoDestroy = Make(DestroyType::Custom, c.timedFirst);
    if (c.timedFirst) {
      Step(40);
    } else {
      autoDestroy.ForceDestroy();
    }
    ASSERT_EQ(autoDestroy.preDestroys, 1);
    autoDestroy.ForceDestroy(DestroyType::Disable);
    Step(40);
    EXPECT_EQ(autoDestroy.preDestroys, 1);
    EXPECT_TRUE(ref->activeInHierarchy());
  }
}

TEST_F(AutoDestroyTest, ForceDestroyCancelsThePendingRemoval) {
  auto& autoDestroy = Make(DestroyType::Disable, true);
  Step(10);
  autoDestroy.ForceDestroy(DestroyType::Custom);
  // 70 frames in all are 1.17 s; a timer still running would have disabled the object and counted
  // a second removal.
  Step(60);
  EXPECT_EQ(autoDestroy.preDestroys, 1);
  EXPECT_TRUE(ref->activeInHierarchy());
}

TEST_F(AutoDestroyTest, StopAutoDestroyCancels) {
  auto& autoDestroy = Make(DestroyType::Destroy, true);
  Step(10);
  autoDestroy.StopAutoDestroy();
  Step(60);
  EXPECT_TRUE(ref);
  EXPECT_EQ(autoDestroy.preDestroys, 0);
}

TEST_F(AutoDestroyTest, EachEnableRemovesAgain) {
  auto& autoDestroy = Make(DestroyType::Disable, true);
  Step(40);
  ASSERT_FALSE(ref->activeInHierarchy());

  // Enabling starts a new lifetime, so the earlier removal does not block this one.
  ref->SetActive(true);
  Step(40);
  EXPECT_FALSE(ref->activeInHierarchy());
  EXPECT_EQ(autoDestroy.preDestroys, 2);
}

}  // namespace
}  // namespace Vexlar
