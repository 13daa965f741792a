/*
 * Pins down the numbers behind tweens, springs and the button that uses both. The tweener and
 * spring tests call Update by hand with chosen time steps and compare values; the button tests
 * send pointer calls to a SpringButton and let the runtime's frames advance it, then read the
 * object's scale and the button's tweeners. The button tests run one frame before the first press
 * or kick whenever they go on to check motion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "services/tween/SimpleTween.h"
#include "services/tween/Spring.h"
#include "services/tween/SpringButton.h"

namespace {

using Vexlar::EaseType;
using Vexlar::SimpleTween;

// Collects what a tweener's callbacks report. They hold it by reference, so it must outlive the
// tweener made from it.
struct Recorder {
  int starts = 0;
  int finishes = 0;
  std::vector<float> values;
};

Vexlar::SimpleTweener Recorded(Recorder& r, float start, float finish, float duration, EaseType ease) {
  return SimpleTween::Create(
      start, finish, duration, [&r](float v) { r.values.push_back(v); }, ease, [&r] { ++r.starts; },
      [&r] { ++r.finishes; });
}

// Quarter steps are exact in binary, so elapsed lands on the duration exactly.
TEST(SimpleTweener, FinishesOnlyOnceStrictlyPastTheDuration) {
  Recorder r;
  auto tweener = Recorded(r, 2, 10, 1, EaseType::Linear);
  const std::vector<float> expected = {4, 6, 8, 10, 10, 10};
  // Elapsed reaches exactly 1.0 on the fourth update, which writes 10 but does not finish. The
  // fifth, at 1.25, is the first past the duration, and each update after that runs the finish
  // callback again, hence 2 at the end.
  const std::vector<int> finishesAfter = {0, 0, 0, 0, 1, 2};
  for (size_t i = 0; i < expected.size(); ++i) {
    tweener.Update(0.25f);
    EXPECT_EQ(r.values.back(), expected[i]) << "update " << i;
    EXPECT_EQ(r.finishes, finishesAfter[i]) << "update " << i;
  }
  EXPECT_EQ(r.starts, 1);
  EXPECT_TRUE(tweener.IsFinished());
}

TEST(SimpleTweener, NonPositiveDurationFinishesAtOnceWithoutNaN) {
  for (float duration : {0.0f, -1.0f}) {
    Recorder r;
    auto tweener = Recorded(r, 3, 7, duration, EaseType::OutBack);
    // Already finished before any update, yet the first update still writes the final value and
    // runs both callbacks once. Dividing elapsed by a zero duration is what could bring in a NaN.
    EXPECT_TRUE(tweener.IsFinished());
    tweener.Update(0.25f);
    ASSERT_EQ(r.values.size(), 1u);
    EXPECT_FALSE(std::isnan(r.values[0]));
    EXPECT_EQ(r.values[0], 7.0f);
    EXPECT_EQ(r.starts, 1);
    EXPECT_EQ(r.finishes, 1);
  }
}

TEST(SimpleTweener, OutBackPressOvershootsThenLandsExactlyOnTheFinish) {
  Recorder r;
  auto tweener = Recorded(r, 1, 1.1f, 0.2f, EaseType::OutBack);
  // Thirteen frames are about 0.217 s, just past 0.2 s. After twelve, the float sum may fall on
  // either side of the duration, so the finish count is checked as at least 1, not exactly 1.
  for (int i = 0; i < 13; ++i) tweener.Update(1.0f / 60);
  float highest = 0;
  for (float v : r.values) highest = std::max(highest, v);
  EXPECT_GT(highest, 1.1f);
  EXPECT_EQ(r.values.back(), 1.1f);
  EXPECT_GE(r.finishes, 1);
  // The eased part follows the curve: half way is start + OutBack(0.5) x change.
  Recorder half;
  auto halfway = Recorded(half, 1, 1.1f, 0.2f, EaseType::OutBack);
  halfway.Update(0.1f);
  EXPECT_NEAR(half.values.back(), 1 + SimpleTween::Evaluate(EaseType::OutBack, 0.5f) * 0.1f, 1e-6);
}

// Hand-worked: x = 1.1 after the pull, k = 100, d = 10, target 1, dt = 0.01.
TEST(Spring, StepsUseTheNewVelocity) {
  Vexlar::Spring spring(1, 100, 10, 1);
  spring.Pull(0.1f, 100, 10);
  EXPECT_FLOAT_EQ(spring.GetValue(), 1.1f);
  struct Step {
    double v;
    double x;
  };
  // First step: acceleration is -100 x 0.1 = -10, so v = -0.1 and x = 1.1 - 0.001 = 1.099. Second:
  // -100 x 0.099 + 10 x 0.1 = -8.9, so v = -0.189 and x = 1.09711. Moving by the old velocity
  // would leave x at 1.1 after the first step.
  const std::vector<Step> steps = {{-0.1, 1.099}, {-0.189, 1.09711}, {-0.26721, 1.0944379}};
  for (size_t i = 0; i < steps.size(); ++i) {
    spring.Update(0.01f);
    EXPECT_NEAR(spring.v, steps[i].v, 1e-5) << "step " << i;
    EXPECT_NEAR(spring.GetValue(), steps[i].x, 1e-5) << "step " << i;
  }
  spring.ResetValue();
  EXPECT_EQ(spring.x, 1.0f);
  EXPECT_EQ(spring.v, 0.0f);
}

TEST(Spring, PullChangesStiffnessAndDampingAndSettles) {
  // Starts with no stiffness or damping, so it can settle only if Pull's 200 and 20 replace them.
  Vexlar::Spring spring(1, 0, 0, 1);
  spring.Pull(0.5f, 200, 20);
  EXPECT_EQ(spring.k, 200.0f);
  EXPECT_EQ(spring.d, 20.0f);
  for (int i = 0; i < 600; ++i) spring.Update(1.0f / 60);
  EXPECT_NEAR(spring.GetValue(), 1.0f, 1e-4);
}

class SpringButtonTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
  }
  // Declared first because members are initialised in order: the runtime exists before the object
  // and its components are created.
  Engine::Runtime runtime;
  Engine::GameObject& object = Engine::GameObject::Create("Button");
  Engine::Button& button = object.AddComponent<Engine::Button>();
  Vexlar::SpringButton& spring = object.AddComponent<Vexlar::SpringButton>();
  Engine::PointerEventData event;
};

TEST_F(SpringButtonTest, QuickPressAndReleaseSettlesAtOneAfterTheRelease) {
  Frames(1);
  spring.OnPointerDown(event);
  Frames(6);
  EXPECT_GT(object.transform().localScale.x, 1.0f);
  spring.OnPointerUp(event);
  // The release replaces the press at once, without waiting for a frame.
  EXPECT_FALSE(spring.down_tweener.has_value());
  ASSERT_TRUE(spring.up_tweener.has_value());
  Frames(32);
  EXPECT_TRUE(spring.up_tweener->IsFinished());
  EXPECT_EQ(object.transform().localScale.x, 1.0f);
  EXPECT_EQ(object.transform().localScale.y, 1.0f);
}

TEST_F(SpringButtonTest, ReleaseAfterLeavingKeepsTheReleaseAlreadyRunning) {
  Frames(1);
  spring.OnPointerDown(event);
  Frames(3);
  spring.OnPointerExit(event);
  ASSERT_TRUE(spring.up_tweener.has_value());
  Frames(3);
  // Leaving the button has already begun the release. The later pointer-up must not restart it,
  // which would show as elapsed falling back to zero.
  const float elapsed = spring.up_tweener->elapsed();
  spring.OnPointerUp(event);
  ASSERT_TRUE(spring.up_tweener.has_value());
  EXPECT_EQ(spring.up_tweener->elapsed(), elapsed);
  EXPECT_FALSE(spring.isInteracting);
}

TEST_F(SpringButtonTest, IgnoresPressesWhileTheButtonIsNotInteractable) {
  button.interactable = false;
  spring.OnPointerDown(event);
  EXPECT_FALSE(spring.down_tweener.has_value());
  EXPECT_FALSE(spring.isInteracting);
}

TEST_F(SpringButtonTest, DisablingDropsTweenersAndRestoresTheScale) {
  Frames(1);
  // Sets both sources of scale going, the spring and the press tween, so disabling has to undo the
  // two together. No frame runs between disabling and the checks.
  spring.Active();
  spring.OnPointerDown(event);
  Frames(2);
  spring.SetEnabled(false);
  EXPECT_FALSE(spring.down_tweener.has_value());
  EXPECT_FALSE(spring.up_tweener.has_value());
  EXPECT_EQ(spring.spring.GetValue(), 1.0f);
  EXPECT_EQ(object.transform().localScale.x, 1.0f);
}

TEST_F(SpringButtonTest, ActiveKicksTheSpringThenItSettles) {
  Frames(1);
  spring.Active();
  // The kick moves the spring's value immediately, while the object's scale is read only after the
  // next frame.
  EXPECT_FLOAT_EQ(spring.spring.GetValue(), 1.1f);
  Frames(1);
  EXPECT_GT(object.transform().localScale.x, 1.0f);
  Frames(300);
  EXPECT_NEAR(object.transform().localScale.x, 1.0f, 1e-4);
}

}  // namespace
