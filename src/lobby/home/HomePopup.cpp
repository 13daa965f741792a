/*
 * Builds the lobby's home screen and keeps its companion and background in step with the profile.
 * When it starts, it fills in missing choices from the catalogue and draws both; later choices
 * arrive as dispatcher events that carry a record id. Either way the drawing goes through
 * UpdateChar or UpdateBG, which look the id up, store it in the profile and replace the contents
 * of their container. The buttons open pickers, the campaign or the daily popups through the popup
 * manager, and the dump reports what is being shown.
 */
#include "lobby/home/HomePopup.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "combat/hud/HudWidgets.h"
#include "combat/presentation/SkeletonBossCanvas.h"
#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "data/DesignRecords.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/script/Dump.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/debug/DebugPanel.h"
#include "lobby/login/Popup2DailyRewards.h"
#include "lobby/quests/PopupDailyQuest.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "lobby/ui/IManagerUI.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/DebugCustom.h"

namespace Vexlar {
namespace {

namespace S = Engine::Sprites;

PlayerData* Profile() {
  GameData* data = GameData::Instance();
  return data != nullptr ? data->playerData() : nullptr;
}

const StaticData* Catalogue() {
  GameData* data = GameData::Instance();
  return data != nullptr ? &data->staticData() : nullptr;
}

// Gives 0 without a profile, which keeps a screen without data below the thresholds that Start
// tests.
int32_t StagesWon() {
  const PlayerData* player = Profile();
  if (player == nullptr || player->campaignDataManager == nullptr) return 0;
  return player->campaignDataManager->GetChapterCompleteCount();
}

// A companion is drawn with the rig of the boss it is the small one of ("BabyKiana" with "Kiana");
// one without a boss of its own gets the sample rig.
BossSkill RigOf(const BabyBossData& record) {
  // "BabyKiana" loses its first four letters and is looked up as "Kiana". A name without the
  // prefix is looked up whole, and one shorter than the prefix is no problem, as substr stops at
  // its end. A name that matches no BossSkill gives Eri.
  std::string_view name = EnumName(record.babyName);
  constexpr std::string_view kPrefix = "Baby";
  if (name.substr(0, kPrefix.size()) == kPrefix) name.remove_prefix(kPrefix.size());
  return EnumFromName<BossSkill>(name).value_or(BossSkill::Eri);
}

// The pointer leads into the event's own payload, so it may be used only while the event is being
// handled. The cast wants exactly a std::string; a payload posted as a plain C string would give
// null and the warning.
const std::string* TextPayload(const std::any& param) {
  if (const auto* text = std::any_cast<std::string>(&param)) return text;
  DebugCustom::LogWarning("Home: a selection event carries no record id");
  return nullptr;
}

}  // namespace

void HomePopup::Awake() {
  if (btnOpenBBPopup) btnOpenBBPopup->onClick.Add(*this, [this] { OpenPicker(GridElementType::BABYBOSS); });
  if (btnOpenBGPopup) btnOpenBGPopup->onClick.Add(*this, [this] { OpenPicker(GridElementType::BACKGROUND); });
  if (btnCampaign) btnCampaign->onClick.Add(*this, [this] { OnClickCampaign(); });
  // Counted once here. Start relies on this number, and stages won later do not change it on this
  // screen.
  stageCompleteCount = StagesWon();
}

void HomePopup::Start() {
  // From the second won stage on, the same limit as for the currency update at the end of Start. A
  // player with 0 or 1 does not get the daily reward check.
  if (stageCompleteCount > 1) {
    if (Popup2DailyRewards* rewards = dailyReward.Get()) rewards->CheckDaily();
  }
  if (PopupDailyQuest* quests = _popupDailyQuest.Get()) quests->InitCheck();

  PlayerData* player = Profile();
  const StaticData* catalogue = Catalogue();
  if (player == nullptr || catalogue == nullptr) return;
  // A new profile has no companion yet, so the catalogue's first becomes its choice. The empty
  // test guards front(), and the background below follows the same rule.
  if (player->IdHomeCharacter().empty() && !catalogue->babyBossData.Data.empty())
    player->SetHomeChar(catalogue->babyBossData.Data.front()->id);
  if (player->IdHomeBG().empty() && !catalogue->backgroundStaticData.Data.empty())
    player->SetHomeBG(catalogue->backgroundStaticData.Data.front()->id);
  player->isDirty = true;
  // Draws the companion through the same path as a later pick, so a stored id that the catalogue
  // no longer has logs a warning and leaves the container as it is.
  UpdateChar(player->IdHomeCharacter());
  // The stored background shows from the start, not only once one is picked.
  UpdateBG(player->IdHomeBG());
  // Adding nothing still tells the header and re-evaluates the red dots.
  if (stageCompleteCount >= 2) player->AddCurrency(Currency::GOLD, 0);
}

void HomePopup::OnEnable() {
  // Remembers that the listeners are registered, so OnDisable removes them only after a matching
  // OnEnable.
  listening_ = true;
  EventDispatcher& bus = EventDispatcher::Instance();
  bus.RegisterListener(EventID::SELECT_CHAR_HOME, Listener::Bind(this, &HomePopup::OnSelectChar));
  bus.RegisterListener(EventID::SELECT_BG_HOME, Listener::Bind(this, &HomePopup::OnSelectBG));
}

void HomePopup::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  // Asked before Instance(), since the dispatcher may already be gone when the screen is disabled
  // during shutdown.
  if (!EventDispatcher::Exists()) return;
  EventDispatcher& bus = EventDispatcher::Instance();
  // The removal has to bind the same object and methods as OnEnable did, or the dispatcher could
  // not tell which listeners are meant.
  bus.RemoveListener(EventID::SELECT_CHAR_HOME, Listener::Bind(this, &HomePopup::OnSelectChar));
  bus.RemoveListener(EventID::SELECT_BG_HOME, Listener::Bind(this, &HomePopup::OnSelectBG));
}

