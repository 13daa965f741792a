/*
 * Runs the booster bar of a battle: its slots, the use of a booster, the ad that frees a used
 * slot, and boosters bought mid-battle. A tap goes from the slot through a static hook to
 * SelectItemUse, which starts the booster's kind; when the kind reports success, UseItemSuccess
 * charges the inventory and covers the slot. The bar tracks the slot by index, since success may
 * come during the call or later, once a gem is picked. InstallBoosterBar builds the objects, while
 * SetupDataItem fills the slots when the battle's start data is set.
 */
#include "combat/boosters/BoosterInGame.h"

#include <string>
#include <utility>

#include "battle/board/GameBoard.h"
#include "battle/input/GameSwipeState.h"
#include "battle/loop/BattleTutorial.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "battle/resolve/MissionManager.h"
#include "combat/battle/CombatUnits.h"
#include "combat/boosters/BoosterKinds.h"
#include "combat/boosters/PopupBuyBooster.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "data/DesignRecords.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "engine/Runtime.h"
#include "engine/audio/SoundBank.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/DebugCustom.h"
#include "services/RewardedAds.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

namespace {

constexpr float kSlotSize = 64;
constexpr float kSlotGap = 12;
constexpr float kBarHeight = 70;
// The looping sound of an armed booster; played only when the sound bank has it.
constexpr std::string_view kArmedSound = "VFX Button";
const char* const kNoVideo = "There are no videos available at the moment.\n Please try again later.";

// The bar whose hooks are installed; only that bar clears them.
Engine::Ref<BoosterInGame>& HookOwner() {
  static Engine::Ref<BoosterInGame> owner;
  return owner;
}

void LogAnalytics(const std::function<void(const std::string&, const std::string&, const std::string&)>& hook,
                  std::string_view what, const ItemData& data) {
  // The chapter is reported as the selected chapter level, as every battle event reports it.
  const GamePlay* gamePlay = GamePlay::Instance();
  const std::string chapter = std::to_string(DynamicValue::SelectedChapterLevel());
  // The running battle knows its stage; without one, the stage last selected is reported.
  const std::string stage = gamePlay != nullptr ? gamePlay->stage.id : DynamicValue::SelectedStageId;
  if (hook) {
    hook(data.title, chapter, stage);
    return;
  }
  DebugCustom::Log("Analytics {0}: {1} (chapter {2}, stage {3}); no analytics service yet", what, data.title,
                   chapter, stage);
}

// Boosters act only while the player may move: a tap after the move was made (Swipe still waits for
// CheckMerge) or while the loop works is dropped, whatever the screen's overlay shows.
bool BattleTakesInput() {
  GamePlay* gamePlay = GamePlay::Instance();
  return gamePlay != nullptr && gamePlay->IsRunning() && gamePlay->CurrentState() == GamePlayState::Swipe &&
         gamePlay->swipeState().IsAcceptingInput();
}

// An empty slot and an unknown picture look different: no item gives the dark panel, while an item
// whose sprite cannot be found gives the fallback icon.
std::string IconOf(const ItemData* data) {
  if (data == nullptr) return PrefabBoosterUse::kIconNull;
  if (Engine::FindSprite(data->Icon) != nullptr) return data->Icon;
  return PrefabBoosterUse::kIconFallback;
}

}  // namespace

// --- PrefabBoosterUse ---------------------------------------------------------------------------

const char* const PrefabBoosterUse::kIconNull = "panel_dark";
const char* const PrefabBoosterUse::kIconFallback = "icon_chest";

void PrefabBoosterUse::Update(float dt) { timer.Update(dt); }

// The armed sound loops, so it has to be stopped here or it would play on after the slot is gone.
void PrefabBoosterUse::OnDestroy() { SetArmed(false); }

