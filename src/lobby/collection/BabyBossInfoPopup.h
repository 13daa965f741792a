/*
 * Declares the screen that opens when a companion is tapped in the collection, and the row that
 * presents one passive on it. The tapped entry stores its design record in
 * DynamicValue::BabyBossPreview and then opens the popup by name, so the record travels through
 * that shared value and not through an argument. The popup holds the design record and the
 * player's own record in separate fields, and gets its passive rows from a replaceable factory
 * function.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "data/DesignRecords.h"
#include "data/profile/UserRecords.h"
#include "data/progress/UpgradeFactories.h"
#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "lobby/ui/BasePopup.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace Engine

namespace Vexlar {

class RedDotItem;
class SkeletonBossCanvas;

// One passive of a companion: the level it unlocks at, its description, and the unlocked
// background once the companion has reached that level.
class BabyBossPassiveElementUI : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> tmpLevel;
  Engine::Ref<Engine::Text> tmpDes;
  Engine::Ref<Engine::Image> imgBg;
  std::string imgUnlock;  // the sprite of an unlocked passive
  std::string imgLocked;  // the sprite of one still locked
  // Held by value, so the row does not depend on the argument of Init staying alive.
  BBAbility passive;
  bool isUnlock = false;

  // The caller passes both the level and the verdict, so the two have to agree: for a passive that
  // unlocks at level 5 and a companion at level 4, unlocked is false.
  void Init(const BBAbility& ability, int32_t unlockLevel, bool unlocked);
};

// The companion screen ("babybossinfo"), for `DynamicValue::BabyBossPreview`: its picture, bonus,
// ability and passives; unlocks it from fragments or levels it up for gold and fragments.
class BabyBossInfoPopup : public BasePopup {
 public:
  using PassivePrefab = std::function<BabyBossPassiveElementUI&(Engine::GameObject& parent)>;
  using UpdateHook = std::function<void(const std::string& name, int32_t level)>;

  static constexpr const char* COLOR_RED = "<color=red>";
  static constexpr const char* COLOR_YELLOW = "<color=yellow>";
  static constexpr const char* COLOR_END = "</color>";
  // The spaces belong to the constants, so a number needs no padding of its own: COST, 30 and MANA
  // join to "Cost: 30 Mana".
  static constexpr const char* COST = "Cost: ";
  static constexpr const char* MANA = " Mana";
  static constexpr const char* LEVEL = "Level ";
  static constexpr const char* STR_X = "x";
  static constexpr const char* STR_DOUBLE_DOT = ":";
  static constexpr const char* IDLE_NAME = "Idle";
  static constexpr const char* SKIN_NAME = "Skin1";

  // Analytics: a companion reached a level (called only when set).
  static inline UpdateHook OnUpdateBaby;

  Timer timer;
  // A plain pointer that keeps nothing alive: the design record has to outlive its use here. It is
  // null until a companion has been assigned.
  const BabyBossData* bbData = nullptr;
  std::shared_ptr<UserBabyBoss> uBB;

  Engine::Ref<Engine::Text> tmpTitle;
  Engine::Ref<Engine::Text> tmpStat;
  Engine::Ref<Engine::Text> tmpUserFragmentCount;
  Engine::Ref<Engine::Text> tmpUserBBLevel;
  Engine::Ref<Engine::Text> tmpCurrencyValue;
  Engine::Ref<Engine::Text> tmpFragNumber;
  Engine::Ref<Engine::Text> tmpAbilityTitle;
  Engine::Ref<Engine::Text> tmpAbilityType;
  Engine::Ref<Engine::Text> tmpManaCost;
  Engine::Ref<Engine::Text> tmpDes;
  Engine::Ref<Engine::Image> imgFrag;
  Engine::Ref<Engine::Image> imgCurrency;
  Engine::Ref<Engine::Image> imgFragUpdate;
  Engine::Ref<Engine::Image> imgIconAbility;
  Engine::Ref<Engine::GameObject> posContainBaby;
  Engine::Ref<Engine::SkeletonGraphic> skeletonGraphic;
  Engine::Ref<SkeletonBossCanvas> skeletonBossCanvas;
  Engine::Ref<Engine::CanvasGroup> canvasGrObj;
  Engine::Ref<Engine::Button> btnBack;
  Engine::Ref<Engine::Button> btnUpgrade;
  Engine::Ref<Engine::Button> btnUnlock;
  Engine::Ref<Engine::Button> btnAbility;
  Engine::Ref<Engine::Button> btnPassive;
  Engine::Ref<Engine::GameObject> goUpgradeContainer;
  Engine::Ref<Engine::GameObject> goCurrencyPrice;  // the currency icon and amount
  Engine::Ref<Engine::GameObject> goAbilityPanel;
  Engine::Ref<Engine::GameObject> goPassivePanel;
  // Calling an empty std::function throws, so this has to be set before a row is made.
  PassivePrefab prefabBbPassiveElement;
  Engine::Ref<Engine::GameObject> tfBbPassiveContainer;
  std::vector<Engine::Ref<BabyBossPassiveElementUI>> goElements;
  Engine::Vec2 passiveRowSize{420, 70};
  float passiveSpacing = 6;
  // Both factories belong to this popup alone and start out empty, so each has to be created
  // before its first use. Destroying them needs their full types, hence the include of
  // UpgradeFactories.h instead of forward declarations.
  std::unique_ptr<FactoryBabyBossStatUpgradeValue> factoryUpgradeStat;
  std::unique_ptr<FactoryBabyBossUpgradePriceData> factoryUpgradePrice;
  Engine::Color colorTextEnough = Engine::Color::White();
  Engine::Color coloTextNotEnough{1, 0.3f, 0.3f, 1};
  // Unlike btnUpgrade and btnUnlock, these two are plain objects and not Buttons, so the
  // references offer no onClick.
  Engine::Ref<Engine::GameObject> btnBlockUpgrade;
  Engine::Ref<Engine::GameObject> btnBlockUnlock;
  Engine::Ref<Engine::SkeletonGraphic> skeletonUpdateLvlBoss;  // may be absent
  Engine::Ref<RedDotItem> notifyUnlockBoss;
  Engine::Ref<RedDotItem> notifyUpgradeBoss;

  void Awake() override;
  void OnEnable() override;
  void Update(float dt) override;
  void Open() override;

  void OnClickUnlock();
  void OnClickUpgrade();
  void OnClickBack();
  void ShowAbility();
  void ShowPassive();

 private:
  void ShowPicture();
  void ShowPassives();
  void ShowAbilityInfo();
  void ShowActions();
  void ShowLevelAndStat();
  void SetupUnlock();
  void SetupUpgrade();
  void PlayUnlockShow();
  int32_t OwnedFragments() const;
};

}  // namespace Vexlar