void HomePopup::OnSelectChar(const std::any& param) {
  const std::string* id = TextPayload(param);
  // An empty id is passed over in silence; an unknown one reaches UpdateChar, which logs it.
  if (id != nullptr && !id->empty()) UpdateChar(*id);
}

void HomePopup::OnSelectBG(const std::any& param) {
  const std::string* id = TextPayload(param);
  if (id != nullptr && !id->empty()) UpdateBG(*id);
}

void HomePopup::UpdateChar(const std::string& id) {
  PlayerData* player = Profile();
  const StaticData* catalogue = Catalogue();
  const BabyBossData* record = catalogue != nullptr ? catalogue->babyBossData.GetData(id) : nullptr;
  if (record == nullptr || player == nullptr) {
    DebugCustom::LogWarning("Home: no companion \"" + id + "\"; the screen keeps its companion");
    return;
  }
  // Stored before the container is looked for, so the choice is kept even when there is no place
  // to draw it. UpdateBG does it the other way round and stores nothing without its container.
  player->SetHomeChar(id);
  Engine::GameObject* parent = posContainBB.Get();
  if (parent == nullptr) return;
  // The old picture goes first, so the container holds one companion at a time.
  Engine::GameObject::DestroyChildren(*parent);
  SkeletonBossCanvas& picture = CreateSkeletonBossCanvas(*parent, RigOf(*record));
  picture.TurnOffBg();
  picture.ActiveBgSkeletonLobby();
  // Over the home's scenic background the picture's own white edge-fade reads as a pale box; a
  // round warm light behind the companion sits in the scene instead.
  if (Engine::GameObject* light = picture.bgLobby.Get()) {
    if (auto* image = light->GetComponent<Engine::Image>()) {
      image->sprite = std::string(S::FxGlow);
      image->color = {1, 0.95f, 0.8f, 0.45f};
    }
  }
  // The profile's unlock state for the boss matched to this companion picks the skin: "Skin5" once
  // unlocked, "Skin1" before that or without campaign data.
  const bool alternate = player->campaignDataManager != nullptr &&
                         player->campaignDataManager->IsUnlockNudeState(record->matchBossId);
  if (Engine::SkeletonGraphic* rig = picture.skeletonBoss.Get()) rig->SetSkin(alternate ? "Skin5" : "Skin1");
  picture.animIdle = "Idle";
  picture.ActiveAnimIdle();
  // Kept so that the dump can name the companion that is drawn.
  companionPicture = &picture;
}

