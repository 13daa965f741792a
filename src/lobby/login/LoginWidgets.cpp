/*
 * Holds what the login popups share: reward icons, alerts, rewarded advertisements and the access
 * to the store, profile and random generator. LoginServices carries plain pointers that may be
 * null, and its methods choose what to do without them, so callers need not check before reading,
 * committing or drawing. Commit is the single way out for changes and prefers the profile over the
 * bare store.
 */
#include "lobby/login/LoginWidgets.h"

#include <utility>

#include "combat/hud/HudWidgets.h"
#include "combat/result/PopupResult.h"
#include "data/DesignRecords.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/PlayerData.h"
#include "data/profile/StoredValues.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteNames.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreError.h"
#include "engine/ui/Graphic.h"
#include "lobby/widgets/AlertPopupUI.h"
#include "services/DebugCustom.h"
#include "services/RewardedAds.h"

namespace Vexlar {

namespace LoginUi {

const StaticData* Catalogue() {
  GameData* data = GameData::Instance();
  return data != nullptr ? &data->staticData() : nullptr;
}

// Boosters and companions need a record, either already attached to the reward or found in the
// catalogue by id; without a catalogue only an attached one counts. Other currencies need no
// record.
bool IsUsable(const PriceData& reward, const StaticData* catalogue) {
  switch (reward.currency) {
    case Currency::ITEM:
      return reward.item != nullptr || (catalogue != nullptr && catalogue->itemData.GetData(reward.itemId) != nullptr);
    case Currency::FRAG:
      return reward.bbFrag != nullptr ||
             (catalogue != nullptr && catalogue->babyBossData.GetData(reward.bbFragId) != nullptr);
    default: return true;
  }
}

RewardEndGame& AddRewardIcon(Engine::GameObject& parent, const std::string& name, Engine::Vec2 position,
                             const PriceData& reward, const StaticData* catalogue) {
  Engine::GameObject& object = Hud::Box(parent, name, position, kRewardIconSize);
  Hud::AddImage(object, Engine::Sprites::PanelLight).raycastTarget = false;
  auto& element = object.AddComponent<RewardEndGame>();
  Engine::Image& icon = Hud::AddImage(Hud::Box(object, "Icon", {15, 8}, {60, 60}), "");
  icon.raycastTarget = false;
  icon.preserveAspect = true;
  element.imgIcon = &icon;
  // Dark: white would vanish on the light tile.
  element.textQuantity =
      &Hud::AddText(Hud::Box(object, "Quantity", {0, 68}, {kRewardIconSize.x, 30}), "", 22, {0.36f, 0.2f, 0.08f, 1});
  // Comes after both fields are set, because the picture and the amount start empty and are filled
  // from the reward here.
  element.SetDataReward(reward, false, catalogue);
  return element;
}

void ClearChildren(Engine::GameObject& parent) {
  for (const auto& child : parent.children()) {
    // Destroyed children stay in the list until the end of the frame, so a second call in the same
    // frame meets them again.
    if (child->IsDestroyQueued()) continue;
    // Out of sight (and of scripts' paths) at once; freed at the end of the frame.
    child->SetActive(false);
    // Frees the old name at once, so a replacement built in the same frame can be found under it.
    child->SetName("Removed");
    Engine::GameObject::Destroy(child.get());
  }
}

void ShowAlert(const std::string& text) {
  if (AlertPopupUI* alert = AlertPopupUI::Instance()) {
    alert->Show(text, nullptr, "");
    return;
  }
  DebugCustom::LogWarning("login: no alert box to say: {0}", text);
}

// Without a loaded advertisement the callback is dropped unrun, so the caller's action does not
// happen later either.
void WatchRewarded(std::function<void()> onWatched) {
  IRewardedAds& ads = RewardedAds::Current();
  if (!ads.IsRewardedLoaded()) {
    ShowAlert(kNoVideo);
    return;
  }
  ads.ShowRewarded(std::move(onWatched));
}

}  // namespace LoginUi

// Takes whatever exists at the moment of the call; a missing runtime or missing game data leaves
// the matching pointers null.
LoginServices LoginServices::FromGame() {
  LoginServices services;
  if (Engine::Runtime::HasCurrent()) services.store = &Engine::Runtime::Current().store();
  if (GameData* data = GameData::Instance()) {
    services.catalogue = &data->staticData();
    services.profile = data->playerData();
  }
  return services;
}

std::optional<std::string> LoginServices::String(std::string_view key) const {
  if (store == nullptr) return std::nullopt;
  ProfileReader reader(*store, notices);
  return reader.String(key);
}

// With a profile the result is that of its joint save. Without one only the writer's own batch is
// applied, and a StoreError becomes a logged false instead of reaching the caller.
bool LoginServices::Commit(const ProfileWriter& writer) const {
  if (profile != nullptr) return profile->SaveTogether(writer);
  if (store == nullptr) {
    DebugCustom::LogError("login: no store to write to; the change is kept only until the game quits");
    return false;
  }
  try {
    store->Apply(writer.batch());
  } catch (const Engine::StoreError& e) {
    DebugCustom::LogError("login: the change could not be stored: {0}", e.what());
    return false;
  }
  return true;
}

// A generator set by the owner wins over the runtime's. The static one serves when neither exists
// and is shared by all such calls, so its sequence continues between them.
Engine::Random& LoginServices::Rng() const {
  if (random != nullptr) return *random;
  if (Engine::Runtime::HasCurrent()) return Engine::Runtime::Current().random();
  static Engine::Random fallback;
  return fallback;
}

}  // namespace Vexlar
