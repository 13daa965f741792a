#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/GameDataHost.h"
#include "data/profile/PlayerData.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Log.h"
#include "lobby/team/ManagerTeamUI.h"
#include "lobby/team/PrepareTeamUI.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "lobby/ui/UIManager.h"
#include "support/EventProbe.h"

namespace Vexlar::Testing {

// A tutorial whose running lesson the test sets; Next moves on to the next of `following` (NONE
// when there is none) and records the lesson it advanced.
class TeamTutorial : public ILobbyTutorial {
 public:
  TutorialType current = TutorialType::NONE;
  std::deque<TutorialType> following;
  std::vector<TutorialType> begun;
  std::vector<TutorialType> advanced;

  TutorialType Current() const override { return current; }
  bool Begin(TutorialType type) override {
    begun.push_back(type);
    return true;
  }
  void Next() override {
    advanced.push_back(current);
    current = following.empty() ? TutorialType::NONE : following.front();
    if (!following.empty()) following.pop_front();
  }
  bool IsCompleted(TutorialType) const override { return false; }
};

// A stand-in for the information popups the team screens open: it counts its openings.
class TeamInfoPopup : public BasePopup {
 public:
  int opens = 0;
  void Open() override {
    ++opens;
    BasePopup::Open();
  }
};

// The part of the lobby the team screens live in: "LobbyCanvas" with the preparation, the chooser,
// the three information popups (counting stand-ins), the toast and the registry, over a first-play
// profile of the shipped catalogue (ids "u1", "u2", ...) whose events reach the bus. Nothing is open.
class TeamLobby : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  inline static const std::string kPrepare = "LobbyCanvas/PrepareTeamUI/Panel/";
  inline static const std::string kChooser = "LobbyCanvas/ManagerTeamUI/Panel/";

  TeamLobby();
  ~TeamLobby() override;

  // Opens the preparation through the registry.
  void OpenPreparation();
  // A tap through the engine's input path at the centre of the active object at `path`, then a frame.
  void Tap(const std::string& path);
  // Presses the object at `path`, holds for `seconds` of frames, releases, then a frame.
  void Hold(const std::string& path, float seconds);
  void Frames(int count);

  bool Shown(const std::string& path) const;
  std::string TextAt(const std::string& path) const;
  std::string SpriteAt(const std::string& path) const;
  std::string ToastText() const;

  static std::string BabySlot(int i) { return kPrepare + "BabyBossPanel/Slots/Slot" + std::to_string(i); }
  static std::string SkillSlot(int i) { return kPrepare + "GemSkillPanel/Slots/Slot" + std::to_string(i); }
  static std::string ItemSlot(int i) { return kPrepare + "ItemPanel/Slots/Slot" + std::to_string(i); }
  static std::string Entry(const std::string& store, int i) {
    return kChooser + store + "/Viewport/Content/Entry" + std::to_string(i);
  }

  // The index in the owned lists of a companion, a booster or a gem, by design id.
  int OwnedBaby(const std::string& bbId) const;
  int OwnedItem(const std::string& itemId) const;
  int OwnedGem(const std::string& gemId) const;
  void SetEnergy(int32_t amount);

  Engine::Runtime runtime;
  Engine::LogCapture log;
  TeamTutorial tutorial;
  EventProbe probe;
  std::ostringstream notices;
  int ids = 0;
  PlayerData* profile = nullptr;
  UIManager* registry = nullptr;
  PrepareTeamUI* prepare = nullptr;
  ManagerTeamUI* chooser = nullptr;
  std::map<std::string, TeamInfoPopup*> infoPopups;  // by popup id
};

}  // namespace Vexlar::Testing
