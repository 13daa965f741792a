/*
 * Builds the boss skeletons in code: bones, picture slots, colour skins and animations.
 * BuildBossRig picks one of three builders: a slime, a body shaped by a BodyLook, or the sample
 * boss with battle names added. All three offer the same names, Idle, Attack1 to Attack3, Hurt,
 * Win, Lose and Skin1 to Skin5, and each attack carries a "hit" event, so battle code can treat
 * the rigs alike. BattleBossSkeleton builds a rig on first request and shares it from then on.
 */
#include "combat/battle/BossRig.h"

#include <array>
#include <string>
#include <vector>

#include "engine/skeleton/SampleSkeletons.h"
#include "engine/skeleton/SkeletonBuilder.h"
#include "engine/skeleton/SkeletonData.h"

namespace Vexlar {

namespace {

using Engine::Color;
using Engine::Curve;
using Engine::FloatKey;
using Engine::SkeletonBuilder;
using Engine::Vec2;
using Engine::Vec2Key;

// The curve given with a key shapes the stretch from that key to the next one, which is why the
// last key of a track names none.
constexpr Curve kInOut = Curve::EaseInOut;
constexpr Curve kOut = Curve::EaseOut;
constexpr Curve kIn = Curve::EaseIn;
constexpr Curve kBack = Curve::BackOut;
constexpr Color kWhite = Color::White();

// The tints table in AddSampleBattleNames has one entry per skin, so a larger count needs more
// entries there.
constexpr int kSkinCount = 5;

// Blends the colour channels from a to b and keeps a's alpha, so half-transparent parts stay that
// way. With a.r 0.5, b.r 1 and t 0.75 the red is 0.5 + 0.5 * 0.75 = 0.875; t is not clamped.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// Gives the left limb the right one's movement by negating each angle, 14 to -14, while times and
// curves stay. It works on its own copy of the keys.
std::vector<FloatKey> Mirror(std::vector<FloatKey> keys) {
  for (auto& key : keys) key.value = -key.value;
  return keys;
}

// Five phases: the setup colours, then each step further towards the boss's enraged colour.
template <typename Paint>
void AddPhaseSkins(SkeletonBuilder& b, Color rage, Paint paint) {
  for (int i = 0; i < kSkinCount; ++i) {
    auto& skin = b.Skin("Skin" + std::to_string(i + 1));
    // t is 0.1875, 0.375, 0.5625 and 0.75 for Skin2 to Skin5, so even the last phase keeps a
    // quarter of the boss's own colour. Skin1 is made but not painted and shows the setup colours.
    // The cast comes before the division, which in whole numbers would give 0 up to Skin4.
    if (i > 0) paint(skin, rage, static_cast<float>(i) / (kSkinCount - 1) * 0.75f);
  }
}

// ---------------------------------------------------------------------------------------------
// The standing bosses share one body plan: every bone is always there (so one set of animations
// fits all), while the slots — horns, crown, wings, tail — come and go with the boss's look.
struct BodyLook {
  // main paints the torso and head, limb the arms and tail, accent the horns and crown.
  Color main{}, limb{}, belly{}, accent{}, eyes{}, wings{};
  bool horns = false, crown = false, wingsShown = false, tail = false;
  Vec2 torso{1.5f, 1.6f};
  Vec2 head{1.15f, 1.0f};
  float armLength = 1;  // of the sample's
  float tempo = 1;      // >1 is slower, heavier moves
  Color rage{0.3f, 0.1f, 0.1f, 1};  // the enraged phase leans towards it
};

BodyLook LookOf(BossSkill boss) {
  BodyLook look;
  // Each boss case first assigns the whole struct from six colours, which puts the other members
  // back to their defaults. Sizes, flags, tempo and rage must therefore be set after it. The sixth
  // colour is for the wings and goes unseen where wingsShown is false.
  switch (boss) {
    case BossSkill::Eri:  // a slim blade-dancer in crimson and steel
      look = {{0.78f, 0.16f, 0.22f, 1}, {0.3f, 0.3f, 0.36f, 1}, {0.9f, 0.85f, 0.88f, 1}, {0.85f, 0.88f, 0.95f, 1},
              {1, 0.9f, 0.3f, 1}, {0, 0, 0, 0}};
      look.horns = true, look.torso = {1.2f, 1.7f}, look.head = {1.0f, 0.95f}, look.armLength = 1.15f;
      // A tempo of 0.85 shortens Attack1 from 1.0 to 0.85 s and moves its hit from 0.48 to 0.408
      // s.
      look.tempo = 0.85f, look.rage = {0.35f, 0.02f, 0.08f, 1};
      break;
    case BossSkill::Edchina:  // a fire witch with ember wings
      look = {{0.92f, 0.42f, 0.12f, 1}, {0.7f, 0.26f, 0.1f, 1}, {1, 0.8f, 0.4f, 1}, {1, 0.85f, 0.2f, 1},
              {1, 1, 0.6f, 1}, {0.9f, 0.3f, 0.05f, 0.9f}};
      look.crown = true, look.wingsShown = true, look.rage = {0.5f, 0.05f, 0.02f, 1};
      break;
    case BossSkill::Yuuko:  // a plant spirit, moss and violet pollen
      look = {{0.35f, 0.66f, 0.3f, 1}, {0.28f, 0.5f, 0.22f, 1}, {0.8f, 0.6f, 0.9f, 1}, {0.86f, 0.5f, 0.9f, 1},
              {0.95f, 0.9f, 0.3f, 1}, {0.55f, 0.8f, 0.4f, 0.85f}};
      look.wingsShown = true, look.tail = true, look.torso = {1.6f, 1.5f}, look.tempo = 1.1f;
      look.rage = {0.3f, 0.1f, 0.4f, 1};
      break;
    case BossSkill::Kurumi:  // a healer of light, ivory and gold
      look = {{0.95f, 0.92f, 0.82f, 1}, {0.88f, 0.8f, 0.6f, 1}, {1, 1, 0.9f, 1}, {1, 0.8f, 0.2f, 1},
              {0.4f, 0.7f, 1, 1}, {1, 0.95f, 0.75f, 0.9f}};
      look.crown = true, look.wingsShown = true, look.head = {1.2f, 1.05f}, look.rage = {0.9f, 0.45f, 0.15f, 1};
      break;
    case BossSkill::Kiana:  // an ice queen
      look = {{0.5f, 0.74f, 0.95f, 1}, {0.4f, 0.62f, 0.88f, 1}, {0.88f, 0.96f, 1, 1}, {0.92f, 0.98f, 1, 1},
              {0.3f, 1, 1, 1}, {0.7f, 0.9f, 1, 0.8f}};
      look.crown = true, look.horns = true, look.wingsShown = true, look.rage = {0.12f, 0.2f, 0.55f, 1};
      break;
    case BossSkill::Valkyrie:  // an armoured gunner: broad, heavy, slow
      look = {{0.62f, 0.64f, 0.7f, 1}, {0.45f, 0.47f, 0.55f, 1}, {0.3f, 0.8f, 1, 1}, {0.95f, 0.8f, 0.3f, 1},
              {0.3f, 0.9f, 1, 1}, {0.85f, 0.88f, 0.95f, 0.95f}};
      look.wingsShown = true, look.torso = {1.8f, 1.7f}, look.armLength = 1.1f, look.tempo = 1.2f;
      look.rage = {0.55f, 0.2f, 0.15f, 1};
      break;
    case BossSkill::Thoerys:  // a desert god with a watching eye
      look = {{0.85f, 0.7f, 0.35f, 1}, {0.6f, 0.45f, 0.2f, 1}, {0.2f, 0.5f, 0.6f, 1}, {1, 0.85f, 0.3f, 1},
              {0.3f, 1, 0.8f, 1}, {0, 0, 0, 0}};
      look.crown = true, look.horns = true, look.tail = true, look.torso = {1.7f, 1.8f}, look.tempo = 1.1f;
      look.rage = {0.45f, 0.2f, 0.1f, 1};
      break;
    case BossSkill::Carly:  // a candy bee: pink, round and quick
      look = {{1, 0.62f, 0.78f, 1}, {0.95f, 0.85f, 0.3f, 1}, {1, 0.95f, 0.7f, 1}, {0.55f, 0.3f, 0.2f, 1},
              {0.3f, 0.15f, 0.3f, 1}, {0.9f, 0.95f, 1, 0.7f}};
      look.wingsShown = true, look.horns = true, look.torso = {1.5f, 1.4f}, look.head = {1.3f, 1.1f};
      look.armLength = 0.85f, look.tempo = 0.9f, look.rage = {0.7f, 0.1f, 0.35f, 1};
      break;
    case BossSkill::Armala:  // a stone brute with huge fists
      look = {{0.5f, 0.45f, 0.4f, 1}, {0.42f, 0.38f, 0.33f, 1}, {0.7f, 0.62f, 0.5f, 1}, {0.3f, 0.25f, 0.22f, 1},
              {1, 0.5f, 0.1f, 1}, {0, 0, 0, 0}};
      look.horns = true, look.torso = {2.0f, 1.8f}, look.head = {0.95f, 0.85f}, look.armLength = 1.3f;
      look.tempo = 1.25f, look.rage = {0.5f, 0.15f, 0.08f, 1};
      break;
    default:
      break;
  }
  return look;
}

// Adds the shared body to the builder: bones sized by the look, then slots, phase skins and
// animations that refer to those bones and slots by name. Renaming a bone or slot here means
// renaming it in the skins and animations below too.
void DefineBody(SkeletonBuilder& b, const BodyLook& look) {
  // Distance from shoulder to elbow. The arm picture is a little longer, 0.82 against 0.72 at
  // armLength 1, so the two pieces overlap at the joint.
  const float arm = 0.72f * look.armLength;
  // For Armala's torso of 2.0 by 1.8 this gives a torsoTop of 1.116 and a shoulderX of 0.9.
  const float torsoTop = look.torso.y * 0.62f;
  const float shoulderX = look.torso.x * 0.45f;
  b.Bone("root");
  // Hangs from root and not from body, so it stays on the ground while the body bobs, jumps or
  // sinks.
  b.Bone("shadow", "root", {0, 0.05f});
  b.Bone("body", "root", {0, 1.2f});
  b.Bone("torso", "body");
  b.Bone("tail", "body", {0.2f, 0.15f}, -30);
  b.Bone("wing_l", "torso", {-shoulderX * 0.7f, torsoTop}, -20, {-1, 1});
  b.Bone("wing_r", "torso", {shoulderX * 0.7f, torsoTop}, 20);
  // An arm points along its own x axis, so -90 would hang straight down; -115 and -65 spread the
  // two arms 25 degrees to either side. The forearms turn back by 20, to -95 and -85.
  b.Bone("arm_l", "torso", {-shoulderX, torsoTop}, -115);
  b.Bone("forearm_l", "arm_l", {arm, 0}, 20);
  b.Bone("arm_r", "torso", {shoulderX, torsoTop}, -65);
  b.Bone("forearm_r", "arm_r", {arm, 0}, -20);
  b.Bone("head", "torso", {0, look.torso.y * 0.78f});
  b.Bone("crown", "head", {0, look.head.y * 0.85f});
  b.Bone("horn_l", "head", {-look.head.x * 0.3f, look.head.y * 0.75f}, 25);
  b.Bone("horn_r", "head", {look.head.x * 0.3f, look.head.y * 0.75f}, -25);
  b.Bone("eye_l", "head", {-look.head.x * 0.21f, look.head.y * 0.45f});
  b.Bone("eye_r", "head", {look.head.x * 0.21f, look.head.y * 0.45f});
  b.Bone("mouth", "head", {0, look.head.y * 0.16f});

  const Vec2 armSize{0.82f * look.armLength, 0.36f};
  const Vec2 forearmSize{0.72f * look.armLength, 0.32f};
  b.Slot("shadow", "shadow", {"fx_circle", {look.torso.x * 1.25f, 0.38f}}, {0, 0, 0, 0.3f});
  if (look.wingsShown) {
    b.Slot("wing_l", "wing_l", {"part_wing", {1.5f, 1.05f}, {0.68f, 0.12f}}, look.wings);
    b.Slot("wing_r", "wing_r", {"part_wing", {1.5f, 1.05f}, {0.68f, 0.12f}}, look.wings);
  }
  if (look.tail) b.Slot("tail", "tail", {"part_tail", {1.15f, 0.34f}, {0.52f, 0}}, look.limb);
  b.Slot("arm_l", "arm_l", {"part_arm", armSize, {armSize.x * 0.44f, 0}}, look.limb);
  b.Slot("forearm_l", "forearm_l", {"part_forearm", forearmSize, {forearmSize.x * 0.44f, 0}}, look.limb);
  b.Slot("arm_r", "arm_r", {"part_arm", armSize, {armSize.x * 0.44f, 0}}, look.limb);
  b.Slot("forearm_r", "forearm_r", {"part_forearm", forearmSize, {forearmSize.x * 0.44f, 0}}, look.limb);
  b.Slot("torso", "torso", {"part_torso", look.torso, {0, look.torso.y * 0.34f}}, look.main);
  b.Slot("belly", "torso", {"part_belly", look.torso * 0.57f, {0, look.torso.y * 0.28f}}, look.belly);
  b.Slot("head", "head", {"part_head", look.head, {0, look.head.y * 0.4f}}, look.main);
  if (look.horns) {
    b.Slot("horn_l", "horn_l", {"part_horn", {0.28f, 0.6f}, {0, 0.25f}}, look.accent);
    b.Slot("horn_r", "horn_r", {"part_horn", {0.28f, 0.6f}, {0, 0.25f}}, look.accent);
  }
  if (look.crown) b.Slot("crown", "crown", {"part_crown", {look.head.x * 0.7f, 0.4f}, {0, 0.15f}}, look.accent);
  b.Slot("eye_l", "eye_l", {"part_eye", {0.26f, 0.2f}}, look.eyes);
  b.Slot("eye_r", "eye_r", {"part_eye", {0.26f, 0.2f}}, look.eyes);
  b.Slot("mouth", "mouth", {"part_mouth", {0.4f, 0.13f}}, {0.25f, 0.08f, 0.2f, 1});

  // Horns, crown, wings, belly and mouth are not recoloured, so they look the same in all five
  // skins.
  AddPhaseSkins(b, look.rage, [&](SkeletonBuilder::SkinBuilder& skin, Color rage, float t) {
    skin.SlotColor("torso", Mix(look.main, rage, t)).SlotColor("head", Mix(look.main, rage, t));
    for (const char* slot : {"arm_l", "forearm_l", "arm_r", "forearm_r"}) skin.SlotColor(slot, Mix(look.limb, rage, t));
    if (look.tail) skin.SlotColor("tail", Mix(look.limb, rage, t));
    // The eyes burn brighter as the phases go on.
    const Color glare = Mix(look.eyes, {1, 0.2f, 0.1f, 1}, t);
    // Kiana's cyan eyes of 0.3, 1, 1 reach 0.825, 0.4, 0.325 in Skin5.
    skin.SlotColor("eye_l", glare).SlotColor("eye_r", glare);
  });

  // Every key time goes through T, so a heavy boss moves slower than a quick one.
  const float k = look.tempo;
  // Idle's 1.6 s become 2.0 s for Armala at 1.25 and 1.36 s for Eri at 0.85. An animation's length
  // and event times must be scaled along with its keys, otherwise a hit would drift away from its
  // pose.
  auto T = [k](float t) { return t * k; };
  const std::vector<std::string> fleshy = {"torso", "head", "arm_l", "forearm_l", "arm_r", "forearm_r"};

  // First and last keys are equal in every track, so the loop closes without a jump. The wings
  // beat twice per cycle, and the eyes blink once by shrinking to a tenth of their height between
  // 1.1 and 1.23.
  b.Animation("Idle", T(1.6f))
      .Translate("body", {{0, {0, 0}, kInOut}, {T(0.8f), {0, 0.12f}, kInOut}, {T(1.6f), {0, 0}}})
      .Scale("torso", {{0, {1, 1}, kInOut}, {T(0.8f), {1.02f, 1.04f}, kInOut}, {T(1.6f), {1, 1}}})
      .Rotate("head", {{0, 0, kInOut}, {T(0.8f), -3, kInOut}, {T(1.6f), 0}})
      .Rotate("wing_r", {{0, 0, kInOut}, {T(0.4f), 14, kInOut}, {T(0.8f), 0, kInOut}, {T(1.2f), 14, kInOut}, {T(1.6f), 0}})
      .Rotate("wing_l", Mirror({{0, 0, kInOut}, {T(0.4f), 14, kInOut}, {T(0.8f), 0, kInOut}, {T(1.2f), 14, kInOut}, {T(1.6f), 0}}))
      .Rotate("arm_r", {{0, 0, kInOut}, {T(0.8f), 5, kInOut}, {T(1.6f), 0}})
      .Rotate("arm_l", Mirror({{0, 0, kInOut}, {T(0.8f), 5, kInOut}, {T(1.6f), 0}}))
      .Rotate("tail", {{0, 0, kInOut}, {T(0.8f), 12, kInOut}, {T(1.6f), 0}})
      .Scale("eye_l", {{0, {1, 1}}, {T(1.1f), {1, 1}}, {T(1.16f), {1, 0.1f}}, {T(1.23f), {1, 1}}, {T(1.6f), {1, 1}}})
      .Scale("eye_r", {{0, {1, 1}}, {T(1.1f), {1, 1}}, {T(1.16f), {1, 0.1f}}, {T(1.23f), {1, 1}}, {T(1.6f), {1, 1}}});

  // A right-hand strike.
  b.Animation("Attack1", T(1.0f))
      .Translate("body", {{0, {0, 0}, kOut}, {T(0.4f), {0.05f, 0.3f}, kIn}, {T(0.48f), {0, -0.32f}, kOut}, {T(1.0f), {0, 0}}})
      .Rotate("torso", {{0, 0, kOut}, {T(0.4f), 8, kIn}, {T(0.48f), -10, kOut}, {T(1.0f), 0}})
      .Rotate("arm_r", {{0, 0, kOut}, {T(0.4f), 110, kIn}, {T(0.48f), -25, kBack}, {T(1.0f), 0}})
      .Rotate("forearm_r", {{0, 0, kOut}, {T(0.4f), 30, kIn}, {T(0.48f), -12, kOut}, {T(1.0f), 0}})
      .Event("hit", T(0.48f));
  // Both hands raised for a spell.
  b.Animation("Attack2", T(1.3f))
      .Translate("body", {{0, {0, 0}, kInOut}, {T(0.6f), {0, 0.35f}, kInOut}, {T(0.75f), {0, 0.42f}, kOut}, {T(1.3f), {0, 0}}})
      .Scale("body", {{0, {1, 1}, kOut}, {T(0.6f), {1.1f, 1.1f}, kIn}, {T(0.75f), {0.96f, 0.96f}, kOut}, {T(1.3f), {1, 1}}})
      .Rotate("arm_r", {{0, 0, kInOut}, {T(0.6f), 120, kInOut}, {T(0.75f), 132, kOut}, {T(1.3f), 0}})
      .Rotate("arm_l", Mirror({{0, 0, kInOut}, {T(0.6f), 120, kInOut}, {T(0.75f), 132, kOut}, {T(1.3f), 0}}))
      .Rotate("wing_r", {{0, 0, kOut}, {T(0.6f), 30, kIn}, {T(0.75f), -8, kOut}, {T(1.3f), 0}})
      .Rotate("wing_l", Mirror({{0, 0, kOut}, {T(0.6f), 30, kIn}, {T(0.75f), -8, kOut}, {T(1.3f), 0}}))
      .Event("hit", T(0.75f));
  // The ultimate: a long wind-up, a slam, a glow through the body.
  auto& ultimate =
      b.Animation("Attack3", T(1.8f))
          .Translate("body", {{0, {0, 0}, kOut}, {T(0.8f), {0, 0.55f}, kIn}, {T(0.95f), {0, -0.6f}, kOut}, {T(1.8f), {0, 0}}})
          .Scale("body", {{0, {1, 1}, kOut}, {T(0.8f), {0.9f, 0.9f}, kIn}, {T(0.95f), {1.2f, 1.2f}, kOut}, {T(1.8f), {1, 1}}})
          .Rotate("arm_r", {{0, 0, kOut}, {T(0.8f), 150, kIn}, {T(0.95f), -30, kBack}, {T(1.8f), 0}})
          .Rotate("arm_l", Mirror({{0, 0, kOut}, {T(0.8f), 150, kIn}, {T(0.95f), -30, kBack}, {T(1.8f), 0}}))
          .Event("hit", T(0.95f));
  // Tint works on one slot at a time, hence the loop. The glow peaks at 0.8, at the top of the
  // wind-up, and is back to white, the neutral tint, at 1.1, just after the hit at 0.95.
  for (const auto& slot : fleshy)
    ultimate.Tint(slot, {{0, kWhite}, {T(0.8f), {1, 0.85f, 0.6f, 1}}, {T(1.1f), kWhite}, {T(1.8f), kWhite}});

  // Times here and in Win and Lose are plain seconds and do not pass through T, so they last
  // equally long whatever the boss's tempo.
  auto& hurt = b.Animation("Hurt", 0.5f)
                   .Translate("body", {{0, {0, 0}, kOut}, {0.08f, {0.25f, 0.15f}, kInOut}, {0.5f, {0, 0}}})
                   .Rotate("torso", {{0, 0, kOut}, {0.08f, -12, kInOut}, {0.5f, 0}})
                   .Rotate("head", {{0, 0, kOut}, {0.1f, -18, kInOut}, {0.5f, 0}})
                   .Scale("eye_l", {{0, {1, 1}}, {0.06f, {1.1f, 0.25f}}, {0.35f, {1.1f, 0.25f}}, {0.5f, {1, 1}}})
                   .Scale("eye_r", {{0, {1, 1}}, {0.06f, {1.1f, 0.25f}}, {0.35f, {1.1f, 0.25f}}, {0.5f, {1, 1}}});
  for (const auto& slot : fleshy) hurt.Tint(slot, {{0, kWhite}, {0.05f, {1, 0.45f, 0.45f, 1}}, {0.5f, kWhite}});

  // Triumph: arms up, a hop; it holds the last pose.
  b.Animation("Win", 1.2f)
      .Translate("body", {{0, {0, 0}, kOut}, {0.3f, {0, 0.4f}, kIn}, {0.6f, {0, 0}, kOut}, {0.9f, {0, 0.2f}, kIn}, {1.2f, {0, 0}}})
      .Rotate("arm_r", {{0, 0, kOut}, {0.3f, 140, kInOut}, {1.2f, 140}})
      .Rotate("arm_l", Mirror({{0, 0, kOut}, {0.3f, 140, kInOut}, {1.2f, 140}}))
      .Rotate("head", {{0, 0, kOut}, {0.3f, 8, kInOut}, {1.2f, 8}});
  // Defeat: it sinks, tips over and fades out.
  auto& lose = b.Animation("Lose", 1.5f)
                   .Translate("body", {{0, {0, 0}, kIn}, {1.2f, {0.3f, -1.0f}, kOut}, {1.5f, {0.3f, -1.0f}}})
                   .Rotate("torso", {{0, 0, kIn}, {1.2f, -70, kOut}, {1.5f, -70}})
                   .Rotate("head", {{0, 0, kIn}, {0.6f, 20, kOut}, {1.5f, 20}})
                   .Scale("shadow", {{0, {1, 1}}, {1.5f, {0.4f, 0.4f}}});
  for (const char* slot : {"torso", "head", "belly", "arm_l", "forearm_l", "arm_r", "forearm_r", "eye_l", "eye_r", "mouth"})
    lose.Tint(slot, {{0, kWhite}, {1.5f, {0.6f, 0.6f, 0.6f, 0}}});
}

// ---------------------------------------------------------------------------------------------
// The slimes: a blob that squashes and stretches, in one colour per slime.
Color SlimeColor(BossSkill slime) {
  switch (slime) {
    case BossSkill::Slime1: return {0.35f, 0.85f, 0.4f, 1};   // green
    case BossSkill::Slime2: return {0.95f, 0.45f, 0.25f, 1};  // orange
    case BossSkill::Slime3: return {0.65f, 0.4f, 0.9f, 1};    // violet
    case BossSkill::Slime4: return {1, 0.85f, 0.35f, 1};      // gold
    // Reached by Slime5, the one slime without a case of its own.
    default: return {0.4f, 0.75f, 1, 1};                      // blue
  }
}

// Uses separate bones for the two kinds of motion: body carries the hops and blob the squashing.
// The face hangs from blob, so it is stretched along with it; the shadow hangs from root and stays
// on the ground.
void DefineSlime(SkeletonBuilder& b, BossSkill slime) {
  const Color main = SlimeColor(slime);
  // The enraged colour is the slime's own, darkened, with red kept most: Slime1's 0.35, 0.85, 0.4
  // becomes 0.175, 0.255, 0.14.
  const Color rage{main.r * 0.5f, main.g * 0.3f, main.b * 0.35f, 1};
  b.Bone("root");
  b.Bone("shadow", "root", {0, 0.05f});
  b.Bone("body", "root", {0, 0.1f});
  b.Bone("blob", "body");
  b.Bone("crown", "blob", {0, 1.55f});
  b.Bone("eye_l", "blob", {-0.3f, 0.85f});
  b.Bone("eye_r", "blob", {0.3f, 0.85f});
  b.Bone("mouth", "blob", {0, 0.55f});
  b.Slot("shadow", "shadow", {"fx_circle", {2.0f, 0.4f}}, {0, 0, 0, 0.3f});
  // The offset of 0.8 is half the height of 1.6, which puts the bone at the foot of the picture.
  // Scaling the blob therefore flattens it onto the ground and not towards its middle.
  b.Slot("blob", "blob", {"part_head", {2.0f, 1.6f}, {0, 0.8f}}, main);
  b.Slot("shine", "blob", {"fx_glow", {0.5f, 0.35f}, {-0.45f, 1.2f}}, {1, 1, 1, 0.6f});
  // The last slime is the king of them.
  if (slime == BossSkill::Slime5) b.Slot("crown", "crown", {"part_crown", {0.8f, 0.45f}, {0, 0.15f}}, {1, 0.85f, 0.2f, 1});
  b.Slot("eye_l", "eye_l", {"part_eye", {0.3f, 0.3f}}, {0.1f, 0.1f, 0.15f, 1});
  b.Slot("eye_r", "eye_r", {"part_eye", {0.3f, 0.3f}}, {0.1f, 0.1f, 0.15f, 1});
  b.Slot("mouth", "mouth", {"part_mouth", {0.35f, 0.12f}}, {0.2f, 0.08f, 0.12f, 1});
  // Only the blob changes with the phases; by Skin5 Slime1's green has fallen from 0.85 to about
  // 0.40.
  AddPhaseSkins(b, rage, [&](SkeletonBuilder::SkinBuilder& skin, Color target, float t) {
    skin.SlotColor("blob", Mix(main, target, t));
  });

  // Width grows as height shrinks, 1.08 by 0.92, so the blob keeps nearly the same area and looks
  // soft. The shadow widens by the same factor at the same time.
  b.Animation("Idle", 1.2f)
      .Scale("blob", {{0, {1, 1}, kInOut}, {0.6f, {1.08f, 0.92f}, kInOut}, {1.2f, {1, 1}}})
      .Scale("shadow", {{0, {1, 1}, kInOut}, {0.6f, {1.08f, 1}, kInOut}, {1.2f, {1, 1}}})
      .Scale("eye_l", {{0, {1, 1}}, {0.9f, {1, 1}}, {0.95f, {1, 0.1f}}, {1.0f, {1, 1}}, {1.2f, {1, 1}}})
      .Scale("eye_r", {{0, {1, 1}}, {0.9f, {1, 1}}, {0.95f, {1, 0.1f}}, {1.0f, {1, 1}}, {1.2f, {1, 1}}});
  // A bounce onto the board.
  b.Animation("Attack1", 1.0f)
      .Scale("blob", {{0, {1, 1}, kOut}, {0.3f, {1.25f, 0.7f}, kIn}, {0.45f, {0.8f, 1.3f}, kOut}, {0.6f, {1.3f, 0.75f}, kOut}, {1.0f, {1, 1}}})
      .Translate("body", {{0, {0, 0}}, {0.3f, {0, 0}, kOut}, {0.45f, {0, 0.8f}, kIn}, {0.6f, {0, 0}, kOut}, {1.0f, {0, 0}}})
      .Event("hit", 0.6f);
  // A spit.
  b.Animation("Attack2", 1.2f)
      .Scale("blob", {{0, {1, 1}, kOut}, {0.5f, {0.85f, 1.2f}, kIn}, {0.65f, {1.2f, 0.85f}, kOut}, {1.2f, {1, 1}}})
      .Scale("mouth", {{0, {1, 1}}, {0.5f, {1, 1}, kOut}, {0.6f, {1.4f, 3}}, {0.9f, {1.4f, 3}}, {1.2f, {1, 1}}})
      .Event("hit", 0.65f);
  // A big swell and a crash.
  b.Animation("Attack3", 1.6f)
      .Scale("blob", {{0, {1, 1}, kInOut}, {0.8f, {1.35f, 1.35f}, kIn}, {0.95f, {1.5f, 0.6f}, kOut}, {1.6f, {1, 1}}})
      .Tint("blob", {{0, kWhite}, {0.8f, {1, 0.8f, 0.8f, 1}}, {1.1f, kWhite}, {1.6f, kWhite}})
      .Event("hit", 0.95f);
  b.Animation("Hurt", 0.5f)
      .Scale("blob", {{0, {1, 1}, kOut}, {0.08f, {1.2f, 0.8f}, kInOut}, {0.5f, {1, 1}}})
      .Tint("blob", {{0, kWhite}, {0.05f, {1, 0.5f, 0.5f, 1}}, {0.5f, kWhite}})
      .Scale("eye_l", {{0, {1, 1}}, {0.06f, {1.1f, 0.25f}}, {0.35f, {1.1f, 0.25f}}, {0.5f, {1, 1}}})
      .Scale("eye_r", {{0, {1, 1}}, {0.06f, {1.1f, 0.25f}}, {0.35f, {1.1f, 0.25f}}, {0.5f, {1, 1}}});
  // The blob is flattest at 0.5 s, when the body lands from the first and higher hop.
  b.Animation("Win", 1.0f)
      .Translate("body", {{0, {0, 0}, kOut}, {0.25f, {0, 0.5f}, kIn}, {0.5f, {0, 0}, kOut}, {0.75f, {0, 0.3f}, kIn}, {1.0f, {0, 0}}})
      .Scale("blob", {{0, {1, 1}}, {0.5f, {1.2f, 0.8f}, kOut}, {1.0f, {1, 1}}});
  // Melts into a puddle.
  b.Animation("Lose", 1.4f)
      .Scale("blob", {{0, {1, 1}, kIn}, {1.2f, {1.8f, 0.15f}, kOut}, {1.4f, {1.8f, 0.15f}}})
      .Tint("blob", {{0, kWhite}, {1.4f, {0.8f, 0.8f, 0.8f, 0.2f}}})
      .Scale("eye_l", {{0, {1, 1}}, {0.3f, {1, 0.1f}}, {1.4f, {1, 0.1f}}})
      .Scale("eye_r", {{0, {1, 1}}, {0.3f, {1, 0.1f}}, {1.4f, {1, 0.1f}}});
}

// Both tests compare enum values, so they rely on BossSkill listing the bosses from Eri to Slime5
// in one run, with the slimes together at its end.
bool IsSlimeRig(BossSkill boss) { return boss >= BossSkill::Slime1 && boss <= BossSkill::Slime5; }
bool IsKnownBoss(BossSkill boss) { return boss >= BossSkill::Eri && boss <= BossSkill::Slime5; }

// The sample boss's battle names (the rig of templates with no known boss).
void AddSampleBattleNames(SkeletonBuilder& b) {
  // Only animations and skins are added here; the bones and slots they name must already come from
  // DefineSampleBoss.
  b.Animation("Idle", 1.6f)
      .Translate("body", {{0, {0, 0}, kInOut}, {0.8f, {0, 0.12f}, kInOut}, {1.6f, {0, 0}}})
      .Rotate("wing_r", {{0, 0, kInOut}, {0.4f, 14, kInOut}, {0.8f, 0, kInOut}, {1.2f, 14, kInOut}, {1.6f, 0}})
      .Rotate("wing_l", {{0, 0, kInOut}, {0.4f, -14, kInOut}, {0.8f, 0, kInOut}, {1.2f, -14, kInOut}, {1.6f, 0}});
  b.Animation("Attack1", 1.0f)
      .Translate("body", {{0, {0, 0}, kOut}, {0.4f, {0.05f, 0.3f}, kIn}, {0.48f, {0, -0.32f}, kOut}, {1.0f, {0, 0}}})
      .Rotate("arm_r", {{0, 0, kOut}, {0.4f, 110, kIn}, {0.48f, -25, kOut}, {1.0f, 0}})
      .Event("hit", 0.48f);
  b.Animation("Attack2", 1.2f)
      .Scale("body", {{0, {1, 1}, kOut}, {0.5f, {1.1f, 1.1f}, kIn}, {0.6f, {0.96f, 0.96f}, kOut}, {1.2f, {1, 1}}})
      .Rotate("arm_l", {{0, 0, kOut}, {0.5f, -90, kIn}, {0.6f, 10, kOut}, {1.2f, 0}})
      .Rotate("arm_r", {{0, 0, kOut}, {0.5f, 90, kIn}, {0.6f, -10, kOut}, {1.2f, 0}})
      .Event("hit", 0.6f);
  // The body shrinks to 0.9 while rising, then swells to 1.2 at the bottom of the drop at 0.72 s,
  // when the hit fires.
  b.Animation("Attack3", 1.4f)
      .Translate("body", {{0, {0, 0}, kOut}, {0.6f, {0, 0.5f}, kIn}, {0.72f, {0, -0.6f}, kOut}, {1.4f, {0, 0}}})
      .Scale("body", {{0, {1, 1}, kOut}, {0.6f, {0.9f, 0.9f}, kIn}, {0.72f, {1.2f, 1.2f}, kOut}, {1.4f, {1, 1}}})
      .Event("hit", 0.72f);
  b.Animation("Hurt", 0.5f)
      .Translate("body", {{0, {0, 0}, kOut}, {0.08f, {0.25f, 0.15f}, kInOut}, {0.5f, {0, 0}}});
  b.Animation("Win", 1.2f).Translate("body", {{0, {0, 0}, kOut}, {0.3f, {0, 0.4f}, kIn}, {0.6f, {0, 0}, kOut}, {1.2f, {0, 0}}});
  b.Animation("Lose", 1.5f).Translate("body", {{0, {0, 0}, kIn}, {1.5f, {0, -1.0f}}});
  // Entry i colours Skin i+1; the white first entry stands for the untouched setup look and is
  // skipped below.
  const Color tints[] = {{1, 1, 1, 1}, {0.95f, 0.85f, 0.85f, 1}, {0.9f, 0.45f, 0.4f, 1},
                         {0.6f, 0.5f, 0.9f, 1}, {0.4f, 0.35f, 0.45f, 1}};
  for (int i = 0; i < kSkinCount; ++i) {
    auto& skin = b.Skin("Skin" + std::to_string(i + 1));
    // Skin1 is still created before this, so that choosing it by name finds a skin that leaves the
    // setup colours alone.
    if (i == 0) continue;
    for (const char* slot : {"torso", "head", "arm_l", "forearm_l", "arm_r", "forearm_r", "tail"})
      skin.SlotColor(slot, tints[i]);
  }
}

}  // namespace

// Builds a fresh rig on each call and replaces the contents of errors with what the builder
// reported, so a caller can check a rig as well as use it.
std::shared_ptr<const Engine::SkeletonData> BuildBossRig(BossSkill boss, std::vector<std::string>& errors) {
  SkeletonBuilder b(IsKnownBoss(boss) ? "boss_" + std::string(EnumName(boss)) : std::string("battle_boss"));
  // Slimes count as known bosses as well, so this test has to come first, or they would get the
  // standing body.
  if (IsSlimeRig(boss)) {
    DefineSlime(b, boss);
  } else if (IsKnownBoss(boss)) {
    DefineBody(b, LookOf(boss));
  } else {
    Engine::DefineSampleBoss(b);
    AddSampleBattleNames(b);
  }
  auto data = b.Build();
  errors = b.errors();
  return data;
}

// Built once, on the first call, and shared from then on. Its error list is dropped; calling
// BuildBossRig directly is the way to see it.
std::shared_ptr<const Engine::SkeletonData> BattleBossSkeleton() {
  static const std::shared_ptr<const Engine::SkeletonData> data = [] {
    std::vector<std::string> errors;
    // The value -1 is meant to lie outside the range of known bosses and so select the sample rig.
    return BuildBossRig(static_cast<BossSkill>(-1), errors);
  }();
  return data;
}

std::shared_ptr<const Engine::SkeletonData> BattleBossSkeleton(BossSkill boss) {
  if (!IsKnownBoss(boss)) return BattleBossSkeleton();
  // One place per known boss, indexed by the enum value, which must therefore stay below 14. A rig
  // is built the first time its boss is asked for and kept until the program ends.
  static std::array<std::shared_ptr<const Engine::SkeletonData>, 14> rigs;
  auto& rig = rigs[static_cast<size_t>(boss)];
  if (rig == nullptr) {
    std::vector<std::string> errors;
    rig = BuildBossRig(boss, errors);
  }
  return rig;
}

}  // namespace Vexlar
