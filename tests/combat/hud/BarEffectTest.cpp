/*
 * Steps a runtime frame by frame to check how a filled image moves to a new fill over time and how
 * the glow over it behaves. The fixture attaches the effect to a half-full horizontal bar and runs
 * one frame; each test then calls SetFill, advances game time with Seconds and compares the bar,
 * the glow and the effect's own values.
 */
#include <gtest/gtest.h>

#include "combat/hud/BarEffect.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using Vexlar::BarEffect;

constexpr float kFrame = 1.0f / 60;

class BarEffectTest : public ::testing::Test {
 protected:
  BarEffectTest() {
    Engine::GameObject& object = Engine::GameObject::Create("Bar");
    object.AddComponent<Engine::RectTransform>();
    image = &object.AddComponent<Engine::Image>();
    image->fillMethod = Engine::Image::FillMethod::Horizontal;
    image->fillAmount = 0.5f;
    effect = &BarEffect::Attach(*image);
    runtime.Frame(kFrame);
  }
  void Seconds(float seconds) {
    // Adding 0.5 before the cut to int rounds to the nearest frame, so 0.35 s runs 21 frames even
    // if the float division lands just under 21.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) runtime.Frame(kFrame);
  }
  float GlowAlpha() const { return effect->glow->color.a; }

  Engine::Runtime runtime;
  Engine::Image* image = nullptr;
  BarEffect* effect = nullptr;
};

TEST_F(BarEffectTest, AGrowingBarGlowsWhileItFillsAndFadesInHalfThatTime) {
  EXPECT_FLOAT_EQ(GlowAlpha(), 0);
  effect->SetFill(0.9f, 0.6f);
  Seconds(0.3f);
  const float midway = GlowAlpha();
  EXPECT_GT(midway, 0);
  EXPECT_GT(image->fillAmount, 0.5f);
  EXPECT_LT(image->fillAmount, 0.9f);
  Seconds(0.3f);
  EXPECT_NEAR(effect->MulplymarkColor, BarEffect::kGlowPeak, 1e-3);
  EXPECT_NEAR(image->fillAmount, 0.9f, 1e-4);
  EXPECT_FLOAT_EQ(effect->glow->fillAmount, image->fillAmount);
  // The fade takes half of 0.6 s, which is 18 frames; these 21 leave a small margin.
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(effect->MulplymarkColor, 1);
  EXPECT_FLOAT_EQ(GlowAlpha(), 0);
}

TEST_F(BarEffectTest, AShrinkingOrInstantFillDoesNotGlow) {
  effect->SetFill(0.2f, 0.5f);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(effect->MulplymarkColor, 1);
  Seconds(0.3f);
  EXPECT_NEAR(image->fillAmount, 0.2f, 1e-4);
  effect->SetFill(1, 0);
  EXPECT_FLOAT_EQ(image->fillAmount, 1);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(effect->MulplymarkColor, 1);
}

TEST_F(BarEffectTest, ANewFillTakesOverFromWhereTheBarIs) {
  effect->SetFill(1, 1);
  Seconds(0.5f);
  const float reached = effect->FillValue;
  // The second fill starts at 0.5 s, so 0.6 s later the clock reads 1.1 s, past the first fill's
  // end at 1 s.
  effect->SetFill(0, 1);
  // Past the moment the first fill would have finished: only the new one moves the bar.
  Seconds(0.6f);
  EXPECT_LT(effect->FillValue, reached);
  Seconds(0.5f);
  EXPECT_NEAR(image->fillAmount, 0, 1e-4);
}

}  // namespace
