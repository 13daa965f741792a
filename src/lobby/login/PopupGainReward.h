#pragma once

#include <vector>

#include "core/Timer.h"
#include "data/DesignRecords.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

// A small popup that shows a list of rewards one after another (free gold, login rewards, chests).
// It only shows: whoever opens it has already granted the rewards.
class PopupGainReward : public Engine::Component {
 public:
  Timer timer;
  Engine::Ref<Engine::GameObject> posContainReward;
  Engine::Ref<Engine::GameObject> objBlockClose;
  float delayEachItem = 0.25f;
  float delayBlockClose = 1;

  // Ignored while the popup is shown.
  void OpenPopup(const std::vector<PriceData>& listRewards);
  void ClosePopup();
  bool IsOpen() const;
  void Update(float dt) override { timer.Update(dt); }
};

// The popup under `parent` (a screen's canvas), hidden, covering it.
PopupGainReward& BuildPopupGainReward(Engine::GameObject& parent);

}  // namespace Vexlar
