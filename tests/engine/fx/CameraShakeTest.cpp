/*
 * Checks how a camera shake moves, ends, is replaced and repeats. Most tests start a shake on a
 * CameraShake component, step the runtime at 60 frames a second and read the offset it leaves in
 * the Camera on the same object. The last test leaves out runtime and components and examines the
 * points of ShakeMotion, the path itself. Frame counts are chosen to land just before and exactly
 * on the end of a shake, which is where the callback is due.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Runtime.h"
#include "engine/fx/CameraShake.h"
#include "engine/fx/ShakeMotion.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"

namespace {

using Engine::Camera;
using Engine::CameraShake;
using Engine::GameObject;
using Engine::Vec2;

constexpr float kFrame = 1.0f / 60;

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The runtime is a member, so it exists before the constructor body creates the object. The two
// pointers only refer to components of that object, and the fixture never deletes them.
class CameraShakeTest : public ::testing::Test {
 protected:
  CameraShakeTest() {
    GameObject& go = GameObject::Create("Main Camera");
    camera = &go.AddComponent<Camera>();
    shake = &go.AddComponent<CameraShake>();
  }
  // Runs frames and keeps the camera's offset after each.
  std::vector<Vec2> Run(int frames) {
    std::vector<Vec2> offsets;
    for (int i = 0; i < frames; ++i) {
      runtime.Frame(kFrame);
      offsets.push_back(camera->shakeOffset);
    }
    return offsets;
  }
  Engine::Runtime runtime;
  Camera* camera = nullptr;
  CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, ShakesWithinItsStrengthThenRestsAtZeroAndCompletesOnce) {
  int completions = 0;
  shake->Shake(0.5f, 0.04f, 10, 90, true, [&] { ++completions; });
  // 29 frames are about 0.483 s, one frame short of the 0.5 s shake, so neither the callback nor
  // the return to rest may have happened yet.
  std::vector<Vec2> offsets = Run(29);
  float reach = 0;
  for (Vec2 o : offsets) reach = std::max(reach, Length(o));
  // Needs at least half the strength, so a shake that hardly moves does not pass.
  EXPECT_GT(reach, 0.02f);
  EXPECT_LE(reach, 0.04f + 1e-6f);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(shake->IsShaking());

  Run(1);  // 0.5 s
  EXPECT_EQ(camera->shakeOffset, (Vec2{0, 0}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(shake->IsShaking());
  Run(30);
  EXPECT_EQ(camera->shakeOffset, (Vec2{0, 0}));
  EXPECT_EQ(completions, 1);
}

TEST_F(CameraShakeTest, ANewShakeReplacesTheRunningOneWithoutItsCallback) {
  int first = 0, second = 0;
  shake->Shake(1, 0.1f, 10, 90, true, [&] { ++first; });
  Run(10);
  EXPECT_NE(camera->shakeOffset, (Vec2{0, 0}));
  shake->Shake(0.5f, 0.1f, 10, 90, true, [&] { ++second; });
  // Checked before another frame runs, so Shake itself must clear the old offset.
  EXPECT_EQ(camera->shakeOffset, (Vec2{0, 0})) << "the replacement starts from rest";
  Run(29);
  EXPECT_EQ(second, 0);
  Run(1);
  EXPECT_EQ(second, 1);
  // Brings the total to 100 frames, well past frame 60 where the first one-second shake would have
  // called back had it survived.
  Run(60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(CameraShakeTest, StopAndDisableEndWithoutTheCallbackButACallbackMayChainAShake) {
  int calls = 0;
  shake->Shake(0.5f, 0.1f, 10, 90, true, [&] { ++calls; });
  Run(5);
  shake->Stop();
  // Stop clears the offset at once, without waiting for a frame, and SetEnabled(false) below must
  // do the same.
  EXPECT_EQ(camera->shakeOffset, (Vec2{0, 0}));
  shake->Shake(0.5f, 0.1f, 10, 90, true, [&] { ++calls; });
  Run(5);
  shake->SetEnabled(false);
  EXPECT_EQ(camera->shakeOffset, (Vec2{0, 0}));
  Run(60);
  EXPECT_EQ(calls, 0);

  shake->SetEnabled(true);
  int chained = 0;
  // 0.25 s is 15 frames, so the first shake ends in the first Run(15) and the chained one in the
  // second. The component must finish its own clean-up before it calls back, or it would wipe out
  // the shake the callback has just begun.
  shake->Shake(0.25f, 0.1f, 10, 90, true, [&] { shake->Shake(0.25f, 0.1f, 10, 90, true, [&] { ++chained; }); });
  Run(15);
  EXPECT_TRUE(shake->IsShaking()) << "the second shake began inside the first one's callback";
  Run(15);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(camera->shakeOffset, (Vec2{0, 0}));
}

TEST_F(CameraShakeTest, SameSeedSameShakesAndTheSharedGeneratorIsUntouched) {
  runtime.random().Seed(3);
  shake->Shake(0.5f, 0.1f);
  std::vector<Vec2> first = Run(30);
  shake->Shake(0.5f, 0.1f);
  std::vector<Vec2> second = Run(30);
  EXPECT_NE(first, second) << "each shake draws a path of its own";
  // A fresh generator with the same seed gives the value the runtime's one should give next if no
  // shake has drawn from it.
  Engine::Random expected(3);
  EXPECT_EQ(runtime.random().NextU64(), expected.NextU64());

  // The replay keeps the object's name and the order of the two shakes but does not seed its
  // generator, so matching paths cannot come from the Seed(3) above.
  Engine::Runtime replay;
  GameObject& go = GameObject::Create("Main Camera");
  auto& camera2 = go.AddComponent<Camera>();
  auto& shake2 = go.AddComponent<CameraShake>();
  for (const auto* path : {&first, &second}) {
    shake2.Shake(0.5f, 0.1f);
    for (size_t i = 0; i < path->size(); ++i) {
      replay.Frame(kFrame);
      EXPECT_EQ(camera2.shakeOffset, (*path)[i]) << "frame " << i;
    }
  }
}

TEST(CameraShakeMotion, VibratesAtItsRateAndFadesOut) {
  struct Case {
    float duration;
    int vibrato;
    bool fadeOut;
    size_t points;
  };
  // Points are duration times vibrato: 0.5 s at 10 gives 5, and 2 s at 10 gives 20. 0.1 s at 10
  // would give 1 but is raised to 2.
  for (const Case& c : {Case{0.5f, 10, true, 5}, Case{0.1f, 10, true, 2}, Case{2, 10, false, 20}, Case{1, 4, true, 4}}) {
    SCOPED_TRACE(std::to_string(c.duration) + " s at " + std::to_string(c.vibrato));
    Engine::ShakeMotion motion(c.duration, 1, c.vibrato, 90, c.fadeOut, 99);
    const auto& points = motion.points();
    ASSERT_EQ(points.size(), c.points);
    EXPECT_EQ(points.back(), (Vec2{0, 0}));
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      // With five points and fading the lengths are 1, 0.75, 0.5, 0.25 and 0. The loop leaves out
      // the last point, which is zero even without fading.
      float expected = c.fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(points.size() - 1) : 1;
      EXPECT_NEAR(Length(points[i]), expected, 1e-5f);
    }
    EXPECT_EQ(motion.OffsetAt(0), (Vec2{0, 0}));
    EXPECT_EQ(motion.OffsetAt(c.duration), (Vec2{0, 0}));
    // Points are evenly spaced in time, so the first is reached after one share of the duration:
    // 0.1 s for 0.5 s and five points.
    EXPECT_NEAR(Length(motion.OffsetAt(c.duration / static_cast<float>(c.points))), Length(points[0]), 1e-4f);
  }
  // Randomness 0 shakes along one line, back and forth.
  Engine::ShakeMotion line(1, 1, 10, 0, false, 5);
  // The dot product of two unit vectors is -1 only when they point in opposite directions. The
  // final zero point has no direction, so the loop stops before it.
  for (size_t i = 1; i + 1 < line.points().size(); ++i) {
    Vec2 a = line.points()[i - 1], b = line.points()[i];
    EXPECT_NEAR(a.x * b.x + a.y * b.y, -1, 1e-4f);
  }
}

}  // namespace
