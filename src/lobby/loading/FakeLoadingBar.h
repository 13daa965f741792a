#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

// A loading bar that fills over `timeLoading` seconds, never showing less than `startFill`, with the
// text "Loading N%" (N rounded half to even), then loads `sceneNameNext`.
class FakeLoadingBar : public Engine::Component {
 public:
  static constexpr const char* kPrefix = "Loading ";
  static constexpr const char* kSuffix = "%";

  Engine::Ref<Engine::Image> imgForeGround;
  Engine::Ref<Engine::Text> tmpProcessing;
  float timeLoading = 4;
  float timeRemain = 0;
  std::string sceneNameNext = "LobbyNew";
  float startFill = 0.15f;
  bool isProcess = false;

  void Start() override;
  void Update(float dt) override;
};

}  // namespace Vexlar
