/*
 * Defines two sample skeletons in code and hands each out as one shared, finished object. A define
 * function adds bones, then slots hung on those bones, then palettes, then animations; the
 * accessors at the end run it on a fresh builder and keep the result. Everything is joined by name
 * strings, so a renamed bone or slot has to be changed in the key tables, palettes and tint lists
 * too. Keys are offsets from the setup pose: zero movement, zero rotation, scale 1 and a white
 * tint mean rest.
 */
#include "engine/skeleton/SampleSkeletons.h"

#include <string>
#include <vector>

#include "engine/skeleton/SkeletonBuilder.h"
#include "engine/skeleton/SkeletonData.h"

namespace Engine {

namespace {

// Short names keep the key tables readable. A key that gives no curve takes the default of its key
// type, and the last key of a table is written without one.
constexpr Curve kIn = Curve::EaseIn;
constexpr Curve kOut = Curve::EaseOut;
constexpr Curve kInOut = Curve::EaseInOut;
constexpr Curve kBack = Curve::BackOut;

// The neutral tint: Skeleton multiplies a slot's colour by its tint, so white leaves the palette
// colour as it is.
constexpr Color kWhite = Color::White();

// The left limb of a pair mirrors the right one, so its rotations turn the other way.
std::vector<FloatKey> Mirror(std::vector<FloatKey> keys) {
  // The list came in by value, so only this copy changes. Times and curves stay, which keeps both
  // limbs in step: the right wing's 14 degrees at 0.4 s becomes -14 at 0.4 s. This works because
  // the setup rotations of each pair are mirrored as well.
  for (auto& key : keys) key.value = -key.value;
  return keys;
}

// A blink: open, shut for a few frames at `at`, open again; `duration` is the loop's length.
std::vector<Vec2Key> Blink(float at, float duration) {
  // For the boss, `at` 1.1 starts the closing, 1.16 has the eye at a tenth of its height and 1.23
  // has it open again, held until 1.6. The times stay ascending only while `at` is above 0 and
  // `at` + 0.13 is below `duration`. Equal first and last keys let the loop join without a jump.
  return {{0, {1, 1}}, {at, {1, 1}}, {at + 0.06f, {1, 0.1f}}, {at + 0.13f, {1, 1}}, {duration, {1, 1}}};
}

// Gives each listed slot the same colour keys, because tints are set slot by slot. The names are
// slot names, not bone names, and slots left out of the list keep their own colour.
void TintAll(SkeletonBuilder::AnimationBuilder& animation, const std::vector<std::string>& slots,
             const std::vector<ColorKey>& keys) {
  for (const auto& slot : slots) animation.Tint(slot, keys);
}

}  // namespace

// Only fills the builder and leaves Build to the caller. Each parent bone is added before its
// children, in keeping with UpdateWorldTransform, which reads a parent's matrix in the same pass
// that computes the child's.
void DefineSampleBoss(SkeletonBuilder& b) {
  // Bones. The boss hovers: "body" carries everything but the shadow, so idle can bob it.
  b.Bone("root");
  // Since it stays put while the body moves, height is suggested by scaling: idle shrinks it to
  // 0.86 at the top of the hover, and lose widens it to 1.25 as the body sinks.
  b.Bone("shadow", "root", {0, 0.05f});
  // The hover height also sets how far "lose" may drop. Its last key is -0.85, leaving the body at
  // 0.35; the torso sprite reaches 0.25 below its bone (offset 0.55, half height 0.8), so it ends
  // about 0.1 above the root before the tilt is counted.
  b.Bone("body", "root", {0, 1.2f});
  b.Bone("torso", "body");
  b.Bone("tail", "body", {0.2f, 0.15f}, -30);
  // The -1 in the x scale flips this wing, so both wings can use the same sprite and the same
  // positive offset while this one extends to the left.
  b.Bone("wing_l", "torso", {-0.45f, 1.05f}, -20, {-1, 1});
  b.Bone("wing_r", "torso", {0.45f, 1.05f}, 20);
  // The arms hang 25 degrees either side of straight down (-90): -115 here and -65 on the right.
  // Keys add to that, so a raise of 120 turns the right arm to 55 and, mirrored, the left one to
  // -235, which is the same direction as 125.
  b.Bone("arm_l", "torso", {-0.68f, 1.0f}, -115);
  // The elbow lies 0.72 along the upper arm's x axis, in that bone's own units, so it follows
  // whatever the arm does. The upper arm's sprite runs from -0.05 to 0.77 on that axis, and the
  // small overlap covers the joint when it bends.
  b.Bone("forearm_l", "arm_l", {0.72f, 0}, 20);
  b.Bone("arm_r", "torso", {0.68f, 1.0f}, -65);
  b.Bone("forearm_r", "arm_r", {0.72f, 0}, -20);
  // As a child of the torso, the head leans and breathes with it: at idle's torso scale of 1.04 in
  // y, the neck offset of 1.25 becomes 1.3.
  b.Bone("head", "torso", {0, 1.25f});
  b.Bone("horn_l", "head", {-0.36f, 0.78f}, 25);
  b.Bone("horn_r", "head", {0.36f, 0.78f}, -25);
  // The eyes and the mouth have bones of their own so that scale keys can shut or open them. Their
  // sprites have no offset from the bone, so they shrink towards their own centre instead of
  // sliding over the face.
  b.Bone("eye_l", "head", {-0.24f, 0.45f});
  b.Bone("eye_r", "head", {0.24f, 0.45f});
  b.Bone("mouth", "head", {0, 0.16f});

  // Slots, back to front. Wings, arms and tail point along their bone's x axis.
  const Color body{0.52f, 0.32f, 0.72f, 1};
  const Color limb{0.45f, 0.27f, 0.64f, 1};
  // Each slot names itself, then its bone, then the sprite with its size and an optional offset,
  // then its setup colour. The shadow is missing from the palettes and tint lists below, so it
  // keeps this colour throughout.
  b.Slot("shadow", "shadow", {"fx_circle", {1.9f, 0.38f}}, {0, 0, 0, 0.3f});
  // With a width of 1.5 and an offset of 0.68 the wing spans -0.07 to 1.43 along its bone. It
  // therefore turns about its root, not its middle.
  b.Slot("wing_l", "wing_l", {"part_wing", {1.5f, 1.05f}, {0.68f, 0.12f}}, {0.34f, 0.2f, 0.5f, 0.95f});
  b.Slot("wing_r", "wing_r", {"part_wing", {1.5f, 1.05f}, {0.68f, 0.12f}}, {0.34f, 0.2f, 0.5f, 0.95f});
  b.Slot("tail", "tail", {"part_tail", {1.15f, 0.34f}, {0.52f, 0}}, limb);
  b.Slot("arm_l", "arm_l", {"part_arm", {0.82f, 0.36f}, {0.36f, 0}}, limb);
  b.Slot("forearm_l", "forearm_l", {"part_arm", {0.72f, 0.32f}, {0.32f, 0}}, limb);
  b.Slot("arm_r", "arm_r", {"part_arm", {0.82f, 0.36f}, {0.36f, 0}}, limb);
  b.Slot("forearm_r", "forearm_r", {"part_arm", {0.72f, 0.32f}, {0.32f, 0}}, limb);
  // Added after the arms, wings and tail, so the torso covers the places where they join it.
  b.Slot("torso", "torso", {"part_torso", {1.5f, 1.6f}, {0, 0.55f}}, body);
  // The belly has no bone of its own; it sits on the torso bone and follows its lean and
  // breathing.
  b.Slot("belly", "torso", {"part_belly", {0.85f, 0.95f}, {0, 0.45f}}, {0.78f, 0.62f, 0.88f, 1});
  b.Slot("head", "head", {"part_head", {1.15f, 1.0f}, {0, 0.4f}}, body);
  // Coming after the head, the horns are drawn over it. The sprite starts 0.05 below the pivot
  // (offset 0.25 less half of 0.6), so its base stays on the head when tilted.
  b.Slot("horn_l", "horn_l", {"part_horn", {0.28f, 0.6f}, {0, 0.25f}}, {0.95f, 0.9f, 0.8f, 1});
  b.Slot("horn_r", "horn_r", {"part_horn", {0.28f, 0.6f}, {0, 0.25f}}, {0.95f, 0.9f, 0.8f, 1});
  b.Slot("eye_l", "eye_l", {"part_eye", {0.26f, 0.2f}}, {1, 0.85f, 0.2f, 1});
  b.Slot("eye_r", "eye_r", {"part_eye", {0.26f, 0.2f}}, {1, 0.85f, 0.2f, 1});
  b.Slot("mouth", "mouth", {"part_mouth", {0.4f, 0.13f}}, {0.25f, 0.08f, 0.2f, 1});

  // The slots that flash in "hurt" and fade in "lose". Horns, eyes, mouth and shadow are left out
  // and keep their colours through both.
  const std::vector<std::string> fleshy = {"torso", "belly", "head", "arm_l", "forearm_l", "arm_r",
                                           "forearm_r", "tail", "wing_l", "wing_r"};
  // Sets colours only, so a palette made with it keeps the setup sprites. The mouth and the shadow
  // are not covered and stay in their setup colours unless the palette sets them separately.
  auto paint = [&](SkeletonBuilder::SkinBuilder& palette, Color main, Color limbs, Color belly, Color wings,
                   Color horns, Color eyes) {
    palette.SlotColor("torso", main).SlotColor("head", main).SlotColor("belly", belly);
    for (const char* slot : {"arm_l", "forearm_l", "arm_r", "forearm_r", "tail"}) palette.SlotColor(slot, limbs);
    palette.SlotColor("wing_l", wings).SlotColor("wing_r", wings);
    palette.SlotColor("horn_l", horns).SlotColor("horn_r", horns);
    palette.SlotColor("eye_l", eyes).SlotColor("eye_r", eyes);
  };
  // The empty palette still has to exist: Skeleton's constructor looks it up by name, and SetSkin
  // answers false for a name it can't find, so without it nothing could switch back from "fire" or
  // "ice".
  b.Skin("default");  // the setup colours
  paint(b.Skin("fire"), {0.86f, 0.3f, 0.16f, 1}, {0.74f, 0.24f, 0.12f, 1}, {1, 0.72f, 0.32f, 1},
        {0.55f, 0.12f, 0.08f, 0.95f}, {0.28f, 0.22f, 0.22f, 1}, {1, 1, 0.6f, 1});
  // Kept as a reference so that the mouth colour below goes into the same palette that `paint`
  // fills.
  auto& ice = b.Skin("ice");
  paint(ice, {0.46f, 0.7f, 0.92f, 1}, {0.38f, 0.62f, 0.86f, 1}, {0.86f, 0.95f, 1, 1}, {0.62f, 0.86f, 1, 0.85f},
        {0.92f, 0.97f, 1, 1}, {0.3f, 1, 1, 1});
  // The setup mouth is a dark red; this palette alone swaps it for a dark blue.
  ice.SlotColor("mouth", {0.1f, 0.2f, 0.36f, 1});

  // Breathing, hovering, two wing beats and a blink per loop.
  b.Animation("idle", 1.6f)
      .Translate("body", {{0, {0, 0}, kInOut}, {0.8f, {0, 0.12f}, kInOut}, {1.6f, {0, 0}}})
      .Scale("torso", {{0, {1, 1}, kInOut}, {0.8f, {1.02f, 1.04f}, kInOut}, {1.6f, {1, 1}}})
      .Scale("shadow", {{0, {1, 1}, kInOut}, {0.8f, {0.86f, 0.86f}, kInOut}, {1.6f, {1, 1}}})
      .Rotate("head", {{0, 0, kInOut}, {0.8f, -3, kInOut}, {1.6f, 0}})
      .Rotate("wing_r", {{0, 0, kInOut}, {0.4f, 14, kInOut}, {0.8f, 0, kInOut}, {1.2f, 14, kInOut}, {1.6f, 0}})
      .Rotate("wing_l", Mirror({{0, 0, kInOut}, {0.4f, 14, kInOut}, {0.8f, 0, kInOut}, {1.2f, 14, kInOut}, {1.6f, 0}}))
      .Rotate("arm_r", {{0, 0, kInOut}, {0.8f, 5, kInOut}, {1.6f, 0}})
      .Rotate("arm_l", Mirror({{0, 0, kInOut}, {0.8f, 5, kInOut}, {1.6f, 0}}))
      .Rotate("forearm_r", {{0, 0, kInOut}, {0.9f, 7, kInOut}, {1.6f, 0}})
      .Rotate("forearm_l", Mirror({{0, 0, kInOut}, {0.9f, 7, kInOut}, {1.6f, 0}}))
      .Rotate("tail", {{0, 0, kInOut}, {0.8f, 12, kInOut}, {1.6f, 0}})
      .Scale("eye_l", Blink(1.1f, 1.6f))
      .Scale("eye_r", Blink(1.1f, 1.6f));

  // Rears up, then lunges at the board with the right claw; the blow lands at "hit".
  b.Animation("attack", 1.0f)
      .Translate("body", {{0, {0, 0}, kOut}, {0.4f, {0.05f, 0.3f}, kIn}, {0.48f, {-0.05f, -0.32f}, kOut},
                          {0.7f, {0, -0.22f}, kInOut}, {1.0f, {0, 0}}})
      .Scale("body", {{0, {1, 1}, kOut}, {0.4f, {0.95f, 0.95f}, kIn}, {0.48f, {1.12f, 1.12f}, kOut},
                      {0.7f, {1.08f, 1.08f}, kInOut}, {1.0f, {1, 1}}})
      .Rotate("torso", {{0, 0, kOut}, {0.4f, 8, kIn}, {0.48f, -10, kOut}, {0.7f, -6, kInOut}, {1.0f, 0}})
      .Rotate("arm_r", {{0, 0, kOut}, {0.4f, 110, kIn}, {0.48f, -25, kBack}, {0.7f, -15, kInOut}, {1.0f, 0}})
      .Rotate("forearm_r", {{0, 0, kOut}, {0.4f, 30, kIn}, {0.48f, -12, kOut}, {1.0f, 0}})
      .Rotate("arm_l", Mirror({{0, 0, kOut}, {0.4f, -15, kIn}, {0.48f, 20, kOut}, {1.0f, 0}}))
      .Rotate("wing_r", {{0, 0, kOut}, {0.4f, 25, kIn}, {0.48f, -10, kOut}, {1.0f, 0}})
      .Rotate("wing_l", Mirror({{0, 0, kOut}, {0.4f, 25, kIn}, {0.48f, -10, kOut}, {1.0f, 0}}))
      .Rotate("head", {{0, 0, kOut}, {0.4f, 6, kIn}, {0.48f, -8, kOut}, {1.0f, 0}})
      .Scale("eye_l", {{0, {1, 1}}, {0.3f, {1.2f, 0.6f}}, {0.8f, {1.2f, 0.6f}}, {1.0f, {1, 1}}})
      .Scale("eye_r", {{0, {1, 1}}, {0.3f, {1.2f, 0.6f}}, {0.8f, {1.2f, 0.6f}}, {1.0f, {1, 1}}})
      .Scale("mouth", {{0, {1, 1}}, {0.4f, {1, 1}, kOut}, {0.46f, {1.2f, 2.4f}}, {0.7f, {1.2f, 2.2f}}, {1.0f, {1, 1}}})
      .Event("hit", 0.48f);

  // Knocked up and back, flashes red, squeezes its eyes.
  auto& hurt = b.Animation("hurt", 0.5f)
                   .Translate("body", {{0, {0, 0}, kOut}, {0.08f, {0.25f, 0.15f}, kInOut}, {0.5f, {0, 0}}})
                   .Rotate("torso", {{0, 0, kOut}, {0.08f, -12, kInOut}, {0.5f, 0}})
                   .Rotate("head", {{0, 0, kOut}, {0.1f, -18, kInOut}, {0.5f, 0}})
                   .Rotate("arm_r", {{0, 0, kOut}, {0.1f, 30, kInOut}, {0.5f, 0}})
                   .Rotate("arm_l", Mirror({{0, 0, kOut}, {0.1f, 30, kInOut}, {0.5f, 0}}))
                   .Rotate("wing_r", {{0, 0, kOut}, {0.1f, -15, kInOut}, {0.5f, 0}})
                   .Rotate("wing_l", Mirror({{0, 0, kOut}, {0.1f, -15, kInOut}, {0.5f, 0}}))
                   .Scale("eye_l", {{0, {1, 1}}, {0.06f, {1.1f, 0.25f}}, {0.35f, {1.1f, 0.25f}}, {0.5f, {1, 1}}})
                   .Scale("eye_r", {{0, {1, 1}}, {0.06f, {1.1f, 0.25f}}, {0.35f, {1.1f, 0.25f}}, {0.5f, {1, 1}}});
  // The tint multiplies the palette colour, so the flash works in each skin by cutting green and
  // blue. The "ice" torso {0.46, 0.7, 0.92} becomes about {0.46, 0.32, 0.41} at 0.05 s. White at 0
  // and at 0.5, the clip's length, means it starts and ends in its normal colours.
  TintAll(hurt, fleshy, {{0, kWhite}, {0.05f, {1, 0.45f, 0.45f, 1}}, {0.3f, {1, 0.75f, 0.75f, 1}}, {0.5f, kWhite}});

  // Rises with both arms up and wings spread; the spell leaves at "cast".
  b.Animation("cast", 1.2f)
      .Translate("body", {{0, {0, 0}, kInOut}, {0.6f, {0, 0.35f}, kInOut}, {0.75f, {0, 0.42f}, kOut}, {1.2f, {0, 0}}})
      .Translate("head", {{0, {0, 0}, kInOut}, {0.6f, {0, 0.08f}, kInOut}, {1.2f, {0, 0}}})
      .Rotate("arm_r", {{0, 0, kInOut}, {0.6f, 120, kInOut}, {0.75f, 132, kOut}, {1.2f, 0}})
      .Rotate("arm_l", Mirror({{0, 0, kInOut}, {0.6f, 120, kInOut}, {0.75f, 132, kOut}, {1.2f, 0}}))
      .Rotate("forearm_r", {{0, 0, kInOut}, {0.6f, 20, kInOut}, {1.2f, 0}})
      .Rotate("forearm_l", Mirror({{0, 0, kInOut}, {0.6f, 20, kInOut}, {1.2f, 0}}))
      .Rotate("wing_r", {{0, 0, kInOut}, {0.6f, 30, kInOut}, {0.75f, 36, kOut}, {1.2f, 0}})
      .Rotate("wing_l", Mirror({{0, 0, kInOut}, {0.6f, 30, kInOut}, {0.75f, 36, kOut}, {1.2f, 0}}))
      .Scale("eye_l", {{0, {1, 1}, kInOut}, {0.6f, {1.3f, 1.3f}}, {0.8f, {1.3f, 1.3f}, kInOut}, {1.2f, {1, 1}}})
      .Scale("eye_r", {{0, {1, 1}, kInOut}, {0.6f, {1.3f, 1.3f}}, {0.8f, {1.3f, 1.3f}, kInOut}, {1.2f, {1, 1}}})
      .Scale("mouth", {{0, {1, 1}}, {0.7f, {1, 1}}, {0.75f, {1.1f, 2}}, {1.0f, {1.1f, 2}}, {1.2f, {1, 1}}})
      .Event("cast", 0.75f);

  // Two gleeful bounces with the arms thrown up; starts and ends at rest, so it loops.
  b.Animation("win", 1.2f)
      .Translate("body", {{0, {0, 0}, kOut}, {0.3f, {0, 0.45f}, kIn}, {0.6f, {0, 0}, kOut}, {0.9f, {0, 0.45f}, kIn},
                          {1.2f, {0, 0}}})
      .Scale("torso", {{0, {1, 1}}, {0.3f, {0.96f, 1.05f}}, {0.6f, {1.06f, 0.94f}}, {0.9f, {0.96f, 1.05f}},
                       {1.2f, {1, 1}}})
      .Rotate("arm_r", {{0, 0, kOut}, {0.25f, 120, kInOut}, {0.6f, 95, kInOut}, {0.9f, 125, kInOut}, {1.2f, 0}})
      .Rotate("arm_l", Mirror({{0, 0, kOut}, {0.25f, 120, kInOut}, {0.6f, 95, kInOut}, {0.9f, 125, kInOut}, {1.2f, 0}}))
      .Rotate("head", {{0, 0, kInOut}, {0.3f, 8, kInOut}, {0.6f, -8, kInOut}, {0.9f, 8, kInOut}, {1.2f, 0}})
      .Rotate("wing_r", {{0, 0, kInOut}, {0.15f, 20, kInOut}, {0.3f, 0, kInOut}, {0.45f, 20, kInOut}, {0.6f, 0, kInOut},
                         {0.75f, 20, kInOut}, {0.9f, 0, kInOut}, {1.05f, 20, kInOut}, {1.2f, 0}})
      .Rotate("wing_l", Mirror({{0, 0, kInOut}, {0.15f, 20, kInOut}, {0.3f, 0, kInOut}, {0.45f, 20, kInOut},
                                {0.6f, 0, kInOut}, {0.75f, 20, kInOut}, {0.9f, 0, kInOut}, {1.05f, 20, kInOut}, {1.2f, 0}}))
      .Scale("mouth", {{0, {1, 1}, kOut}, {0.2f, {1.4f, 1.8f}}, {1.0f, {1.4f, 1.8f}, kInOut}, {1.2f, {1, 1}}});

  // Sags to the ground, wings drooping, eyes shut, colour draining; holds the last pose.
  auto& lose = b.Animation("lose", 1.4f)
                   .Translate("body", {{0, {0, 0}, kOut}, {0.15f, {0.05f, 0.2f}, kIn}, {0.9f, {0, -0.9f}, kOut}, {1.4f, {0, -0.85f}}})
                   .Scale("shadow", {{0, {1, 1}, kIn}, {0.9f, {1.25f, 1.25f}}, {1.4f, {1.25f, 1.25f}}})
                   .Rotate("torso", {{0, 0, kOut}, {0.15f, -5, kIn}, {0.9f, -18, kOut}, {1.4f, -20}})
                   .Rotate("head", {{0, 0, kOut}, {0.3f, 10, kIn}, {1.0f, -35, kOut}, {1.4f, -32}})
                   .Rotate("arm_r", {{0, 0, kInOut}, {1.0f, -25, kOut}, {1.4f, -22}})
                   .Rotate("arm_l", Mirror({{0, 0, kInOut}, {1.0f, -25, kOut}, {1.4f, -22}}))
                   .Rotate("wing_r", {{0, 0, kInOut}, {1.0f, -45, kOut}, {1.4f, -42}})
                   .Rotate("wing_l", Mirror({{0, 0, kInOut}, {1.0f, -45, kOut}, {1.4f, -42}}))
                   .Scale("eye_l", {{0, {1, 1}}, {0.6f, {1, 1}}, {0.8f, {1.1f, 0.15f}}, {1.4f, {1.1f, 0.15f}}})
                   .Scale("eye_r", {{0, {1, 1}}, {0.6f, {1, 1}}, {0.8f, {1.1f, 0.15f}}, {1.4f, {1.1f, 0.15f}}})
                   .Scale("mouth", {{0, {1, 1}}, {0.8f, {1.2f, 0.5f}}, {1.4f, {1.2f, 0.5f}}});
  // The fade doesn't return to white, which suits the held last pose. The setup torso {0.52, 0.32,
  // 0.72} ends near {0.32, 0.2, 0.49}. The last key falls on the clip's length, so the colour is
  // still changing until the very end.
  TintAll(lose, fleshy, {{0, kWhite, kInOut}, {1.4f, {0.62f, 0.62f, 0.68f, 1}}});
}

void DefineSampleCompanion(SkeletonBuilder& b) {
  // Bones. A round creature sitting on the ground; "body" squashes and hops.
  b.Bone("root");
  // No animation here keys the shadow, so it keeps its size and place while the body hops.
  b.Bone("shadow", "root", {0, 0.04f});
  // There is no separate torso bone, so squashing this one also moves and squashes the head, ears,
  // arms and tail. At idle's 0.95 in y the head's offset of 0.52 shrinks to 0.494.
  b.Bone("body", "root", {0, 0.45f});
  b.Bone("tail", "body", {0.34f, -0.22f}, -20);
  b.Bone("head", "body", {0, 0.52f});
  // The ears point along their bone's y axis, so a mirrored pair is 30 and -30. The arms below
  // point along x and mirror around -90 instead.
  b.Bone("ear_l", "head", {-0.28f, 0.5f}, 30);
  b.Bone("ear_r", "head", {0.28f, 0.5f}, -30);
  b.Bone("eye_l", "head", {-0.17f, 0.24f});
  b.Bone("eye_r", "head", {0.17f, 0.24f});
  b.Bone("mouth", "head", {0, 0.05f});
  // 60 degrees either side of straight down, with no forearm. The attack's 95 takes the right arm
  // from -30 to 65, close to upright.
  b.Bone("arm_l", "body", {-0.42f, 0.02f}, -150);
  b.Bone("arm_r", "body", {0.42f, 0.02f}, -30);

  const Color main{0.45f, 0.82f, 0.55f, 1};
  const Color darker{0.36f, 0.7f, 0.46f, 1};
  b.Slot("shadow", "shadow", {"fx_circle", {1.05f, 0.22f}}, {0, 0, 0, 0.28f});
  b.Slot("tail", "tail", {"part_tail", {0.5f, 0.18f}, {0.22f, 0}}, darker);
  // Slot and bone names differ here: palettes and tints address "torso", while movement and scale
  // keys address "body".
  b.Slot("torso", "body", {"part_torso", {1.0f, 0.86f}, {0, 0.05f}}, main);
  b.Slot("belly", "body", {"part_belly", {0.6f, 0.5f}, {0, -0.02f}}, {0.86f, 0.97f, 0.84f, 1});
  // Added before the head, so the head hides the base of the ears, unlike the boss's horns, which
  // lie on top.
  b.Slot("ear_l", "ear_l", {"part_horn", {0.24f, 0.42f}, {0, 0.16f}}, darker);
  b.Slot("ear_r", "ear_r", {"part_horn", {0.24f, 0.42f}, {0, 0.16f}}, darker);
  b.Slot("head", "head", {"part_head", {0.86f, 0.76f}, {0, 0.2f}}, main);
  b.Slot("eye_l", "eye_l", {"part_eye", {0.2f, 0.23f}}, {0.14f, 0.14f, 0.2f, 1});
  b.Slot("eye_r", "eye_r", {"part_eye", {0.2f, 0.23f}}, {0.14f, 0.14f, 0.2f, 1});
  b.Slot("mouth", "mouth", {"part_mouth", {0.22f, 0.08f}}, {0.62f, 0.2f, 0.26f, 1});
  // The arms come last and pass in front of the body and face when raised; the boss's are behind
  // its torso.
  b.Slot("arm_l", "arm_l", {"part_arm", {0.4f, 0.2f}, {0.16f, 0}}, darker);
  b.Slot("arm_r", "arm_r", {"part_arm", {0.4f, 0.2f}, {0.16f, 0}}, darker);

  // The ears take the limb colour. Eyes, mouth and shadow keep their setup colours in every
  // palette of this skeleton.
  auto paint = [&](SkeletonBuilder::SkinBuilder& palette, Color body, Color limbs, Color belly) {
    palette.SlotColor("torso", body).SlotColor("head", body).SlotColor("belly", belly);
    for (const char* slot : {"tail", "ear_l", "ear_r", "arm_l", "arm_r"}) palette.SlotColor(slot, limbs);
  };
  b.Skin("default");
  paint(b.Skin("fire"), {1, 0.6f, 0.26f, 1}, {0.9f, 0.42f, 0.16f, 1}, {1, 0.9f, 0.62f, 1});
  paint(b.Skin("ice"), {0.6f, 0.82f, 1, 1}, {0.46f, 0.68f, 0.95f, 1}, {0.92f, 0.97f, 1, 1});

  // This skeleton's own list, with ears and without forearms or wings, since the names must match
  // the slots defined above.
  const std::vector<std::string> fleshy = {"torso", "belly", "head", "tail", "ear_l", "ear_r", "arm_l", "arm_r"};

  // Squashes as it breathes, wags twice, ears lag behind, one blink.
  b.Animation("idle", 1.2f)
      .Scale("body", {{0, {1, 1}, kInOut}, {0.6f, {1.05f, 0.95f}, kInOut}, {1.2f, {1, 1}}})
      .Translate("head", {{0, {0, 0}, kInOut}, {0.6f, {0, -0.03f}, kInOut}, {1.2f, {0, 0}}})
      .Rotate("ear_r", {{0, 0, kInOut}, {0.7f, -8, kInOut}, {1.2f, 0}})
      .Rotate("ear_l", Mirror({{0, 0, kInOut}, {0.7f, -8, kInOut}, {1.2f, 0}}))
      .Rotate("tail", {{0, 0, kInOut}, {0.3f, 18, kInOut}, {0.6f, 0, kInOut}, {0.9f, 18, kInOut}, {1.2f, 0}})
      .Rotate("arm_r", {{0, 0, kInOut}, {0.6f, 8, kInOut}, {1.2f, 0}})
      .Rotate("arm_l", Mirror({{0, 0, kInOut}, {0.6f, 8, kInOut}, {1.2f, 0}}))
      .Scale("eye_l", Blink(0.85f, 1.2f))
      .Scale("eye_r", Blink(0.85f, 1.2f));

  // Crouches, springs up and bumps whatever is above it; contact at "hit".
  b.Animation("attack", 0.8f)
      .Translate("body", {{0, {0, 0}, kOut}, {0.22f, {0, -0.08f}, kIn}, {0.42f, {0, 0.55f}, kOut}, {0.55f, {0, 0.4f}, kIn},
                          {0.8f, {0, 0}}})
      .Scale("body", {{0, {1, 1}, kOut}, {0.22f, {1.18f, 0.8f}, kIn}, {0.42f, {0.88f, 1.15f}, kOut},
                      {0.55f, {1.08f, 0.92f}, kInOut}, {0.8f, {1, 1}}})
      .Rotate("arm_r", {{0, 0, kOut}, {0.22f, -20, kIn}, {0.42f, 95, kBack}, {0.8f, 0}})
      .Rotate("arm_l", Mirror({{0, 0, kOut}, {0.22f, -20, kIn}, {0.42f, 95, kBack}, {0.8f, 0}}))
      .Rotate("ear_r", {{0, 0}, {0.22f, 15}, {0.42f, -25, kOut}, {0.8f, 0}})
      .Rotate("ear_l", Mirror({{0, 0}, {0.22f, 15}, {0.42f, -25, kOut}, {0.8f, 0}}))
      .Scale("eye_l", {{0, {1, 1}}, {0.2f, {1.1f, 0.5f}}, {0.6f, {1.1f, 0.5f}}, {0.8f, {1, 1}}})
      .Scale("eye_r", {{0, {1, 1}}, {0.2f, {1.1f, 0.5f}}, {0.6f, {1.1f, 0.5f}}, {0.8f, {1, 1}}})
      .Event("hit", 0.42f);

  // Flinches sideways, squeezed, flashing red.
  auto& hurt = b.Animation("hurt", 0.45f)
                   .Translate("body", {{0, {0, 0}, kOut}, {0.07f, {-0.15f, 0}, kInOut}, {0.45f, {0, 0}}})
                   .Scale("body", {{0, {1, 1}, kOut}, {0.07f, {0.85f, 1.1f}, kInOut}, {0.45f, {1, 1}}})
                   .Rotate("head", {{0, 0, kOut}, {0.08f, 12, kInOut}, {0.45f, 0}})
                   .Scale("eye_l", {{0, {1, 1}}, {0.05f, {1.1f, 0.2f}}, {0.3f, {1.1f, 0.2f}}, {0.45f, {1, 1}}})
                   .Scale("eye_r", {{0, {1, 1}}, {0.05f, {1.1f, 0.2f}}, {0.3f, {1.1f, 0.2f}}, {0.45f, {1, 1}}});
  // Same flash as the boss's with times fitted to this clip: back to white at 0.45 s, its full
  // length. At the peak the setup green {0.45, 0.82, 0.55} turns to about {0.45, 0.37, 0.25}.
  TintAll(hurt, fleshy, {{0, kWhite}, {0.05f, {1, 0.45f, 0.45f, 1}}, {0.28f, {1, 0.75f, 0.75f, 1}}, {0.45f, kWhite}});

  // Gathers itself, stretches up with both arms raised; the spell leaves at "cast".
  b.Animation("cast", 1.0f)
      .Scale("body", {{0, {1, 1}, kOut}, {0.4f, {1.15f, 0.85f}, kOut}, {0.55f, {0.9f, 1.2f}, kOut}, {1.0f, {1, 1}}})
      .Translate("body", {{0, {0, 0}}, {0.4f, {0, -0.05f}, kOut}, {0.55f, {0, 0.12f}, kInOut}, {1.0f, {0, 0}}})
      .Rotate("arm_r", {{0, 0, kInOut}, {0.4f, 20, kOut}, {0.55f, 110, kInOut}, {1.0f, 0}})
      .Rotate("arm_l", Mirror({{0, 0, kInOut}, {0.4f, 20, kOut}, {0.55f, 110, kInOut}, {1.0f, 0}}))
      .Rotate("ear_r", {{0, 0}, {0.55f, 20, kInOut}, {1.0f, 0}})
      .Rotate("ear_l", Mirror({{0, 0}, {0.55f, 20, kInOut}, {1.0f, 0}}))
      .Scale("eye_l", {{0, {1, 1}}, {0.4f, {1, 0.1f}}, {0.55f, {1.25f, 1.25f}}, {1.0f, {1, 1}}})
      .Scale("eye_r", {{0, {1, 1}}, {0.4f, {1, 0.1f}}, {0.55f, {1.25f, 1.25f}}, {1.0f, {1, 1}}})
      .Event("cast", 0.55f);

  // Happy hops with waving arms; starts and ends at rest, so it loops.
  b.Animation("win", 0.8f)
      .Translate("body", {{0, {0, 0}, kOut}, {0.2f, {0, 0.35f}, kIn}, {0.4f, {0, 0}, kOut}, {0.6f, {0, 0.35f}, kIn},
                          {0.8f, {0, 0}}})
      .Scale("body", {{0, {1.1f, 0.9f}, kOut}, {0.2f, {0.94f, 1.08f}, kIn}, {0.4f, {1.1f, 0.9f}, kOut},
                      {0.6f, {0.94f, 1.08f}, kIn}, {0.8f, {1.1f, 0.9f}}})
      .Rotate("arm_r", {{0, 40, kInOut}, {0.2f, 110, kInOut}, {0.4f, 40, kInOut}, {0.6f, 110, kInOut}, {0.8f, 40}})
      .Rotate("arm_l", Mirror({{0, 40, kInOut}, {0.2f, 110, kInOut}, {0.4f, 40, kInOut}, {0.6f, 110, kInOut}, {0.8f, 40}}))
      .Scale("mouth", {{0, {1.3f, 2}}, {0.8f, {1.3f, 2}}});

  // Melts down flat, ears drooping, eyes shut, colour draining; holds the last pose.
  auto& lose = b.Animation("lose", 1.0f)
                   .Scale("body", {{0, {1, 1}, kOut}, {0.3f, {1.05f, 0.95f}, kInOut}, {1.0f, {1.25f, 0.62f}}})
                   .Translate("body", {{0, {0, 0}, kInOut}, {1.0f, {0, -0.12f}}})
                   .Rotate("head", {{0, 0, kInOut}, {1.0f, -10}})
                   .Rotate("ear_r", {{0, 0, kInOut}, {1.0f, -55}})
                   .Rotate("ear_l", Mirror({{0, 0, kInOut}, {1.0f, -55}}))
                   .Scale("eye_l", {{0, {1, 1}}, {0.5f, {1, 1}}, {0.65f, {1.1f, 0.12f}}, {1.0f, {1.1f, 0.12f}}})
                   .Scale("eye_r", {{0, {1, 1}}, {0.5f, {1, 1}}, {0.65f, {1.1f, 0.12f}}, {1.0f, {1.1f, 0.12f}}})
                   .Scale("mouth", {{0, {1, 1}}, {0.6f, {0.8f, 0.6f}}, {1.0f, {0.8f, 0.6f}}});
  // Ends on the same grey as the boss, but reaches it at 1.0 s, where this shorter clip stops.
  TintAll(lose, fleshy, {{0, kWhite, kInOut}, {1.0f, {0.62f, 0.62f, 0.68f, 1}}});
}

// The lambda runs on the first call only, and C++ makes other threads that arrive meanwhile wait
// for it. The static keeps its own reference, so the data lives on after callers drop theirs.
std::shared_ptr<const SkeletonData> SampleBossSkeleton() {
  // Immutable once built, so every caller shares one.
  static const std::shared_ptr<const SkeletonData> data = [] {
    SkeletonBuilder builder("boss");
    DefineSampleBoss(builder);
    return builder.Build();
  }();
  return data;
}

// Has its own static, so asking for one skeleton doesn't build the other.
std::shared_ptr<const SkeletonData> SampleCompanionSkeleton() {
  static const std::shared_ptr<const SkeletonData> data = [] {
    SkeletonBuilder builder("companion");
    DefineSampleCompanion(builder);
    return builder.Build();
  }();
  return data;
}

}  // namespace Engine
