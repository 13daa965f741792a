/*
 * Drives skeletons through real runtime frames and checks what the rest of the engine sees of
 * them: the frame a notification lands on, the meshes handed to the renderer, and what survives a
 * change of data. World figures give meshes in object space carried through the transform, while
 * interface figures give canvas pixels fitted to a rectangle. Frame numbers are compared exactly,
 * so the tests lean on the runtime counting frames from 1 and on a fixed step. The last test
 * leaves the runtime out and samples the built-in skeletons directly, animation by animation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SampleSkeletons.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBuilder.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/GameTime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::DrawMesh;
using Engine::GameObject;
using Engine::Rect;
using Engine::SkeletonAnimation;
using Engine::TrackEntry;
using Engine::Vec2;

constexpr float kFrame = 1.0f / 60;

// Notes the frame on which its own update first sees a flag: rules run in that pass.
class FlagWatcher : public Engine::Component {
 public:
  // The flag is held by reference, so it must outlive every frame in which this component updates.
  explicit FlagWatcher(const bool& flag) : flag_(flag) {}
  void Update(float) override {
    // Only the first sighting is kept; -1 means the flag has not been seen set yet.
    if (flag_ && seenOnFrame < 0) seenOnFrame = static_cast<int>(Engine::Time::frameCount());
  }
  int seenOnFrame = -1;

 private:
  const bool& flag_;
};

// Folds all vertices into one box, starting from an inside-out one so that the first vertex sets
// both corners. With no vertices the box stays inside out and the width comes back as -2e9.
Rect BoundsOf(const std::vector<DrawMesh>& meshes) {
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const auto& mesh : meshes) {
    for (const auto& v : mesh.vertices) {
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Gives the first mesh with that sprite, or null. The pointer goes into the caller's vector and
// holds only while that vector is left unchanged.
const DrawMesh* MeshOf(const std::vector<DrawMesh>& meshes, const std::string& sprite) {
  for (const auto& mesh : meshes) {
    if (mesh.sprite == sprite) return &mesh;
  }
  return nullptr;
}

class SkeletonComponent : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so objects and frame counts start afresh with
  // this runtime.
  Engine::Runtime runtime;
};

// The game's rules wait for these notifications, so they must come on the same frames headless
// and windowed: from the frame's animation step, before the components update in that frame.
TEST_F(SkeletonComponent, NotifiesFromTheFrameAnimationStepOnFixedFrames) {
  GameObject& boss = GameObject::Create("Boss");
  auto& anim = boss.AddComponent<SkeletonAnimation>(Engine::SampleBossSkeleton());
  bool completed = false;
  auto& watcher = boss.AddComponent<FlagWatcher>(completed);
  int hitFrame = -1, completeFrame = -1, startFrame = -1;
  anim.state().onStart.Add(anim, [&](const TrackEntry&) { startFrame = static_cast<int>(Engine::Time::frameCount()); });
  anim.state().onEvent.Add(anim, [&](const TrackEntry&, const Engine::SkeletonEvent& e) {
    if (e.name == "hit") hitFrame = static_cast<int>(Engine::Time::frameCount());
  });
  anim.state().onComplete.Add(anim, [&](const TrackEntry& e) {
    completeFrame = static_cast<int>(Engine::Time::frameCount());
    // Assigned rather than just set, so the watcher's flag turns true only if the animation that
    // finished is the attack.
    completed = e.name() == "attack";
  });
  ASSERT_TRUE(anim.SetAnimation(0, "attack", false));
  for (int i = 0; i < 90; ++i) runtime.Frame(kFrame);
  EXPECT_EQ(startFrame, 1);
  // 0.48 s times 60 is 28.8, so frame 29 is the first to reach the event.
  EXPECT_EQ(hitFrame, 29) << "the blow lands at 0.48 s";
  EXPECT_EQ(completeFrame, 60) << "a 1 s attack";
  // The same frame as the completion: were the animation stepped after the component updates, the
  // watcher would first see the flag on frame 61.
  EXPECT_EQ(watcher.seenOnFrame, 60);
}

TEST_F(SkeletonComponent, StandsStillWhileInactive) {
  GameObject& boss = GameObject::Create("Boss");
  auto& anim = boss.AddComponent<SkeletonAnimation>(Engine::SampleBossSkeleton());
  int completeFrame = -1;
  anim.state().onComplete.Add(anim, [&](const TrackEntry&) { completeFrame = static_cast<int>(Engine::Time::frameCount()); });
  anim.SetAnimation(0, "hurt", false);  // 0.5 s
  boss.SetActive(false);
  for (int i = 0; i < 20; ++i) runtime.Frame(kFrame);
  boss.SetActive(true);
  for (int i = 0; i < 40; ++i) runtime.Frame(kFrame);
  // The 20 inactive frames raise the frame count but do not advance the animation; its own 30
  // frames then end on 20 + 30 = 50.
  EXPECT_EQ(completeFrame, 50);
}

TEST_F(SkeletonComponent, DrawsOneQuadPerVisibleSlotThroughTheObjectTransform) {
  GameObject& boss = GameObject::Create("Boss");
  auto& anim = boss.AddComponent<SkeletonAnimation>(Engine::SampleBossSkeleton());
  const auto& slots = anim.skeleton().data().slots;
  // Collected while the object still has its initial transform and alpha, this set is the
  // reference for the moved ones below.
  std::vector<DrawMesh> home;
  anim.CollectMeshes(home);
  ASSERT_EQ(home.size(), slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(home[i].sprite, slots[i].attachment.sprite) << "back to front, in slot order";
    EXPECT_EQ(home[i].vertices.size(), 4u);
    // Two triangles that share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(home[i].indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  }

  struct Case {
    Vec2 position;
    Vec2 scale;
    float alpha;
  };
  // A plain move, a mirror image through a negative x scale, and a doubling at half alpha.
  for (const Case& c : {Case{{3, -1}, {1, 1}, 1}, Case{{0, 0}, {-1, 1}, 1}, Case{{0, 0}, {2, 2}, 0.5f}}) {
    boss.transform().localPosition = c.position;
    boss.transform().localScale = c.scale;
    anim.SetAlpha(c.alpha);
    std::vector<DrawMesh> moved;
    anim.CollectMeshes(moved);
    ASSERT_EQ(moved.size(), home.size());
    for (size_t m = 0; m < home.size(); ++m) {
      for (size_t v = 0; v < 4; ++v) {
        // Scale comes first, then the move: under scale (-1, 1) a vertex at (1, 2) belongs at (-1,
        // 2).
        Vec2 expected = c.position + home[m].vertices[v].position * c.scale;
        EXPECT_NEAR(moved[m].vertices[v].position.x, expected.x, 1e-4f);
        EXPECT_NEAR(moved[m].vertices[v].position.y, expected.y, 1e-4f);
        EXPECT_FLOAT_EQ(moved[m].vertices[v].color.a, home[m].vertices[v].color.a * c.alpha);
      }
    }
  }

  anim.SetAlpha(0);
  std::vector<DrawMesh> none;
  anim.CollectMeshes(none);
  EXPECT_TRUE(none.empty()) << "nothing to draw when fully transparent";
}

TEST_F(SkeletonComponent, InterfaceSkeletonFitsItsRectangleInCanvasPixels) {
  GameObject& popup = GameObject::Create("Popup");
  auto& group = popup.AddComponent<Engine::CanvasGroup>();
  GameObject& figure = GameObject::Create("Figure", &popup);
  // Anchored at the middle with no offset, so the rectangle's centre is the canvas centre, (270,
  // 480).
  figure.AddComponent<Engine::RectTransform>().At({0.5f, 0.5f}, {0, 0}, {200, 300});
  auto& graphic = figure.AddComponent<Engine::SkeletonGraphic>(Engine::SampleCompanionSkeleton());
  EXPECT_FALSE(graphic.raycastTarget) << "presses pass through a figure";

  std::vector<DrawMesh> meshes;
  graphic.CollectCanvasMeshes(meshes);
  Rect bounds = BoundsOf(meshes);
  // The rectangle is 170..370 x 330..630; the figure fills one of its sides and is centred.
  EXPECT_NEAR(bounds.x + bounds.w / 2, 270, 0.01f);
  EXPECT_NEAR(bounds.y + bounds.h / 2, 480, 0.01f);
  // At least one side must match the rectangle exactly; the two checks after it keep the other
  // side from sticking out.
  EXPECT_TRUE(std::fabs(bounds.w - 200) < 0.01f || std::fabs(bounds.h - 300) < 0.01f);
  EXPECT_LE(bounds.w, 200.01f);
  EXPECT_LE(bounds.h, 300.01f);
  const DrawMesh* head = MeshOf(meshes, "part_head");
  const DrawMesh* shadow = MeshOf(meshes, "fx_circle");
  ASSERT_TRUE(head != nullptr && shadow != nullptr);
  EXPECT_LT(head->vertices[0].position.y, shadow->vertices[0].position.y) << "canvas y grows downwards";

  group.alpha = 0.5f;
  graphic.color.a = 0.5f;
  std::vector<DrawMesh> faded;
  graphic.CollectCanvasMeshes(faded);
  // The parent group's alpha and the graphic's own multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(MeshOf(faded, "part_head")->vertices[0].color.a, 0.25f);

  // Without fitting, the root stands at the bottom centre at the given scale.
  graphic.fit = false;
  graphic.pixelsPerUnit = 100;
  std::vector<DrawMesh> placed;
  graphic.CollectCanvasMeshes(placed);
  const auto& v = MeshOf(placed, "fx_circle")->vertices;
  // Corners 0 and 2 lie opposite each other, so their midpoint is the centre of the quad.
  Vec2 centre = (v[0].position + v[2].position) * 0.5f;
  EXPECT_NEAR(centre.x, 270, 1e-3f);
  // 630 is the rectangle's bottom edge. The shadow sits 0.04 units above the root, which is 4
  // pixels at this scale, and up means a smaller y, giving 626.
  EXPECT_NEAR(centre.y, 630 - 0.04f * 100, 1e-3f);
}

TEST_F(SkeletonComponent, SwappingDataGivesAFreshSkeletonAndState) {
  GameObject& go = GameObject::Create("Figure");
  auto& anim = go.AddComponent<SkeletonAnimation>();
  EXPECT_FALSE(anim.HasData());
  EXPECT_FALSE(anim.SetAnimation(0, "idle", true)) << "no data: nothing to play, no crash";
  // A frame must also pass while the component has no data.
  runtime.Frame(kFrame);
  anim.SetData(Engine::SampleCompanionSkeleton());
  EXPECT_TRUE(anim.HasData());
  EXPECT_TRUE(anim.SetAnimation(0, "idle", true));
  EXPECT_EQ(anim.skeleton().skinName(), "default");
  EXPECT_TRUE(anim.SetSkin("ice"));
  EXPECT_FALSE(anim.SetSkin("gold"));
  // A refused skin name leaves the one set before in place.
  EXPECT_EQ(anim.skeleton().skinName(), "ice");
}

TEST_F(SkeletonComponent, ListenerMaySwapTheDataOfItsOwnSkeleton) {
  GameObject& go = GameObject::Create("Figure");
  auto& anim = go.AddComponent<SkeletonAnimation>(Engine::SampleBossSkeleton());
  int calls = 0;
  // The swap happens while the old state is still delivering this very notification, so delivery
  // must survive the replacement of its own state.
  anim.state().onComplete.Add([&](const TrackEntry&) {
    ++calls;
    anim.SetData(Engine::SampleCompanionSkeleton());
    anim.SetAnimation(0, "win", true);
  });
  anim.SetAnimation(0, "hurt", false);
  for (int i = 0; i < 60; ++i) runtime.Frame(kFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(anim.skeleton().data().name, "companion");
  EXPECT_EQ(anim.state().CurrentName(0), "win");
  // "hurt" ends at frame 30 of 60, which leaves about 0.5 s for "win"; the bound of 0.4 allows for
  // a few frames of slack.
  EXPECT_GT(anim.state().GetCurrent(0)->trackTime(), 0.4) << "the new state plays on";
}

// The sample content: the names the battle and the gallery ask for, loops that close, animations
// that move, palettes that differ, and only sprites the renderer has recipes for.
TEST(SampleSkeletons, DefineTheAnimationsSkinsAndEventsTheGameAsksFor) {
  // Listed by hand, so a sample that starts using another sprite needs it added here.
  const std::set<std::string> knownSprites = {"part_torso", "part_belly", "part_head", "part_eye", "part_mouth",
                                              "part_arm",   "part_horn",  "part_wing", "part_tail", "fx_circle"};
  struct Sample {
    std::string name;
    void (*define)(Engine::SkeletonBuilder&);
  };
  for (const Sample& sample : {Sample{"boss", Engine::DefineSampleBoss}, Sample{"companion", Engine::DefineSampleCompanion}}) {
    SCOPED_TRACE(sample.name);
    Engine::SkeletonBuilder builder(sample.name);
    sample.define(builder);
    auto data = builder.Build();
    EXPECT_EQ(builder.errors(), std::vector<std::string>{});

    for (const auto& slot : data->slots) EXPECT_TRUE(knownSprites.count(slot.attachment.sprite)) << slot.attachment.sprite;
    for (const char* skin : {"default", "fire", "ice"}) EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
    // The third skeleton gets no skin call and serves as the baseline that both palettes must
    // differ from.
    Engine::Skeleton fire(data), ice(data), plain(data);
    fire.SetSkin("fire");
    ice.SetSkin("ice");
    int torso = data->FindSlot("torso");
    EXPECT_NE(fire.SlotColor(torso), plain.SlotColor(torso));
    EXPECT_NE(ice.SlotColor(torso), plain.SlotColor(torso));

    struct Expect {
      std::string animation;
      std::string event;  // empty: none asked for
      bool loops;         // its last pose is its first
    };
    for (const Expect& e : {Expect{"idle", "", true}, Expect{"attack", "hit", false}, Expect{"hurt", "", false},
                            Expect{"cast", "cast", false}, Expect{"win", "", true}, Expect{"lose", "", false}}) {
      SCOPED_TRACE(e.animation);
      const Engine::AnimationData* animation = data->FindAnimation(e.animation);
      ASSERT_NE(animation, nullptr);
      if (!e.event.empty()) {
        auto it = std::find_if(animation->events.begin(), animation->events.end(),
                               [&](const Engine::SkeletonEvent& ev) { return ev.name == e.event; });
        ASSERT_NE(it, animation->events.end());
        EXPECT_GT(it->time, 0);
        // The event must lie strictly inside the animation, neither on its first instant nor on
        // its end.
        EXPECT_LT(it->time, animation->duration);
      }

      // Pose it at sixteen points and compare with the setup pose and with its own first pose.
      std::vector<std::vector<Engine::Skeleton::BonePose>> poses;
      // A new skeleton and state for each animation, so that no pose carries over from the one
      // before.
      Engine::Skeleton skeleton(data);
      Engine::AnimationState state(data);
      // Played without looping even for loops: the last sample then holds the true end pose,
      // whereas a looping entry could wrap to its start and make the closing check pass for
      // nothing.
      state.SetAnimation(0, e.animation, false);
      for (int i = 0; i <= 16; ++i) {
        // Posing comes before stepping, so i = 0 catches time 0 and i = 16 the full duration.
        state.Apply(skeleton);
        poses.push_back(skeleton.bones());
        state.Update(animation->duration / 16);
      }
      float moved = 0, gap = 0;
      for (size_t b = 0; b < data->bones.size(); ++b) {
        const auto& setup = data->bones[b];
        for (const auto& pose : poses) {
          // Dividing by 45 puts degrees on a scale comparable with units: the 0.05 asked for below
          // is met by a turn of more than 2.25 degrees or a shift of more than 0.05. Sideways
          // movement and x scale do not count here.
          moved = std::max({moved, std::fabs(pose[b].rotation - setup.rotation) / 45,
                            std::fabs(pose[b].position.y - setup.position.y), std::fabs(pose[b].scale.y - setup.scale.y)});
        }
        const auto& first = poses.front()[b];
        const auto& last = poses.back()[b];
        // Rotations are compared as plain numbers, so a bone that ends a full turn from where it
        // began shows a gap of 360 and fails as a loop.
        gap = std::max({gap, std::fabs(first.rotation - last.rotation), std::fabs(first.position.x - last.position.x),
                        std::fabs(first.position.y - last.position.y), std::fabs(first.scale.x - last.scale.x),
                        std::fabs(first.scale.y - last.scale.y)});
      }
      EXPECT_GT(moved, 0.05f) << "it should visibly move";
      if (e.loops) {
        EXPECT_LT(gap, 1e-4f) << "a loop must close on its first pose";
      }
    }
  }
}

}  // namespace
