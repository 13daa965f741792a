/*
 * Shows what a chest gave: Open hides the contents, fills them from DynamicValue and starts the
 * opening animation, whose end calls OnChestOpened to fade everything in. The results must be in
 * DynamicValue before Open runs. A timer, advanced by Update, plays the sound and lifts the close
 * lock if the animation has not done so. ChestSkeleton builds the matching rig, with both
 * animations under the names Open and OnChestOpened play.
 */
#include "lobby/shop/PopupShowListFragment.h"

#include <algorithm>
#include <string>
#include <vector>

#include "combat/hud/HudWidgets.h"
#include "data/DesignRecords.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "engine/audio/GameSounds.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/skeleton/SkeletonBuilder.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/ui/IManagerUI.h"
#include "lobby/widgets/ChestRig.h"
#include "services/tween/SkeletonAnimOT.h"

namespace Vexlar {

namespace {
// Used both to build the animations and to play them, so the two sides cannot drift apart.
constexpr std::string_view kAnimOpen = "Chest Open";
constexpr std::string_view kAnimIdle = "Chest Idle";
}  // namespace

// --- ElementGachaResult ------------------------------------------------------------------------------

void ElementGachaResult::InitUI() {
  BaseElementUIWithNumber<const BabyBossData*>::InitUI();
  if (imgIcon && data != nullptr) imgIcon->sprite = data->sprFrag;
  if (tmpNumber) {
    const auto& won = DynamicValue::FragmentsGachaResult;
    // An element without data takes the end iterator, so a missing record and a companion that won
    // nothing both give an empty number.
    auto it = data != nullptr ? won.find(data->id) : won.end();
    tmpNumber->text = it != won.end() ? std::to_string(it->second) : std::string();
  }
  ActiveVFX();
}

void ElementGachaResult::ActiveVFX() {
  if (Engine::GameObject* vfx = vfxActive.Get()) vfx->SetActive(true);
}

// --- PopupShowListFragment ---------------------------------------------------------------------------

void PopupShowListFragment::Awake() {
  if (btnOK) btnOK->onClick.Add(*this, [this] {
      if (manager != nullptr) manager->PopupBack();
    });
}

void PopupShowListFragment::Update(float dt) {
  if (timer) timer->Update(dt);
}

void PopupShowListFragment::Open() {
  if (!timer) timer = std::make_unique<Timer>();
  // Clears what an earlier opening left pending; otherwise its "unlock" could lift the lock of
  // this one too soon.
  timer->Clear();
  if (btnOK) btnOK->gameObject().SetActive(false);
  if (canvasGr) canvasGr->alpha = 0;
  if (canvasGold) canvasGold->alpha = 0;
  if (objLockClose) objLockClose->SetActive(true);
  BasePopup::Open();

  // Walks the catalogue instead of the result map, so the row follows catalogue order and an id
  // without a record is left out.
  std::vector<const BabyBossData*> won;
  if (const GameData* data = GameData::Instance())
    for (const BabyBossData* baby : data->staticData().babyBossData.Data)
      if (DynamicValue::FragmentsGachaResult.count(baby->id) > 0) won.push_back(baby);
  if (ShowerGachaResult* list = shower.Get()) {
    list->Init(won, nullptr);
    // Runs after Init because the width is worked out from the list's data.
    CentreRow(*list);
  }
  if (textGold) textGold->text = std::to_string(DynamicValue::GoldGachaResult);

  timer->After(timeDelayChest, [] { Hud::PlaySound(Engine::Sounds::kOpenChest); }, false, "sound");
  Engine::Ref<PopupShowListFragment> self(this);
  if (SkeletonAnimOT* chest = skeletonChest.Get()) {
    // Holds a Ref, since the animation may end after the popup is gone.
    chest->SetAnimation(kAnimOpen, false, [self] {
      if (PopupShowListFragment* popup = self.Get()) popup->OnChestOpened();
    });
  }
  // Closing is allowed after a while even if the chest never reports its end.
  timer->After(timeDelayClose, [self] {
    if (PopupShowListFragment* popup = self.Get(); popup != nullptr && popup->objLockClose)
      popup->objLockClose->SetActive(false);
  }, false, "unlock");
}

// A short haul (one or two companions) sits under the chest rather than at the left edge.
void PopupShowListFragment::CentreRow(ShowerGachaResult& list) {
  auto* rect = list.tfContainer ? list.tfContainer->GetComponent<Engine::RectTransform>() : nullptr;
  auto* parent = list.tfContainer && list.tfContainer->parent() != nullptr
                     ? list.tfContainer->parent()->GetComponent<Engine::RectTransform>()
                     : nullptr;
  if (rect == nullptr || parent == nullptr || list.data.empty()) return;
  const auto count = static_cast<int32_t>(list.data.size());
  // Without a column limit all elements count as one row; with one, a full row is the widest case.
  const int32_t perRow = list.columns > 0 ? std::min(list.columns, count) : count;
  // The last cell has no gap after it. Two cells 100 wide with a spacing of 10 take 2 * 110 - 10 =
  // 210, so in a parent 500 wide the row starts at (500 - 210) / 2 = 145. A row wider than its
  // parent would give a negative start and is held at 0.
  const float width = static_cast<float>(perRow) * (list.cellSize.x + list.spacing.x) - list.spacing.x;
  rect->anchoredPosition.x = std::max(0.0f, (parent->Size().x - width) / 2);
}

void PopupShowListFragment::OnChestOpened() {
  if (canvasGold) canvasGold->gameObject().SetAsLastSibling();
  if (SkeletonAnimOT* chest = skeletonChest.Get()) chest->PlayAnimLoop(kAnimIdle);
  if (btnOK) btnOK->gameObject().SetActive(true);
  if (Engine::CanvasGroup* list = canvasGr.Get()) Engine::Tweens::Fade(*list, 1, 0.6f);
  // The gold starts 0.3 after the fragments and so finishes at 0.9, against 0.6 for them.
  if (Engine::CanvasGroup* gold = canvasGold.Get()) Engine::Tweens::Fade(*gold, 1, 0.6f).SetDelay(0.3f);
  // The opening animation lasts 1.2, so with timeDelayClose at 2 the lock normally goes here and
  // the timer finds it already off.
  if (objLockClose) objLockClose->SetActive(false);
}

std::shared_ptr<const Engine::SkeletonData> ChestSkeleton() {
  // Built on the first call and shared by later ones; the data is const, so no user of the
  // skeleton can change it for another.
  static const std::shared_ptr<const Engine::SkeletonData> data = [] {
    using Engine::Curve;
    Engine::SkeletonBuilder b("chest");
    // Comes before the animations, which refer to the parts "box", "lid" and "glow" by name.
    AddChestBody(b);
    Engine::SkeletonBuilder::AnimationBuilder& open = b.Animation(std::string(kAnimOpen), 1.2f);
    // The box squashes to 1.1 by 0.9 at 0.5, stretches to 0.95 by 1.1 at 0.8, just as the lid is
    // rising, and is back to its own size at 1.2.
    open.Scale("box", {{0, {1, 1}}, {0.5f, {1.1f, 0.9f}, Curve::EaseIn}, {0.8f, {0.95f, 1.1f}, Curve::BackOut},
                       {1.2f, {1, 1}}});
    // The lid rests on the chest, then lifts and tips back a little, staying over the chest.
    open.Translate("lid", {{0, {0, 0.12f}}, {0.7f, {0, 0.12f}}, {1.0f, {0.05f, 0.22f}, Curve::EaseOut}});
    open.Rotate("lid", {{0, 0}, {0.7f, 0}, {1.0f, 12, Curve::EaseOut}});
    // The glow stays fully transparent until 0.7, the moment the lid starts to move.
    open.Tint("glow", {{0, {1, 0.9f, 0.4f, 0}}, {0.7f, {1, 0.9f, 0.4f, 0}}, {1.2f, {1, 0.9f, 0.4f, 0.9f}}});
    Engine::SkeletonBuilder::AnimationBuilder& idle = b.Animation(std::string(kAnimIdle), 1.6f);
    // Idle holds the lid at the offset and the 12 degrees where opening leaves it, and the glow at
    // the same 0.9 alpha, so the change of animation shows no jump. Change the end of one and the
    // start of the other together.
    idle.Translate("lid", {{0, {0.05f, 0.22f}}, {1.6f, {0.05f, 0.22f}}});
    idle.Rotate("lid", {{0, 12}, {1.6f, 12}});
    // The first and last keys are equal, so the pulse loops without a step.
    idle.Scale("glow", {{0, {1, 1}}, {0.8f, {1.15f, 1.15f}, Curve::EaseInOut}, {1.6f, {1, 1}, Curve::EaseInOut}});
    idle.Tint("glow", {{0, {1, 0.9f, 0.4f, 0.9f}}, {1.6f, {1, 0.9f, 0.4f, 0.9f}}});
    return b.Build();
  }();
  return data;
}

}  // namespace Vexlar
