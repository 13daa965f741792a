/*
 * Builds and runs the lobby's lasting frame: the currency header, the settings button and the tab
 * bar around the screens. BuildMainLobby creates the objects and fills the references, Awake hooks
 * up the clicks, and Start fills the header, makes any pending jump to the campaign and leaves the
 * tutorial check to the timer. Tab presses go through OpenTab, which asks the registry for the
 * screen and then moves the lit caption. The pending jumps arrive in DynamicValue's shared flags,
 * which are reset once used.
 */
#include "lobby/main/MainLobby.h"

#include <string>

#include "combat/hud/HudWidgets.h"
#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/debug/DebugPanel.h"
#include "lobby/main/BtnMainMenuLobby.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "lobby/ui/UIManager.h"
#include "lobby/widgets/GroupButtonToggerZoom.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/DebugCustom.h"
#include "services/Extentions.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

namespace {

// An unset hook is skipped, so the tutorial runs the same with no logging attached.
void Call(const MainLobby::LogHook& hook, const std::string& what) {
  if (hook) hook(what);
}

// Moves the tutorial on only if the given lesson is the current one, so a tab press at another
// time leaves it alone.
void AdvanceIf(TutorialType type) {
  if (LobbyTutorial().Current() == type) LobbyTutorial().Next();
}

}  // namespace

void MainLobby::Awake() {
  // A button that is unset at this point is passed over and gets no handler later.
  auto wire = [this](const Engine::Ref<Engine::Button>& button, void (MainLobby::*click)()) {
    if (Engine::Button* b = button.Get()) b->onClick.Add(*this, [this, click] { (this->*click)(); });
  };
  wire(btnHome, &MainLobby::OnClickHome);
  wire(btnCollection, &MainLobby::OnClickCollection);
  wire(btnCampaign, &MainLobby::OnClickCampaign);
  wire(btnTalent, &MainLobby::OnClickTalent);
  wire(btnShop, &MainLobby::OnClickShop);
  wire(btnTest, &MainLobby::OnClickTest);
  Instance = this;
  timer = Timer();
  // All captions go off before home is lit; the other way round, home would lose its colour again.
  UnActiveAll();
  if (BtnMainMenuLobby* home = btnMenuHome.Get()) home->SetOnActive();
}

void MainLobby::Start() {
  EventDispatcher::Instance().RegisterListener(EventID::USER_CURRENCY_CHANGE,
                                               Listener::Bind(this, &MainLobby::RefreshHeader));
  // The event reports changes only, so the starting amounts need this first fill.
  RefreshHeader();
  // The delay runs on the time passed to Update, so the check comes after Start has finished, with
  // both campaign jumps below already made.
  timer.After(1, [this] {
    DebugCustom::Log("Check tutorial");
    CheckTutorial();
  });
  // The chapter jump must come first because it also clears OpenNextStage. With both flags set,
  // the reverse order would open the campaign twice and post the event twice.
  CheckNewChapter();
  CheckNextStage();
}

void MainLobby::Update(float dt) {
  timer.Update(dt);
  UpdateSettingsButton();
}

// Polled from the lobby's Update, not from the button, so a hidden button can be shown again. An
// unknown screen id counts as closed, and with no registry the button stays as it is.
void MainLobby::UpdateSettingsButton() {
  Engine::Button* settings = btnSettings.Get();
  const UIManager* registry = UIManager::Instance();
  if (settings == nullptr || registry == nullptr) return;
  // The other tabs' screens put their titles and banners where the button sits, and any of them
  // may also be opened as a popup over home (the daily quests' "go").
  auto shown = [registry](const char* id) {
    const BasePopup* screen = registry->Find(id);
    return screen != nullptr && screen->IsOpen();
  };
  const bool onHome = shown("home") && !shown("campaign") && !shown("collection") && !shown("talentpopup") &&
                      !shown("shoppopup");
  // SetActive is called only on a change, not on every frame.
  if (settings->gameObject().activeSelf() != onHome) settings->gameObject().SetActive(onHome);
}

void MainLobby::OnDestroy() {
  // A newer lobby may already have put itself in Instance during its Awake; that one must not be
  // wiped.
  if (Instance.Get() == this) Instance = nullptr;
}

