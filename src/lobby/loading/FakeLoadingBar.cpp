/*
 * Counts a timer down by frame time, turns the elapsed share into a fill amount and a percent
 * text, and requests the next scene once the time is spent. `Update` does nothing until
 * `isProcess` is set, which `Start` does after resetting the timer.
 */
#include "lobby/loading/FakeLoadingBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"

namespace Vexlar {

void FakeLoadingBar::Start() {
  timeRemain = timeLoading;
  if (Engine::Image* fill = imgForeGround.Get()) fill->fillAmount = startFill;
  isProcess = true;
}

void FakeLoadingBar::Update(float dt) {
  if (!isProcess) return;
  // Tested before the subtraction, so the frame that spends the time still shows 100% and the
  // scene is requested one update later.
  if (!(timeRemain > 0)) {
    isProcess = false;
    Engine::Runtime::Current().scenes().LoadSceneAsync(sceneNameNext);
    return;
  }
  timeRemain -= dt;
  float progress = timeLoading > 0 ? (timeLoading - timeRemain) / timeLoading : 1;
  progress = std::clamp(std::max(progress, startFill), 0.0f, 1.0f);
  if (Engine::Image* fill = imgForeGround.Get()) fill->fillAmount = progress;
  // lrint follows the default rounding mode: halves go to the even neighbour.
  const long percent = std::lrint(progress / 0.01f);
  if (Engine::Text* text = tmpProcessing.Get()) text->text = kPrefix + std::to_string(percent) + kSuffix;
}

}  // namespace Vexlar
