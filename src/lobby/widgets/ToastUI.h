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

// A short message that floats up and disappears (the lobby's scene singleton).
class ToastUI : public SingletonComponent<ToastUI> {
 public:
  Engine::Ref<Engine::Text> tmpContent;
  Engine::Ref<Engine::GameObject> goMain;
  Engine::Vec2 posOrigin;

  void Show(const std::string& content, float time);
};

}  // namespace Vexlar
