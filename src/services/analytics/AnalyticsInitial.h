#pragma once

#include "engine/object/Component.h"

namespace Vexlar {

// Starts the analytics service: when it wakes it asks the service to check its dependencies and,
// when the check succeeds, marks analytics ready; otherwise it logs the status and analytics stays off.
class AnalyticsInitial : public Engine::Component {
 public:
  static inline bool isAnalyticsReady = false;

  void Awake() override;
};

}  // namespace Vexlar
