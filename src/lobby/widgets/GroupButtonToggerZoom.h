#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Vexlar {

// One look of a tab: its highlight image (hidden with `isDisableImage`), the text colour (the
// all-zero colour leaves the text alone), the button's size and the icon's (0 leaves it alone).
struct ButtonTogger {
  bool isDisableImage = false;
  std::string spr;
  Engine::Color colorText{0, 0, 0, 0};
  float btnWidth = 0;
  float btnHeight = 0;
  float iconWidth = 0;
  float iconHeight = 0;
};

// A tab of a zooming tab bar. Its first child is the icon, the first image under its second child
// the highlight, the first text under it the caption.
class ButtonZoom : public Engine::Button {
 public:
  Engine::Ref<Engine::Image> _image;
  Engine::Ref<Engine::RectTransform> tfIcon;
  Engine::Ref<Engine::Text> tmpContent;
  int index = 0;

  void Awake() override;
  // Finds the icon, the highlight image and the caption from the children.
  void FindParts();

  virtual void ChangeButtonContent(const ButtonTogger& style);
  virtual void ChangeImage(const ButtonTogger& style);
  virtual void ChangeSize(const ButtonTogger& style);
  virtual void ChangeTextColor(const ButtonTogger& style);
};

// A tab bar whose selected tab grows. It selects `indexDefaul` whenever it is enabled and
// `indexCampaign` when the lobby jumps to the campaign by itself (CHANGE_TO_CAMPAIGN_SCREEN); a tab
// in `indexLocks` or any tab while `isDisableClick` cannot be selected.
class GroupButtonToggerZoom : public Engine::Component {
 public:
  ButtonTogger btnHighlight;
  ButtonTogger btnNormal;
  std::vector<Engine::Ref<ButtonZoom>> buttons;
  std::vector<int> indexLocks;
  int indexDefaul = 0;
  int indexCampaign = 2;
  int lastIndexHighlight = -1;
  bool isDisableClick = false;

  void Awake() override;
  void OnEnable() override;

  void OnSelectButton(int index);

 private:
  ButtonZoom* ButtonAt(int index) const;
  static void ApplyStyle(ButtonZoom& button, const ButtonTogger& style);
};

}  // namespace Vexlar
