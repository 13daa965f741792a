#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/DesignRecords.h"
#include "data/progress/UpgradeFactories.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "lobby/collection/CollectionSupport.h"
#include "lobby/ui/BasePopup.h"
#include "services/Extentions.h"

namespace Vexlar {

// The base of the two previews: the unit's title, description and icon, up to two prices, and the
// buy, equip and unequip buttons (the subclass decides what they do).
template <typename T>
class BasePreviewUnitBasic : public Engine::Component {
 public:
  bool isUnlock = false;
  bool isEquipped = false;
  Engine::Ref<Engine::Image> imgIcon;
  Engine::Ref<Engine::Text> tmpTitle;
  Engine::Ref<Engine::Text> tmpGemType;  // may be absent
  Engine::Ref<Engine::Text> tmpDes;
  Engine::Ref<Engine::Button> btnBuy;
  Engine::Ref<Engine::Button> btnEquip;
  Engine::Ref<Engine::Button> btnUnequip;
  Engine::Ref<Engine::Button> btnClose;
  Engine::Ref<Engine::Image> currency1;
  Engine::Ref<Engine::Text> tmpValue1;
  Engine::Ref<Engine::Image> currency2;
  Engine::Ref<Engine::Text> tmpValue2;
  T data{};
  std::vector<UpgradeData> upgradeDatas;
  // Closes the preview (the popup sets it to its registry's PopupBack).
  std::function<void()> close;

  void Awake() override { Setup(); }

  virtual void Setup() {
    if (btnBuy) btnBuy->onClick.Add(*this, [this] { OnClickBuy(); });
    if (btnEquip) btnEquip->onClick.Add(*this, [this] { OnClickEquip(); });
    if (btnUnequip) btnUnequip->onClick.Add(*this, [this] { OnClickUnequip(); });
    if (btnClose) btnClose->onClick.Add(*this, [this] { OnClickClose(); });
  }
  virtual void OnClickUnequip() {}
  virtual void OnClickEquip() {}
  virtual void OnClickBuy() {}
  virtual void Open(T value) { data = value; }
  virtual void InitBasicInfo(const std::string& title, const std::string& des, const std::string& icon) {
    if (tmpTitle) tmpTitle->text = title;
    if (tmpDes) tmpDes->text = des;
    if (imgIcon) imgIcon->sprite = icon;
    ShowButton(btnEquip, isUnlock && !isEquipped);
    ShowButton(btnBuy, !isUnlock);
    ShowButton(btnUnequip, isUnlock && isEquipped);
  }
  virtual void InitBuyData(const std::vector<PriceData>& priceDatas) {
    ShowPrice(priceDatas, 0, currency1, tmpValue1);
    ShowPrice(priceDatas, 1, currency2, tmpValue2);
  }
  void OnClickClose() {
    if (close) close();
  }

 protected:
  static void ShowButton(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
  }

 private:
  static void ShowPrice(const std::vector<PriceData>& prices, size_t index, const Engine::Ref<Engine::Image>& icon,
                        const Engine::Ref<Engine::Text>& value) {
    const bool shown = index < prices.size();
    if (icon) {
      icon->gameObject().SetActive(shown);
      if (shown) icon->sprite = CollectionUi::CurrencyIcon(prices[index].currency);
    }
    if (value) {
      value->gameObject().SetActive(shown);
      if (shown) value->text = Extentions::ToShortStringK(prices[index].price);
    }
  }
};

// The booster preview. Buying a booster the player does not own unlocks it, then adds one unit; the
// price is taken only once that went through.
class PreviewItemPanel : public BasePreviewUnitBasic<const ItemData*> {
 public:
  std::string uItemId;
  std::string itemId;

  void Open(const ItemData* value) override;
  void OnClickBuy() override;
};

// The gem-skill preview. Buying unlocks the skill for its owning gem and takes every price only when
// the unlock went through.
class PreviewSkillPanel : public BasePreviewUnitBasic<const BaseSkillGemData*> {
 public:
  // Analytics: a gem skill was bought (called only when set).
  static inline std::function<void(const std::string& title)> OnLogUnlockSkillGem;

  Engine::Ref<Engine::GameObject> priceUnlock;
  std::string uSkillId;
  std::string uGemId;
  Engine::Ref<Engine::GameObject> btnBlockUnlock;

  void Open(const BaseSkillGemData* value) override;
  void OnClickBuy() override;
};

// The popups around the panels: "previewitem" shows `DynamicValue::ItemId`, "previewskill"
// `DynamicValue::GemSkillPreview`.
class PreviewItemPopup : public BasePopup {
 public:
  Engine::Ref<PreviewItemPanel> panel;
  void Awake() override;
  void Open() override;
};

class PreviewSkillPopup : public BasePopup {
 public:
  Engine::Ref<PreviewSkillPanel> panel;
  void Awake() override;
  void Open() override;
};

}  // namespace Vexlar
