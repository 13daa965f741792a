#pragma once

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/util/Log.h"
#include "lobby/frame/LobbyFrameFixture.h"

namespace Vexlar {
class HomePopup;
class PlayerData;
class SkeletonBossCanvas;
}  // namespace Vexlar

namespace Vexlar::Testing {

// The whole lobby scene as the game builds it, over the shipped catalogue and a profile in the
// runtime's memory store, with the red dots, a fixed wall clock and a recording tutorial, in
// English. Before Launch() a test may set the profile up (stages won, chapter level, dots);
// Relaunch() saves, then loads the profile and the lobby anew over the same store, as the next start
// of the game does.
class HomeLobby : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  inline static const std::string kHome = "LobbyCanvas/HomeScreen/";
  inline static const std::string kPicker = "LobbyCanvas/PopupShowGridElement/Panel/";

  HomeLobby();
  ~HomeLobby() override;

  // Loads the profile (first play on an empty store) without building the lobby.
  PlayerData& LoadProfile();
  // Builds the lobby (loading the profile first if needed) and runs its first frames.
  void Launch();
  void Relaunch();

  void Frames(int count);
  void Tap(const std::string& path);
  // Posts an event as some other part of the game would.
  void Post(EventID id, const std::any& payload);

  bool Shown(const std::string& path) const;
  HomePopup& Home() const;
  // The companion's picture on the home screen, or null.
  SkeletonBossCanvas* Picture() const;
  // The name of the background object under the home screen's background parent ("" when none).
  std::string BackgroundShown() const;
  static std::string BabyEntry(int i) { return kPicker + "GridBabyBoss/Viewport/Content/Entry" + std::to_string(i); }
  static std::string BgEntry(int i) { return kPicker + "GridBG/Viewport/Content/Entry" + std::to_string(i); }
  // A stage of the campaign won with three stars.
  void WinStage(const std::string& stageId);

  Engine::Runtime runtime;
  Engine::LogCapture log;
  RecordingTutorial tutorial;
  std::ostringstream notices;
  int ids = 0;
  PlayerData* profile = nullptr;
};

}  // namespace Vexlar::Testing
