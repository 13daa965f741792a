/*
 * Checks which analytics events real play produces, from single shop taps up to whole runs of the
 * game. The shop tests put the game's tracker over a recording service and compare the event texts
 * after each purchase. The battle test listens on the static hooks directly, with no tracker
 * involved. The last fixture plays the game in process on a copied asset folder and an edited
 * save, then reads back the JSON lines that the run left in the save folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/loop/BattleFixture.h"
#include "battle/loop/GamePlay.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "engine/object/GameObject.h"
#include "engine/store/SqliteStore.h"
#include "lobby/shop/BlackMarket.h"
#include "lobby/shop/ChestElement.h"
#include "lobby/shop/ShopLobby.h"
#include "lobby/shop/ShopPopup.h"
#include "services/analytics/AnalyticsInitial.h"
#include "services/analytics/GameTracking.h"
#include "services/analytics/RecordingAnalytics.h"
#include "support/InProcessGame.h"

namespace Vexlar {
namespace {

namespace fs = std::filesystem;

// --- The shop, with the game's tracker over a recording service -------------------------------

class TrackedShop : public Testing::ShopLobby {
 protected:
  // AnalyticsInitial marks the service ready as it is added, and GameTracking then fills the
  // report hooks. Without the first, the tracker would drop its events.
  TrackedShop() {
    Engine::GameObject& root = Engine::GameObject::Create("Analytics");
    root.AddComponent<AnalyticsInitial>();
    root.AddComponent<GameTracking>();
  }
  static std::string Entry(int i) { return kShop + "Market/Entry" + std::to_string(i); }
  // Goes from the offer's place in the market to its item id and on to the item's title, which is
  // the name the events carry. The shop must have been started, and i must be a valid offer.
  std::string TitleOfOffer(int i) const {
    const std::string& id = shop->blackMarketItemsHandler.Data[static_cast<size_t>(i)].itemId;
    return GameData::Instance()->staticData().itemData.GetData(id)->title;
  }
  std::vector<std::string>& Events() { return analytics.sink->events; }

  // As a member it is built before the constructor's body runs, so the recording service is in
  // place when AnalyticsInitial looks for one.
  Testing::RecordingAnalyticsScope analytics;
};

TEST_F(TrackedShop, TheFreeBoosterIsReportedAsFreeAndAPaidOneWithItsPriceAndUnits) {
  Start(Testing::LocalTime(2026, 12, 18));
  ASSERT_TRUE(AnalyticsInitial::isAnalyticsReady);
  Tap(Entry(0) + "/Buy");
  // Comparing the whole list also shows that the free booster is not reported a second time as a
  // paid one.
  EXPECT_EQ(Events(), std::vector<std::string>{"buy_booster_free booster=" + TitleOfOffer(0)});

  SetGold(100000);
  const MarketItemData& offer = shop->blackMarketItemsHandler.Data[1];
  // The expected price comes from the shop's own pricing function, so the test does not depend on
  // which offer the date brings.
  const int cost =
      PriceOfOffer(*GameData::Instance()->staticData().itemData.GetData(offer.itemId), offer).cost;
  Tap(Entry(1) + "/Buy");
  ASSERT_EQ(Events().size(), 2u);
  EXPECT_EQ(Events()[1], "buy_booster booster=" + TitleOfOffer(1) + " price=" + std::to_string(cost) +
                             " amount=" + std::to_string(offer.itemCount));
}

TEST_F(TrackedShop, OnlyChestsReallyOpenedAreReported) {
  Start(Testing::LocalTime(2026, 12, 18));
  SetGold(5000);
  // Called on the element directly, with 5000 gold against 27000, so the refusal comes from the
  // purchase itself. The alert is closed before the next attempt.
  shop->chestElement->OnClickBuy(10);  // 27000 asked, refused
  EXPECT_EQ(AlertText(), "Not enough resource ");
  EXPECT_TRUE(Events().empty());
  CloseAlert();
  shop->chestElement->OnClickBuy(1);
  EXPECT_EQ(Events(), std::vector<std::string>{"open_chest_frag quantity=1"});
}

// --- The battle's start reports, on a battle built directly (no catalogue, no profile) ----------

TEST(BattleStartReports, AreRaisedOnceWithEmptyGemSlotsWithoutAProfileAndThePlayedStage) {
  // Chapter and stage are shared static state; the reset clears what an earlier test may have
  // left, and the reports then name chapter 1.
  DynamicValue::Reset();
  std::vector<std::string> reports;
  GamePlay::OnLogStagePlay = [&](const std::string& chapter, const std::string& stage) {
    reports.push_back("play " + chapter + " " + stage);
  };
  GamePlay::OnLogSkillGemInGame = [&](const std::string& a, const std::string& b, const std::string& c,
                                      const std::string& d, const std::string& e, const std::string& chapter,
                                      const std::string& stage) {
    reports.push_back("gems [" + a + "," + b + "," + c + "," + d + "," + e + "] " + chapter + " " + stage);
  };
  {
    // The fixture lives in its own block, so the battle is gone before the hooks are emptied and
    // before the list they write to goes out of scope.
    Testing::BattleFixture fx;
    fx.Begin(Testing::kOpenBoard);
    ASSERT_TRUE(fx.RunUntil(GamePlayState::Swipe));
    // Sixty more frames in the swipe state, so that a report raised again on a later frame would
    // show up as an extra entry.
    fx.Frames(60);
    const std::string stage = fx.gamePlay->stage.id;
    EXPECT_EQ(reports, (std::vector<std::string>{"play 1 " + stage, "gems [,,,,] 1 " + stage}));
  }
  GamePlay::OnLogStagePlay = nullptr;
  GamePlay::OnLogSkillGemInGame = nullptr;
}

// --- Whole runs of the game: the launcher's tracker writes the save folder's file --------------

// A player who owns one companion (in slot 0), two of each booster with the potion in booster slot 0,
// and has reached chapter 2: a first play over edited content, then the save edited.
class TrackedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The edits below go into a copy in the test folder, which leaves the source assets untouched.
    fs::copy(VEXLAR_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    const fs::path settingsFile = assets / "Data/Settings/GameSetting.json";
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(settingsFile));
    settings["StartListOwnerBB"] = {"bb_valkyrie"};
    settings["equipBBCount"] = 1;
    settings["startItemNumb"] = 2;
    std::ofstream(settingsFile) << settings.dump(2);
    // Bosses that fall to a few clears, so the outcome does not hang on the game's balance.
    for (const auto& entry : fs::directory_iterator(assets / "Data/Enemy")) {
      // Ordered JSON keeps the keys of the file in their order when it is written back. Files
      // without "maxHp" are skipped and stay as they are.
      nlohmann::ordered_json boss = nlohmann::ordered_json::parse(std::ifstream(entry.path()));
      if (!boss.contains("maxHp")) continue;
      boss["maxHp"] = 40;
      std::ofstream(entry.path()) << boss.dump(2);
    }
    // This short lobby run makes the game create its save, including the acquired items that are
    // edited next.
    ASSERT_EQ(Run({"--headless", "--scene", "LobbyNew", "--script", Script("first", "wait 1\nquit\n")}).code, 0);

    auto opened = Engine::SqliteStore::Open(save);
    nlohmann::json owned = nlohmann::json::parse(opened.store->GetString("playeritemacquire"));
    // Four booster slots, with null for an empty one. Slot 0 takes the whole record of the
    // acquired potion, not just its id.
    nlohmann::json equipped = nlohmann::json::array({nullptr, nullptr, nullptr, nullptr});
    for (const auto& item : owned)
      if (item["itemId"] == "item_hp_potion") equipped[0] = item;
    ASSERT_TRUE(equipped[0].is_object());
    opened.store->SetString("playeritemequip", equipped.dump());
    opened.store->SetInt("playerchapterlevel", 2);
    // Removes what the first run may have reported, so that Events() sees only the run under test.
    // A file that does not exist is no error here.
    fs::remove(save / "analytics.jsonl");
  }

  Testing::GameRun Run(std::vector<std::string> args) {
    // Each run shares the save folder, assets, seed and clock, so the second run continues the
    // first one's save and the outcome can be repeated.
    args.insert(args.end(), {"--save-dir", save.string(), "--assets", assets.string(), "--seed", "3", "--clock",
                             "2026-03-01T08:00:00"});
    return Testing::RunGameInProcess(args, folder.path());
  }
  std::string Script(const std::string& name, const std::string& text) {
    const fs::path file = folder.path() / (name + ".vxs");
    // The temporary stream is closed at the end of the statement, so the script is fully written
    // before a run reads it.
    std::ofstream(file) << text;
    return file.string();
  }
  // The events written, as "name k=v ...", every line parsed as JSON.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    std::ifstream in(save / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const nlohmann::ordered_json event = nlohmann::ordered_json::parse(line);
      EXPECT_TRUE(event["time"].is_number()) << line;
      // For example, the name "log_stage_win" with chapter "2" and stage "stage_2_1" becomes
      // "log_stage_win chapter=2 stage=stage_2_1". Ordered JSON keeps the parameters as written,
      // and get<std::string>() throws on a value that is not text. A missing file gives an empty
      // list.
      std::string text = event["name"];
      for (const auto& [key, value] : event["params"].items()) text += " " + key + "=" + value.get<std::string>();
      events.push_back(text);
    }
    return events;
  }

  // Must stay ahead of the two paths below, which are built from it in order of declaration.
  Testing::TestFolder folder{"vexlar-analytics-run"};
  fs::path assets = folder.path() / "assets";
  fs::path save = folder.path() / "save";
};

TEST_F(TrackedRun, TwoBattlesOfChapterTwoReportTheTeamTheBoostersAndTheWin) {
  // Wins one battle, replays it from the victory popup and taps the booster in both. The two
  // potions given by the edited settings allow one tap in each battle.
  const std::string script =
      "state Swipe\ntap BattleCanvas/BoosterBar/Slot0\nwait 0.5\nplay 100\nwait 4\n"
      "tap BattleCanvas/PopupWin/Replay\nwait 2\nstate Swipe\ntap BattleCanvas/BoosterBar/Slot0\nwait 0.5\n";
  const Testing::GameRun run =
      Run({"--headless", "--scene", "Scenes/InGameMirel", "--stage", "stage_2_1", "--script", Script("battle", script)});
  ASSERT_EQ(run.code, 0) << run.err;

  // Begins with a space, so that it can follow the empty "baby3=" directly.
  const std::string where = " chapter=2 stage=stage_2_1";
  const std::vector<std::string> start = {
      "baby_used_in_game baby1=BabyValkyrie baby2= baby3=" + where,
      "log_stage_play" + where,
      "skill_gem_in_game skill1=gem_physic skill2=gem_magic skill3=gem_mana skill4=gem_heal skill5=gem_special" + where,
      "booster_used_in_game booster=item_hp_potion_title" + where,
  };
  std::vector<std::string> expected = start;
  expected.push_back("log_stage_win" + where);
  // The second battle reports as the first did: the hooks outlive the first battle's bars.
  expected.insert(expected.end(), start.begin(), start.end());
  EXPECT_EQ(Events(), expected);
}

}  // namespace
}  // namespace Vexlar