void MainLobby::Open() {
  BasePopup::Open();
  // Opening refreshes the amounts as well, whether or not a currency event came in.
  RefreshHeader();
}

// Shared by Start, Open and the currency event. Without a profile the header keeps what it shows,
// and a currency with no record keeps its old icon while its amount is still updated.
void MainLobby::RefreshHeader() {
  if (profile == nullptr) return;
  const CurrencyStaticData& currencies = profile->catalogue().currencyStaticData;
  auto show = [&](Currency currency, const Engine::Ref<Engine::Image>& icon, const Engine::Ref<Engine::Text>& amount) {
    if (Engine::Image* image = icon.Get()) {
      if (const CurrencyData* record = currencies.GetData(currency)) image->sprite = record->icon;
    }
    if (Engine::Text* text = amount.Get()) text->text = Extentions::ToShortStringK(profile->GetCurrency(currency));
  };
  show(Currency::GOLD, imgGold, tmpGold);
  show(Currency::DIAMOND, imgDiamond, tmpDiamond);
  show(Currency::ENERGY, imgEnergy, tmpEnergy);
}

// Resets captions and their markers only; the glow behind a tab's icon is not touched here.
void MainLobby::UnActiveAll() {
  for (const auto* label : {&btnMenuHome, &btnMenuCollection, &btnMenuCampaign, &btnMenuTalent, &btnMenuShop}) {
    if (BtnMainMenuLobby* l = label->Get()) l->SetOff();
  }
}

void MainLobby::ActiveTotalStars() {
  if (Engine::GameObject* badge = totalStarsCampaign.Get()) badge->SetActive(true);
}

void MainLobby::OffTotalStars() {
  if (Engine::GameObject* badge = totalStarsCampaign.Get()) badge->SetActive(false);
}

void MainLobby::OpenTab(const char* screen, const Engine::Ref<BtnMainMenuLobby>& label) {
  // The popup's own manager comes first, then the global registry. With neither, no screen opens
  // but the caption still changes.
  IManagerUI* registry = manager != nullptr ? manager : UIManager::Instance();
  if (registry != nullptr) registry->OpenScreen(screen);
  UnActiveAll();
  if (BtnMainMenuLobby* l = label.Get()) l->SetOnActive();
}

void MainLobby::OnClickHome() {
  AdvanceIf(TutorialType::WELCOME);
  OpenTab("home", btnMenuHome);
}

void MainLobby::OnClickCollection() {
  AdvanceIf(TutorialType::UNLOCK_BB);
  OpenTab("collection", btnMenuCollection);
}

void MainLobby::OnClickCampaign() {
  // Asked again after the first step: that step may have moved the tutorial on to the companion.
  AdvanceIf(TutorialType::WELCOME);
  AdvanceIf(TutorialType::UNLOCK_BB);
  OpenTab("campaign", btnMenuCampaign);
}

void MainLobby::OnClickTalent() { OpenTab("talentpopup", btnMenuTalent); }

void MainLobby::OnClickShop() { OpenTab("shoppopup", btnMenuShop); }

void MainLobby::OnClickTest() {
  if (profile != nullptr) profile->AddCurrency(Currency::ENERGY, -10);
}

void MainLobby::CheckNewChapter() {
  if (DynamicValue::nextChapterUnlock <= 0) return;
  // Copied before the flag is reset below, since the banner still needs the number.
  const int chapter = DynamicValue::nextChapterUnlock;
  IManagerUI* registry = manager != nullptr ? manager : UIManager::Instance();
  // Opened directly and not through OnClickCampaign, so this jump does not advance a tutorial
  // lesson.
  if (registry != nullptr) registry->OpenScreen("campaign");
  UnActiveAll();
  if (BtnMainMenuLobby* label = btnMenuCampaign.Get()) label->SetOnActive();
  if (MainLobbyUnlockChapter* banner = mainLobbyUnlockChapter.Get()) banner->Open(chapter);
  // Both flags are spent, so the next-stage jump does not run on top of this one.
  DynamicValue::nextChapterUnlock = 0;
  DynamicValue::OpenNextStage = 0;
  // Posted last, when the screen is requested and both flags already read 0.
  EventDispatcherExtension::PostEvent(*this, EventID::CHANGE_TO_CAMPAIGN_SCREEN);
}

