/*
 * Checks that reduced motion takes the movement out of a shake but leaves its timing alone. One
 * test plays the same camera shake with the option off and then on and compares the two records;
 * the other shakes a plain object and watches its position. The option lives in GameOptions,
 * outside the runtime, so it is reset around each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Runtime.h"
#include "engine/fx/CameraShake.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "services/GameOptions.h"
#include "services/tween/CameraController.h"

namespace Vexlar {
namespace {

using Engine::GameObject;
using Engine::Vec2;

// What a 0.5 s shake of the scene's camera did, frame by frame, with reduced motion on or off.
struct ShakeRun {
  // Stays -1 if the callback does not run; the test's check for a value above 0 also rejects a
  // callback run inside ShakeCamera, before the first frame.
  int completedAtFrame = -1;
  float largestReach = 0;
  Vec2 cameraAtEnd;
};

ShakeRun RunShake(bool reducedMotion) {
  GameOptions::Reset();
  Engine::Runtime runtime;
  GameOptions::Set(GameOptions::Option::ReducedMotion, reducedMotion);
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.transform().localPosition = {3, 4};
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  CameraController* controller = CameraController::Ins();
  ShakeRun run;
  if (controller == nullptr) return run;
  int frame = 0;
  controller->ShakeCamera(0.5f, 0.3f, 10, [&] { run.completedAtFrame = frame; });
  // Sixty frames make one second, twice the 0.5 s shake, so its end falls inside the loop. The
  // callback reads this same counter by reference.
  for (frame = 1; frame <= 60; ++frame) {
    runtime.Frame(1.0f / 60);
    const Vec2 offset = camera.shakeOffset;
    run.largestReach = std::max(run.largestReach, std::hypot(offset.x, offset.y));
  }
  run.cameraAtEnd = cameraObject.transform().position();
  GameOptions::Reset();
  return run;
}

TEST(ReducedMotion, TheCameraStaysPutButTheShakeEndsOnTheSameFrame) {
  const ShakeRun full = RunShake(false);
  const ShakeRun calm = RunShake(true);
  EXPECT_GT(full.largestReach, 0.01f);
  EXPECT_EQ(calm.largestReach, 0);
  ASSERT_GT(full.completedAtFrame, 0);
  EXPECT_EQ(calm.completedAtFrame, full.completedAtFrame);
  EXPECT_EQ(calm.cameraAtEnd, (Vec2{3, 4}));
}

TEST(ReducedMotion, AShakenObjectStaysWhereItStood) {
  GameOptions::Reset();
  Engine::Runtime runtime;
  GameOptions::Set(GameOptions::Option::ReducedMotion, true);
  GameObject& card = GameObject::Create("Card");
  card.transform().localPosition = {1, 2};
  auto& shaker = card.AddComponent<ShakeTransform>();
  shaker.duration = 0.25f;
  shaker.Shake();
  for (int i = 0; i < 10; ++i) {
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(card.transform().localPosition, (Vec2{1, 2}));
  }
  // Ten frames are about 0.167 s, short of the 0.25 s duration.
  EXPECT_TRUE(shaker.IsShaking()) << "the shake still runs its course";
  GameOptions::Reset();
}

}  // namespace
}  // namespace Vexlar
