/*
 * Checks two kinds of delayed call, both tied to a component. Calls started through Extentions are
 * independent of each other, while InvokeHelper keeps one per component and name. Each action
 * appends to a log, so one comparison checks which calls ran, how often and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "services/Extentions.h"
#include "services/InvokeHelper.h"

namespace Vexlar {
namespace {

using Log = std::vector<std::string>;

class DelayedCallTest : public ::testing::Test {
 protected:
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) rt.Frame(1.0f / 60);
  }

  // Declared first, since members are initialised in this order and the object needs a running
  // engine.
  Engine::Runtime rt;
  Engine::GameObject& object = Engine::GameObject::Create("Owner");
  Engine::Component& owner = object.AddComponent<Engine::Component>();
  Log log;
};

TEST_F(DelayedCallTest, DelayActionsRunOnceAfterTheirTimeAndDoNotReplaceEachOther) {
  Extentions::StartDelayAction(owner, 0.25f, [&] { log.push_back("short"); });
  Extentions::StartDelayAction(owner, 0.5f, [&] { log.push_back("long"); });
  Extentions::StartDelayAction(owner, 0.1f, nullptr);

  // 10 frames are 0.17 s, 20 are 0.33 s and 80 are 1.33 s, so the checks fall before, between and
  // after the two delays.
  Step(10);
  EXPECT_TRUE(log.empty());
  Step(10);
  EXPECT_EQ(log, (Log{"short"}));
  Step(60);
  EXPECT_EQ(log, (Log{"short", "long"}));
}

TEST_F(DelayedCallTest, CallOfADestroyedComponentDoesNotRun) {
  auto& other = object.AddComponent<Engine::Component>();
  Extentions::StartDelayAction(other, 0.1f, [&] { log.push_back("other"); });
  Extentions::StartDelayAction(owner, 0.1f, [&] { log.push_back("owner"); });
  // Only the component goes; the object stays, and so does the call of its other component.
  Engine::GameObject::Destroy(&other);

  Step(30);
  EXPECT_EQ(log, (Log{"owner"}));
}

TEST_F(DelayedCallTest, CallsWaitWhileTheObjectIsInactive) {
  Extentions::StartDelayAction(owner, 0.1f, [&] { log.push_back("ran"); });
  object.SetActive(false);
  Step(30);
  EXPECT_TRUE(log.empty());
  object.SetActive(true);
  Step(30);
  EXPECT_EQ(log, (Log{"ran"}));
}

TEST_F(DelayedCallTest, NamedTaskIsReplacedAndCancelledPerComponent) {
  auto& other = object.AddComponent<Engine::Component>();
  InvokeHelper::InvokeExtension(owner, "Hide", [&] { log.push_back("first"); }, 0.25f);
  Step(10);
  InvokeHelper::InvokeExtension(owner, "Hide", [&] { log.push_back("second"); }, 0.25f);
  InvokeHelper::InvokeExtension(other, "Hide", [&] { log.push_back("other"); }, 0.5f);
  InvokeHelper::InvokeExtension(owner, "Show", [&] { log.push_back("show"); }, 0.5f);
  // The second call came at 0.17 s and is due at 0.42 s. This step ends at 0.33 s, when the first
  // would already have run at 0.25 s.
  Step(10);
  EXPECT_TRUE(log.empty()) << "the first call was replaced and the delay started again";

  InvokeHelper::CancelInvokeExtension(owner, "Show");
  Step(60);
  EXPECT_EQ(log, (Log{"second", "other"}));
}

}  // namespace
}  // namespace Vexlar