void HomePopup::UpdateBG(const std::string& id) {
  PlayerData* player = Profile();
  const StaticData* catalogue = Catalogue();
  // Looked up first, so an unknown id leaves the background that is shown.
  const BackgroundData* record = catalogue != nullptr ? catalogue->backgroundStaticData.GetData(id) : nullptr;
  if (record == nullptr || player == nullptr) {
    DebugCustom::LogWarning("Home: no background \"" + id + "\"; the screen keeps its background");
    return;
  }
  Engine::GameObject* parent = posContainBG.Get();
  if (parent == nullptr) return;
  // Clears the earlier background, which the first time is the "DefaultBg" placed by
  // BuildHomeScreen.
  Engine::GameObject::DestroyChildren(*parent);
  player->SetHomeBG(id);
  // The object is named after the record's objBg, or its id when that is empty. The dump reports
  // this name as the current background, so it is more than a label.
  Engine::GameObject& background = Hud::Cover(*parent, record->objBg.empty() ? record->id : record->objBg);
  Hud::AddImage(background, record->sprBackground);
}

void HomePopup::OnClickCampaign() {
  // Moves the tutorial on only from its welcome step; in other steps the button just opens the
  // campaign.
  if (LobbyTutorial().Current() == TutorialType::WELCOME) LobbyTutorial().Next();
  if (manager != nullptr) manager->OpenScreen("campaign");
}

void HomePopup::TurnOffCheatVerMobile() {
  // Switches off the children and leaves the container itself active.
  if (Engine::GameObject* cheats = arrObjCheat.Get())
    for (const auto& child : cheats->children()) child->SetActive(false);
}

void HomePopup::OpenPicker(GridElementType type) {
  // The picker popup is shared by companions and backgrounds, and this static tells it which to
  // list, so it must be set before the popup opens.
  DynamicValue::GridElementType = type;
  if (manager != nullptr) manager->OpenPopup("themegridelement");
}

