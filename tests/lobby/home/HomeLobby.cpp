/*
 * Holds up the real lobby scene for tests: the constructor prepares the runtime and the global
 * game data, LoadProfile fills the profile, and Launch builds the scene over it. Input goes in as
 * presses or posted events, and the query helpers read the result from the object tree by path.
 * The profile must be loaded before the scene is built, and a test's own changes to it belong
 * between those two steps.
 */
#include "lobby/home/HomeLobby.h"

#include <filesystem>
#include <memory>

#include "combat/presentation/SkeletonBossCanvas.h"
#include "core/EventDispatcher.h"
#include "data/GameData.h"
#include "data/GameDataHost.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/assets/AssetSource.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "lobby/LobbyProbe.h"
#include "lobby/LobbyScene.h"
#include "lobby/home/HomePopup.h"
#include "lobby/reddot/UserAlert.h"
#include "lobby/widgets/AlertCanvas.h"
#include "services/localization/Localization.h"

namespace Vexlar::Testing {

HomeLobby::HomeLobby() {
  DynamicValue::Reset();
  SetLobbyTutorial(&tutorial);
  runtime.SetAssets(std::make_unique<Engine::AssetSource>(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
  // Pins the wall clock, so whatever depends on the day gives the same result on each run.
  runtime.clock().Fix(*Engine::Clock::ParseLocal("2026-06-15T10:00:00"));
  Engine::GameObject::Create("GameData").AddComponent<GameDataHost>();
  // The runtime has taken ownership of its asset source, so the catalogue is read through a second
  // one over the same folder.
  GameData::Load(Engine::AssetSource(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
  runtime.scenes().Register("LobbyNew", BuildLobbyScene);
  // An empty scene that Relaunch loads to take the old lobby down.
  runtime.scenes().Register("Closed", [](Engine::Scene&) {});
  Localization::SetLanguage("en");
}

HomeLobby::~HomeLobby() {
  // These settings are static and outlive the fixture, while the tutorial is a member destroyed
  // after this body, so they are cleared first.
  SetLobbyTutorial(nullptr);
  MainLobby::OnLogTutorialStart = nullptr;
  MainLobby::OnLogTutorialWelcome = nullptr;
  MainLobby::OnLogTutorialUnlock = nullptr;
  UserAlert::Shutdown();
  DynamicValue::Reset();
  GameData::Unload();
}

PlayerData& HomeLobby::LoadProfile() {
  ProfileServices services = LobbyProfileServices(runtime, ids, notices);
  profile = &GameData::Instance()->LoadProfile(std::move(services));
  UserAlert::Initialize(GameData::Instance()->staticData());
  return *profile;
}

void HomeLobby::Launch() {
  if (profile == nullptr) LoadProfile();
  ASSERT_TRUE(runtime.scenes().LoadScene("LobbyNew"));
  Frames(2);
}

void HomeLobby::Relaunch() {
  ASSERT_TRUE(profile->Save(true));
  // The old lobby goes with the old launch: its screens keep the profile they were built over.
  ASSERT_TRUE(runtime.scenes().LoadScene("Closed"));
  // Called outright because Launch loads a profile only when there is none, and would otherwise
  // build over the old one.
  LoadProfile();
  Launch();
}

void HomeLobby::Frames(int count) {
  for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
}

void HomeLobby::Tap(const std::string& path) {
  PressAndRelease(runtime, path);
  Frames(1);
}

void HomeLobby::Post(EventID id, const std::any& payload) {
  Engine::Component& sender = Engine::GameObject::Create("Sender").AddComponent<Engine::Component>();
  EventDispatcher::Instance().PostEvent(id, &sender, payload);
}

bool HomeLobby::Shown(const std::string& path) const { return IsShown(Engine::GameObject::Find(path, true)); }

HomePopup& HomeLobby::Home() const {
  Engine::GameObject* screen = Engine::GameObject::Find("LobbyCanvas/HomeScreen");
  EXPECT_NE(screen, nullptr);
  return *screen->GetComponent<HomePopup>();
}

SkeletonBossCanvas* HomeLobby::Picture() const {
  Engine::GameObject* picture = Engine::GameObject::Find(kHome + "CompanionSpot/SkeletonBossCanvas");
  return picture != nullptr ? picture->GetComponent<SkeletonBossCanvas>() : nullptr;
}

std::string HomeLobby::BackgroundShown() const {
  Engine::GameObject* parent = Engine::GameObject::Find(kHome + "BG");
  if (parent == nullptr) return "";
  std::string shown;
  // Children that are hidden or waiting to be destroyed are left out. Two showing at once come
  // back as "A,B", which fails a comparison with a single name.
  for (const auto& child : parent->children())
    if (!child->IsDestroyQueued() && child->activeSelf()) shown += (shown.empty() ? "" : ",") + child->name();
  return shown;
}

void HomeLobby::WinStage(const std::string& stageId) {
  bool isNew = false;
  profile->campaignDataManager->RecordFinishStage(stageId, 3, isNew);
}

}  // namespace Vexlar::Testing
