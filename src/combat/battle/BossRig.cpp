#include "combat/battle/BossRig.h"

#include "engine/skeleton/SampleSkeletons.h"
#include "engine/skeleton/SkeletonBuilder.h"

namespace Vexlar {

namespace {

using Engine::Curve;
using Engine::SkeletonBuilder;

void AddBattleNames(SkeletonBuilder& b) {
  constexpr Curve kInOut = Curve::EaseInOut;
  constexpr Curve kOut = Curve::EaseOut;
  constexpr Curve kIn = Curve::EaseIn;
  b.Animation("Idle", 1.6f)
      .Translate("body", {{0, {0, 0}, kInOut}, {0.8f, {0, 0.12f}, kInOut}, {1.6f, {0, 0}}})
      .Rotate("wing_r", {{0, 0, kInOut}, {0.4f, 14, kInOut}, {0.8f, 0, kInOut}, {1.2f, 14, kInOut}, {1.6f, 0}})
      .Rotate("wing_l", {{0, 0, kInOut}, {0.4f, -14, kInOut}, {0.8f, 0, kInOut}, {1.2f, -14, kInOut}, {1.6f, 0}});
  // A claw, a spell and a charge: different moves, all landing well inside the turn.
  b.Animation("Attack1", 1.0f)
      .Translate("body", {{0, {0, 0}, kOut}, {0.4f, {0.05f, 0.3f}, kIn}, {0.48f, {0, -0.32f}, kOut}, {1.0f, {0, 0}}})
      .Rotate("arm_r", {{0, 0, kOut}, {0.4f, 110, kIn}, {0.48f, -25, kOut}, {1.0f, 0}})
      .Event("hit", 0.48f);
  b.Animation("Attack2", 1.2f)
      .Scale("body", {{0, {1, 1}, kOut}, {0.5f, {1.1f, 1.1f}, kIn}, {0.6f, {0.96f, 0.96f}, kOut}, {1.2f, {1, 1}}})
      .Rotate("arm_l", {{0, 0, kOut}, {0.5f, -90, kIn}, {0.6f, 10, kOut}, {1.2f, 0}})
      .Rotate("arm_r", {{0, 0, kOut}, {0.5f, 90, kIn}, {0.6f, -10, kOut}, {1.2f, 0}})
      .Event("hit", 0.6f);
  b.Animation("Attack3", 1.4f)
      .Translate("body", {{0, {0, 0}, kOut}, {0.6f, {0, 0.5f}, kIn}, {0.72f, {0, -0.6f}, kOut}, {1.4f, {0, 0}}})
      .Scale("body", {{0, {1, 1}, kOut}, {0.6f, {0.9f, 0.9f}, kIn}, {0.72f, {1.2f, 1.2f}, kOut}, {1.4f, {1, 1}}})
      .Event("hit", 0.72f);
  // Skin1 is the setup colours; the later skins darken towards the enraged one.
  const Engine::Color tints[] = {{1, 1, 1, 1}, {0.95f, 0.85f, 0.85f, 1}, {0.9f, 0.45f, 0.4f, 1},
                                 {0.6f, 0.5f, 0.9f, 1}, {0.4f, 0.35f, 0.45f, 1}};
  for (int i = 0; i < 5; ++i) {
    auto& skin = b.Skin("Skin" + std::to_string(i + 1));
    if (i == 0) continue;
    for (const char* slot : {"torso", "head", "arm_l", "forearm_l", "arm_r", "forearm_r", "tail"})
      skin.SlotColor(slot, tints[i]);
  }
}

}  // namespace

std::shared_ptr<const Engine::SkeletonData> BattleBossSkeleton() {
  static const std::shared_ptr<const Engine::SkeletonData> data = [] {
    SkeletonBuilder b("battle_boss");
    Engine::DefineSampleBoss(b);
    AddBattleNames(b);
    return b.Build();
  }();
  return data;
}

}  // namespace Vexlar