HomePopup& BuildHomeScreen(Engine::GameObject& parent) {
  Engine::GameObject& root = Hud::Cover(parent, "HomeScreen");
  auto& home = root.AddComponent<HomePopup>();
  home.title = "home";

  // Back to front: the background, the companion, then the buttons.
  Engine::GameObject& background = Hud::Cover(root, "BG");
  Hud::AddImage(Hud::Cover(background, "DefaultBg"), S::PanelBackground);
  home.posContainBG = &background;
  // Below the row of daily buttons, so the companion's wings never reach under them.
  home.posContainBB = &Hud::Box(root, "CompanionSpot", {70, 200}, {400, 500});

  // A button either is one of the screen's own (its field) or opens a popup of the daily features.
  struct Entry {
    const char* name;
    const char* caption;  // until the language table answers
    const char* key;      // the caption's text key
    Engine::Vec2 position;
    Engine::Vec2 size;
    std::string_view sprite;
    // Names the HomePopup field that receives the button. A row sets either this or popup, and the
    // other is null.
    Engine::Ref<Engine::Button> HomePopup::*field;
    const char* popup;
  };
  // The three daily buttons share a screen width of 540: 10 to 177, 187 to 353 and 363 to 530,
  // with gaps of 10. The middle one is 166 wide, not 167, to make that come out even.
  const Entry entries[] = {
      {"Companion", "Companions", "label_companions", {20, 700}, {240, 64}, S::ButtonYellow,
       &HomePopup::btnOpenBBPopup, nullptr},
      {"Background", "Backgrounds", "label_background", {280, 700}, {240, 64}, S::ButtonYellow,
       &HomePopup::btnOpenBGPopup, nullptr},
      {"Campaign", "Campaign", "tab_campaign", {150, 780}, {240, 64}, S::ButtonGreen, &HomePopup::btnCampaign,
       nullptr},
      {"DailyQuest", "Daily quests", "label_daily_quest", {10, 132}, {167, 54}, S::ButtonBlue, nullptr, "dailyquest"},
      {"DailyRewards", "Daily login", "label_daily_reward", {187, 132}, {166, 54}, S::ButtonBlue, nullptr,
       "dailyrewards"},
      {"ChestAds", "Ad chests", "label_ad_chests", {363, 132}, {167, 54}, S::ButtonBlue, nullptr, "chestads"}};
  Engine::Ref<BasePopup> screen(&home);
  for (const Entry& entry : entries) {
    // The caption size follows the button's height: the daily buttons, 54 high, get 17 and the
    // others, 64 high, get 24.
    Engine::Button& button =
        LobbyUi::AddButton(root, entry.name, entry.position, entry.size, entry.sprite, entry.caption,
                           entry.size.y < 60 ? 17 : 24);  // captions shrink to fit where a language runs long
    LobbyUi::LocalizeCaption(button, entry.key);
    if (entry.field != nullptr) home.*entry.field = &button;
    // Buttons without a popup id have their clicks bound in Awake through the fields set above, so
    // binding stops here for them.
    if (entry.popup == nullptr) continue;
    const std::string id = entry.popup;
    button.onClick.Add(home, [screen, id] {
      BasePopup* self = screen.Get();
      if (self != nullptr && self->manager != nullptr) self->manager->OpenPopup(id);
    });
  }
  // The developer's panel hangs below the settings button and the daily row.
  home.arrObjCheat = &Hud::Box(root, "Cheats", {0, 104}, {540, 856});
  // The panel sits 88 down in a container that starts at 104, so its top is at 192, just under the
  // daily buttons, which end at 186. With its height of 470 it ends at 662, above the picker
  // buttons at 700.
  BuildDebugPanel(*home.arrObjCheat);  // only with the developer's switch
  return home;
}

// The screen is looked up anew for each dump, as it comes and goes with the lobby; without it the
// section is null.
void RegisterHomeTools() {
  Engine::Dump::RegisterSection("home", [](nlohmann::json& member) {
    Engine::GameObject* screen = Engine::GameObject::Find("LobbyCanvas/HomeScreen");
    HomePopup* home = screen != nullptr ? screen->GetComponent<HomePopup>() : nullptr;
    if (home == nullptr) {
      member = nullptr;
      return;
    }
    const SkeletonBossCanvas* picture = home->companionPicture.Get();
    const Engine::GameObject* background = home->posContainBG.Get();
    // The companion is given by the picture's boss name, not by the record's id. The background is
    // the name of the container's first child, so "DefaultBg" here means that no catalogue
    // background has been drawn.
    member = {{"companion", picture != nullptr ? nlohmann::json(EnumName(picture->bossName)) : nlohmann::json(nullptr)},
              {"background", background != nullptr && !background->children().empty()
                                 ? nlohmann::json(background->children().front()->name())
                                 : nlohmann::json(nullptr)}};
  });
}

// Start reads both references, so this must be called before it for the daily checks to run. A
// popup of another type casts to null, and Start then skips its check.
void AddHomeDailyFeatures(HomePopup& home, BasePopup& dailyRewards, BasePopup& dailyQuest) {
  home.dailyReward = dynamic_cast<Popup2DailyRewards*>(&dailyRewards);
  home._popupDailyQuest = dynamic_cast<PopupDailyQuest*>(&dailyQuest);
  // Copied once, so the rewards popup must already have its gain popup by now.
  if (Popup2DailyRewards* rewards = home.dailyReward.Get()) home._popupGainReward = rewards->popupGainReward;
}

}  // namespace Vexlar
