/*
 * Builds a working slice of the lobby for each test and gives tests short helpers to act on it and
 * read it back. The constructor goes from shared state through game data and alerts to the
 * profile, then builds the canvases and popups and hands the popups to the registry; the
 * destructor undoes the global parts. Helpers that act through the screen run a frame afterwards,
 * so a check that follows sees the settled result. Those that arrange data write to the profile
 * directly and run no frame, so they are best called before a screen opens.
 */
#include "lobby/collection/CollectionLobby.h"

#include <filesystem>
#include <memory>

#include "core/EventDispatcher.h"
#include "data/DesignRecords.h"
#include "data/GameDataHost.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyProbe.h"
#include "lobby/collection/CollectionScreens.h"
#include "lobby/reddot/UserAlert.h"
#include "lobby/talent/TalentScreens.h"
#include "lobby/widgets/AlertCanvas.h"
#include "lobby/widgets/AlertPopupUI.h"
#include "lobby/widgets/LobbyUi.h"
#include "lobby/widgets/ToastUI.h"
#include "services/localization/Localization.h"

namespace Vexlar::Testing {

CollectionLobby::CollectionLobby() {
  DynamicValue::Reset();
  SetLobbyTutorial(&tutorial);
  runtime.store().SetString(Localization::languagePref, "en");
  Engine::GameObject::Create("GameData").AddComponent<GameDataHost>();
  GameData& data = GameData::Load(Engine::AssetSource(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
  // Alerts come before the profile because the profile's services take the alert switches. The
  // lambda asks the runtime for its store at each call, and it captures this fixture, so the
  // alerts must be shut down before the fixture's members go.
  UserAlert::Initialize(data.staticData(), std::make_shared<UserAlert::AlertSave>([this] { return &runtime.store(); }, &notices));
  ProfileServices services = LobbyProfileServices(runtime, ids, notices);
  services.alerts = &UserAlert::Switches();
  profile = &data.LoadProfile(std::move(services));

  // Stays open until the constructor returns, so both canvases, the popups and the registry are
  // all built inside it.
  Engine::Runtime::ConstructionScope scope;
  BuildAlertCanvas();
  Engine::GameObject& canvas = LobbyUi::RootCanvas("LobbyCanvas", 0);
  auto& ui = Engine::GameObject::Create("UIManager").AddComponent<UIManager>();
  ui.basePopups = {&BuildCollectionPopup(canvas), &BuildTalentPopup(canvas), &BuildBabyBossInfoPopup(canvas),
                   &BuildPreviewItemPopup(canvas), &BuildPreviewSkillPopup(canvas)};
  BuildToast(canvas);
  registry = &ui;
}

// These globals outlive the fixture. The tutorial pointer leads to a member about to be destroyed,
// and preview values such as BabyBossPreview lead into the catalogue, so they are reset before the
// game data is unloaded.
CollectionLobby::~CollectionLobby() {
  SetLobbyTutorial(nullptr);
  DynamicValue::Reset();
  GameData::Unload();
  UserAlert::Shutdown();
}

void CollectionLobby::OpenScreen(const std::string& id) {
  registry->OpenScreen(id);
  Frames(1);
}

void CollectionLobby::OpenPopup(const std::string& id) {
  registry->OpenPopup(id);
  Frames(1);
}

void CollectionLobby::Frames(int count) {
  for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
}

void CollectionLobby::Tap(const std::string& path) {
  PressAndRelease(runtime, path);
  Frames(1);
}

void CollectionLobby::Hold(const std::string& path, float seconds) {
  // Seconds become whole frames at 60 a second, matching kFrame, with any fraction dropped: 0.5
  // gives 30 frames, 0.01 gives none.
  PressHoldRelease(runtime, path, static_cast<int>(seconds * 60));
  Frames(1);
}

bool CollectionLobby::Shown(const std::string& path) const { return IsShown(Engine::GameObject::Find(path, true)); }

std::string CollectionLobby::TextAt(const std::string& path) const {
  return TextShown(Engine::GameObject::Find(path, true), path);
}

std::string CollectionLobby::ToastText() const {
  // A hidden toast reads as empty, so text left in it from earlier is not taken for a new message.
  if (!Shown("LobbyCanvas/ToastUI/Toast")) return "";
  return TextAt("LobbyCanvas/ToastUI/Toast/Content");
}

std::string CollectionLobby::AlertText() const {
  const AlertPopupUI* alert = AlertPopupUI::Instance();
  return alert != nullptr && alert->IsShown() ? TextAt("AlertCanvas/Alert/Box/Description") : "";
}

void CollectionLobby::CloseAlert() {
  if (Shown("AlertCanvas/Alert/Box/OK2")) Tap("AlertCanvas/Alert/Box/OK2");
}

void CollectionLobby::SetCurrency(Currency currency, int32_t amount) {
  // The profile takes changes, not totals, so the difference is added: going from 500 to 300 adds
  // -200.
  profile->AddCurrency(currency, amount - profile->GetCurrency(currency));
  ASSERT_EQ(profile->GetCurrency(currency), amount);
}

void CollectionLobby::OpenCompanion(const std::string& bbId) {
  // The popup is opened by name alone, so the companion must be set first. For an unknown id the
  // fatal check leaves this helper before the popup opens, but the calling test carries on.
  DynamicValue::BabyBossPreview = profile->catalogue().babyBossData.GetData(bbId);
  ASSERT_NE(DynamicValue::BabyBossPreview, nullptr) << bbId;
  OpenPopup("babybossinfo");
}

UserBabyBoss& CollectionLobby::Own(const std::string& bbId, int32_t level) {
  BabyBossDataManager& babies = *profile->babyBossDataManager;
  if (babies.GetUserBabyBossData(bbId) == nullptr) babies.Unlock(bbId, 1);
  UserBabyBoss& owned = *babies.GetUserBabyBossData(bbId);
  // The level is written straight onto the record, so no gold or fragments are spent and an
  // already owned companion can be moved up or down.
  owned.level = level;
  return owned;
}

// The position in the catalogue is what BabyEntry expects as its entry number. An unknown id gives
// -1, for which no entry exists.
int CollectionLobby::CatalogueIndex(const std::string& bbId) const {
  const auto& all = profile->catalogue().babyBossData.Data;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i]->id == bbId) return static_cast<int>(i);
  return -1;
}

}  // namespace Vexlar::Testing