// The slot keeps the pointer, so the record must outlive its stay in the slot. The old kind is
// dropped first, so an item without a known effect cannot fire the previous item's.
void PrefabBoosterUse::SetItem(int32_t index, const ItemData* data) {
  indexItem = index;
  itemData = data;
  skillItem.reset();
  if (data != nullptr) {
    if (data->itemActive != nullptr) {
      skillItem = MakeBoosterKind(*data->itemActive);
    } else {
      DebugCustom::LogWarning("booster '{0}' names no known effect ('{1}'); its slot does nothing", data->id,
                              data->itemActiveId);
    }
  }
  if (Engine::Image* image = imgBooster.Get()) image->sprite = IconOf(data);
}

// A booster that needs a gem works as a toggle: the first tap arms the slot, the second disarms it
// and asks for Drop. Other boosters go straight to the hook.
void PrefabBoosterUse::OnSelectBooster() {
  if (!BattleTakesInput()) {
    DebugCustom::Log("Booster slot {0}: tapped while the battle takes no input; ignored", indexItem);
    return;
  }
  if (itemData != nullptr && itemData->itemActive != nullptr && IsGemTargetingKind(itemData->itemActive->kind)) {
    if (isSkeletonActive) {
      SetArmed(false);
      // The fall settles the board and Swipe opens input afresh.
      if (GamePlay* gamePlay = GamePlay::Instance()) gamePlay->RequestChangeState(GamePlayState::Drop);
    } else {
      SetArmed(true);
    }
  }
  // Called on disarming too, so the bar can run the kind again and update which slot is armed.
  if (onInteractBooster) onInteractBooster(indexItem);
}

void PrefabBoosterUse::WatchAdsReset() {
  // timesActive counts uses, so with maxActive 2 an ad is offered after the first use and refused
  // after the second.
  if (timesActive >= maxActive) return;
  IRewardedAds& ads = RewardedAds::Current();
  if (!ads.IsRewardedLoaded()) BoosterInGame::ShowAlert(kNoVideo);
  // Asked even so: a service may still find one while the alert is up.
  Engine::Ref<PrefabBoosterUse> self(this);
  // The reward may arrive after the slot was destroyed, so the callback holds a reference it can
  // test instead of the bare pointer.
  ads.ShowRewarded([self] {
    PrefabBoosterUse* slot = self.Get();
    if (slot == nullptr) return;
    if (slot->itemData != nullptr) LogAnalytics(OnLogBoosterResetByAds, "booster reset by ads", *slot->itemData);
    // Lifting the overlay is all the ad does. timesActive keeps its value, so the limit still
    // holds, and the bar's use count stays above zero, so the next use takes nothing from the
    // inventory.
    if (Engine::GameObject* overlay = slot->objAdsReUse.Get()) overlay->SetActive(false);
  });
}

// Keeps flag, highlight and sound in step. Repeated calls with the same value are harmless:
// disarming with no sound running stops nothing, and arming keeps the loop already playing.
void PrefabBoosterUse::SetArmed(bool armed) {
  isSkeletonActive = armed;
  if (Engine::GameObject* highlight = skeletonActive.Get()) highlight->SetActive(armed);
  if (!armed) {
    if (armedSound_ != 0 && Engine::Runtime::HasCurrent()) Engine::Runtime::Current().audio().Stop(armedSound_);
    // Zero stands for no sound playing. It is set even without a runtime, so a stale handle is not
    // stopped later.
    armedSound_ = 0;
    return;
  }
  if (!Engine::Runtime::HasCurrent()) return;
  Engine::AudioMixer& audio = Engine::Runtime::Current().audio();
  // Starting a second loop would overwrite the handle of the first, which could then no longer be
  // stopped.
  if (armedSound_ == 0 && audio.bank().Has(kArmedSound))
    armedSound_ = audio.Play(kArmedSound, Engine::AudioTrack::Interface, 1, true);
}

void PrefabBoosterUse::ShowUsed() {
  SetArmed(false);
  if (Engine::GameObject* label = textReActiveAds.Get()) label->SetActive(false);
  if (Engine::GameObject* overlay = objAdsReUse.Get()) overlay->SetActive(true);
  timesActive += 1;
  // The ad label appears only while another use is left: with maxActive 3 it shows after uses 1
  // and 2, and after use 3 the overlay stays without it.
  if (timesActive < maxActive) {
    if (Engine::GameObject* label = textReActiveAds.Get()) label->SetActive(true);
  }
}

