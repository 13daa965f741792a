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

class StaticData;

// A small popup that shows a list of rewards one after another (free gold, login rewards, chests).
// It only shows: whoever opens it has already granted the rewards.
class PopupGainReward : public Engine::Component {
 public:
  Timer timer;
  Engine::Ref<Engine::GameObject> posContainReward;
  Engine::Ref<Engine::GameObject> objBlockClose;
  float delayEachItem = 0.25f;
  float delayBlockClose = 1;
  // Where the icons' pictures come from; null: the running game's catalogue.
  const StaticData* catalogue = nullptr;

  // Ignored while the popup is shown. The k-th reward (from 1) appears delayEachItem * k seconds
  // later as "Reward{k-1}" under posContainReward; closing is blocked for delayBlockClose seconds.
  // Entries whose booster or companion record is missing are not shown.
  void OpenPopup(const std::vector<PriceData>& listRewards);
  void ClosePopup();
  bool IsOpen() const;
  void Update(float dt) override { timer.Update(dt); }
  // Hidden: its icons go and nothing pending appears later.
  void OnDisable() override;
};

// The popup under `parent` (a screen's canvas), hidden, covering it: "PopupGainReward" with the
// window, the icons' row "Rewards", "Close" and the cover "BlockClose" over it.
PopupGainReward& BuildPopupGainReward(Engine::GameObject& parent);

}  // namespace Vexlar
