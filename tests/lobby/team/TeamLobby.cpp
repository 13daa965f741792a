/*
 * Sets up the team screens for tests and gives those tests a way to drive and read them by object
 * path. The constructor loads the game data, then the profile, then builds the screens and fills
 * the popup registry, keeping raw pointers to what it made. A test presses objects through the
 * runtime, lets frames pass, and reads back text, sprites or visibility. The tutorial hook,
 * DynamicValue and GameData are shared beyond one fixture, so the destructor resets them.
 */
#include "lobby/team/TeamLobby.h"

#include "combat/hud/HudWidgets.h"
#include "core/EventDispatcher.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "lobby/team/TeamScreens.h"
#include "lobby/widgets/LobbyUi.h"
#include "lobby/widgets/ToastUI.h"
#include "lobby/LobbyProbe.h"

namespace Vexlar::Testing {

TeamLobby::TeamLobby() {
  DynamicValue::Reset();
  SetLobbyTutorial(&tutorial);
  Engine::GameObject::Create("GameData").AddComponent<GameDataHost>();
  GameData& data = GameData::Load(Engine::AssetSource(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
  ProfileServices services = LobbyProfileServices(runtime, ids, notices);
  profile = &data.LoadProfile(std::move(services));

  Engine::Runtime::ConstructionScope scope;
  Engine::GameObject& canvas = LobbyUi::RootCanvas("LobbyCanvas", 0);
  auto& ui = Engine::GameObject::Create("UIManager").AddComponent<UIManager>();
  prepare = dynamic_cast<PrepareTeamUI*>(&BuildPrepareTeamUI(canvas));
  chooser = dynamic_cast<ManagerTeamUI*>(&BuildManagerTeamUI(canvas));
  // The assignment replaces the whole list, so it has to come before the loop, which appends the
  // information popups.
  ui.basePopups = {prepare, chooser};
  for (const auto& [id, name] : std::map<std::string, std::string>{
           {"babybossinfo", "BabyBossInfoPopup"}, {"previewitem", "PreviewItemPopup"}, {"previewskill", "PreviewSkillPopup"}}) {
    // No backdrop: a release after a long press must still land on the entry beneath.
    Engine::GameObject& object = Hud::Cover(canvas, name);
    auto& popup = object.AddComponent<TeamInfoPopup>();
    popup.title = id;
    infoPopups[id] = &popup;
    ui.basePopups.emplace_back(&popup);
  }
  BuildToast(canvas);
  registry = &ui;
}

// Runs while the tutorial member is still alive, so the hook is cleared before its target goes.
// The log callback is static and may hold a lambda over a test's local variables, so it must not
// outlast the test.
TeamLobby::~TeamLobby() {
  SetLobbyTutorial(nullptr);
  PrepareTeamUI::OnLogTutorialEquipBaby = nullptr;
  DynamicValue::Reset();
  GameData::Unload();
}

void TeamLobby::OpenPreparation() {
  registry->OpenPopup("prepareteam");
  Frames(1);
}

void TeamLobby::Frames(int count) {
  for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
}

void TeamLobby::Tap(const std::string& path) {
  Testing::PressAndRelease(runtime, path);
  Frames(1);
}

// Turns seconds into whole frames, dropping the fraction: 1.5 gives 90 and 0.5 gives 30. The 60
// has to agree with kFrame.
void TeamLobby::Hold(const std::string& path, float seconds) {
  PressHoldRelease(runtime, path, static_cast<int>(seconds * 60));
  Frames(1);
}

// A missing object and an inactive one both give false.
bool TeamLobby::Shown(const std::string& path) const {
  const Engine::GameObject* object = Engine::GameObject::Find(path, true);
  return object != nullptr && object->activeInHierarchy();
}

// Without an object or a text component the result is a marker holding the path, so a failed
// comparison prints where it looked.
std::string TeamLobby::TextAt(const std::string& path) const {
  const Engine::GameObject* object = Engine::GameObject::Find(path, true);
  const auto* text = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
  return text != nullptr ? text->text : "<no text at " + path + ">";
}

std::string TeamLobby::SpriteAt(const std::string& path) const {
  const Engine::GameObject* object = Engine::GameObject::Find(path, true);
  const auto* image = object != nullptr ? object->GetComponent<Engine::Image>() : nullptr;
  return image != nullptr ? image->sprite : "<no image at " + path + ">";
}

// A hidden toast reads as empty whatever its Content still holds.
std::string TeamLobby::ToastText() const {
  if (!Shown("LobbyCanvas/ToastUI/Toast")) return "";
  return TextAt("LobbyCanvas/ToastUI/Toast/Content");
}

// The first match wins, and -1 means not owned.
int TeamLobby::OwnedBaby(const std::string& bbId) const {
  const auto& owned = profile->babyBossDataManager->AcquireUserBabyBoss;
  for (size_t i = 0; i < owned.size(); ++i)
    if (owned[i]->bbId == bbId) return static_cast<int>(i);
  return -1;
}

int TeamLobby::OwnedItem(const std::string& itemId) const {
  const auto& owned = profile->itemDataManager->AcquireItems;
  for (size_t i = 0; i < owned.size(); ++i)
    if (owned[i]->itemId == itemId) return static_cast<int>(i);
  return -1;
}

int TeamLobby::OwnedGem(const std::string& gemId) const {
  const auto& owned = profile->gemDataManager->AcquireUserGem;
  for (size_t i = 0; i < owned.size(); ++i)
    if (owned[i]->gemId == gemId) return static_cast<int>(i);
  return -1;
}

// Adds the difference to reach the amount: from 12 to 4 it adds -8. A failed ASSERT_EQ returns
// from this method only, and the calling test goes on.
void TeamLobby::SetEnergy(int32_t amount) {
  profile->AddCurrency(Currency::ENERGY, amount - profile->GetCurrency(Currency::ENERGY));
  ASSERT_EQ(profile->GetCurrency(Currency::ENERGY), amount);
}

}  // namespace Vexlar::Testing