// Puts the slot back to its unused look and gives it a new set of ad resets. The bar's own use
// count is not touched.
void PrefabBoosterUse::MakeReady() {
  SetArmed(false);
  timesActive = 0;
  if (Engine::GameObject* label = textReActiveAds.Get()) label->SetActive(false);
  if (Engine::GameObject* overlay = objAdsReUse.Get()) overlay->SetActive(false);
}

void PrefabBoosterUse::ShowCount(int32_t quantity) {
  // An empty slot shows no text at all, while a filled one whose item is used up shows "x0".
  if (Engine::Text* text = textCount.Get()) text->text = itemData != nullptr ? "x" + std::to_string(quantity) : "";
}

// --- BoosterInGame ------------------------------------------------------------------------------

void BoosterInGame::ShowAlert(const std::string& text) {
  if (showAlert) {
    showAlert(text);
    return;
  }
  DebugCustom::Log("Alert (no message widget yet): " + text);
}

void BoosterInGame::ShowToast(const std::string& text) {
  if (showToast) {
    showToast(text);
    return;
  }
  DebugCustom::Log("Toast (no message widget yet): " + text);
}

// These hooks are static and would otherwise outlive the bar and the popup that set them.
void BoosterInGame::ClearCallbacks() {
  openPopupBuyBooster = nullptr;
  closePopupBuyBooster = nullptr;
  // The analytics hooks stay: they belong to the persistent tracker, not to this battle's bar.
  showAlert = nullptr;
  showToast = nullptr;
  PrefabBoosterUse::onInteractBooster = nullptr;
  PrefabBuyBooster::onPurchaseItem = nullptr;
  BoosterKind::onUseItemSuccess = nullptr;
}

void BoosterInGame::OnDestroy() {
  // If a newer bar has already installed its hooks, the older one must leave them alone when it is
  // destroyed.
  if (HookOwner().Address() != this) return;
  ClearCallbacks();
  HookOwner() = nullptr;
}

CombatUnits* BoosterInGame::LiveUnits() const {
  const GamePlay* battle = gamePlay.Get();
  // The units are the battle's own; once it is gone they are too.
  if (battle == nullptr || units == nullptr || battle->units.get() != units) return nullptr;
  return units;
}

ItemDataManager* BoosterInGame::Items() const {
  return profile != nullptr ? profile->itemDataManager.get() : nullptr;
}

PrefabBoosterUse* BoosterInGame::Slot(int32_t index) const {
  // An index of -1 is allowed and gives null, which lets callers pass on "no slot" unchecked. A
  // destroyed slot gives null as well.
  if (index < 0 || static_cast<size_t>(index) >= listItemInGame.size()) return nullptr;
  return listItemInGame[static_cast<size_t>(index)].Get();
}

