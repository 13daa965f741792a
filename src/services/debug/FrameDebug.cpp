#include "services/debug/FrameDebug.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "engine/time/GameTime.h"
#include "engine/ui/Graphic.h"

namespace Vexlar {

std::string FrameDebug::RateText(float frameTime) {
  // nearbyint rounds halves to even in the default rounding mode; fixed notation keeps a huge rate
  // (a frame of a few nanoseconds) as digits instead of overflowing an integer.
  const double rate = std::nearbyint(1.0 / static_cast<double>(frameTime));
  std::ostringstream out;
  out << std::fixed << std::setprecision(0) << rate;
  return out.str();
}

void FrameDebug::Update(float dt) {
  if (!(dt > 0)) return;
  const float now = static_cast<float>(Engine::Time::time());
  if (!(now - refreshTime > deltaTime)) return;
  refreshTime = now;
  if (Engine::Text* text = tmp.Get()) text->text = RateText(dt);
}

}  // namespace Vexlar
