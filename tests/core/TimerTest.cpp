/*
 * Checks when timer elements fire, how tags replace one another and what an action may do to the
 * timer while a pass is running. The first tests drive a bare Timer by hand: After schedules an
 * element, one Update is one pass, and a counter or log shows what fired. The last group steps the
 * engine runtime frame by frame to check the global timer and the timing component.
 */
#include "core/Timer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/GlobalTimer.h"
#include "core/TimingComponent.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"

namespace Vexlar {
namespace {

using Log = std::vector<std::string>;

// Steps chosen as exact binary fractions, so "exactly the delay" is exact.
TEST(TimerTest, FiresOnlyOnceTheTimeIsMoreThanTheDelay) {
  struct Case {
    const char* name;
    float delay;
    std::vector<float> steps;
    // Running total of fires after the step with the same index, so it needs one entry per step.
    std::vector<int> firedAfterStep;
  };
  const Case cases[] = {
      {"exactly the delay does not fire", 0.5f, {0.25f, 0.25f, 0.25f}, {0, 0, 1}},
      {"one step past the delay", 0.5f, {0.75f}, {1}},
      {"zero delay waits for a positive step", 0.0f, {0.0f, 0.0f, 0.125f}, {0, 0, 1}},
      {"fires once, then is gone", 0.0f, {0.125f, 0.125f, 10.0f}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Timer timer;
    int fired = 0;
    timer.After(c.delay, [&] { ++fired; }, false, "");
    EXPECT_EQ(fired, 0) << "never inside After";
    for (size_t i = 0; i < c.steps.size(); ++i) {
      timer.Update(c.steps[i]);
      EXPECT_EQ(fired, c.firedAfterStep[i]) << "after step " << i;
    }
    // An element that does not repeat leaves the timer once it has fired, so even the later step
    // of 10 seconds finds nothing to fire.
    if (fired > 0) {
      EXPECT_EQ(timer.Count(), 0u);
    }
  }
}

TEST(TimerTest, EmptyTagsNeverCollide) {
  Timer timer;
  int fired = 0;
  timer.After(0, [&] { ++fired; });
  timer.After(0, [&] { ++fired; }, false, "");
  EXPECT_EQ(timer.Count(), 2u);
  timer.Update(0.1f);
  EXPECT_EQ(fired, 2);
}

TEST(TimerTest, SameTagLeavesOnlyTheSecondElement) {
  Timer timer;
  Log log;
  timer.After(0.1f, [&] { log.push_back("first"); }, false, "t");
  auto second = timer.After(0.2f, [&] { log.push_back("second"); }, false, "t");

  EXPECT_EQ(timer.Count(), 1u);
  EXPECT_EQ(timer.Find("t"), second);
  // A step of 0.5 is past both delays, so the first element would show in the log if it had
  // survived.
  timer.Update(0.5f);
  timer.Update(0.5f);
  EXPECT_EQ(log, (Log{"second"}));
}

TEST(TimerTest, ElementsDueTogetherFireInSchedulingOrder) {
  Timer timer;
  Log log;
  // The tags are not in alphabetical order, so firing them sorted by tag would fail the test.
  for (const char* tag : {"zeta", "alpha", "mid", "beta"}) {
    timer.After(0, [&log, tag] { log.push_back(tag); }, false, tag);
  }
  // A replacement keeps its tag's place.
  timer.After(0, [&] { log.push_back("alpha2"); }, false, "alpha");
  timer.Update(0.1f);
  EXPECT_EQ(log, (Log{"zeta", "alpha2", "mid", "beta"}));
}

TEST(TimerTest, ElementScheduledDuringAPassWaitsForTheNextPass) {
  Timer timer;
  Log log;
  // The follow-up has no delay and still has to wait for the next pass. Otherwise an action that
  // reschedules itself with zero delay could keep a pass from ending.
  timer.After(0, [&] {
    log.push_back("first");
    timer.After(0, [&] { log.push_back("follow-up"); });
  });

  timer.Update(0.1f);
  EXPECT_EQ(log, (Log{"first"}));
  timer.Update(0.1f);
  EXPECT_EQ(log, (Log{"first", "follow-up"}));
}

// The fault this guards against: removing "the entry under the fired element's tag" deleted the
// element the action had just scheduled under that same tag.
TEST(TimerTest, ReschedulingUnderItsOwnTagKeepsTheNewElement) {
  Timer timer;
  int fired = 0;
  // The lambda refers to this variable itself, so the variable must live until the last pass.
  std::function<void()> again = [&] {
    ++fired;
    if (fired < 3) timer.After(0.1f, again, false, "loop");
  };
  timer.After(0.1f, again, false, "loop");

  // A step of 0.125 is past the delay of 0.1, so passes 1, 2 and 3 each fire. The third schedules
  // nothing, and passes 4 and 5 find an empty timer.
  for (int i = 0; i < 5; ++i) timer.Update(0.125f);
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(timer.Count(), 0u);
}

TEST(TimerTest, ElementReplacedOrRemovedEarlierInThePassDoesNotFire) {
  Timer timer;
  Log log;
  // Scheduled first, so it runs before b and c are visited in the same pass.
  timer.After(0, [&] {
    log.push_back("a");
    timer.After(5, [&] { log.push_back("b-replacement"); }, false, "b");
    timer.Remove("c");
  }, false, "a");
  timer.After(0, [&] { log.push_back("b"); }, false, "b");
  timer.After(0, [&] { log.push_back("c"); }, false, "c");

  timer.Update(0.1f);
  EXPECT_EQ(log, (Log{"a"}));
  // The one left is the replacement for b, still waiting for its delay of 5.
  EXPECT_EQ(timer.Count(), 1u);
}

TEST(TimerTest, RepeatCounts) {
  struct Case {
    const char* name;
    int32_t repeatTime;
    int passes;
    int expectedFires;
    size_t expectedLeft;
  };
  // delay 0.5 and steps of 0.375: a repeating element fires every second step.
  const Case cases[] = {
      {"no limit keeps firing", 0, 12, 6, 1},
      {"two repeats fire twice and once more right after", 2, 12, 3, 0},
      {"one repeat", 1, 12, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Timer timer;
    int fired = 0;
    timer.After(0.5f, [&] { ++fired; }, true, "r")->repeatTime = c.repeatTime;
    // Without a limit, twelve steps give six fires, one each time two steps add up to 0.75. The
    // limited rows give one fire more than their limit, because the last repeat keeps its time and
    // is due again in the next pass.
    for (int i = 0; i < c.passes; ++i) timer.Update(0.375f);
    EXPECT_EQ(fired, c.expectedFires);
    EXPECT_EQ(timer.Count(), c.expectedLeft);
  }
}

TEST(TimerTest, LastRepeatFiresAtTheVeryNextPass) {
  Timer timer;
  std::vector<int> firedAtPass;
  // Declared outside the loop so that the action can record the index of the running pass, counted
  // from 0.
  int pass = 0;
  timer.After(0.5f, [&] { firedAtPass.push_back(pass); }, true, "r")->repeatTime = 2;
  for (pass = 0; pass < 8; ++pass) timer.Update(0.375f);
  // Pass 1 fires and resets; pass 3 uses the last repeat and keeps its time, so pass 4 fires too.
  EXPECT_EQ(firedAtPass, (std::vector<int>{1, 3, 4}));
}

TEST(TimerTest, ThrowingActionEndsThePassAndIsDropped) {
  Timer timer;
  Log log;
  timer.After(0, [&] { log.push_back("before"); }, false, "before");
  timer.After(0, [&] {
    log.push_back("thrower");
    throw std::runtime_error("boom");
  }, false, "thrower");
  auto later = timer.After(0.3f, [&] { log.push_back("later"); }, false, "later");

  // The exception leaves Update, so whoever calls it has to deal with what an action throws. The
  // throwing element is not tried again.
  EXPECT_THROW(timer.Update(0.2f), std::runtime_error);
  EXPECT_EQ(log, (Log{"before", "thrower"}));
  EXPECT_EQ(timer.Find("thrower"), nullptr);
  // This element comes after the thrower, so the broken pass adds no time to it. It then stands at
  // 0.2, not past 0.3, and fires only when the next pass brings it to 0.4.
  EXPECT_EQ(later->currentTime, 0.0f) << "not visited in the pass that ended";

  timer.Update(0.2f);
  EXPECT_EQ(later->currentTime, 0.2f);
  timer.Update(0.2f);
  EXPECT_EQ(log, (Log{"before", "thrower", "later"}));
}

TEST(TimerTest, ActionMayReplaceItsOwnTimer) {
  Timer timer;
  Log log;
  timer.After(0, [&] {
    log.push_back("reset");
    // Replaces the timer while its own Update is running. The lambda goes on using its captures
    // after this line, so Update has to keep the running action alive and must not go on to "old".
    timer = Timer();
    timer.After(0, [&] { log.push_back("fresh"); });
  });
  timer.After(0, [&] { log.push_back("old"); });

  timer.Update(0.1f);
  EXPECT_EQ(log, (Log{"reset"}));
  timer.Update(0.1f);
  EXPECT_EQ(log, (Log{"reset", "fresh"}));
}

class TimerComponentTest : public ::testing::Test {
 protected:
  // One frame is a sixtieth of a second, so a delay of 0.5 is 30 frames.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) rt.Frame(1.0f / 60);
  }

  Engine::Runtime rt;
};

TEST_F(TimerComponentTest, GlobalTimerIsUsableAtOnceAndAdvancesEveryFrame) {
  int fired = 0;
  GlobalTimer::Instance().timer.After(0.5f, [&] { ++fired; });
  Step(29);
  EXPECT_EQ(fired, 0);
  // 29 frames are about 0.483 seconds. Thirty would land on about 0.5, where rounding decides
  // whether the time is more than the delay; 31 are clearly past it.
  Step(2);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerComponentTest, TimingComponentSchedulesOnEnableAndRestartsWhenReenabled) {
  auto& object = Engine::GameObject::Create("Timing");
  // Inactive while it is being set up, so that enabling it later finds the element already in the
  // list.
  object.SetActive(false);
  auto& timing = object.AddComponent<TimingComponent>();
  timing.activeOnEnable = true;
  int fired = 0;
  TimingElement element;
  element.delay = 0.5f;
  element.function.Add([&] { ++fired; });
  timing.timingElement.push_back(element);

  object.SetActive(true);
  Step(20);
  object.SetActive(false);
  object.SetActive(true);  // drops the pending call and schedules it again
  Step(20);
  // 40 frames have passed since the first enabling, so a call that outlived the disabling would
  // have fired by now. The new call has seen only 20 of its 30.
  EXPECT_EQ(fired, 0);
  Step(20);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerComponentTest, TimingComponentWithoutActiveOnEnableWaitsForActive) {
  auto& timing = Engine::GameObject::Create("Timing").AddComponent<TimingComponent>();
  int fired = 0;
  TimingElement element;
  // No delay is set, and the call is expected within one frame of Active, so the default delay
  // must be shorter than a frame.
  element.function.Add([&] { ++fired; });
  timing.timingElement.push_back(element);

  Step(10);
  EXPECT_EQ(fired, 0);
  timing.Active();
  Step(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerComponentTest, TimingCallThatReenablesItsComponentDropsTheRest) {
  auto& object = Engine::GameObject::Create("Timing");
  object.SetActive(false);
  auto& timing = object.AddComponent<TimingComponent>();
  Log log;
  TimingElement toggle;
  toggle.function.Add([&] {
    log.push_back("toggle");
    // With activeOnEnable left unset, enabling schedules nothing, so the pending "other" is
    // dropped for good and not merely put off.
    object.SetActive(false);
    object.SetActive(true);
  });
  TimingElement other;
  other.function.Add([&] { log.push_back("other"); });
  timing.timingElement = {toggle, other};

  object.SetActive(true);
  timing.Active();
  Step(1);
  EXPECT_EQ(log, (Log{"toggle"}));
}

}  // namespace
}  // namespace Vexlar
