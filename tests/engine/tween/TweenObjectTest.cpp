// Tweens on objects of the tree, played by the runtime's frames: the shortcuts reach the property
// they name, and a tween never reaches into an object (or component) that has been destroyed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// At this step 0.2 s is 12 frames and 0.1 s is 6.
constexpr float kFrame = 1.0f / 60;

class TweenObjectTest : public testing::Test {
 protected:
  // Drives the whole runtime instead of updating the tween manager by hand, so the tests also
  // cover that a frame advances the tweens.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) rt.Frame(kFrame);
  }

  // Carries the components that the shortcuts under test act on, so one kind of object serves all
  // the cases. The caller gets a reference and does not own the object.
  static GameObject& Widget(std::string name) {
    GameObject& object = GameObject::Create(std::move(name));
    object.AddComponent<RectTransform>();
    object.AddComponent<Image>();
    object.AddComponent<CanvasGroup>();
    return object;
  }

  Runtime rt;
};

TEST_F(TweenObjectTest, EachShortcutBringsItsPropertyExactlyToTheEnd) {
  // The start function makes the tween, and atEnd compares with == and no tolerance, so a tween
  // that stops a rounding error short of its end fails.
  struct Case {
    std::string name;
    std::function<Tween(GameObject&)> start;
    std::function<bool(GameObject&)> atEnd;
  };
  const std::vector<Case> cases = {
      {"MoveLocal", [](GameObject& o) { return Tweens::MoveLocal(o, {3, -2}, 0.2f); },
       [](GameObject& o) { return o.transform().localPosition == Vec2{3, -2}; }},
      {"MoveLocalX", [](GameObject& o) { return Tweens::MoveLocalX(o, 7, 0.2f); },
       [](GameObject& o) { return o.transform().localPosition == Vec2{7, 1}; }},
      {"MoveLocalY", [](GameObject& o) { return Tweens::MoveLocalY(o, -4, 0.2f); },
       [](GameObject& o) { return o.transform().localPosition == Vec2{1, -4}; }},
      {"Scale", [](GameObject& o) { return Tweens::Scale(o, Vec2{2, 3}, 0.2f); },
       [](GameObject& o) { return o.transform().localScale == Vec2{2, 3}; }},
      {"ScaleUniform", [](GameObject& o) { return Tweens::Scale(o, 0.5f, 0.2f); },
       [](GameObject& o) { return o.transform().localScale == Vec2{0.5f, 0.5f}; }},
      {"Rotate", [](GameObject& o) { return Tweens::Rotate(o, 90, 0.2f); },
       [](GameObject& o) { return o.transform().localRotation == 90; }},
      {"MoveAnchored", [](GameObject& o) { return Tweens::MoveAnchored(*o.GetComponent<RectTransform>(), {10, 20}, 0.2f); },
       [](GameObject& o) { return o.GetComponent<RectTransform>()->anchoredPosition == Vec2{10, 20}; }},
      {"Resize", [](GameObject& o) { return Tweens::Resize(*o.GetComponent<RectTransform>(), {200, 50}, 0.2f); },
       [](GameObject& o) { return o.GetComponent<RectTransform>()->sizeDelta == Vec2{200, 50}; }},
      {"FadeGraphic", [](GameObject& o) { return Tweens::Fade(*o.GetComponent<Image>(), 0.25f, 0.2f); },
       [](GameObject& o) { return o.GetComponent<Image>()->color == Color{1, 1, 1, 0.25f}; }},
      {"FadeGroup", [](GameObject& o) { return Tweens::Fade(*o.GetComponent<CanvasGroup>(), 0, 0.2f); },
       [](GameObject& o) { return o.GetComponent<CanvasGroup>()->alpha == 0; }},
      {"Tint", [](GameObject& o) { return Tweens::Tint(*o.GetComponent<Image>(), {0.2f, 0.4f, 0.6f, 0.8f}, 0.2f); },
       [](GameObject& o) { return o.GetComponent<Image>()->color == Color{0.2f, 0.4f, 0.6f, 0.8f}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& object = Widget(c.name);
    // Both axes start at 1, away from the end values, so the single-axis cases can show that the
    // other axis is left alone: MoveLocalX has to end at {7, 1}.
    object.transform().localPosition = {1, 1};
    Tween tween = c.start(object);
    // One frame short of the 12 that 0.2 s takes: the tween must still be running and short of its
    // end, so one that finishes early is caught. The next frame has to finish it.
    Frames(11);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(c.atEnd(object));
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(c.atEnd(object));
  }
}

// The target is given in world space while the gem stores a local position. With the parent at x =
// 100 and scale 2, world x = 100 + 2 * local x, so reaching world 0 needs local x = -50.
TEST_F(TweenObjectTest, WorldMoveGoesThroughTheParent) {
  GameObject& parent = GameObject::Create("board");
  parent.transform().localPosition = {100, 0};
  parent.transform().localScale = {2, 2};
  GameObject& gem = GameObject::Create("gem", &parent);
  Tweens::Move(gem, {0, 10}, 0.1f);
  Frames(6);
  EXPECT_NEAR(gem.transform().position().x, 0, 1e-4f);
  EXPECT_NEAR(gem.transform().position().y, 10, 1e-4f);
  EXPECT_NEAR(gem.transform().localPosition.x, -50, 1e-4f);
}

TEST_F(TweenObjectTest, DestroyedObjectIsNotTouchedAgain) {
  GameObject& go = GameObject::Create("x");
  GameObject* raw = &go;
  int updates = 0;
  bool ended = false;
  // Written the careless way, with a raw pointer: the target alone must keep it from running.
  Tween own = rt.tweens()
                  .To([raw] { return raw->transform().localPosition.x; },
                      [raw](float x) { raw->transform().localPosition.x = x; }, 10, 0.5f)
                  .SetTarget(raw)
                  .OnUpdate([raw, &updates] {
                    ++updates;
                    raw->SetName("moved");
                  })
                  .OnComplete([&] { ended = true; })
                  .OnKill([&] { ended = true; });
  Tween scale = Tweens::Scale(go, 2, 0.5f);
  // Due at frame 12, well after the object goes at frame 3. The last argument ties the call to the
  // object, which is what keeps the lambda from using a dangling pointer.
  Tween later = Tweens::DelayedCall(0.2f, [raw] { raw->SetName("late"); }, raw);
  Frames(3);
  GameObject::Destroy(&go);
  // Carries out the destroy now, so the object is already gone when the next frame runs.
  rt.FlushDestroys();
  // One second, longer than each of the three tweens, so a survivor would have run its callbacks
  // by now.
  Frames(60);
  // One update for each frame before the destroy and none after.
  EXPECT_EQ(updates, 3);
  // Set by both OnComplete and OnKill, so this shows that losing the target calls neither.
  EXPECT_FALSE(ended);
  EXPECT_FALSE(own.IsActive());
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(later.IsActive());
  EXPECT_EQ(rt.tweens().ActiveCount(), 0);
}

// The fade belongs to the Image and the move to the object, so only the fade may stop. The 2 + 10
// frames are exactly the move's 0.2 s, and it has to arrive as if nothing had happened.
TEST_F(TweenObjectTest, DestroyingAComponentStopsOnlyItsTweens) {
  GameObject& button = Widget("button");
  Tween fade = Tweens::Fade(*button.GetComponent<Image>(), 0, 0.2f);
  Tween move = Tweens::MoveLocal(button, {5, 5}, 0.2f);
  Frames(2);
  GameObject::Destroy(button.GetComponent<Image>());
  rt.FlushDestroys();
  // Checked before another frame runs: the handle is inactive as soon as the component is gone.
  EXPECT_FALSE(fade.IsActive());
  Frames(10);
  EXPECT_EQ(button.transform().localPosition, (Vec2{5, 5}));
}

// The fade is on a component and the move on the object itself, and the count of 2 shows that one
// call reaches both. Passing true completes them, so the end values are in place after 1 of 60
// frames. The tween on the other object plays on.
TEST_F(TweenObjectTest, KillAllOfAnObjectTakesItsComponentsTweensToo) {
  GameObject& panel = Widget("panel");
  GameObject& other = Widget("other");
  Tween fade = Tweens::Fade(*panel.GetComponent<CanvasGroup>(), 0, 1);
  Tween move = Tweens::MoveLocal(panel, {5, 5}, 1);
  Tween elsewhere = Tweens::MoveLocal(other, {5, 5}, 1);
  Frames(1);
  EXPECT_EQ(rt.tweens().KillAll(panel, true), 2);
  EXPECT_EQ(panel.GetComponent<CanvasGroup>()->alpha, 0);
  EXPECT_EQ(panel.transform().localPosition, (Vec2{5, 5}));
  EXPECT_TRUE(elsewhere.IsActive());
}

}  // namespace
}  // namespace Engine
