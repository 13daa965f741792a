/*
 * Drives a slider through the runtime's pointer routing and checks its value, the width of its
 * fill and the place of its handle. SetUp builds the canvas, track, fill and handle, and hooks the
 * value event so that changes collect in heard. Send turns an x position into a pointer event, and
 * the tests then check the slider, the two rects and that list.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/UiRects.h"

namespace {

using Engine::GameObject;
using Engine::PointerEvent;
using Engine::RectTransform;
using Engine::Vec2;

using TestSupport::TopLeft;

// A 200-pixel track from x = 100 to 300 at y 50..80, with its fill and a handle that takes presses
// (so a press on the handle must still reach the slider), and every change heard.
class SliderTrack : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    GameObject& track = GameObject::Create("Track", &canvas);
    TopLeft(track, {100, 50}, {200, 30});
    track.AddComponent<Engine::Image>();
    GameObject& fill = GameObject::Create("Fill", &track);
    // The fill starts with no size, so the widths checked later are the slider's own doing.
    fillRect = &TopLeft(fill, {}, {});
    GameObject& handle = GameObject::Create("Handle", &track);
    handleRect = &TopLeft(handle, {}, {20, 20});
    handle.AddComponent<Engine::Image>();
    slider = &track.AddComponent<Engine::Slider>();
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    slider->onValueChanged.Add([this](float v) { heard.push_back(v); });
  }
  // y stays at 65, the middle of the track's 50 to 80, so tests vary x alone.
  void Send(PointerEvent::Kind kind, float x) { runtime.input().Route({kind, {x, 65}}); }

  Engine::Runtime runtime;
  Engine::Slider* slider = nullptr;
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTrack, APressSetsTheValueFromWhereItLandsAndTheFillAndHandleFollow) {
  struct Case {
    float x;
    float value;
  };
  // Past either end of the track (the press still lands on the handle hanging over it) clamps.
  const std::vector<Case> cases = {{150, 0.25f}, {200, 0.5f}, {299, 0.995f}, {305, 1}, {100, 0}, {95, 0}};
  // Order matters: the press at 305 lands because the one at 299 left the handle covering 289 to
  // 309, and 95 lands because 100 left it covering 90 to 110.
  for (const Case& c : cases) {
    Send(PointerEvent::Kind::Press, c.x);
    Send(PointerEvent::Kind::Release, c.x);
    EXPECT_NEAR(slider->value(), c.value, 1e-4) << c.x;
    EXPECT_NEAR(fillRect->WorldRect().w, 200 * c.value, 1e-3) << c.x;
    EXPECT_NEAR(handleRect->WorldRect().Center().x, 100 + 200 * c.value, 1e-3) << c.x;
  }
}

TEST_F(SliderTrack, ADragFollowsThePointerUntilReleased) {
  Send(PointerEvent::Kind::Press, 150);
  Send(PointerEvent::Kind::Move, 250);
  Send(PointerEvent::Kind::Move, 400);  // off the track: the press still drags
  EXPECT_TRUE(slider->IsDragging());
  // Releasing at 400 adds no entry, as the value is already clamped to 1.
  Send(PointerEvent::Kind::Release, 400);
  Send(PointerEvent::Kind::Move, 120);  // no press: nothing
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1}));
  EXPECT_FALSE(slider->IsDragging());
}

TEST_F(SliderTrack, OnlyChangesAreHeard) {
  slider->SetValue(0.5f);
  slider->SetValue(0.5f);
  slider->SetValueWithoutNotify(0.2f);
  EXPECT_NEAR(fillRect->WorldRect().w, 40, 1e-3);
  // 7 clamps to 1, a change from the silent 0.2, so it is heard.
  slider->SetValue(7);
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1}));
}

TEST_F(SliderTrack, ANonInteractableSliderIgnoresThePointer) {
  slider->interactable = false;
  Send(PointerEvent::Kind::Press, 250);
  Send(PointerEvent::Kind::Move, 280);
  Send(PointerEvent::Kind::Release, 280);
  EXPECT_EQ(slider->value(), 0);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