// Runs as a start-data step, after the units have theirs. It fills the slots from the equipped
// items, pads the bar with empty ones, and only then installs the static hooks.
void BoosterInGame::SetupDataItem() {
  if (!gamePlay) gamePlay = GamePlay::Instance();
  if (CombatUnits* live = LiveUnits()) {
    player = &live->player();
    enemy2 = &live->enemy();
  }
  // When the battle drops its active item, whatever the cause, the highlight, the sound and the
  // armed index go with it.
  if (GamePlay* battle = gamePlay.Get()) battle->onOffActiveItem.Add(*this, [this] { DisarmAll(); });

  ItemDataManager* items = Items();
  if (items == nullptr || catalogue == nullptr) {
    DebugCustom::LogWarning("BoosterInGame: no profile; the booster slots stay empty");
  } else {
    for (const ItemDataManager::ItemPtr& equipped : items->EquipItems) {
      if (!equipped) continue;
      const ItemData* data = catalogue->itemData.GetData(equipped->itemId);
      if (data == nullptr) {
        DebugCustom::LogWarning("BoosterInGame: equipped booster '{0}' is not in the catalogue", equipped->itemId);
        continue;
      }
      // Taken from the list's size, so a skipped item leaves no gap: of three equipped items with
      // the second unknown, the third lands in slot 1.
      const auto index = static_cast<int32_t>(listItemInGame.size());
      CreateSlot(index).SetItem(index, data);
      // listInt holds the uses per slot and must grow together with listItemInGame, because
      // UseItemSuccess reads both with one index.
      listInt.push_back(0);
    }
  }
  // The remaining places stay empty; a booster bought in battle can go there.
  while (static_cast<int32_t>(listItemInGame.size()) < slotCount) {
    const auto index = static_cast<int32_t>(listItemInGame.size());
    CreateSlot(index).SetItem(index, nullptr);
    listInt.push_back(0);
  }
  LayoutBar();
  RefreshCounts();

  HookOwner() = this;
  // The hooks hold a reference that can be tested, so a call after the bar is gone does nothing.
  Engine::Ref<BoosterInGame> self(this);
  PrefabBoosterUse::onInteractBooster = [self](int32_t index) {
    if (BoosterInGame* bar = self.Get()) bar->SelectItemUse(index);
  };
  BoosterKind::onUseItemSuccess = [self](BoosterName name) {
    if (BoosterInGame* bar = self.Get()) bar->UseItemSuccess(name);
  };
  PrefabBuyBooster::onPurchaseItem = [self](const ItemData& data) {
    if (BoosterInGame* bar = self.Get()) bar->OnPurchaseItem(data);
  };
  // Comes last, so the slots are already filled if the shop asks slotBoosters what they hold.
  if (PopupBuyBooster* shop = popup.Get()) shop->Init();
}

void BoosterInGame::SelectItemUse(int32_t i) {
  // Remembered before the checks, so a tap on an empty slot marks the place where OnPurchaseItem
  // puts the next bought booster.
  indexItem = i;
  PrefabBoosterUse* slot = Slot(i);
  if (slot == nullptr || slot->itemData == nullptr) return;
  boosterSelected = slot->itemData;
  GamePlay* battle = gamePlay.Get();
  if (battle != nullptr) MissionManager::Of(battle->gameObject()).listItemUsedInGame.push_back(slot->itemData);
  CombatUnits* live = LiveUnits();
  // Held here: the use may replace the slot's kind (a purchase) before it returns.
  std::shared_ptr<BoosterKind> kind = slot->skillItem;
  if (kind == nullptr || live == nullptr || battle == nullptr) return;
  if (kind->IsGemTargeting()) {
    // The kind only begins or ends the wait for a gem here. Afterwards the battle's flag tells
    // which: still waiting stores this slot for the later success, otherwise -1 clears it.
    kind->ActiveItem({*live, *battle});
    armedSlot_ = battle->isActiveItemInteractGem ? i : -1;
    return;
  }
  // A booster without a target may report success inside ActiveItem, so the slot is marked before
  // the call and unmarked after it. Otherwise a later success would be credited to this slot.
  runningSlot_ = i;
  kind->ActiveItem({*live, *battle});
  runningSlot_ = -1;
}

