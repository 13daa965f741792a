/*
 * Shows a boss's character on a canvas as a stack of full-size layers, and plays its animations
 * and hurt sounds. CreateSkeletonBossCanvas builds the layers and stores them in the component's
 * refs; the Active methods then switch them on and play them, skipping those that are missing. The
 * effect skeletons are described in code, built once and shared by every canvas. Hurt sounds are
 * picked by the component's own seeded generator and sent through play_.
 */
#include "combat/presentation/SkeletonBossCanvas.h"

#include <memory>
#include <string>
#include <utility>

#include "combat/battle/BossRig.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonBuilder.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/GameOptions.h"

namespace Vexlar {

namespace {

using Engine::Color;
using Engine::Curve;
using Engine::SkeletonBuilder;

// White with no opacity, so a tint between this and kWhite changes only the alpha.
constexpr Color kClear{1, 1, 1, 0};
constexpr Color kWhite = Color::White();

// The unlock burst: a ring opening over a flash, with sparks flung outwards; it ends transparent,
// so the held last pose shows nothing.
std::shared_ptr<const Engine::SkeletonData> UnlockBurstSkeleton() {
  // A local static: the lambda runs at the first call, and later calls share the same constant
  // data.
  static const std::shared_ptr<const Engine::SkeletonData> data = [] {
    SkeletonBuilder b("canvas_unlock");
    b.Bone("root");
    b.Bone("glow", "root", {0, 1.5f});
    b.Bone("ring", "root", {0, 1.5f});
    // The four bones point along the diagonals, at 45, 135, 225 and 315 degrees.
    for (int i = 0; i < 4; ++i) b.Bone("spark" + std::to_string(i), "root", {0, 1.5f}, 45.0f + 90.0f * i);
    b.Slot("glow", "glow", {"fx_glow", {3.2f, 3.2f}}, {1, 0.92f, 0.6f, 1});
    b.Slot("ring", "ring", {"fx_ring", {3, 3}}, {1, 0.85f, 0.35f, 1});
    for (int i = 0; i < 4; ++i) {
      const std::string name = "spark" + std::to_string(i);
      b.Slot(name, name, {"fx_spark", {0.6f, 0.6f}, {0.4f, 0}}, {1, 1, 0.8f, 1});
    }
    // Kept as a reference so the loop below can add the sparks' tracks to this same animation.
    auto& anim = b.Animation("VFX Unlock", 1.0f)
                     .Scale("ring", {{0, {0.2f, 0.2f}, Curve::EaseOut}, {0.6f, {1.3f, 1.3f}}, {1.0f, {1.5f, 1.5f}}})
                     .Tint("ring", {{0, kWhite}, {0.5f, kWhite, Curve::EaseIn}, {1.0f, kClear}})
                     .Scale("glow", {{0, {0.5f, 0.5f}, Curve::EaseOut}, {0.3f, {1.2f, 1.2f}}, {1.0f, {1, 1}}})
                     .Tint("glow", {{0, kClear}, {0.15f, kWhite, Curve::EaseIn}, {0.8f, kClear}, {1.0f, kClear}});
    for (int i = 0; i < 4; ++i) {
      const std::string name = "spark" + std::to_string(i);
      // No key moves a spark: its bone's growth along x from 0.5 to 2.8 carries the 0.4 offset
      // outwards from 0.2 to 1.12.
      anim.Scale(name, {{0, {0.5f, 0.5f}, Curve::EaseOut}, {0.7f, {2.6f, 1.2f}}, {1.0f, {2.8f, 1.2f}}})
          .Tint(name, {{0, kWhite}, {0.6f, kWhite, Curve::EaseIn}, {0.9f, kClear}, {1.0f, kClear}});
    }
    return b.Build();
  }();
  return data;
}

// A diagonal cut across the character that flashes and fades.
std::shared_ptr<const Engine::SkeletonData> SlashSkeleton() {
  static const std::shared_ptr<const Engine::SkeletonData> data = [] {
    SkeletonBuilder b("canvas_slash");
    b.Bone("root");
    b.Bone("cut", "root", {0, 1.5f}, 35);
    // Both slots hang on the one tilted bone, so a single scale track opens them together, while
    // each fades by its own tint: the edge by 0.5 s, the cut by 0.6 s.
    b.Slot("cut", "cut", {"fx_glow", {4, 0.35f}}, {1, 1, 1, 1});
    b.Slot("edge", "cut", {"fx_bolt", {3.6f, 0.2f}}, {0.8f, 0.95f, 1, 1});
    b.Animation("Slash", 0.6f)
        .Scale("cut", {{0, {0.05f, 1}, Curve::EaseOut}, {0.15f, {1.1f, 1}}, {0.6f, {1.2f, 0.4f}}})
        .Tint("cut", {{0, kWhite}, {0.25f, kWhite, Curve::EaseIn}, {0.6f, kClear}})
        .Tint("edge", {{0, kWhite}, {0.2f, kWhite, Curve::EaseIn}, {0.5f, kClear}, {0.6f, kClear}});
    return b.Build();
  }();
  return data;
}

// The lobby's extra layer behind a character: a slow halo turning for ever ("2"; "1" is the layer
// at rest).
std::shared_ptr<const Engine::SkeletonData> LobbyLayerSkeleton() {
  static const std::shared_ptr<const Engine::SkeletonData> data = [] {
    SkeletonBuilder b("canvas_lobby_layer");
    b.Bone("root");
    b.Bone("halo", "root", {0, 1.6f});
    b.Bone("glow", "root", {0, 1.6f});
    b.Slot("glow", "glow", {"fx_glow", {4, 4}}, {0.35f, 0.8f, 1, 0.55f});
    b.Slot("halo", "halo", {"fx_ring", {3.4f, 3.4f}}, {0.6f, 0.9f, 1, 0.8f});
    // Has no tracks, so the layer stays in its setup pose.
    b.Animation("1", 1.0f);
    // The halo ends a full turn from its start and the glow returns to scale 1, so the loop closes
    // without a jump.
    b.Animation("2", 4.0f)
        .Rotate("halo", {{0, 0}, {2.0f, -180}, {4.0f, -360}})
        .Scale("glow", {{0, {1, 1}, Curve::EaseInOut}, {2.0f, {1.12f, 1.12f}, Curve::EaseInOut}, {4.0f, {1, 1}}});
    return b.Build();
  }();
  return data;
}

Engine::GameObject& CoverChild(Engine::GameObject& parent, const char* name) {
  Engine::GameObject& object = Engine::GameObject::Create(name, &parent);
  object.AddComponent<Engine::RectTransform>().Stretch();
  return object;
}

Engine::SkeletonGraphic& AddLayer(Engine::GameObject& parent, const char* name,
                                  std::shared_ptr<const Engine::SkeletonData> data, bool active) {
  Engine::GameObject& object = CoverChild(parent, name);
  auto& graphic = object.AddComponent<Engine::SkeletonGraphic>(std::move(data));
  object.SetActive(active);
  return graphic;
}

Engine::Image& AddPicture(Engine::GameObject& object, const char* sprite, Color color) {
  auto& image = object.AddComponent<Engine::Image>();
  image.sprite = sprite;
  image.color = color;
  // The pictures cover the whole canvas and would otherwise take the pointer input meant for what
  // lies under them.
  image.raycastTarget = false;
  return image;
}

// True only when the layer exists, has a skeleton and accepts the animation; the tests must stay
// in this order, as each relies on the one before.
bool Play(Engine::SkeletonGraphic* graphic, const std::string& name, bool loop) {
  return graphic != nullptr && graphic->HasData() && graphic->SetAnimation(0, name, loop);
}

// Once, then back to idle (when both exist).
void PlayOnceThenIdle(Engine::SkeletonGraphic* graphic, const std::string& name, const std::string& idle) {
  // Idle is queued only behind an animation that really started.
  if (Play(graphic, name, false)) graphic->AddAnimation(0, idle, true);
}

// An effect layer shown and played from its start.
void PlayLayer(Engine::SkeletonGraphic* layer, const char* name, bool loop) {
  if (layer == nullptr) return;
  layer->gameObject().SetActive(true);
  Play(layer, name, loop);
}

}  // namespace

// An empty `play` falls back to the mixer; play_ is called without a check, and calling an empty
// std::function throws. The seed sets the generator behind the choice of hurt sounds.
SkeletonBossCanvas::SkeletonBossCanvas(BossSkill boss, uint64_t seed, BossSoundPlayer play)
    : bossName(boss), random_(seed), play_(play ? std::move(play) : MixerSoundPlayer()) {}

// How many numbered hurt clips a boss has; 0 means a single clip without a number.
int SkeletonBossCanvas::HurtVariantCount(BossSkill boss) {
  switch (boss) {
    case BossSkill::Valkyrie:
    case BossSkill::Thoerys:
    case BossSkill::Armala:
      return 3;
    case BossSkill::Carly:
      return 2;
    default:
      return 0;
  }
}

// Variant 2 of Carly ends in "_Hurt_2"; a boss without variants ends in "_Hurt" whatever `variant`
// is.
std::string SkeletonBossCanvas::HurtSoundName(BossSkill boss, int variant) {
  std::string name(EnumName(boss));
  if (HurtVariantCount(boss) == 0) return name + "_Hurt";
  return name + "_Hurt_" + std::to_string(variant);
}

std::string SkeletonBossCanvas::NextHurtSound() {
  const int variants = HurtVariantCount(bossName);
  // The upper bound is one past the last variant, so three variants ask for Range(1, 4). Without
  // variants nothing is drawn from the generator.
  return HurtSoundName(bossName, variants > 0 ? random_.Range(1, variants + 1) : 0);
}

void SkeletonBossCanvas::ActiveAnimIdle() { Play(skeletonBoss.Get(), animIdle, true); }

void SkeletonBossCanvas::ActiveAnimHurt() {
  // Sent before the animation is tried, so the sound is asked for even without a skeleton.
  play_(NextHurtSound());
  PlayOnceThenIdle(skeletonBoss.Get(), animHurt, animIdle);
}

void SkeletonBossCanvas::ActiveAnimAttack() {
  PlayOnceThenIdle(skeletonBoss.Get(), animAttack, animIdle);
  // The burst and the cut are bright flashes over the character; reduced motion leaves them out.
  if (GameOptions::ReducedMotion()) return;
  // Both effects play once and end transparent, so the layers can stay switched on afterwards.
  PlayLayer(skeletonUnlock.Get(), "VFX Unlock", false);
  PlayLayer(skeletonUnlock2.Get(), "Slash", false);
}

void SkeletonBossCanvas::ActiveBg() {
  if (auto* bg = objBackground.Get()) bg->SetActive(true);
}

void SkeletonBossCanvas::TurnOffBg() {
  if (auto* bg = objBackground.Get()) bg->SetActive(false);
}

void SkeletonBossCanvas::ActiveBgSkeletonLobby() {
  if (auto* bg = bgLobby.Get()) bg->SetActive(true);
  // This boss's lobby view hides the effect layers, which an earlier attack may have left switched
  // on.
  if (bossName == BossSkill::Eri) {
    for (auto* layer : {skeletonUnlock.Get(), skeletonUnlock2.Get()}) {
      if (layer != nullptr) layer->gameObject().SetActive(false);
    }
  }
  // Only this boss gets the turning halo; for others the extra layer stays as it was.
  if (bossName == BossSkill::Valkyrie) PlayLayer(skeletonBgOtherLayer.Get(), "2", true);
}

// Only the character's layer starts switched on, and no animation is started here: the caller
// picks the first one, such as ActiveAnimIdle. The returned component belongs to the new object
// under `parent`.
SkeletonBossCanvas& CreateSkeletonBossCanvas(Engine::GameObject& parent, BossSkill boss) {
  Engine::GameObject& root = CoverChild(parent, "SkeletonBossCanvas");
  auto& canvas = root.AddComponent<SkeletonBossCanvas>(boss);

  // Back to front: the backgrounds, the lobby's extra layer, the character, then the unlock effects.
  Engine::GameObject& background = CoverChild(root, "Background");
  AddPicture(background, "panel_background", kWhite);
  background.SetActive(false);
  // The methods reach the layers only through these refs; one left unset is skipped without
  // notice.
  canvas.objBackground = &background;

  Engine::GameObject& lobby = CoverChild(root, "BgLobby");
  AddPicture(lobby, "fx_vignette", {1, 1, 1, 0.85f});
  lobby.SetActive(false);
  canvas.bgLobby = &lobby;

  canvas.skeletonBgOtherLayer = &AddLayer(root, "BgOtherLayer", LobbyLayerSkeleton(), false);
  canvas.skeletonBoss = &AddLayer(root, "Boss", BattleBossSkeleton(boss), true);
  canvas.skeletonUnlock = &AddLayer(root, "Unlock", UnlockBurstSkeleton(), false);
  canvas.skeletonUnlock2 = &AddLayer(root, "Unlock2", SlashSkeleton(), false);
  return canvas;
}

}  // namespace Vexlar
