/*
 * Builds and drives the small lobby the shop tests run in. The constructor loads the catalogue and
 * a profile over the runtime's memory store, Start fixes the clock and then builds and opens the
 * shop, and the destructor clears the static state that would otherwise reach the next test. Tap
 * sends a press and release through the runtime and runs one frame, so the reading helpers see the
 * settled screen. The shop, result and registry pointers are valid only after Build and are
 * replaced by Relaunch.
 */
#include "lobby/shop/ShopLobby.h"

#include <filesystem>

#include "combat/hud/HudWidgets.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/GameDataHost.h"
#include "engine/assets/AssetSource.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreBatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/login/PopupGainReward.h"
#include "lobby/shop/ChestElement.h"
#include "lobby/shop/PopupShowListFragment.h"
#include "lobby/shop/ShopPopup.h"
#include "lobby/shop/ShopScreens.h"
#include "lobby/ui/UIManager.h"
#include "lobby/widgets/AlertCanvas.h"
#include "lobby/widgets/AlertPopupUI.h"
#include "lobby/widgets/LobbyUi.h"
#include "lobby/LobbyProbe.h"

namespace Vexlar::Testing {

namespace {

// Counts the openings of the booster information.
class CountingPopup : public BasePopup {
 public:
  // Points at the fixture's counter once Build has set it; while it is null, openings are not
  // counted.
  int* opens = nullptr;
  void Open() override {
    if (opens != nullptr) ++*opens;
    BasePopup::Open();
  }
};

}  // namespace

DayClock::TimePoint LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving time applies at that moment.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

ShopLobby::ShopLobby() {
  DynamicValue::Reset();
  RewardedAds::Install(ads);
  runtime.random().Seed(7);
  Engine::GameObject::Create("GameData").AddComponent<GameDataHost>();
  GameData& data = GameData::Load(Engine::AssetSource(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
  ProfileServices services;
  services.store = &runtime.store();
  // Ids run u1, u2 and so on, which keeps them the same from run to run. The lambdas capture the
  // fixture, so the profile must not be used after it is gone.
  services.newId = [this] { return "u" + std::to_string(++ids); };
  services.secondsSinceStart = [this] { return runtime.gameTime(); };
  services.notices = &notices;
  profile = &data.LoadProfile(std::move(services));
}

ShopLobby::~ShopLobby() {
  RewardedAds::Install(nullptr);
  ShopPopup::OnBoosterBuy = nullptr;
  ShopPopup::OnBoosterBuyFree = nullptr;
  ChestElement::OnLogOpenChest = nullptr;
  ShopCheats::debugCheats = false;
  DynamicValue::Reset();
  // Unloaded in the destructor's body, while the runtime, its store and the notices stream that
  // the profile was given still exist; members are destroyed only afterwards.
  GameData::Unload();
}

void ShopLobby::Start(DayClock::TimePoint now) {
  // Fixed before Build, so that anything reading the date during building or opening already sees
  // the test's day.
  runtime.clock().Fix(now);
  Build();
  OpenShop();
}

void ShopLobby::Build() {
  Engine::Runtime::ConstructionScope scope;
  BuildAlertCanvas();
  Engine::GameObject& canvas = LobbyUi::RootCanvas("LobbyCanvas", 0);
  auto& ui = Engine::GameObject::Create("UIManager").AddComponent<UIManager>();
  shop = dynamic_cast<ShopPopup*>(&BuildShopPopup(canvas));
  result = dynamic_cast<PopupShowListFragment*>(&BuildPopupShowListFragment(canvas));
  auto& preview = Hud::Cover(canvas, "PreviewItemPopup").AddComponent<CountingPopup>();
  preview.title = "previewitem";
  preview.opens = &previewOpens;
  ui.basePopups = {shop, result, &preview};
  registry = &ui;
}

void ShopLobby::OpenShop() {
  registry->OpenScreen("shoppopup");
  Frames(1);
}

void ShopLobby::Relaunch() {
  Engine::GameObject::Destroy(Engine::GameObject::Find("LobbyCanvas"));
  Engine::GameObject::Destroy(Engine::GameObject::Find("UIManager"));
  // The frame lets the destroyed objects go before Build makes new ones with the same names.
  // Pointers to the old lobby that a test kept are no longer usable.
  Frames(1);
  Build();
  OpenShop();
}

void ShopLobby::Frames(int count) {
  for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
}

void ShopLobby::Tap(const std::string& path) {
  Testing::PressAndRelease(runtime, path);
  Frames(1);
}

bool ShopLobby::Shown(const std::string& path) const {
  const Engine::GameObject* object = Engine::GameObject::Find(path, true);
  // A missing object and an inactive one both give false, so a mistyped path also passes a check
  // that something is hidden.
  return object != nullptr && object->activeInHierarchy();
}

std::string ShopLobby::TextAt(const std::string& path) const {
  const Engine::GameObject* object = Engine::GameObject::Find(path);
  const auto* text = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
  // A wrong path yields a text naming it, so the comparison fails with a useful message and no
  // null pointer is followed.
  return text != nullptr ? text->text : "<no text at " + path + ">";
}

std::string ShopLobby::AlertText() const {
  const AlertPopupUI* alert = AlertPopupUI::Instance();
  return alert != nullptr && alert->IsShown() ? TextAt("AlertCanvas/Alert/Box/Description") : "";
}

void ShopLobby::CloseAlert() {
  if (Shown("AlertCanvas/Alert/Box/OK2")) Tap("AlertCanvas/Alert/Box/OK2");
}

std::optional<std::string> ShopLobby::Stored(const std::string& key) {
  // Keeps a key that was never written apart from one holding an empty text.
  if (!runtime.store().HasKey(key)) return std::nullopt;
  return runtime.store().GetString(key);
}

std::optional<int> ShopLobby::StoredInt(const std::string& key) {
  if (!runtime.store().HasKey(key)) return std::nullopt;
  return runtime.store().GetInt(key);
}

void ShopLobby::StoreString(const std::string& key, const std::string& value) {
  Engine::StoreBatch batch;
  batch.SetString(key, value);
  runtime.store().Apply(batch);
}

void ShopLobby::StoreInt(const std::string& key, int value) {
  Engine::StoreBatch batch;
  batch.SetInt(key, value);
  runtime.store().Apply(batch);
}

int32_t ShopLobby::Gold() const { return profile->GetCurrency(Currency::GOLD); }

// Adds the difference to the present balance: going from 1500 to 500 adds -1000.
void ShopLobby::SetGold(int32_t amount) { profile->AddCurrency(Currency::GOLD, amount - Gold()); }

std::vector<std::string> ShopLobby::FreeGoldButtons() const {
  std::vector<std::string> shown;
  // The result follows this order and not the layout on screen, so tests can compare it with a
  // fixed list.
  for (const char* name : {"Claim", "WatchAds", "Block", "MaxTimes"})
    if (Shown(kShop + "FreeGold/" + name)) shown.emplace_back(name);
  return shown;
}

void ShopLobby::CloseGainPopup() {
  if (shop->_popupGainRewardShop) shop->_popupGainRewardShop->ClosePopup();
  Frames(1);
}

}  // namespace Vexlar::Testing