void BoosterInGame::UseItemSuccess(BoosterName /*name*/) {
  // The slot running now comes first, then the armed one, then the last one tapped. With slot 2
  // armed and nothing running, slot 2 is credited even if another was tapped since. Read before
  // OffActiveItem, which leads to DisarmAll and clears armedSlot_.
  const int32_t index = runningSlot_ >= 0 ? runningSlot_ : armedSlot_ >= 0 ? armedSlot_ : indexItem;
  PrefabBoosterUse* slot = Slot(index);
  if (slot == nullptr || slot->itemData == nullptr) {
    DebugCustom::LogWarning("BoosterInGame: a booster use completed with no slot to credit");
    return;
  }
  const ItemData& data = *slot->itemData;
  // A live slot at this index means listInt has an entry there, since the two lists grow together.
  int32_t& uses = listInt[static_cast<size_t>(index)];
  // The first use in a battle costs one from the inventory; a bought one is already paid for.
  if (uses == 0 && !slot->isPaidInBattle) {
    LogAnalytics(OnLogBoosterUse, "booster use", data);
    if (ItemDataManager* items = Items()) {
      items->AddQuantityItem(data.id, -1);
      // Checked after the deduction, so it judges what is left; a booster no longer in sufficient
      // supply is taken off the equipped list.
      if (!items->isEnoughQuantity(data.id)) items->UnSelect(data.id);
    }
  }
  // The paid mark covers the first use only, but uses then becomes 1, so later uses of that slot
  // are not charged either.
  slot->isPaidInBattle = false;
  uses += 1;
  if (GamePlay* battle = gamePlay.Get()) {
    battle->OffActiveItem();
  } else {
    // Without a battle there is no event to trigger the disarming, so the bar does it directly.
    DisarmAll();
  }
  slot->ShowUsed();
  boosterSelected = nullptr;
  // Has to follow the deduction, or the slot would show the old quantity.
  RefreshCounts();
  if (GamePlay* battle = gamePlay.Get()) {
    IBattleTutorial& tutorial = *battle->tutorial;
    // The tutorial moves on only when it is waiting for this very step; a booster used at another
    // time leaves it where it is.
    if (tutorial.CurrentTutorial() == GameBoard::TutorialUseBbSkill) tutorial.Next();
  }
}

// Puts the bought booster into the last tapped slot, replacing what was there. SetItem keeps the
// address of data, so the caller must pass a lasting record, not a temporary.
void BoosterInGame::OnPurchaseItem(const ItemData& data) {
  int32_t index = indexItem;
  if (Slot(index) == nullptr) {
    // No slot tapped yet: the first empty one, else the first.
    index = listItemInGame.empty() ? -1 : 0;
    for (size_t i = 0; i < listItemInGame.size(); ++i) {
      if (const PrefabBoosterUse* s = listItemInGame[i].Get(); s != nullptr && s->itemData == nullptr) {
        index = static_cast<int32_t>(i);
        break;
      }
    }
  }
  PrefabBoosterUse* slot = Slot(index);
  if (slot == nullptr) {
    DebugCustom::LogWarning("BoosterInGame: no slot for the bought booster '{0}'", data.id);
  } else {
    // The slot is waiting for a gem on behalf of the item about to be replaced, so that wait is
    // ended first.
    if (index == armedSlot_) {
      if (GamePlay* battle = gamePlay.Get()) battle->OffActiveItem();
    }
    slot->SetItem(index, &data);
    slot->MakeReady();
    // Tells UseItemSuccess not to take the first use from the inventory.
    slot->isPaidInBattle = true;
    indexItem = index;
    RefreshCounts();
  }
  // The shop closes even when no slot could take the booster.
  if (closePopupBuyBooster) closePopupBuyBooster();
}

void BoosterInGame::DisarmAll() {
  // Reset along with the highlights, so a later success is not credited to a slot that is no
  // longer armed.
  armedSlot_ = -1;
  for (const Engine::Ref<PrefabBoosterUse>& slot : listItemInGame) {
    if (PrefabBoosterUse* s = slot.Get()) s->SetArmed(false);
  }
}

// No profile, a booster the player has not unlocked and a missing entry all count as zero.
int32_t BoosterInGame::OwnedQuantity(const ItemData& data) const {
  ItemDataManager* items = Items();
  ItemDataManager::ItemPtr owned;
  if (items == nullptr || !items->IsUnlock(data.id, owned) || !owned) return 0;
  return owned->quantity;
}

void BoosterInGame::RefreshCounts() {
  for (const Engine::Ref<PrefabBoosterUse>& slot : listItemInGame) {
    PrefabBoosterUse* s = slot.Get();
    if (s != nullptr) s->ShowCount(s->itemData != nullptr ? OwnedQuantity(*s->itemData) : 0);
  }
}

