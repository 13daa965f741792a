#pragma once

#include <string>

#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "services/SingletonComponent.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Vexlar {

// A short message that floats up and disappears (the lobby's scene singleton). `posOrigin` is the
// panel's anchored position when the toast wakes; each Show starts from there and rises `kRise`
// pixels over `time` seconds, then hides the panel. A second Show during the first restarts it.
class ToastUI : public SingletonComponent<ToastUI> {
 public:
  static constexpr float kRise = 100;

  Engine::Ref<Engine::Text> tmpContent;
  Engine::Ref<Engine::GameObject> goMain;
  Engine::Vec2 posOrigin;

  void Show(const std::string& content, float time);

 protected:
  void OnAwake() override;
};

// The toast (object "ToastUI", its hidden panel "Toast") covering `parent`.
ToastUI& BuildToast(Engine::GameObject& parent);

}  // namespace Vexlar
