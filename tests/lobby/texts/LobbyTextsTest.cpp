#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"
#include "lobby/LobbyProbe.h"
#include "lobby/campaign/CampaignLobby.h"
#include "lobby/loading/FakeLoadingGamePlay.h"
#include "lobby/login/LoginScreens.h"
#include "lobby/quests/QuestScreens.h"
#include "lobby/shop/ShopScreens.h"
#include "lobby/team/TeamScreens.h"
#include "lobby/ui/BasePopup.h"
#include "lobby/widgets/AlertCanvas.h"
#include "lobby/widgets/AlertPopupUI.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/localization/Localization.h"

namespace Vexlar::Testing {
namespace {

// Lobby screens built over the shipped language table, nothing stored: the game starts in
// Vietnamese. The screens are shown, so their texts follow a change at once.
struct LobbyScreens {
  LobbyScreens() {
    runtime.SetAssets(std::make_unique<Engine::AssetSource>(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
    Engine::GameObject& canvas = LobbyUi::RootCanvas("LobbyCanvas", 0);
    BuildPrepareTeamUI(canvas).gameObject().SetActive(true);
    BuildShopPopup(canvas).gameObject().SetActive(true);
    BuildPopup2DailyRewards(canvas).gameObject().SetActive(true);
    BuildPopupDailyQuest(canvas).gameObject().SetActive(true);
    BuildBattleLoadingScreen(canvas).SetActive(true);
    BuildAlertCanvas();
    alert = AlertPopupUI::Instance();
  }
  std::string Text(const std::string& path) const {
    return TextShown(Engine::GameObject::Find(path), path);
  }

  Engine::Runtime runtime;
  AlertPopupUI* alert = nullptr;
};

struct TextCase {
  const char* path;
  const char* vn;
  const char* en;
};

// One text of each kind the lobby writes: titles, captions, a button's label, a composed line, and a
// text the game keeps exactly in every language.
const TextCase kLobbyTexts[] = {
    {"LobbyCanvas/PrepareTeamUI/Panel/Title", "Đội hình", "Team"},
    {"LobbyCanvas/PrepareTeamUI/Panel/Stats/Physic/Label", "Tấn công vật lý", "Physical attack"},
    {"LobbyCanvas/PrepareTeamUI/Panel/BabyBossPanel/Title", "Bạn đồng hành", "Companions"},
    {"LobbyCanvas/ShopPopup/Title", "Cửa hàng", "Shop"},
    {"LobbyCanvas/ShopPopup/FreeGold/Caption", "Vàng miễn phí", "Free gold"},
    {"LobbyCanvas/ShopPopup/Chests/Ten/Label", "Mở 10", "Open 10"},
    {"LobbyCanvas/Popup2DailyRewards/Window/Day3/DayText", "Ngày 3", "Day 3"},
    {"LobbyCanvas/Popup2DailyRewards/Window/Double/Label", "Nhận x2", "Claim x2"},
    {"LobbyCanvas/PopupDailyQuest/Window/Title", "Nhiệm vụ hằng ngày", "Daily quests"},
    {"LobbyCanvas/LoadingGamePlay/Loading", "Đang tải...", "Loading..."},
    {"AlertCanvas/Alert/Box/OK2/Label", "Đồng ý", "OK"},
    {"AlertCanvas/Alert/Box/Title", "Alert", "Alert"},
    {"AlertCanvas/Alert/Box/Description", "Not enough resource ", "Not enough resource "},
};

TEST(LobbyTexts, EveryScreenFollowsTheLanguageAtOnceAndComesBack) {
  LobbyScreens screens;
  ASSERT_NE(screens.alert, nullptr);
  screens.alert->Show("Not enough resource ", nullptr, "");
  ASSERT_EQ(Localization::GetCurrentLanguage(), "vn");
  for (const char* lang : {"vn", "en", "vn"}) {
    ASSERT_TRUE(Localization::SetLanguage(std::string(lang)));
    const bool vn = std::string(lang) == "vn";
    for (const TextCase& c : kLobbyTexts) EXPECT_EQ(screens.Text(c.path), vn ? c.vn : c.en) << lang << " " << c.path;
  }
}

// A screen hidden while the language changes shows the new language when it is shown again.
TEST(LobbyTexts, AHiddenScreenCatchesUpWhenShown) {
  LobbyScreens screens;
  Engine::GameObject* shop = Engine::GameObject::Find("LobbyCanvas/ShopPopup");
  ASSERT_NE(shop, nullptr);
  shop->SetActive(false);
  Localization::SetLanguage(std::string("en"));
  shop->SetActive(true);
  EXPECT_EQ(screens.Text("LobbyCanvas/ShopPopup/Title"), "Shop");
}

// The loading tip is picked in the player's language and follows a change while it shows.
TEST(LobbyTexts, TheBattleLoadingTipIsOneOfTheTableTips) {
  LobbyScreens screens;
  Engine::GameObject* screen = Engine::GameObject::Find("LobbyCanvas/LoadingGamePlay");
  ASSERT_NE(screen, nullptr);
  auto* loading = screen->GetComponent<FakeLoadingGamePlay>();
  ASSERT_NE(loading, nullptr);
  loading->Start();  // the tip is picked
  const std::string path = "LobbyCanvas/LoadingGamePlay/Tip";
  const std::string vn = screens.Text(path);
  const std::vector<std::string>& keys = BattleLoadingTipKeys();
  ASSERT_EQ(keys.size(), BattleLoadingTips().size());
  size_t picked = keys.size();
  for (size_t i = 0; i < keys.size(); ++i)
    if (Localization::GetContentOfKey("vn", keys[i], true) == vn) picked = i;
  ASSERT_LT(picked, keys.size()) << vn;
  Localization::SetLanguage(std::string("en"));
  EXPECT_EQ(screens.Text(path), BattleLoadingTips()[picked]);
  EXPECT_EQ(Localization::GetContentOfKey("en", keys[picked], true), BattleLoadingTips()[picked])
      << "the English tips shown without a table are the table's own";
}

// The boss line of the stage detail: a composed line whose chapter name follows the language too,
// and which stays empty once a stage without a boss has cleared it.
TEST(LobbyTexts, TheStageSummaryIsComposedInTheLanguageAndStaysClearedWhenEmptied) {
  const std::string summary = "ChapterDetail/StageDetail/BossInfo/BossSummary";
  {
    CampaignLobby lobby;
    lobby.StarChapterOne(9);
    lobby.Open(1);  // the boss stage 1-10 is the one to play
    lobby.Tap("ChapterDetail/StageDetail/BossInfoTab");
    struct Step {
      const char* lang;
      const char* text;
    };
    for (const Step& s : {Step{"en", "Slime Meadow 1-10 - Boss stage"}, Step{"vn", "Đồng Cỏ Slime 1-10 - Màn trùm"},
                          Step{"en", "Slime Meadow 1-10 - Boss stage"}}) {
      Localization::SetLanguage(std::string(s.lang));
      EXPECT_EQ(lobby.Text(summary), s.text) << s.lang;
    }
    lobby.Tap("ChapterDetail/StagePath/Content/Stage1");
    EXPECT_EQ(lobby.Text(summary), "Slime Meadow 1-1");
  }
  CampaignLobby lobby;
  lobby.SetStars({{"c5_3", 1}});
  Engine::LogCapture log;  // chapter 5 is broken on purpose: its errors are expected
  lobby.Open(5);
  lobby.Tap("ChapterDetail/StageDetail/BossInfoTab");
  lobby.Tap("ChapterDetail/StagePath/Content/Stage2");
  EXPECT_EQ(lobby.Text(summary), "chapter_5_title 5-3");
  lobby.Tap("ChapterDetail/StagePath/Content/Stage1");  // its boss is missing: the line is cleared
  ASSERT_EQ(lobby.Text(summary), "");
  Localization::SetLanguage(std::string("vn"));
  EXPECT_EQ(lobby.Text(summary), "");
}

}  // namespace
}  // namespace Vexlar::Testing
