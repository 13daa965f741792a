#pragma once

#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "data/GameDataHost.h"
#include "data/profile/PlayerData.h"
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

// A press held at the centre of the active object at `path` for `frames` frames of 1/60 s, then
// released there.
inline void PressHoldRelease(Engine::Runtime& runtime, const std::string& path, int frames) {
  Engine::GameObject* target = Engine::GameObject::Find(path, true);
  ASSERT_NE(target, nullptr) << "no active object at " << path;
  const Engine::Vec2 centre = target->GetComponent<Engine::RectTransform>()->WorldRect().Center();
  runtime.input().Route({Engine::PointerEvent::Kind::Press, centre});
  for (int i = 0; i < frames; ++i) runtime.Frame(1.0f / 60);
  runtime.input().Route({Engine::PointerEvent::Kind::Release, centre});
}

// What a lobby fixture's profile needs: the runtime's store and game time, ids "u1", "u2", ... from
// `ids`, the notices, and its events posted to the bus from the data's host (when one lives).
inline ProfileServices LobbyProfileServices(Engine::Runtime& runtime, int& ids, std::ostream& notices) {
  ProfileServices services;
  services.store = &runtime.store();
  services.postEvent = [](EventID id, const std::any& payload) {
    if (GameDataHost* host = GameDataHost::Instance()) EventDispatcher::Instance().PostEvent(id, host, payload);
  };
  services.newId = [&ids] { return "u" + std::to_string(++ids); };
  services.secondsSinceStart = [&runtime] { return runtime.gameTime(); };
  services.notices = &notices;
  return services;
}

// What a screen shows: whether the object is visible, and its text (a marker naming `path` when
// it has none, so a failed check says where it looked).
inline bool IsShown(const Engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }
inline std::string TextShown(const Engine::GameObject* object, const std::string& path) {
  const Engine::Text* text = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
  return text != nullptr ? text->text : "<no text at " + path + ">";
}

}  // namespace Vexlar::Testing
