#include "services/analytics/AnalyticsServices.h"

#include <memory>

#include "engine/object/GameObject.h"
#include "services/analytics/AnalyticsInitial.h"
#include "services/analytics/AnalyticsSink.h"
#include "services/analytics/AnalyticsStandIn.h"
#include "services/analytics/GameTracking.h"

namespace Vexlar {

GameTracking& InstallAnalytics(const std::filesystem::path& saveFolder) {
  Analytics::Install(std::make_shared<AnalyticsStandIn>(saveFolder / AnalyticsStandIn::kFileName));
  // The service was already replaced above, so a live tracker writes to the new folder without its
  // hooks being filled again.
  if (GameTracking* live = GameTracking::Current()) return *live;
  Engine::GameObject& root = Engine::GameObject::Create("Analytics");
  root.AddComponent<AnalyticsInitial>();
  return root.AddComponent<GameTracking>();
}

void UninstallAnalytics() {
  Analytics::Install(nullptr);
  AnalyticsInitial::isAnalyticsReady = false;
}

}  // namespace Vexlar
