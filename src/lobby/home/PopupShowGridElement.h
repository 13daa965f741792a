#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "lobby/ui/BasePopup.h"
#include "lobby/ui/ElementList.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

struct BabyBossData;
struct BackgroundData;
class RedDotItem;

// One companion of the home picker: its avatar on its boss background and its name, with the red dot of a
// companion newly available for the home screen ("LobbyUnlock/<name>").
class ElementBBHome : public BaseElementUI<const BabyBossData*> {
 public:
  Engine::Ref<Engine::Image> imageBg;  // may be absent (then no dot either)
  Engine::Ref<Engine::Text> tmpName;   // may be absent
  Engine::Ref<RedDotItem> redDotItem;

  void InitUI() override;
  bool IsEmpty() const override { return data == nullptr; }
};

// One background of the home picker: its icon and title.
class ElementBGHome : public BaseElementUI<const BackgroundData*> {
 public:
  Engine::Ref<Engine::Text> tmpTitle;  // may be absent

  void InitUI() override;
  bool IsEmpty() const override { return data == nullptr; }
};

class GridElementBabyBoss : public BaseStoreElementPanel<const BabyBossData*> {};
class GridElementBG : public BaseStoreElementPanel<const BackgroundData*> {};

// The home screen's picker ("themegridelement"): every companion or every background of the
// catalogue, as DynamicValue::GridElementType says, rebuilt on each open. Companions past the
// player's chapter level are greyed and take no touch. A choice is posted to the home screen
// (SELECT_CHAR_HOME / SELECT_BG_HOME with the record id) and closes the picker.
class PopupShowGridElement : public BasePopup {
 public:
  Engine::Ref<GridElementBabyBoss> gridElementBabyBoss;
  Engine::Ref<GridElementBG> gridElementBG;
  std::vector<const BabyBossData*> listBBData;
  std::vector<const BackgroundData*> listBGData;
  // The icon tint of companions not yet available, and of the others.
  Engine::Color grayMaterial{0.35f, 0.35f, 0.35f, 1};
  Engine::Color normalMaterial = Engine::Color::White();
  Engine::Ref<Engine::Button> btnBack;

  void Awake() override;
  void Open() override;

  void OnChooseBabyBoss(int32_t index);
  void OnChooseBG(int32_t index);

 private:
  void HideGrids();
  void ShowGrid(Engine::GameObject& grid);
  void FillBabyBoss();
  void FillBG();
};

// The picker (object "PopupShowGridElement") covering `parent`: its panel holds the title, the two
// grids ("GridBabyBoss", "GridBG", entries under "Viewport/Content") and "Back".
PopupShowGridElement& BuildPopupShowGridElement(Engine::GameObject& parent);

}  // namespace Vexlar