void BoosterInGame::LayoutBar() {
  const auto count = static_cast<float>(listItemInGame.size() + 1);  // the slots and "+"
  // Centres the row. For 4 slots plus the button, count is 5 and the width 5 * 64 + 4 * 12 = 368;
  // on a canvas 720 wide the first centre is (720 - 368) / 2 + 32 = 208, and the next ones follow
  // every 76.
  const float width = count * kSlotSize + (count - 1) * kSlotGap;
  const float left = (Engine::RectTransform::kCanvasWidth - width) / 2 + kSlotSize / 2;
  float x = left;
  for (const Engine::Ref<PrefabBoosterUse>& slot : listItemInGame) {
    if (PrefabBoosterUse* s = slot.Get()) {
      if (auto* rect = s->gameObject().GetComponent<Engine::RectTransform>())
        rect->anchoredPosition = {x, kBarHeight / 2};
    }
    // Advances even past a destroyed slot, which leaves a gap but keeps the others in place.
    x += kSlotSize + kSlotGap;
  }
  if (Engine::GameObject* buy = buyButton.Get()) {
    if (auto* rect = buy->GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {x, kBarHeight / 2};
  }
}

// Builds a slot with its icon, armed ring, count and used overlay, and appends it to the list. The
// index must equal the list's size at the call, or Slot() would find another slot under it. The
// caller adds the matching listInt entry.
PrefabBoosterUse& BoosterInGame::CreateSlot(int32_t index) {
  using Engine::GameObject;
  GameObject& object = GameObject::Create("Slot" + std::to_string(index), posBooster.Get());
  object.AddComponent<Engine::RectTransform>().At({0, 0}, {0, kBarHeight / 2}, {kSlotSize, kSlotSize});
  object.AddComponent<Engine::Image>().sprite = std::string(Engine::Sprites::PanelLight);
  auto& slot = object.AddComponent<PrefabBoosterUse>();
  slot.indexItem = index;
  Engine::Ref<PrefabBoosterUse> self(&slot);
  object.AddComponent<Engine::Button>().onClick.Add(slot, [self] {
    if (PrefabBoosterUse* s = self.Get()) s->OnSelectBooster();
  });

  GameObject& icon = GameObject::Create("Icon", &object);
  icon.AddComponent<Engine::RectTransform>().Stretch(6);
  auto& image = icon.AddComponent<Engine::Image>();
  // The icon covers most of the slot, so it must let taps through to the slot's button. The armed
  // ring does the same.
  image.raycastTarget = false;
  image.preserveAspect = true;
  slot.imgBooster = &image;

  GameObject& armed = GameObject::Create("Armed", &object);
  armed.AddComponent<Engine::RectTransform>().Stretch(-6);
  auto& glow = armed.AddComponent<Engine::Image>();
  glow.sprite = std::string(Engine::Sprites::FxRing);
  glow.color = {1, 0.85f, 0.3f, 1};
  glow.raycastTarget = false;
  armed.SetActive(false);
  slot.skeletonActive = &armed;

  GameObject& count = GameObject::Create("Count", &object);
  count.AddComponent<Engine::RectTransform>().At({1, 1}, {-14, -10}, {40, 20});
  auto& countText = count.AddComponent<Engine::Text>();
  countText.fontSize = 16;
  countText.bold = true;
  slot.textCount = &countText;

  // The overlay has a button of its own: while it is active, a tap on the used slot leads to
  // WatchAdsReset and not to another use.
  GameObject& overlay = GameObject::Create("Overlay", &object);
  overlay.AddComponent<Engine::RectTransform>().Stretch();
  overlay.AddComponent<Engine::Image>().color = {0, 0, 0, 0.65f};
  overlay.AddComponent<Engine::Button>().onClick.Add(slot, [self] {
    if (PrefabBoosterUse* s = self.Get()) s->WatchAdsReset();
  });
  GameObject& label = GameObject::Create("ReUse", &overlay);
  label.AddComponent<Engine::RectTransform>().Stretch();
  auto& again = label.AddComponent<Engine::Text>("AD +1");
  again.fontSize = 16;
  Localize(again, "label_ad_plus_one");
  label.SetActive(false);
  overlay.SetActive(false);
  // The slot keeps both objects because it switches them separately: the overlay after each use,
  // the label only while an ad can still free the slot.
  slot.objAdsReUse = &overlay;
  slot.textReActiveAds = &label;

  listItemInGame.emplace_back(&slot);
  return slot;
}

// --- Installation -------------------------------------------------------------------------------

Engine::Ref<BoosterInGame> InstallBoosterBar(Engine::GameObject& canvas, CombatUnits& units) {
  const GameData* data = GameData::Instance();
  return InstallBoosterBar(canvas, units, data != nullptr ? data->playerData() : nullptr,
                           data != nullptr ? &data->staticData() : nullptr);
}

Engine::Ref<BoosterInGame> InstallBoosterBar(Engine::GameObject& canvas, CombatUnits& units, PlayerData* profile,
                                            const StaticData* catalogue) {
  using Engine::GameObject;
  GameObject& object = GameObject::Create("BoosterBar", &canvas);
  object.AddComponent<Engine::RectTransform>().At({0, 0}, {Engine::RectTransform::kCanvasWidth / 2, 915},
                                                   {Engine::RectTransform::kCanvasWidth, kBarHeight});
  // Below the input overlay: the bar takes taps exactly while the board does.
  if (const GamePlayUI* ui = canvas.GetComponent<GamePlayUI>()) {
    // A sibling index only has meaning under the same parent, so the bar is moved only when the
    // overlay is a direct child of this canvas.
    if (const GameObject* block = ui->blockInteract.Get(); block != nullptr && block->parent() == &canvas)
      object.SetSiblingIndex(block->SiblingIndex());
  }
  auto& bar = object.AddComponent<BoosterInGame>();
  bar.posBooster = &object;
  bar.units = &units;
  bar.profile = profile;
  bar.catalogue = catalogue;

  GameObject& buy = GameObject::Create("Buy", &object);
  buy.AddComponent<Engine::RectTransform>().At({0, 0}, {0, kBarHeight / 2}, {kSlotSize, kSlotSize});
  buy.AddComponent<Engine::Image>().sprite = std::string(Engine::Sprites::IconPlus);
  buy.AddComponent<Engine::Button>().onClick.Add(bar, [] {
    // The hook is looked up at the tap, not now, so the popup may register after the bar was
    // built.
    if (BoosterInGame::openPopupBuyBooster) {
      BoosterInGame::openPopupBuyBooster();
    } else {
      DebugCustom::Log("BoosterInGame: the purchase popup is not registered");
    }
  });
  bar.buyButton = &buy;

  // The shop is drawn over everything of the battle screen.
  PopupBuyBooster& shop = PopupBuyBooster::Create(canvas);
  shop.profile = profile;
  shop.catalogue = catalogue;
  Engine::Ref<BoosterInGame> self(&bar);
  // Evaluated at each call, so boosters bought during the battle are included.
  shop.slotBoosters = [self] {
    std::vector<const ItemData*> boosters;
    if (const BoosterInGame* b = self.Get()) {
      for (const Engine::Ref<PrefabBoosterUse>& slot : b->listItemInGame) {
        if (const PrefabBoosterUse* s = slot.Get(); s != nullptr && s->itemData != nullptr)
          boosters.push_back(s->itemData);
      }
    }
    return boosters;
  };
  bar.popup = &shop;
  // No slots exist yet, so this places the button alone: count is 1, the width 64, and x comes out
  // at the middle of the canvas. SetupDataItem lays the bar out again once the slots are there.
  bar.LayoutBar();

  // Filling the slots waits for SetDataStart. If the bar is destroyed before then, the step finds
  // null and does nothing.
  units.AddStartData([self] {
    if (BoosterInGame* b = self.Get()) b->SetupDataItem();
  });
  return self;
}

}  // namespace Vexlar
