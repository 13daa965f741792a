#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "data/progress/UpgradeFactories.h"
#include "engine/object/Ref.h"
#include "lobby/ui/BasePopup.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

class RedDotItem;
struct TalentData;

// One talent of the talent screen: its level, its value now and what the next level adds, and the
// gold price of that level (veiled while the player has less).
class ItemTalentUpgrade : public Engine::Component {
 public:
  static constexpr const char* LV = "lv.";
  static constexpr const char* LEFT = "(+";
  static constexpr const char* RIGHT = ")";

  // Analytics: a talent reached a level (called only when set).
  static inline std::function<void(const std::string& type, int32_t level)> OnLogTalentUpdate;

  Timer timer;
  Engine::Ref<Engine::Button> btnLevelup;
  Engine::Ref<Engine::Text> tmpTalentTitle;
  Engine::Ref<Engine::Text> tmpTalentStat;
  Engine::Ref<Engine::Text> tmpLevel;
  Engine::Ref<Engine::Text> tmpPrice;
  Engine::Ref<Engine::Image> iconPrice;
  Engine::Ref<Engine::Image> iconTalent;
  const TalentData* talentData = nullptr;
  Engine::Ref<Engine::Image> particleUpdate;  // a flash over the row, faded out after a level-up
  Engine::Ref<Engine::GameObject> btnBlockUpgrade;
  Engine::Ref<Engine::Text> textBlockPrice;
  Engine::Ref<RedDotItem> redDotItem;  // may be absent

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update(float dt) override;

  void Init(const TalentData& talent);
  void Refresh();
  void OnClickLevelup();

 private:
  bool NextPrice(PriceData& price) const;
  void PlayParticle();
  bool listening_ = false;
};

// The talent screen ("talentpopup"): one row per talent of the catalogue, made when it opens and
// destroyed when it closes.
class TalentPopup : public BasePopup {
 public:
  using RowPrefab = std::function<ItemTalentUpgrade&(Engine::GameObject& parent)>;

  RowPrefab prefabItemTalent;
  Engine::Ref<Engine::GameObject> tfParentTalent;
  std::vector<Engine::Ref<ItemTalentUpgrade>> arrayUpgrade;
  float rowHeight = 110;
  float rowSpacing = 10;

  void Open() override;
  void Close() override;

 private:
  void ClearRows();
};

}  // namespace Vexlar
