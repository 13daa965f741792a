#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/profile/PlayerData.h"
#include "data/profile/UserRecords.h"
#include "engine/Runtime.h"
#include "engine/util/Log.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "lobby/ui/UIManager.h"
#include "lobby/frame/LobbyFrameFixture.h"

namespace Vexlar::Testing {

// The part of the lobby the collection and talent screens live in: "LobbyCanvas" with the
// collection, the talent screen, the companion screen, both previews, the toast, the alert and the
// registry, over a first-play profile of the shipped catalogue (ids "u1", ...) whose events reach
// the bus, with the red dots built and the texts in English. Nothing is open.
class CollectionLobby : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  inline static const std::string kCollection = "LobbyCanvas/CollectionPopup/";
  inline static const std::string kInfo = "LobbyCanvas/BabyBossInfoPopup/Window/";
  inline static const std::string kSkillPreview = "LobbyCanvas/PreviewSkillPopup/Window/";
  inline static const std::string kItemPreview = "LobbyCanvas/PreviewItemPopup/Window/";
  inline static const std::string kTalent = "LobbyCanvas/TalentPopup/Viewport/Content/";

  CollectionLobby();
  ~CollectionLobby() override;

  void OpenScreen(const std::string& id);
  void OpenPopup(const std::string& id);
  // A tap at the centre of the active object at `path` through the engine's input, then a frame.
  void Tap(const std::string& path);
  // Presses the object at `path`, keeps it pressed for `seconds` of frames, releases, then a frame.
  void Hold(const std::string& path, float seconds);
  void Frames(int count);

  bool Shown(const std::string& path) const;
  std::string TextAt(const std::string& path) const;
  std::string ToastText() const;
  std::string AlertText() const;
  void CloseAlert();

  void SetCurrency(Currency currency, int32_t amount);
  // The companion screen for a catalogue companion, through the registry.
  void OpenCompanion(const std::string& bbId);
  // The owned record of a companion (unlocking it at `level` when it is not owned).
  UserBabyBoss& Own(const std::string& bbId, int32_t level);
  static std::string BabyEntry(int i) {
    return kCollection + "BabyBossPanel/Viewport/Content/Entry" + std::to_string(i);
  }
  static std::string GemSkill(int gem, int k) {
    return kCollection + "GemPanel/Viewport/Content/Entry" + std::to_string(gem) + "/Skills/Skill" + std::to_string(k);
  }
  int CatalogueIndex(const std::string& bbId) const;

  Engine::Runtime runtime;
  Engine::LogCapture log;
  RecordingTutorial tutorial;
  std::ostringstream notices;
  int ids = 0;
  PlayerData* profile = nullptr;
  UIManager* registry = nullptr;
};

}  // namespace Vexlar::Testing
