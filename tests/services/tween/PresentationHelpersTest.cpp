/*
 * Exercises the small presentation helpers on a live runtime: camera fitting and shaking, number
 * remapping, named animation events, tweens tied to an object's life, UI tweens, rotation and
 * buttons. Time passes only when a test runs frames of 1/60 second, so the frame counts are chosen
 * to fall inside or beyond a given duration. Several helpers read their fields when their object
 * becomes active, and those tests build the object inactive, fill it in and then activate it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/fx/CameraShake.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "services/tween/AnimationEvent.h"
#include "services/tween/CameraController.h"
#include "services/tween/Helpers.h"
#include "services/tween/TweenExt.h"
#include "services/tween/UITween.h"

namespace {

using Engine::GameObject;
using Engine::Vec2;

class PresentationHelpers : public ::testing::Test {
 protected:
  // Sixty frames make one second of game time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0f / 60);
  }
  Engine::Runtime runtime;
};

TEST(AutoCameraSizeRate, KeepsTheReferenceWidthVisible) {
  struct Case {
    int width;
    int height;
    double expectedSize;
  };
  // The expected size is 50.48 scaled by the reference aspect, 1080/2160 = 0.5, over the screen's
  // own. 1080x1920 has aspect 0.5625, giving about 44.87. Size times aspect stays at 25.24 in all
  // rows, which is what keeps the width the same; 540x960 shows that only the ratio counts.
  const std::vector<Case> cases = {
      {1080, 1920, (1080.0 / 2160) / (1080.0 / 1920) * 50.48},
      {1080, 2160, 50.48},
      {540, 960, (1080.0 / 2160) / (540.0 / 960) * 50.48},
      {1440, 1080, (1080.0 / 2160) / (1440.0 / 1080) * 50.48},
  };
  Engine::Runtime runtime;
  auto& object = GameObject::Create("Camera");
  auto& camera = object.AddComponent<Engine::Camera>();
  auto& fit = object.AddComponent<Vexlar::AutoCameraSize>();
  for (const auto& c : cases) {
    fit.screenWidth = c.width;
    fit.screenHeight = c.height;
    // The size is worked out again during the frame, so the new screen takes effect here.
    runtime.Frame(1.0f / 60);
    EXPECT_NEAR(camera.orthographicSize, c.expectedSize, 1e-4) << c.width << "x" << c.height;
    EXPECT_NEAR(fit.GetRateCamSize(), c.expectedSize / 50.48, 1e-6);
  }
}

TEST(TMathHelpers, RemapClampAndSign) {
  struct Case {
    float s, a1, a2, b1, b2, expected;
  };
  // Input outside the source range gives the nearer end of the target. Either range may run
  // backwards: 2.5 of 0..10 onto 1..0 is 0.75, and 0.5 of 1..0 onto 10..20 is 15.
  const std::vector<Case> cases = {
      {5, 0, 10, 0, 1, 0.5f},  {-5, 0, 10, 0, 1, 0},    {15, 0, 10, 0, 1, 1},
      {2.5f, 0, 10, 1, 0, 0.75f}, {20, 0, 10, 1, 0, 0}, {0.5f, 1, 0, 10, 20, 15},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Vexlar::TMath::RemapClamp(c.s, c.a1, c.a2, c.b1, c.b2), c.expected) << c.s;
  }
  // Zero has a sign of its own here and does not count as positive.
  EXPECT_EQ(Vexlar::TMath::Sign(0), 0);
  EXPECT_EQ(Vexlar::TMath::Sign(0.001f), 1);
  EXPECT_EQ(Vexlar::TMath::Sign(-3), -1);
}

TEST_F(PresentationHelpers, AnimationEventKeepsTheFirstOfADuplicateAndReportsUnknownNames) {
  Engine::LogCapture log;
  std::vector<std::string> calls;
  auto& object = GameObject::Create("Boss");
  // The events must be in place before activation, as that is when duplicates are looked for.
  object.SetActive(false);
  auto& events = object.AddComponent<Vexlar::AnimationEvent>();
  events.Events = {{"hit", [&] { calls.push_back("first hit"); }},
                   {"hit", [&] { calls.push_back("second hit"); }},
                   {"cast", [&] { calls.push_back("cast"); }}};
  object.SetActive(true);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Contain 2 AnimationEvent with name \"hit\" in \"Boss\"!!!"));
  // The duplicate is reported but does not stop the event: the first entry runs and the second is
  // passed over.
  events.CallEvent("hit");
  events.CallEvent("cast");
  EXPECT_EQ(calls, (std::vector<std::string>{"first hit", "cast"}));
  events.CallEvent("roar");
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                           "Don't have AnimationEvent with name <color=green>roar</color> in <color=green>Boss</color> !"));
  // An unknown name gives an empty function, so a caller has to test it before calling.
  EXPECT_FALSE(events.GetEvent("roar"));
  EXPECT_TRUE(events.GetEvent("cast"));
}

TEST_F(PresentationHelpers, TweenExtStopsTweensWithTheirObject) {
  auto& object = GameObject::Create("Panel");
  auto& holder = object.AddComponent<Engine::CanvasGroup>();
  float a = 0, b = 0;
  // Both tweens last a second and the test runs about seven frames, so neither can end by itself.
  // The owner may be given as an object or as one of its components.
  auto onDisable = Vexlar::TweenExt::KillOnDisable(
      runtime.tweens().FromTo(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }), object);
  auto onDestroy = Vexlar::TweenExt::KillOnDestroy(
      runtime.tweens().FromTo(0.0f, 1.0f, 1.0f, [&](float v) { b = v; }), holder);
  // The watching component is added to the object by the calls above.
  ASSERT_NE(object.GetComponent<Vexlar::TweenExtension>(), nullptr);
  Frames(3);
  // Deactivating kills just the tween tied to disabling; the other runs on although its object is
  // inactive.
  object.SetActive(false);
  EXPECT_FALSE(onDisable.IsActive());
  EXPECT_TRUE(onDestroy.IsActive());
  // A killed tween stays where it was instead of jumping to its target.
  const float held = a;
  Frames(3);
  EXPECT_EQ(a, held);
  GameObject::Destroy(&object);
  Frames(1);
  EXPECT_FALSE(onDestroy.IsActive());
  EXPECT_GT(b, 0);
}

TEST_F(PresentationHelpers, UITweensSetTheStartStateAndReachTheTarget) {
  auto& object = GameObject::Create("Badge");
  object.AddComponent<Engine::RectTransform>();
  auto& group = object.AddComponent<Engine::CanvasGroup>();
  auto& fade = object.AddComponent<Vexlar::UITweenFade>();
  auto& scale = object.AddComponent<Vexlar::UITweenScale>();
  int completes = 0;
  fade.startValue = 0.2f;
  fade.targetValue = 0.8f;
  fade.onComplete = [&] { ++completes; };
  scale.startValue = 0.5f;
  scale.targetValue = 2;
  scale.duration = 0.5f;
  auto& groupTween = object.AddComponent<Vexlar::UITweenGroup>();
  groupTween.tween = {&fade, &scale};
  groupTween.Active();
  // No frame has run yet: Active itself must apply the start values, or the object would show its
  // old look for a moment.
  EXPECT_FLOAT_EQ(group.alpha, 0.2f);
  EXPECT_FLOAT_EQ(object.transform().localScale.x, 0.5f);
  // About 0.67 seconds, past the scale's half second and enough for the fade at its default
  // duration.
  Frames(40);
  EXPECT_FLOAT_EQ(group.alpha, 0.8f);
  EXPECT_FLOAT_EQ(object.transform().localScale.x, 2);
  EXPECT_EQ(completes, 1);
}

TEST_F(PresentationHelpers, LoopedUITweenStopsWhenDisabled) {
  auto& object = GameObject::Create("Glow");
  auto& group = object.AddComponent<Engine::CanvasGroup>();
  auto& fade = object.AddComponent<Vexlar::UITweenFade>();
  fade.useLoop = true;
  fade.Active();
  Frames(60);
  // After a whole second a looping tween is still playing.
  EXPECT_TRUE(fade.currentTween.IsPlaying());
  // Disabling the component is enough to kill the loop at once, with the object still active.
  fade.SetEnabled(false);
  EXPECT_FALSE(fade.currentTween.IsActive());
  const float held = group.alpha;
  Frames(5);
  EXPECT_EQ(group.alpha, held);
}

TEST_F(PresentationHelpers, FadeWithoutAGroupDoesNothing) {
  auto& object = GameObject::Create("Plain");
  auto& fade = object.AddComponent<Vexlar::UITweenFade>();
  // With no CanvasGroup to fade there is no tween to start, and the frames that follow must pass
  // quietly.
  fade.Active();
  EXPECT_FALSE(fade.currentTween.IsActive());
  Frames(2);
}

TEST_F(PresentationHelpers, CameraShakeReturnsToTheRememberedPositionThenCompletes) {
  auto& cameraObject = GameObject::Create("Main Camera");
  // Set before the first Ins call, because the controller remembers where the camera stood when it
  // was made.
  cameraObject.transform().localPosition = {3, 4};
  cameraObject.AddComponent<Engine::Camera>();
  // No controller was added by hand, so the first call has to supply one, and the second must
  // return the same.
  auto* controller = Vexlar::CameraController::Ins();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(Vexlar::CameraController::Ins(), controller);
  EXPECT_EQ(controller->initPos, (Vec2{3, 4}));
  int completes = 0;
  cameraObject.transform().localPosition = {9, 9};
  controller->ShakeCamera(0.5f, [&] { ++completes; });
  // The shake starts from the remembered place, so the camera jumps back from {9, 9} at once.
  EXPECT_EQ(cameraObject.transform().position(), (Vec2{3, 4}));
  auto* shake = cameraObject.GetComponent<Engine::CameraShake>();
  ASSERT_NE(shake, nullptr);
  // Ten frames are 0.17 of the 0.5 seconds, and the thirty after them bring it to 0.67.
  Frames(10);
  EXPECT_TRUE(shake->IsShaking());
  Frames(30);
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(cameraObject.transform().position(), (Vec2{3, 4}));
}

TEST_F(PresentationHelpers, SecondCameraControllerRemovesItself) {
  auto& cameraObject = GameObject::Create("Main Camera");
  cameraObject.AddComponent<Engine::Camera>();
  auto& first = cameraObject.AddComponent<Vexlar::CameraController>();
  auto& other = GameObject::Create("Other");
  other.AddComponent<Vexlar::CameraController>();
  Frames(1);
  // The newcomer takes away only its own component; its object stays, and Ins keeps the first.
  EXPECT_EQ(other.GetComponent<Vexlar::CameraController>(), nullptr);
  EXPECT_EQ(Vexlar::CameraController::Ins(), &first);
}

TEST_F(PresentationHelpers, ShakeTransformMovesThenPutsTheObjectBack) {
  auto& object = GameObject::Create("Card");
  object.transform().localPosition = {1, 2};
  auto& shaker = object.AddComponent<Vexlar::ShakeTransform>();
  shaker.duration = 0.25f;
  shaker.Shake();
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    // One frame away from the starting place is enough, so each is looked at and the result is
    // kept.
    moved = moved || !(object.transform().localPosition == Vec2{1, 2});
  }
  EXPECT_TRUE(moved);
  // Twenty frames in all are 0.33 seconds, beyond the 0.25 of the shake.
  Frames(10);
  EXPECT_FALSE(shaker.IsShaking());
  EXPECT_EQ(object.transform().localPosition, (Vec2{1, 2}));
}

TEST_F(PresentationHelpers, RotatorTurnsBySpeedTimesFrameTime) {
  auto& object = GameObject::Create("Spinner");
  auto& rotator = object.AddComponent<Vexlar::ObjectRotator>();
  rotator.rotateSpeed = 60;
  Frames(30);
  // 60 degrees a second over 30 frames is 30 degrees; the tolerance allows for adding up 30 float
  // steps.
  EXPECT_NEAR(object.transform().localRotation, 30, 1e-3);
  auto& random = GameObject::Create("Random spinner");
  // Kept inactive until the range is set, since the speed is drawn on activation.
  random.SetActive(false);
  auto& drawn = random.AddComponent<Vexlar::ObjectRotator>();
  drawn.randomValue = true;
  drawn.minMax = {10, 20};
  random.SetActive(true);
  EXPECT_GE(drawn.rotateSpeed, 10);
  EXPECT_LE(drawn.rotateSpeed, 20);
}

TEST_F(PresentationHelpers, CommonButtonAndDeleteAllChild) {
  auto& object = GameObject::Create("Ok");
  auto& button = object.AddComponent<Vexlar::CommonButton>();
  int presses = 0;
  button.onInteract = [&] { ++presses; };
  // The callback runs within the click itself, without a frame.
  button.ClickInvoke();
  EXPECT_EQ(presses, 1);
  GameObject::Create("A", &object);
  GameObject::Create("B", &object);
  Vexlar::UIUtilities::DeleteAllChild(object);
  // The children are counted after a frame, once their removal has gone through.
  Frames(1);
  EXPECT_EQ(object.childCount(), 0u);
}

}  // namespace
