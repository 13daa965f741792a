#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "data/DataEnums.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

class BoosterKind;
class CombatUnits;
class Enemy;
class GamePlay;
class ItemDataManager;
class Player;
class PlayerData;
class PopupBuyBooster;
class StaticData;
struct ItemData;

// One booster slot of the battle: the booster's picture, its kind, whether it is armed (a
// gem-targeting booster waiting for a gem tap) and how often it was used. After a use the re-use
// overlay covers it; its label offers one more use for a watched advertisement while uses remain.
// Everything it shows is in its objects: "Icon" (the picture), "Count" (the owned quantity),
// "Armed" (the highlight), "Overlay" and "Overlay/ReUse".
class PrefabBoosterUse : public Engine::Component {
 public:
  Timer timer;
  int32_t indexItem = -1;
  Engine::Ref<Engine::Image> imgBooster;
  Engine::Ref<Engine::Text> textCount;
  std::shared_ptr<BoosterKind> skillItem;
  const ItemData* itemData = nullptr;
  Engine::Ref<Engine::GameObject> skeletonActive;  // the armed highlight
  bool isSkeletonActive = false;
  int32_t timesActive = 0;
  int32_t maxActive = 2;
  Engine::Ref<Engine::GameObject> objAdsReUse;
  Engine::Ref<Engine::GameObject> textReActiveAds;
  // Bought during this battle: its first use takes nothing from the inventory.
  bool isPaidInBattle = false;

  // The slot's tap; the bar assigns itself, cleared with it.
  static inline std::function<void(int32_t index)> onInteractBooster;
  // Analytics of a re-use paid with an advertisement (title, chapter, stage id); unset logs.
  static inline std::function<void(const std::string&, const std::string&, const std::string&)>
      OnLogBoosterResetByAds;

  void Update(float dt) override;
  void OnDestroy() override;

  // Stores the booster (null: an empty slot showing the empty picture) and makes its kind.
  void SetItem(int32_t index, const ItemData* data);
  void OnSelectBooster();
  // The overlay's button.
  void WatchAdsReset();

  // The armed look: the highlight, and the looping button sound when the bank has it.
  void SetArmed(bool armed);
  // After a use: overlay up; its label while uses remain.
  void ShowUsed();
  // Ready for a first use again (a booster bought into it).
  void MakeReady();
  void ShowCount(int32_t quantity);

  // The picture used for an empty slot, and for a booster whose icon is no known sprite.
  static const char* const kIconNull;
  static const char* const kIconFallback;

 private:
  Engine::VoiceId armedSound_ = 0;
};

// The battle's booster bar: a slot per equipped booster, in the team's slot order, the inventory
// cost of the first use in each slot, gem-targeting mode, and purchases from the popup.
class BoosterInGame : public Engine::Component {
 public:
  Engine::Ref<Player> player;
  Engine::Ref<Enemy> enemy2;
  std::vector<int32_t> listInt;  // uses per slot in this battle
  std::vector<Engine::Ref<PrefabBoosterUse>> listItemInGame;
  const ItemData* boosterSelected = nullptr;
  int32_t indexItem = -1;  // the slot last tapped
  Engine::Ref<Engine::GameObject> posBooster;
  Engine::Ref<Engine::GameObject> buyButton;
  Engine::Ref<PopupBuyBooster> popup;
  // The battle, its units and the profile; set by InstallBoosterBar.
  Engine::Ref<GamePlay> gamePlay;
  CombatUnits* units = nullptr;  // owned by the battle; read only while `gamePlay` is live
  PlayerData* profile = nullptr;
  const StaticData* catalogue = nullptr;
  // Slots shown even when fewer boosters are equipped (an empty one can take a bought booster).
  int32_t slotCount = 4;

  // Assigned by the purchase popup.
  static inline std::function<void()> openPopupBuyBooster;
  static inline std::function<void()> closePopupBuyBooster;
  // Analytics of a booster's first use in a slot (title, chapter, stage id); unset logs.
  static inline std::function<void(const std::string&, const std::string&, const std::string&)> OnLogBoosterUse;
  // What the player would be shown until the lobby's message widgets exist; unset logs the text.
  static inline std::function<void(const std::string&)> showAlert;
  static inline std::function<void(const std::string&)> showToast;
  static void ShowAlert(const std::string& text);
  static void ShowToast(const std::string& text);
  // Every static hook of the bar, its slots, kinds and popup back to unset, except the analytics ones.
  static void ClearCallbacks();

  void OnDestroy() override;

  // The battle's start data (after the player and the boss).
  void SetupDataItem();
  void SelectItemUse(int32_t i);
  void UseItemSuccess(BoosterName name);
  // The popup's purchase: the booster goes into the slot last tapped, ready for a use.
  void OnPurchaseItem(const ItemData& data);

  PrefabBoosterUse* Slot(int32_t index) const;
  ItemDataManager* Items() const;
  // Places the slots and "+" side by side, centred in the bar.
  void LayoutBar();

 private:
  CombatUnits* LiveUnits() const;
  PrefabBoosterUse& CreateSlot(int32_t index);
  void DisarmAll();
  void RefreshCounts();
  int32_t OwnedQuantity(const ItemData& data) const;

  // The slot whose instant booster is running, and the one whose booster is armed: a use credits
  // that slot, whichever was tapped last.
  int32_t runningSlot_ = -1;
  int32_t armedSlot_ = -1;
};

// Builds the bar "BoosterBar" (slots and the "+" purchase button "Buy") and the hidden popup
// "BuyBoosterPopup" under the battle canvas, and registers the bar's start data with the units.
// The profile and catalogue are the loaded game's (GameData::Instance()) unless given.
Engine::Ref<BoosterInGame> InstallBoosterBar(Engine::GameObject& canvas, CombatUnits& units);
Engine::Ref<BoosterInGame> InstallBoosterBar(Engine::GameObject& canvas, CombatUnits& units, PlayerData* profile,
                                            const StaticData* catalogue);

}  // namespace Vexlar