void MainLobby::CheckNextStage() {
  // Only the value 1 asks for the jump.
  if (DynamicValue::OpenNextStage != 1) return;
  // This counts as a press on the tab, so a current WELCOME or UNLOCK_BB lesson moves on too.
  OnClickCampaign();
  DynamicValue::OpenNextStage = 0;
  EventDispatcherExtension::PostEvent(*this, EventID::CHANGE_TO_CAMPAIGN_SCREEN);
}

void MainLobby::CheckTutorial() {
  if (profile == nullptr) return;
  ILobbyTutorial& tutorial = LobbyTutorial();
  ItemDataManager& items = *profile->itemDataManager;
  const std::vector<const ItemData*>& gifts = profile->setting().ListItemAddTutorial;
  const int32_t completed = profile->campaignDataManager->GetChapterCompleteCount();

  // No completed chapter begins WELCOME, and exactly one begins UNLOCK_BB if the player has no
  // companion yet. From two on neither begins, and only the top-up at the end can still apply.
  if (completed == 1 && profile->babyBossDataManager->AcquireUserBabyBoss.empty()) {
    tutorial.Begin(TutorialType::UNLOCK_BB);
    Call(OnLogTutorialUnlock, "unlock");
  } else if (completed == 0) {
    tutorial.Begin(TutorialType::WELCOME);
    Call(OnLogTutorialStart, "start");
    Call(OnLogTutorialWelcome, "welcome");
    DebugCustom::Log("Tutorial: Set first slot mana");
    // With no gift list or no booster of the player's own there is nothing to give or to equip.
    if (!gifts.empty() && !items.AcquireItems.empty() && items.AcquireItems.front() != nullptr) {
      // Taken before the gifts are added, so the booster equipped is the one that was first until
      // then, whatever the gifts do to the list.
      const std::string firstOwned = items.AcquireItems.front()->id;
      // Each gift adds 3. The first one also gets the top-up below while its lesson is open, so it
      // gains 3 + 1 = 4 in this run.
      for (const ItemData* gift : gifts) {
        if (gift != nullptr) items.AddQuantityItem(gift->id, 3);
      }
      std::string ignored;
      // Equips into slot 0; the string handed over is not read afterwards.
      items.Select(firstOwned, 0, ignored);
    }
  }
  // Until the companion-skill lesson is done, every lobby start tops the first gift up by one.
  if (!tutorial.IsCompleted(TutorialType::USE_BB_SKILL) && !gifts.empty() && gifts.front() != nullptr)
    items.AddQuantityItem(gifts.front()->id, 1);
}

namespace {

// The icon is a view and holds no copy, so it must point to text that outlives the entry, as the
// sprite constants do.
struct TabEntry {
  const char* name;
  const char* caption;  // a text key
  std::string_view icon;
};

// Five tabs of 108 fill the bar's width of 540 exactly; another tab needs a smaller width.
constexpr float kTabWidth = 108;
constexpr std::string_view kTabGlow = Engine::Sprites::FxGlow;

// A tab: the icon (first child), the highlight (second), the caption and the active marker.
ButtonZoom& BuildTab(Engine::GameObject& bar, const TabEntry& entry, int place, BtnMainMenuLobby*& label) {
  Engine::GameObject& tab = Engine::GameObject::Create(entry.name, &bar);
  auto& rect = tab.AddComponent<Engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0, 1};
  rect.pivot = {0.5f, 1};
  // The pivot is the middle of the bottom edge, so a growing tab rises and spreads evenly to both
  // sides. Place 2 gives 108 * 2.5 = 270, the centre of the bar.
  rect.anchoredPosition = {kTabWidth * (static_cast<float>(place) + 0.5f), 0};
  rect.sizeDelta = {kTabWidth, 100};
  // Invisible through its zero alpha, but it makes the whole tab area take presses and not just
  // the icon.
  Hud::AddImage(tab, Engine::Sprites::PanelDark, {1, 1, 1, 0}).raycastTarget = true;

