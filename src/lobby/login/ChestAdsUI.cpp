/*
 * Runs the advertisement chest panel: the list of chests with countdowns, the detail view of one
 * chest, the reward popup and the chest skeletons. Enabling the panel rebuilds its chests from the
 * stored times and points the shared hooks at itself. Watching from a chest goes through a hook to
 * the panel, which asks for a rewarded advertisement and, in its callback, opens the chest through
 * `ChestAdsLogic` and hands the drawn rewards to the popup. The chests on screen count down by
 * frame time, while the stored times stay with the logic.
 */
#include "lobby/login/ChestAdsUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "data/StaticData.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/skeleton/SkeletonBuilder.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Graphic.h"
#include "lobby/login/ChestAds.h"
#include "lobby/widgets/ChestRig.h"
#include "services/DebugCustom.h"
#include "services/tween/SkeletonAnimOT.h"

namespace Vexlar {

namespace {

constexpr std::string_view kAnimPop = "Chest Pop";
constexpr std::string_view kAnimIdle = "Chest Idle";
constexpr std::string_view kAnimOpen = "Chest Open";

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// The panel chests shown now, for the detail's reset.
std::vector<Engine::Ref<PrefChestAds>>& ShownPanelChests() {
  // `OnEnable` adds a chest here and `OnDisable` removes it, so the detail view can find its
  // counterpart by key without a link to the panel.
  static std::vector<Engine::Ref<PrefChestAds>> shown;
  return shown;
}

std::string CountdownText(float seconds) {
  // Both parts are rounded down: 125.7 seconds give 2 and 5, so "02:05". Minutes are not carried
  // into hours, so 3725 seconds read "62:05".
  const int minutes = static_cast<int>(std::floor(seconds / 60));
  const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
  return text;
}

}  // namespace

// --- ChestAdsBase -----------------------------------------------------------------------------------

void ChestAdsBase::SetUp(const std::string& key, float secondsLeft, float baseCooldown) {
  timer.Clear();
  SetShown(btnBlock, true);
  keyChest = key;
  baseCooldownChest = baseCooldown;
  cdChest = secondsLeft;
  // A negative time means ready. Zero still counts as waiting: the block stays on with "00:00"
  // until the next `Update` lifts it.
  if (secondsLeft < 0) {
    SetShown(btnBlock, false);
    if (SkeletonAnimOT* chest = skeletonChest.Get()) chest->SetAnimation(kAnimPop, true);
  } else if (Engine::Text* text = textTimeCd.Get()) {
    text->text = CountdownText(secondsLeft);
  }
}

void ChestAdsBase::RestartCooldown() {
  SetShown(btnBlock, true);
  cdChest = baseCooldownChest;
  if (Engine::Text* text = textTimeCd.Get()) text->text = CountdownText(cdChest);
  if (SkeletonAnimOT* chest = skeletonChest.Get()) chest->SetAnimation(kAnimIdle, false);
}

void ChestAdsBase::Update(float dt) {
  timer.Update(dt);
  // The frame that takes the time to zero or below still only writes "00:00"; the next one lifts
  // the block. Checking that the block is active makes the pop animation start once instead of on
  // each later frame.
  if (cdChest > 0) {
    cdChest -= dt;
    if (Engine::Text* text = textTimeCd.Get()) text->text = CountdownText(std::max(0.0f, cdChest));
  } else if (Engine::GameObject* block = btnBlock.Get(); block != nullptr && block->activeSelf()) {
    block->SetActive(false);
    if (SkeletonAnimOT* chest = skeletonChest.Get()) chest->SetAnimation(kAnimPop, true);
  }
}

// --- PrefChestAds -----------------------------------------------------------------------------------

void PrefChestAds::WatchAds() {
  // A copy: the hook may be pointed elsewhere while it runs.
  if (auto hook = onWatchChestAds) hook(keyChest);
  RestartCooldown();
}

void PrefChestAds::ShowDetailChest() {
  // Passes the running countdown rather than the stored time, so the detail view starts from what
  // this chest shows.
  if (auto hook = onShowDetailChest) hook(keyChest, cdChest);
}

void PrefChestAds::OnEnable() { ShownPanelChests().emplace_back(this); }

void PrefChestAds::OnDisable() {
  auto& shown = ShownPanelChests();
  // Entries whose chest no longer exists go too, so the list does not fill up with dead
  // references.
  shown.erase(std::remove_if(shown.begin(), shown.end(),
                             [this](const Engine::Ref<PrefChestAds>& c) { return c.Get() == nullptr || c.Get() == this; }),
              shown.end());
}

// --- PrefDetailChestAds -----------------------------------------------------------------------------

void PrefDetailChestAds::onResetChest(const std::string& key) {
  // Loops over a copy, so a chest enabled or disabled meanwhile cannot invalidate the iteration.
  const std::vector<Engine::Ref<PrefChestAds>> shown = ShownPanelChests();
  for (const auto& ref : shown)
    if (PrefChestAds* chest = ref.Get(); chest != nullptr && chest->keyChest == key) chest->RestartCooldown();
}

void PrefDetailChestAds::WatchAds() {
  // The panel chest and this detail chest keep separate countdowns, so both are restarted for the
  // same key.
  onResetChest(keyChest);
  if (auto hook = onWatchDetailChestAds) hook(keyChest);
  RestartCooldown();
}

// --- PopupRewardChestAds ----------------------------------------------------------------------------

void PopupRewardChestAds::OnEnable() {
  if (Engine::GameObject* row = posContain.Get()) LoginUi::ClearChildren(*row);
  SetShown(objLockClose, true);
  // Drops an unlock still waiting from an earlier opening, which would otherwise release the close
  // lock too soon.
  timer.Clear();
}

void PopupRewardChestAds::OpenChest(const std::vector<PriceData>& entries, const std::string& skin) {
  gameObject().SetAsLastSibling();
  if (IsOpen()) OnEnable();  // a second opening over a shown one starts afresh
  // Activation has to come before the unlock is scheduled below, since `OnEnable` clears the timer
  // and would drop it.
  gameObject().SetActive(true);
  Engine::Ref<PopupRewardChestAds> self(this);
  bool animated = false;
  if (SkeletonAnimOT* chest = skeletonChest.Get()) {
    chest->SetSkin(skin);
    if (chest->skeleton() != nullptr && chest->skeleton()->HasAnimation(kAnimOpen)) {
      animated = true;
      // The callback keeps its own copy of the rewards because it can run after this call has
      // returned, and it checks `self` because the popup may be gone by then.
      chest->SetAnimation(kAnimOpen, false, [self, entries] {
        PopupRewardChestAds* popup = self.Get();
        if (popup == nullptr) return;
        if (SkeletonAnimOT* c = popup->skeletonChest.Get()) c->PlayAnimLoop(kAnimIdle);
        popup->ShowRewards(entries);
      });
    }
  }
  // Without its animation the chest still gives its rewards to see.
  if (!animated) ShowRewards(entries);
  timer.After(timeDelayClose, [self] {
    if (PopupRewardChestAds* popup = self.Get()) SetShown(popup->objLockClose, false);
  });
}

void PopupRewardChestAds::ShowRewards(const std::vector<PriceData>& entries) {
  Engine::GameObject* row = posContain.Get();
  if (row == nullptr) return;
  const StaticData* source = catalogue != nullptr ? catalogue : LoginUi::Catalogue();
  const float step = LoginUi::kRewardIconSize.x + 10;
  // Centres the icons in a width of 420. Each takes its width plus a gap of 10, and the added 10
  // takes back the gap after the last. If icons were 90 wide, three entries would give (420 - 300
  // + 10) / 2 = 65: they would span 65 to 355, leaving 65 on the right as well.
  float x = (420 - step * static_cast<float>(entries.size()) + 10) / 2;
  for (size_t i = 0; i < entries.size(); ++i) {
    LoginUi::AddRewardIcon(*row, "Reward" + std::to_string(i), {x, 0}, entries[i], source);
    x += step;
  }
}

void PopupRewardChestAds::ClosePopup() { gameObject().SetActive(false); }

bool PopupRewardChestAds::IsOpen() const { return gameObject().activeSelf(); }

// --- PopupChestAds ----------------------------------------------------------------------------------

LoginServices PopupChestAds::Services() const { return services ? services() : LoginServices::FromGame(); }

void PopupChestAds::OnEnable() { Refresh(); }

void PopupChestAds::Refresh() {
  const LoginServices login = Services();
  // Filled only while empty, so a list set beforehand or kept from an earlier refresh is not
  // replaced.
  if (chestDict.empty() && login.catalogue != nullptr) chestDict = login.catalogue->chestAdsData.Data;

  if (Engine::GameObject* parent = posContainChest.Get()) LoginUi::ClearChildren(*parent);
  arrChestAds.clear();
  SetShown(popupDetailChest, false);
  currentTime = DayClock::Now();
  // Making the logic can also write: designed chests missing from the store are added there before
  // their times are read below.
  ChestAdsLogic logic(login, chestDict, currentTime);

  Engine::GameObject* parent = posContainChest.Get();
  for (size_t k = 0; k < chestDict.size() && parent != nullptr && prefChest; ++k) {
    const DataChestAds& chest = *chestDict[k];
    ChestAdsBase& made = prefChest(*parent, chest, k);
    made.SetUp(chest.id, static_cast<float>(logic.SecondsLeft(chest, currentTime)), chest.timeCooldownChest);
    if (auto* panelChest = dynamic_cast<PrefChestAds*>(&made)) arrChestAds.emplace_back(panelChest);
  }

  Engine::Ref<PopupChestAds> self(this);
  auto open = [self](const std::string& key) {
    if (PopupChestAds* panel = self.Get()) panel->OpenChestForAds(key);
  };
  // These hooks are static, so they serve whichever panel refreshed last. They hold a `Ref`, so
  // once that panel is gone they do nothing.
  PrefChestAds::onWatchChestAds = open;
  PrefDetailChestAds::onWatchDetailChestAds = open;
  PrefChestAds::onShowDetailChest = [self](const std::string& key, float secondsLeft) {
    if (PopupChestAds* panel = self.Get()) panel->ShowDetail(key, secondsLeft);
  };
}

void PopupChestAds::ShowDetail(const std::string& key, float secondsLeft) {
  Engine::GameObject* parent = posDetailChest.Get();
  if (parent == nullptr || !prefDetail) return;
  const DataChestAds* chest = nullptr;
  for (size_t k = 0; k < chestDict.size(); ++k) {
    if (chestDict[k]->id != key) continue;
    chest = chestDict[k];
    // The old detail is cleared only after a match, so an unknown key leaves the view as it was.
    LoginUi::ClearChildren(*parent);
    SetShown(popupDetailChest, true);
    prefDetail(*parent, *chest, k).SetUp(key, secondsLeft, chest->timeCooldownChest);
    return;
  }
  DebugCustom::LogWarning("chests: no chest '{0}' to show", key);
}

void PopupChestAds::OpenChestForAds(const std::string& key) {
  Engine::Ref<PopupChestAds> self(this);
  // The key is captured by value because the callback may run after the caller's string is gone.
  LoginUi::WatchRewarded([self, key] {
    if (PopupChestAds* panel = self.Get()) panel->OnWatched(key);
  });
}

void PopupChestAds::OnWatched(const std::string& key) {
  SetShown(popupDetailChest, false);
  // A new logic reads the store again, so the opening works on the present list and not on the one
  // from the last refresh.
  ChestAdsLogic logic(Services(), chestDict, DayClock::Now());
  std::optional<std::vector<PriceData>> entries = logic.Open(key, DayClock::Now());
  // A refused opening ends here, with the detail view already closed and no reward popup shown.
  if (!entries) return;
  listPrice = *entries;
  const DataChestAds* chest = logic.Chest(key);
  if (PopupRewardChestAds* popup = popupRewardChestAds.Get())
    popup->OpenChest(listPrice, chest != nullptr ? chest->nameChestAnim : std::string());
}

// --- The chest animation ----------------------------------------------------------------------------

namespace {

// The list's chests stay shut, so their idle keeps the lid on; the reward popup's chest has just been
// opened, so its idle holds the lid where the opening left it.
std::shared_ptr<const Engine::SkeletonData> BuildChestAds(bool opened) {
  using Engine::Curve;
  // Moves from the lid's setup place, which leaves the plank floating over the chest's rim: shut,
  // it lies over the rim; opened, it lifts and tips back a little, still on the chest.
  const Engine::Vec2 shut{0, -0.1f};
  const Engine::Vec2 lifted{0.05f, -0.04f};
  constexpr float kTipped = 12;
  Engine::SkeletonBuilder b(opened ? "chest_ads_opened" : "chest_ads");
  AddChestBody(b);
  // `OpenChest` picks a skin by the chest's `nameChestAnim`, so that value has to match one of
  // these names.
  b.Skin("Wood").SlotColor("box", {0.75f, 0.5f, 0.3f, 1}).SlotColor("lid", {0.6f, 0.4f, 0.25f, 1});
  b.Skin("Silver").SlotColor("box", {0.8f, 0.85f, 0.9f, 1}).SlotColor("lid", {0.7f, 0.75f, 0.8f, 1});
  b.Skin("Gold").SlotColor("box", {1, 0.85f, 0.3f, 1}).SlotColor("lid", {0.95f, 0.75f, 0.2f, 1});
  // Ready: the chest bounces and glows.
  Engine::SkeletonBuilder::AnimationBuilder& pop = b.Animation(std::string(kAnimPop), 1.0f);
  // In the pop animation the first and last keys of each track are equal, so it loops without a
  // jump.
  pop.Scale("box", {{0, {1, 1}}, {0.25f, {1.08f, 0.92f}, Curve::EaseOut}, {0.5f, {0.96f, 1.06f}, Curve::EaseInOut},
                    {1.0f, {1, 1}, Curve::EaseIn}});
  pop.Translate("lid", {{0, shut}, {1.0f, shut}});
  pop.Tint("glow", {{0, {1, 0.9f, 0.4f, 0.2f}}, {0.5f, {1, 0.9f, 0.4f, 0.7f}}, {1.0f, {1, 0.9f, 0.4f, 0.2f}}});
  Engine::SkeletonBuilder::AnimationBuilder& idle = b.Animation(std::string(kAnimIdle), 1.6f);
  if (opened) {
    idle.Translate("lid", {{0, lifted}, {1.6f, lifted}});
    idle.Rotate("lid", {{0, kTipped}, {1.6f, kTipped}});
    idle.Scale("glow", {{0, {1, 1}}, {0.8f, {1.15f, 1.15f}, Curve::EaseInOut}, {1.6f, {1, 1}, Curve::EaseInOut}});
    idle.Tint("glow", {{0, {1, 0.9f, 0.4f, 0.9f}}, {1.6f, {1, 0.9f, 0.4f, 0.9f}}});
  } else {
    idle.Scale("box", {{0, {1, 1}}, {0.8f, {1.02f, 0.98f}, Curve::EaseInOut}, {1.6f, {1, 1}, Curve::EaseInOut}});
    idle.Translate("lid", {{0, shut}, {1.6f, shut}});
    idle.Rotate("lid", {{0, 0}, {1.6f, 0}});
  }
  Engine::SkeletonBuilder::AnimationBuilder& open = b.Animation(std::string(kAnimOpen), 1.0f);
  open.Scale("box", {{0, {1, 1}}, {0.4f, {1.1f, 0.9f}, Curve::EaseIn}, {0.7f, {0.95f, 1.1f}, Curve::BackOut},
                     {1.0f, {1, 1}}});
  // The lid stays shut until 0.6, reaches `lifted` and `kTipped` at 0.9 and holds them to the end.
  // Those values, and the final glow alpha of 0.9, are where the opened idle begins, so going from
  // opening to idle shows no jump.
  open.Translate("lid", {{0, shut}, {0.6f, shut}, {0.9f, lifted, Curve::EaseOut}, {1.0f, lifted}});
  open.Rotate("lid", {{0, 0}, {0.6f, 0}, {0.9f, kTipped, Curve::EaseOut}, {1.0f, kTipped}});
  open.Tint("glow", {{0, {1, 0.9f, 0.4f, 0}}, {0.6f, {1, 0.9f, 0.4f, 0}}, {1.0f, {1, 0.9f, 0.4f, 0.9f}}});
  return b.Build();
}

}  // namespace

std::shared_ptr<const Engine::SkeletonData> ChestAdsSkeleton() {
  // Built on first use and then shared, so callers get the same read-only data.
  static const std::shared_ptr<const Engine::SkeletonData> data = BuildChestAds(false);
  return data;
}

std::shared_ptr<const Engine::SkeletonData> ChestAdsOpenedSkeleton() {
  static const std::shared_ptr<const Engine::SkeletonData> data = BuildChestAds(true);
  return data;
}

}  // namespace Vexlar
