/*
 * Checks what a ParticleEmitter emits, how long its particles live and what it hands over for
 * drawing. Each test makes an emitter, sets its fields before the first frame, steps the runtime
 * at 60 frames a second and then reads the particle list or the collected meshes. Random ranges
 * are narrowed to a single value where an exact result is expected, and a seed per emitter makes
 * the rest repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/random/Random.h"
#include "engine/render/DrawList.h"

namespace {

using Engine::GameObject;
using Engine::ParticleEmitter;
using Engine::Vec2;

constexpr float kFrame = 1.0f / 60;

class ParticleEmitterTest : public ::testing::Test {
 protected:
  // A one-shot emitter; fields are set after it is added, as a scene builder does.
  ParticleEmitter& Make(const std::string& name, uint64_t seed = 1) {
    GameObject& go = GameObject::Create(name);
    auto& emitter = go.AddComponent<ParticleEmitter>();
    emitter.seed = seed;
    // Five seconds outlast the runs of the tests that keep this value, so there the particle count
    // equals the number emitted.
    emitter.lifetime = {5, 5};
    emitter.speed = {1, 3};
    emitter.gravity = {0, -2};
    return emitter;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) runtime.Frame(kFrame);
  }
  Engine::Runtime runtime;
};

TEST_F(ParticleEmitterTest, BurstsEmitTheirCountsAtTheirTimesUpToTheMaximum) {
  struct Case {
    std::vector<ParticleEmitter::TimedBurst> bursts;
    int maxParticles;
    int framesRun;
    int expected;
  };
  // The fourth row asks for 10 + 5 particles but may hold only 12, so the second burst is cut to
  // 2.
  const Case cases[] = {
      {{{0, 10}}, 200, 1, 10},
      {{{0, 10}, {0.2f, 5}}, 200, 11, 10},  // 0.2 s is the twelfth frame
      {{{0, 10}, {0.2f, 5}}, 200, 12, 15},
      {{{0, 10}, {0.2f, 5}}, 12, 30, 12},
      {{{0.5f, 4}, {2, 100}}, 200, 90, 4},  // a burst after the one-second cycle never comes
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(index);
    auto& emitter = Make("E" + std::to_string(index++));
    emitter.bursts = c.bursts;
    emitter.maxParticles = c.maxParticles;
    Run(c.framesRun);
    EXPECT_EQ(emitter.ParticleCount(), c.expected);
    // Stops and also clears, so an emitter from an earlier row does not keep running beside the
    // next one.
    emitter.Stop(true);
  }
}

TEST_F(ParticleEmitterTest, RateEmitsWhilePlayingAndAllDieAfterTheLongestLifetime) {
  auto& emitter = Make("Fountain");
  emitter.rate = 30;
  emitter.duration = 1;
  emitter.lifetime = {0.2f, 0.5f};
  // Exactly one second, the whole cycle. Particles born near its end live at least 0.2 s, so some
  // must still be there although emission is over.
  Run(60);
  EXPECT_FALSE(emitter.IsPlaying()) << "a one-second cycle that does not loop";
  EXPECT_TRUE(emitter.IsAlive());
  EXPECT_GT(emitter.ParticleCount(), 0);
  Run(30);  // the last particle was born at 1 s and lives at most 0.5 s
  EXPECT_EQ(emitter.ParticleCount(), 0);
  EXPECT_FALSE(emitter.IsAlive());

  auto& looping = Make("Looping");
  looping.rate = 30;
  looping.looping = true;
  looping.lifetime = {10, 10};
  // Two seconds at 30 a second give 60, and none has died because each lives 10 s.
  Run(120);
  EXPECT_TRUE(looping.IsPlaying());
  EXPECT_EQ(looping.ParticleCount(), 60);
}

TEST_F(ParticleEmitterTest, OneShotEffectDestroysItsObjectWhenDone) {
  auto& emitter = Make("Spark");
  emitter.bursts = {{0, 8}};
  emitter.duration = 0.1f;
  emitter.lifetime = {0.3f, 0.3f};
  emitter.destroyWhenDone = true;
  // The Ref turns false once the object is destroyed. The emitter reference dangles from then on,
  // so nothing may use it after the last Run.
  Engine::Ref<GameObject> object(&emitter.gameObject());
  // The sparks are born in frame 1 at age 0. After 18 frames they are 17/60 s old, about 0.283,
  // still under 0.3; after 20 they are about 0.317 and gone.
  Run(18);
  EXPECT_TRUE(object) << "its sparks still fly";
  Run(2);
  EXPECT_FALSE(object);
}

TEST_F(ParticleEmitterTest, SameSeedSameParticlesAndTheSharedGeneratorIsUntouched) {
  runtime.random().Seed(7);
  // The return type is written out because a lambda would otherwise deduce a plain value and try
  // to copy the emitter.
  auto make = [&](const std::string& name, uint64_t seed) -> ParticleEmitter& {
    auto& emitter = Make(name, seed);
    emitter.bursts = {{0, 20}};
    emitter.radius = 0.5f;
    emitter.rate = 10;
    return emitter;
  };
  auto& a = make("A", 42);
  auto& b = make("B", 42);
  auto& other = make("C", 43);
  Run(30);
  // The burst gives 20, and half a second at 10 a second adds 5.
  ASSERT_EQ(a.ParticleCount(), 25);
  ASSERT_EQ(b.ParticleCount(), a.ParticleCount());
  bool differs = false;
  for (int i = 0; i < a.ParticleCount(); ++i) {
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    EXPECT_EQ(a.particles()[i].size, b.particles()[i].size);
    // C has the same burst and rate, so its list is as long as A's and the shared index fits both.
    // Only its seed differs.
    differs = differs || !(a.particles()[i].position == other.particles()[i].position);
  }
  EXPECT_TRUE(differs) << "another seed, other particles";
  Engine::Random expected(7);
  EXPECT_EQ(runtime.random().NextU64(), expected.NextU64());

  // Playing again replays the same particles.
  std::vector<Vec2> first;
  for (const auto& p : a.particles()) first.push_back(p.position);
  // Clearing first matters: the 25 old particles would otherwise be counted along with the
  // replayed ones. Play starts again from the emitter's seed.
  a.Stop(true);
  a.Play();
  Run(30);
  ASSERT_EQ(a.ParticleCount(), static_cast<int>(first.size()));
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(a.particles()[i].position, first[i]);
}

TEST_F(ParticleEmitterTest, WorldParticlesStayBehindAndLocalOnesFollowTheEmitter) {
  for (bool world : {true, false}) {
    SCOPED_TRACE(world ? "world" : "local");
    auto& emitter = Make(world ? "World" : "Local");
    emitter.worldSpace = world;
    emitter.speed = {0, 0};
    emitter.gravity = {0, 0};
    emitter.gameObject().transform().localPosition = {1, 1};
    emitter.bursts = {{0, 3}};
    Run(1);
    // Moved after the birth and with no frame in between, so WorldPosition has to use the
    // transform as it is now for local particles and ignore the move for world ones. Speed and
    // gravity are zero, so nothing else shifts them.
    emitter.gameObject().transform().localPosition = {4, 1};
    for (const auto& p : emitter.particles()) {
      Vec2 at = emitter.WorldPosition(p);
      EXPECT_FLOAT_EQ(at.x, world ? 1 : 4);
      EXPECT_FLOAT_EQ(at.y, 1);
    }
    std::vector<Engine::DrawMesh> meshes;
    emitter.CollectMeshes(meshes);
    // One mesh per particle, with the sprite an emitter uses when none is set.
    ASSERT_EQ(meshes.size(), 3u);
    EXPECT_EQ(meshes[0].sprite, "fx_spark");
    emitter.Stop(true);
  }
}

TEST_F(ParticleEmitterTest, ColourAndSizeGoFromStartToEndOverLife) {
  auto& emitter = Make("Fade");
  emitter.bursts = {{0, 1}};
  emitter.lifetime = {1, 1};
  emitter.startSize = {0.4f, 0.4f};
  emitter.endSizeScale = 0.5f;
  emitter.startColor = {1, 0, 0, 1};
  emitter.endColor = {0, 0, 1, 0};
  Run(1);  // born this frame: age 0
  // Thirty more frames bring the age to 0.5 s, half of the one-second life. Red and alpha are then
  // halfway from 1 to 0, and the size is halfway from 0.4 to 0.2, which is 0.3.
  Run(30);
  std::vector<Engine::DrawMesh> meshes;
  emitter.CollectMeshes(meshes);
  ASSERT_EQ(meshes.size(), 1u);
  const auto& v = meshes[0].vertices;
  EXPECT_NEAR(v[0].color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(v[0].color.a, 0.5f, 1e-4f);
  // Measures the edge between two corners by its length, so the result holds even if the quad is
  // turned.
  float width = std::hypot(v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y);
  EXPECT_NEAR(width, 0.3f, 1e-4f);
}

}  // namespace