  Engine::GameObject& icon = Engine::GameObject::Create("Icon", &tab);
  icon.AddComponent<Engine::RectTransform>().At({0.5f, 0.5f}, {0, -12}, {52, 52});
  Hud::AddImage(icon, entry.icon);
  // A soft light behind the selected tab's icon; a boxed panel fought the bar's own frame.
  Engine::GameObject& glow = Hud::Cover(tab, "Highlight");
  Hud::AddImage(glow, kTabGlow, {1, 0.92f, 0.62f, 0.6f});
  glow.SetActive(false);
  // The caption and the marker keep to the tab's bottom edge and centre, so they stay put under
  // the icon when the selected tab grows.
  Engine::GameObject& caption = Engine::GameObject::Create("Label", &tab);
  auto& captionRect = caption.AddComponent<Engine::RectTransform>();
  captionRect.anchorMin = {0, 1};
  captionRect.anchorMax = {1, 1};
  captionRect.pivot = {0.5f, 1};
  captionRect.anchoredPosition = {0, -6};
  // With the anchors stretched across the tab, the width is relative: 4 less than the tab's, so
  // 104 at the normal size.
  captionRect.sizeDelta = {-4, 26};
  auto& text = Hud::BestFit(Hud::AddText(caption, "", 16), 11);
  Localize(text, entry.caption);
  auto& menu = caption.AddComponent<BtnMainMenuLobby>();
  menu.textMenu = &text;
  Engine::GameObject& marker = Engine::GameObject::Create("Active", &tab);
  marker.AddComponent<Engine::RectTransform>().At({0.5f, 1}, {0, -2}, {60, 4});
  Hud::AddImage(marker, Engine::Sprites::BarFillYellow);
  menu.objActive = &marker;
  // Handed back through the parameter because the return value is the zoom button.
  label = &menu;
  return tab.AddComponent<ButtonZoom>();
}

Engine::GameObject& Amount(Engine::GameObject& header, const char* name, float x, Engine::Ref<Engine::Image>& icon,
                           Engine::Ref<Engine::Text>& amount) {
  Engine::GameObject& group = Hud::Box(header, name, {x, 14}, {170, 52});
  Hud::AddImage(group, Engine::Sprites::PanelDark, {1, 1, 1, 0.8f});
  // The picture and the amount are placeholders until RefreshHeader fills them from the profile.
  icon = &Hud::AddImage(Hud::Box(group, "Icon", {4, 4}, {44, 44}), "");
  amount = &Hud::BestFit(Hud::AddText(Hud::Box(group, "Amount", {52, 0}, {112, 52}), "0", 26));
  return group;
}

}  // namespace

