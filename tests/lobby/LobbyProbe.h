#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/ui/IManagerUI.h"

namespace Vexlar::Testing {

// A registry that only records what a screen asks of it.
class RecordingRegistry : public IManagerUI {
 public:
  std::vector<std::string> calls;
  void OpenScreen(const std::string& id) override { calls.push_back("screen " + id); }
  void OpenPopup(const std::string& id) override { calls.push_back("popup " + id); }
  void PopupBack() override { calls.push_back("back"); }
};

// A press and a release at the centre of the active object at `path`, as a finger would.
inline void PressAndRelease(Engine::Runtime& runtime, const std::string& path) {
  Engine::GameObject* target = Engine::GameObject::Find(path, true);
  ASSERT_NE(target, nullptr) << "no active object at " << path;
  const Engine::Vec2 centre = target->GetComponent<Engine::RectTransform>()->WorldRect().Center();
  runtime.input().Route({Engine::PointerEvent::Kind::Press, centre});
  runtime.input().Route({Engine::PointerEvent::Kind::Release, centre});
}

// What a screen shows: whether the object is visible, and its text (a marker naming `path` when
// it has none, so a failed check says where it looked).
inline bool IsShown(const Engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }
inline std::string TextShown(const Engine::GameObject* object, const std::string& path) {
  const Engine::Text* text = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
  return text != nullptr ? text->text : "<no text at " + path + ">";
}

}  // namespace Vexlar::Testing
