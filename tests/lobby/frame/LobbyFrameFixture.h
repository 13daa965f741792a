/*
 * Gives lobby tests a small lobby that runs without the whole game: a profile, five tab screens,
 * the main lobby and a tutorial that records calls. LoadProfile wires the profile to the runtime's
 * store and the event bus, Build creates the objects around it, and Frames and Tap then drive them
 * through the runtime. A test that needs a special profile calls LoadProfile and edits the result
 * before Build, which otherwise loads one itself. The constructor and destructor reset the static
 * state that the lobby shares between tests.
 */
#pragma once

#include <any>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventDispatcher.h"
#include "data/DynamicValue.h"
#include "data/profile/PlayerData.h"
#include "engine/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "lobby/main/MainLobby.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "lobby/ui/FrameScreens.h"
#include "lobby/ui/UIManager.h"
#include "lobby/widgets/LobbyUi.h"
#include "data/profile/ProfileFixture.h"

namespace Vexlar::Testing {

// A tutorial that records what the lobby asks of it. Next walks `steps` (then NONE).
class RecordingTutorial : public ILobbyTutorial {
 public:
  // Tests also write this directly to place the lobby in the middle of a lesson.
  TutorialType current = TutorialType::NONE;
  std::vector<TutorialType> steps;
  std::vector<TutorialType> begun;
  // Filled by the tests; neither Begin nor Next adds to it.
  std::set<TutorialType> completed;
  int nexts = 0;

  TutorialType Current() const override { return current; }
  // Accepts any lesson, even one that is completed or while another is current, so `begun` shows
  // exactly what the lobby asked for.
  bool Begin(TutorialType type) override {
    begun.push_back(type);
    current = type;
    return true;
  }
  // With steps {UNLOCK_BB}, the first call makes UNLOCK_BB current and the second NONE, and nexts
  // is 2. Calls are counted even when no step is left.
  void Next() override {
    ++nexts;
    current = steps.empty() ? TutorialType::NONE : steps.front();
    if (!steps.empty()) steps.erase(steps.begin());
  }
  bool IsCompleted(TutorialType type) const override { return completed.count(type) > 0; }
};

// A small lobby: the frames of the five tab screens, "MainLobby" over a profile of the shipped
// catalogue (first play, memory store; its events go to the bus), and the registry opening "home".
// The tutorial is a RecordingTutorial. Build() makes the objects; the first Frames(1) starts them.
class LobbyFrame : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  LobbyFrame() {
    DynamicValue::Reset();
    SetLobbyTutorial(&tutorial);
  }
  // The tutorial pointer and the hooks are static, and they may refer to this fixture or to a
  // test's local variables, so they are cleared before the next test can call them.
  ~LobbyFrame() override {
    SetLobbyTutorial(nullptr);
    MainLobby::OnLogTutorialStart = nullptr;
    MainLobby::OnLogTutorialWelcome = nullptr;
    MainLobby::OnLogTutorialUnlock = nullptr;
    DynamicValue::Reset();
  }

  // Must run before Build if a test wants to change the profile first. The services point at
  // members of the fixture, so an edit to `setting` made afterwards still reaches the profile. New
  // ids count up as "u1", "u2" and so on, which makes them repeatable.
  PlayerData& LoadProfile() {
    Engine::Component& poster = Engine::GameObject::Create("Poster").AddComponent<Engine::Component>();
    Engine::Ref<Engine::Component> sender(&poster);
    ProfileServices services;
    services.store = &runtime.store();
    services.catalogue = &ShippedGameData().staticData();
    services.setting = &setting;
    services.newId = [this] { return "u" + std::to_string(++ids); };
    services.notices = &notices;
    // The sender is captured as a Ref and tested at each post, so an event raised after the Poster
    // object is gone is dropped.
    services.postEvent = [sender](EventID id, const std::any& payload) {
      if (sender) EventDispatcher::Instance().PostEvent(id, sender, payload);
    };
    profile = std::make_unique<PlayerData>(std::move(services));
    profile->HandleData();
    return *profile;
  }

  // Fields such as lobby->profile and defaultPopupTitle are filled in after AddComponent; that is
  // in time because the objects start with the first frame, not here.
  void Build() {
    if (!profile) LoadProfile();
    Engine::Runtime::ConstructionScope scope;
    Engine::GameObject& canvas = LobbyUi::RootCanvas("LobbyCanvas", 0);
    auto& ui = Engine::GameObject::Create("UIManager").AddComponent<UIManager>();
    for (const auto& [name, id] : std::vector<std::pair<std::string, std::string>>{{"HomeScreen", "home"},
                                                                                  {"CampaignPopup", "campaign"},
                                                                                  {"CollectionPopup", "collection"},
                                                                                  {"TalentPopup", "talentpopup"},
                                                                                  {"ShopPopup", "shoppopup"}}) {
      ui.basePopups.emplace_back(&BuildFrameScreen(canvas, name, id, name, false));
    }
    lobby = &BuildMainLobby(canvas);
    lobby->profile = profile.get();
    ui.basePopups.emplace_back(lobby);
    ui.defaultPopupTitle = "home";
    registry = &ui;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
  }

  // The press and release are routed by position, so the tap takes the same way as a player's. A
  // failed ASSERT leaves only this helper, and the calling test goes on.
  void Tap(const std::string& path) {
    Engine::GameObject* target = Engine::GameObject::Find(path, true);
    ASSERT_NE(target, nullptr) << "no active object at " << path;
    const Engine::Vec2 centre = target->GetComponent<Engine::RectTransform>()->WorldRect().Center();
    runtime.input().Route({Engine::PointerEvent::Kind::Press, centre});
    runtime.input().Route({Engine::PointerEvent::Kind::Release, centre});
  }

  // Declared first and so destroyed last: the profile below holds pointers to its store, and to
  // the setting and notices declared before it.
  Engine::Runtime runtime;
  // A copy, so a test can empty its lists without touching the shipped data.
  GameSetting setting = ShippedGameData().setting();
  std::ostringstream notices;
  int ids = 0;
  std::unique_ptr<PlayerData> profile;
  RecordingTutorial tutorial;
  // Null until Build; the objects belong to the runtime.
  UIManager* registry = nullptr;
  MainLobby* lobby = nullptr;
};

}  // namespace Vexlar::Testing
