/*
 * Checks how a skeleton gets its pose: bone transforms along a chain, skins and slot colours,
 * layered and crossfaded animations, key sampling, and the errors of the builder. Apart from key
 * sampling, the tests describe a small skeleton with SkeletonBuilder and build data that a
 * Skeleton, an AnimationState or a Player then works on. Time moves through explicit Update or
 * Advance calls, so the expected numbers can be worked out by hand from the keys. With an
 * AnimationState the order is set, update, apply, then read the bones; with the Player they are
 * read straight after Advance or SetSkin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonBuilder.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/util/Log.h"

namespace {

using Engine::AnimationState;
using Engine::Color;
using Engine::Curve;
using Engine::Skeleton;
using Engine::SkeletonBuilder;
using Engine::Vec2;

// The player both skeleton components share, on its own.
struct Player : Engine::SkeletonPlayer {
  using SkeletonPlayer::SkeletonPlayer;
};

// Maps an angle into (-180, 180]. fmod keeps the sign of its input and leaves a value between -360
// and 360, so one correction is enough: 225 becomes -135, and -180 becomes 180.
float NormalisedDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

TEST(SkeletonPose, BoneWorldTransformOfAChain) {
  // The child's origin is the parent's origin plus its offset, scaled and then rotated by the
  // parent. In the third case (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and added
  // to (1, 2), which gives (1, 4). The tip starts at (2, 0) in the parent's space and ends at (1,
  // 6).
  struct Case {
    float parentRotation;
    Vec2 parentScale;
    Vec2 childOffset;
    float childRotation;
    Vec2 childOrigin;  // where the child bone sits in the skeleton
    float childWorldRotation;
    Vec2 childTip;  // the child's local (1, 0)
  };
  // Sine and cosine of 45 degrees. In the fourth case the child points along 180 + 45 = 225
  // degrees, so its tip lies (-h, -h) from its origin.
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {0, {1, 1}, {1, 0}, 0, {2, 2}, 0, {3, 2}},
      {90, {1, 1}, {1, 0}, 0, {1, 3}, 90, {1, 4}},
      {90, {2, 1}, {1, 0}, 0, {1, 4}, 90, {1, 6}},  // the parent's scale stretches the child's offset and length
      {180, {1, 1}, {0, 1}, 45, {1, 1}, -135, {1 - h, 1 - h}},
      {30, {1, 1}, {2, 0}, -30, {1 + 2 * std::sqrt(3.0f) / 2, 3}, 0, {2 + 2 * std::sqrt(3.0f) / 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("parent rotation " + std::to_string(c.parentRotation) + ", child rotation " +
                 std::to_string(c.childRotation));
    SkeletonBuilder b("chain");
    b.Bone("parent", "", {1, 2}, c.parentRotation, c.parentScale).Bone("child", "parent", c.childOffset, c.childRotation);
    Skeleton skeleton(b.Build());
    // No animation state is applied here, so the world transforms are computed by this explicit
    // call before they are read.
    skeleton.UpdateWorldTransform();
    const Engine::Affine2& child = *skeleton.FindBoneWorld("child");
    EXPECT_NEAR(child.x, c.childOrigin.x, 1e-5f);
    EXPECT_NEAR(child.y, c.childOrigin.y, 1e-5f);
    // The same direction may be reported as 225 or -135. A new case that expects 180 would sit on
    // the cut, where rounding can flip the sign.
    EXPECT_NEAR(NormalisedDegrees(child.RotationDegrees()), c.childWorldRotation, 1e-3f);
    Vec2 tip = child.Apply({1, 0});
    EXPECT_NEAR(tip.x, c.childTip.x, 1e-5f);
    EXPECT_NEAR(tip.y, c.childTip.y, 1e-5f);
  }
}

// Body and eye on a head that nods; the "ice" palette recolours the body and swaps the hat, "fire"
// only recolours the eye.
std::shared_ptr<const Engine::SkeletonData> PaletteFixture() {
  SkeletonBuilder b("palette");
  b.Bone("root").Bone("head", "root", {0, 1});
  b.Slot("body", "root", {"part_torso"}, {0.5f, 0.5f, 0.5f, 1});
  b.Slot("eye", "head", {"part_eye"}, {1, 1, 0, 1});
  b.Slot("hat", "head", {"part_horn", {0.2f, 0.4f}});
  b.Skin("default");
  b.Skin("ice").SlotColor("body", {0.2f, 0.6f, 1, 1}).Attach("hat", {"part_wing", {1, 0.5f}});
  b.Skin("fire").SlotColor("eye", {1, 0.3f, 0, 1});
  // The tint has the same colour at both keys, so the time does not affect it, while the head
  // turns 40 degrees in the one second.
  b.Animation("nod", 1).Rotate("head", {{0, 0}, {1, 40}}).Tint("body", {{0, {1, 0.5f, 0.5f, 1}}, {1, {1, 0.5f, 0.5f, 1}}});
  auto data = b.Build();
  // A fatal ASSERT needs a function that returns void, so a bad fixture is reported here without
  // stopping the test.
  EXPECT_TRUE(b.errors().empty());
  return data;
}

TEST(SkeletonPose, SkinSwitchResetsSlotsToTheSetupPoseAndKeepsTheAnimation) {
  Player player(PaletteFixture());
  const int body = player.skeleton().data().FindSlot("body");
  const int eye = player.skeleton().data().FindSlot("eye");
  const int hat = player.skeleton().data().FindSlot("hat");
  const int head = player.skeleton().data().FindBone("head");
  ASSERT_TRUE(player.SetAnimation(0, "nod", true));
  // Half of the one-second nod: the head stands at 40 * 0.5 = 20 degrees, and the body's green is
  // 0.5 * 0.5 = 0.25.
  player.Advance(0.5f);
  EXPECT_FLOAT_EQ(player.skeleton().bones()[head].rotation, 20);
  EXPECT_EQ(player.skeleton().SlotColor(body), (Color{0.5f, 0.25f, 0.25f, 1})) << "the tint multiplies the palette";
  // Neither the nod nor the "ice" skin touches the eye, so only the reset inside SetSkin can undo
  // this write.
  player.skeleton().slots()[eye].color = {0, 0, 0, 0};  // something changed it by hand

  ASSERT_TRUE(player.SetSkin("ice"));
  EXPECT_EQ(player.skeleton().skinName(), "ice");
  // The tint multiplies the new palette's (0.2, 0.6, 1) into (0.2, 0.3, 0.5). Were it applied on
  // top of the already tinted 0.25, green would come out as 0.15.
  EXPECT_EQ(player.skeleton().SlotColor(body), (Color{0.2f, 0.3f, 0.5f, 1})) << "new palette, animation tint re-applied";
  EXPECT_EQ(player.skeleton().SlotColor(eye), (Color{1, 1, 0, 1})) << "back to the setup colour";
  EXPECT_EQ(player.skeleton().slots()[hat].attachment->sprite, "part_wing");
  EXPECT_FLOAT_EQ(player.skeleton().bones()[head].rotation, 20) << "the pose is the state's, not the setup pose";

  // Goes from one palette straight to the other: nothing that "ice" set on the body or the hat may
  // survive.
  ASSERT_TRUE(player.SetSkin("fire"));
  EXPECT_EQ(player.skeleton().SlotColor(body), (Color{0.5f, 0.25f, 0.25f, 1}));
  EXPECT_EQ(player.skeleton().SlotColor(eye), (Color{1, 0.3f, 0, 1}));
  EXPECT_EQ(player.skeleton().slots()[hat].attachment->sprite, "part_horn") << "the skin does not name the hat";

  // An unknown name returns false and leaves the current skin and its colours in place.
  EXPECT_FALSE(player.SetSkin("nope"));
  EXPECT_EQ(player.skeleton().skinName(), "fire");
  EXPECT_EQ(player.skeleton().SlotColor(eye), (Color{1, 0.3f, 0, 1}));
}

TEST(SkeletonPose, HigherTracksPoseWhatTheyKeyOverLowerOnes) {
  SkeletonBuilder b("layers");
  b.Bone("root").Bone("head", "root", {0, 1});
  b.Animation("bob", 1).Translate("root", {{0, {0, 0}}, {1, {0, 2}}}).Rotate("head", {{0, 0}, {1, 10}});
  b.Animation("look", 1).Rotate("head", {{0, 45}, {1, 45}});
  auto data = b.Build();
  Skeleton skeleton(data);
  AnimationState state(data);
  state.SetAnimation(0, "bob", true);
  state.SetAnimation(1, "look", true);
  // Both tracks stand at 0.5 s. "bob" gives the root y = 1 and the head 5 degrees; "look" keys the
  // head alone, so its 45 replaces the 5 and the root keeps what track 0 gave it.
  state.Update(0.5f);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.bones()[0].position.y, 1);
  EXPECT_FLOAT_EQ(skeleton.bones()[1].rotation, 45);
  // The root's 1 plus the head's own offset of 1.
  EXPECT_NEAR(skeleton.FindBoneWorld("head")->y, 2, 1e-5f) << "world transforms follow the pose";

  // There is no Update in between, so track 0 is still at 0.5 s and its 5 degrees show through
  // again.
  state.ClearTrack(1);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.bones()[1].rotation, 5);
}

TEST(SkeletonPose, KeysAreSampledWithTheCurveOfTheEarlierKey) {
  struct Case {
    Curve curve;
    float time;
    float expected;
  };
  const Case cases[] = {
      {Curve::Linear, 0.25f, 2.5f},     {Curve::Stepped, 0.99f, 0},    {Curve::Stepped, 1.0f, 10},
      {Curve::EaseIn, 0.5f, 2.5f},      {Curve::EaseOut, 0.5f, 7.5f},  {Curve::EaseInOut, 0.25f, 1.4644661f},
      {Curve::BackOut, 0.8f, 10.4645f},  // past the target before it settles
      {Curve::Linear, -1, 0},           {Curve::Linear, 1.5f, 10},     {Curve::Linear, 5, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.curve)) + " at " + std::to_string(c.time));
    // The first key's curve shapes the way from 0 to 10. At exactly 1.0 the second key has taken
    // over, so Stepped gives 0 at 0.99 and 10 at 1.0. Times before the first key or after the last
    // one take the value of that end key.
    std::vector<Engine::FloatKey> keys = {{0, 0, c.curve}, {1, 10, Curve::Stepped}, {2, 10}};
    EXPECT_NEAR(Engine::SampleKeys(keys, c.time), c.expected, 1e-3f);
  }
}

TEST(SkeletonPose, ReplacingCrossfadesForTheMixDuration) {
  struct Case {
    float mix;  // between "left" and "right"; the default is 0.2 s
    bool named;
    float after;
    float expectedX;
  };
  // Both animations hold a constant x, -1 and 1, so any other value comes from the mix: x = -1 + 2
  // * elapsed / mix. After 0.1 s of 0.4 s that is -0.5. A mix of 0 switches at once, even though
  // the default is 0.2.
  const Case cases[] = {{0.2f, false, 0.1f, 0}, {0.2f, false, 0.2f, 1}, {0.4f, true, 0.1f, -0.5f}, {0, true, 0.05f, 1}};
  SkeletonBuilder b("mix");
  b.Bone("root");
  b.Animation("left", 1).Translate("root", {{0, {-1, 0}}, {1, {-1, 0}}});
  b.Animation("right", 1).Translate("root", {{0, {1, 0}}, {1, {1, 0}}});
  auto data = b.Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mix) + " after " + std::to_string(c.after));
    Skeleton skeleton(data);
    AnimationState state(data);
    state.defaultMix = 0.2f;
    if (c.named) state.SetMix("left", "right", c.mix);
    state.SetAnimation(0, "left", true);
    state.Update(0.5f);
    state.SetAnimation(0, "right", true);
    // Steps of 0.05 s; the small margin keeps rounding in t from adding a step. An `after` of 0.1
    // gives two updates.
    for (float t = 0; t < c.after - 1e-4f; t += 0.05f) state.Update(0.05f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.bones()[0].position.x, c.expectedX, 1e-4f);
  }
}

TEST(SkeletonPose, BuilderReportsBadReferencesAndKeepsTheRest) {
  struct Case {
    std::string what;
    std::function<void(SkeletonBuilder&)> add;
    std::string error;
  };
  // Every case makes one faulty call on a sound fixture that already holds the bone "root", the
  // slot "body" and the animation "idle", and must yield one error.
  const Case cases[] = {
      {"orphan bone", [](SkeletonBuilder& b) { b.Bone("arm", "ghost"); }, "bone 'arm': parent 'ghost' is not declared before it"},
      {"bone twice", [](SkeletonBuilder& b) { b.Bone("root"); }, "bone 'root': declared twice"},
      {"slot on no bone", [](SkeletonBuilder& b) { b.Slot("cape", "ghost", {"part_wing"}); }, "slot 'cape': no bone 'ghost'"},
      {"skin of no slot", [](SkeletonBuilder& b) { b.Skin("gold").SlotColor("ghost", Color::White()); },
       "skin 'gold': no slot 'ghost'"},
      {"timeline of no bone", [](SkeletonBuilder& b) { b.Animation("wave", 1).Rotate("ghost", {{0, 0}}); },
       "animation 'wave': no bone 'ghost'"},
      {"tint of no slot", [](SkeletonBuilder& b) { b.Animation("wave", 1).Tint("ghost", {{0, Color::White()}}); },
       "animation 'wave': no slot 'ghost'"},
      {"keys backwards", [](SkeletonBuilder& b) { b.Animation("wave", 1).Rotate("root", {{0.5f, 0}, {0.2f, 1}}); },
       "animation 'wave': keys of 'root' are not in time order"},
      {"key past the end", [](SkeletonBuilder& b) { b.Animation("wave", 1).Rotate("root", {{0, 0}, {1.5f, 1}}); },
       "animation 'wave': a key of 'root' lies past the end"},
      {"event past the end", [](SkeletonBuilder& b) { b.Animation("wave", 1).Event("hit", 2); },
       "animation 'wave': event 'hit' lies outside the animation"},
      {"animation twice", [](SkeletonBuilder& b) { b.Animation("idle", 1); }, "animation 'idle': declared twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Created before the builder, so an error logged while adding or while building is captured.
    Engine::LogCapture log;
    SkeletonBuilder b("fixture");
    b.Bone("root").Slot("body", "root", {"part_torso"});
    b.Animation("idle", 1).Rotate("root", {{0, 0}, {1, 5}});
    c.add(b);
    auto data = b.Build();
    // Fatal, because the next lines index errors()[0].
    ASSERT_EQ(b.errors().size(), 1u);
    EXPECT_EQ(b.errors()[0], "skeleton 'fixture', " + c.error);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, b.errors()[0]));
    EXPECT_EQ(data->FindSlot("body"), 0);
    ASSERT_NE(data->FindAnimation("idle"), nullptr);
    // In the "animation twice" case this shows that the first "idle" stays with its timeline; the
    // refused second one has none.
    EXPECT_EQ(data->FindAnimation("idle")->bones.size(), 1u);
  }
}

}  // namespace
