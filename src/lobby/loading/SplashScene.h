#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Vexlar {

// The first screen: the logo (`splashZantic`) for `delay` seconds, then the loading bar into the
// lobby, while the advertising service is asked to check and load.
class SplashScreen : public Engine::Component {
 public:
  float delay = 2;
  Engine::Ref<Engine::GameObject> splashZantic;
  Engine::Ref<Engine::GameObject> loadingBar;

  void Update(float dt) override;

 private:
  float elapsed_ = 0;
  bool shown_ = false;
};

// The splash scene: root "Canvas" with the logo "Title" and the inactive bar "Loading" (its
// "Fill" and "Text").
void BuildSplashScene(Engine::Scene& scene);

}  // namespace Vexlar
