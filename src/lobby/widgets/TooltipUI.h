#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/Singleton.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Vexlar {

enum class TooltipType { SMALL = 0, MEDIUM = 1, LARGE = 2 };

// One text bubble of the tooltip, of one size.
class TooltipPanel : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> tmpTitle;
  Engine::Ref<Engine::Text> tmpContent;
  TooltipType type = TooltipType::MEDIUM;

  void Open(const std::string& title, const std::string& content);
  void Close();
};

// The text bubble shown at the last touch, in any scene (kept across scene loads). Open shows the
// first panel of the asked size just above the last press (below it with `isBelow`), and the
// full-screen close button under it; a tap anywhere else closes it.
class TooltipUI : public SingletonDD<TooltipUI> {
 public:
  // How far above or below the press the panel's pivot goes, in canvas pixels.
  static constexpr float kOffset = 50;

  std::vector<Engine::Ref<TooltipPanel>> tooltips;
  Engine::Ref<Engine::Button> btnClose;
  Engine::Vec2 lastMousePos;

  void Awake() override;
  void Update(float dt) override;

  void Open(const std::string& content, const std::string& title, bool isBelow, TooltipType type);
  void Close();

 private:
  void TrackPress();
};

// The persistent tooltip ("TooltipUI": "Close", then the panels "Small", "Medium", "Large"), unless
// one lives already; answers the live one.
TooltipUI& BuildTooltipUI();

}  // namespace Vexlar