MainLobby& BuildMainLobby(Engine::GameObject& parent) {
  Engine::GameObject& root = Hud::Cover(parent, "MainLobby");
  // Awake must not run before the button references below are filled, because it hooks up only
  // those already set.
  auto& lobby = root.AddComponent<MainLobby>();
  lobby.title = "mainlobby";
  lobby.isStaticScreen = true;
  // Without game data the profile stays unset, and RefreshHeader, CheckTutorial and the test
  // button then do nothing.
  if (GameData* data = GameData::Instance()) lobby.profile = data->playerData();

  Engine::GameObject& header = Hud::Box(root, "Header", {0, 0}, {540, 80});
  Hud::AddImage(header, Engine::Sprites::PanelHeader).raycastTarget = true;
  // Each group is 170 wide, so steps of 177 leave gaps of 7 and a margin of 8 at both ends of the
  // 540 header.
  Amount(header, "Gold", 8, lobby.imgGold, lobby.tmpGold);
  Amount(header, "Diamond", 185, lobby.imgDiamond, lobby.tmpDiamond);
  Amount(header, "Energy", 362, lobby.imgEnergy, lobby.tmpEnergy);
  // A gear and the word, at the home screen's top left, above its row of daily buttons.
  Engine::Button& settings =
      LobbyUi::AddButton(root, "Settings", {10, 86}, {136, 36}, Engine::Sprites::ButtonGrey, "Settings", 18);
  LobbyUi::LocalizeCaption(settings, "btn_settings");
  if (auto* caption = settings.gameObject().FindChild("Label")) {
    if (auto* rect = caption->GetComponent<Engine::RectTransform>()) {
      // The gear takes x 6 to 32 of the button, so the caption moves right and gets narrower to
      // make room.
      rect->anchoredPosition.x += 14;
      rect->sizeDelta.x -= 28;
    }
  }
  Hud::AddImage(Hud::Box(settings.gameObject(), "Gear", {6, 5}, {26, 26}), Engine::Sprites::IconGear);
  settings.onClick.Add(lobby, [] {
    if (UIManager* registry = UIManager::Instance()) registry->OpenPopup("settings");
  });
  lobby.btnSettings = &settings;
  lobby.btnTest = &LobbyUi::AddButton(root, "Test", {470, 84}, {64, 34}, Engine::Sprites::ButtonGrey, "Test", 18);
  LobbyUi::LocalizeCaption(*lobby.btnTest, "btn_test");
  // It takes energy away: a developer's button, shown only with --debug.
  lobby.btnTest->gameObject().SetActive(DebugTools::enabled);

  Engine::GameObject& bar = Hud::Box(root, "TabBar", {0, 860}, {540, 100});
  Hud::AddImage(bar, Engine::Sprites::PanelHeader).raycastTarget = true;
  const TabEntry tabs[] = {{"Home", "tab_home", Engine::Sprites::IconHeart},
                          {"Collection", "tab_collection", Engine::Sprites::IconChest},
                          {"Campaign", "tab_campaign", Engine::Sprites::IconSword},
                          {"Talent", "tab_talent", Engine::Sprites::IconMagic},
                          {"Shop", "tab_shop", Engine::Sprites::IconGold}};
  // The tabs, buttons and labels are matched by index, so the three lists must keep one order. The
  // index is also the tab's place in the bar, and indexDefaul and indexCampaign refer to it. A new
  // tab needs the loop count and UnActiveAll changed as well.
  Engine::Ref<Engine::Button>* buttons[] = {&lobby.btnHome, &lobby.btnCollection, &lobby.btnCampaign, &lobby.btnTalent,
                                            &lobby.btnShop};
  Engine::Ref<BtnMainMenuLobby>* labels[] = {&lobby.btnMenuHome, &lobby.btnMenuCollection, &lobby.btnMenuCampaign,
                                             &lobby.btnMenuTalent, &lobby.btnMenuShop};
  for (int i = 0; i < 5; ++i) {
    BtnMainMenuLobby* label = nullptr;
    *buttons[i] = &BuildTab(bar, tabs[i], i, label);
    *labels[i] = label;
  }
  auto& group = bar.AddComponent<GroupButtonToggerZoom>();
  group.indexDefaul = 0;  // the default screen's tab
  group.indexCampaign = 2;
  // The normal sizes repeat what BuildTab sets (108 by 100, icon 52 by 52); change them together,
  // or a tab would not return to the size it was built with.
  group.btnNormal = {true, std::string(kTabGlow), {0, 0, 0, 0}, kTabWidth, 100, 52, 52};
  group.btnHighlight = {false, std::string(kTabGlow), {0, 0, 0, 0}, 132, 112, 68, 68};

  // Relies on BuildTab naming the child "Icon". As a child of the icon, the badge moves with it,
  // and it stays hidden until ActiveTotalStars.
  Engine::GameObject& stars = Hud::Box(*lobby.btnCampaign->gameObject().FindChild("Icon"), "TotalStars", {30, -8}, {36, 36});
  Hud::AddImage(stars, Engine::Sprites::IconStar);
  stars.SetActive(false);
  lobby.totalStarsCampaign = &stars;

  Engine::GameObject& banner = LobbyUi::Backdrop(root, "UnlockChapter", 0.5f);
  // MainLobbyUnlockChapter::Awake looks for this Button on its own object, so it has to be there
  // by then.
  banner.AddComponent<Engine::Button>();
  auto& unlock = banner.AddComponent<MainLobbyUnlockChapter>();
  unlock.tmp = &LobbyUi::AddLabel(banner, "Text", {40, 400}, {460, 120}, "", 40);
  banner.SetActive(false);
  lobby.mainLobbyUnlockChapter = &unlock;
  return lobby;
}

}  // namespace Vexlar
