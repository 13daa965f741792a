/*
 * Checks the daily quest panel through what a player sees: which parts of a row show, their texts,
 * and what the buttons do to the profile and the store. The fixture builds the panel alone on a
 * canvas and gives it the quest fixture's services, so a test prepares the stored quests, opens
 * the panel and looks rows up by path. Opening reads the stored quests, so a list changed
 * underneath shows only after closing and opening again. Layout is checked too, by comparing the
 * rectangles of widgets.
 */
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetSource.h"
#include "engine/object/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyProbe.h"
#include "lobby/quests/PopupDailyQuest.h"
#include "lobby/quests/QuestFixture.h"
#include "lobby/quests/QuestScreens.h"
#include "lobby/ui/IManagerUI.h"
#include "lobby/widgets/AlertCanvas.h"
#include "lobby/widgets/AlertPopupUI.h"
#include "services/DayClock.h"
#include "services/RewardedAds.h"
#include "services/localization/Localization.h"

namespace Vexlar::Testing {
namespace {

// An advertisement service the test drives: loaded or not, and whether the player watches to the end.
class FakeAds : public IRewardedAds {
 public:
  bool loaded = false;
  int shown = 0;
  bool IsRewardedLoaded() const override { return loaded; }
  // Calls back before returning, so a claim that waits for the advertisement is settled by the
  // time Tap is done.
  void ShowRewarded(std::function<void()> onWatched) override {
    ++shown;
    if (onWatched) onWatched();
  }
};

// The panel alone under a "LobbyCanvas", over the quest fixture's store and profile.
struct QuestPanel : QuestFixture {
  QuestPanel() {
    runtime.SetAssets(std::make_unique<Engine::AssetSource>(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
    // The rows' expected texts are the English ones.
    runtime.store().SetString(Localization::languagePref, "en");
    canvas = &Engine::GameObject::Create("LobbyCanvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::RectTransform>().Stretch();
    popup = dynamic_cast<PopupDailyQuest*>(&BuildPopupDailyQuest(*canvas));
    // The function captures this fixture, so the panel must not ask for its services after the
    // fixture is gone.
    popup->services = [this] { return Services(); };
    // Starts closed, so that each test can store its quests first and have Open read them.
    popup->Close();
    popup->Init(registry);
  }
  // The installed service is shared by the whole process and must not stay behind for the next
  // test.
  ~QuestPanel() { RewardedAds::Install(nullptr); }

  Engine::GameObject* Find(const std::string& path) const {
    return Engine::GameObject::Find("LobbyCanvas/PopupDailyQuest/Window/" + path);
  }
  bool Shown(const std::string& path) const { return Testing::IsShown(Find(path)); }
  std::string Text(const std::string& path) const { return Testing::TextShown(Find(path), path); }
  // Invokes the button directly, with no pointer and no test of what lies on top. If the object or
  // its button is missing, nothing happens, so a wrong path shows only in the checks that follow.
  void Tap(const std::string& path) const {
    if (Engine::GameObject* object = Find(path))
      if (auto* button = object->GetComponent<Engine::Button>()) button->ClickInvoke();
  }
  // Which of the row's parts show, as one word each.
  std::string Parts(const std::string& row) const {
    // The words come in the fixed order of this list, so a result can be compared as one string,
    // such as "Progress Go".
    std::string out;
    for (const char* part : {"Progress", "Go", "Claim", "Double", "Complete"})
      if (Shown(row + "/" + part)) out += std::string(out.empty() ? "" : " ") + part;
    return out;
  }

  RecordingRegistry registry;
  Engine::GameObject* canvas = nullptr;
  PopupDailyQuest* popup = nullptr;
};

TEST(DailyQuestPanel, RowsShowProgressOrClaimOrDoneAndARebuildNeverOffersAClaimTwice) {
  QuestPanel panel;
  DataSaveDailyQuest overGoal = Quest(4, 80);  // an old save beyond its goal of 60, not marked
  panel.StoreQuests({Quest(3, 15), Quest(5, 50, true), Quest(7, 10, true, true), overGoal}, DayClock::Today());
  panel.popup->Open();

  EXPECT_EQ(panel.Parts("Quests/Quest0"), "Progress Go");
  EXPECT_EQ(panel.Text("Quests/Quest0/Text"), "Clear 60 physical gems");
  EXPECT_EQ(panel.Text("Quests/Quest0/Progress/Count"), "15/60");
  // 15 of 60 fills a quarter of the bar, while 80 of 60 is held at a full bar.
  EXPECT_FLOAT_EQ(panel.Find("Quests/Quest0/Progress/Bar")->GetComponent<Engine::Image>()->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(panel.Find("Quests/Quest3/Progress/Bar")->GetComponent<Engine::Image>()->fillAmount, 1.0f);
  EXPECT_EQ(panel.Parts("Quests/Quest1"), "Claim Double");
  EXPECT_EQ(panel.Parts("Quests/Quest2"), "Complete");

  const int32_t gold = panel.Gold();
  panel.Tap("Quests/Quest1/Claim");
  EXPECT_EQ(panel.Parts("Quests/Quest1"), "Complete");
  // The plain claim pays the gold once, 100 for this quest.
  EXPECT_EQ(panel.Gold(), gold + 100);

  panel.popup->Close();
  panel.runtime.Frame(1.0 / 60);
  panel.popup->Open();
  EXPECT_EQ(panel.Parts("Quests/Quest1"), "Complete");
  EXPECT_EQ(panel.Parts("Quests/Quest2"), "Complete");
  // Only four quests are stored, so there is no fifth row at all, not even a hidden one.
  EXPECT_EQ(panel.Find("Quests/Quest4"), nullptr);
}

bool Overlap(const Engine::GameObject* a, const Engine::GameObject* b) {
  const Engine::Rect r = a->GetComponent<Engine::RectTransform>()->WorldRect();
  const Engine::Rect s = b->GetComponent<Engine::RectTransform>()->WorldRect();
  // The comparisons are strict, so rectangles that only touch do not overlap: one ending at x = 10
  // and one starting at x = 10 give 10 < 10, which is false.
  return r.x < s.x + s.w && s.x < r.x + r.w && r.y < s.y + s.h && s.y < r.y + r.h;
}

// A claimed row keeps its title and rewards readable: its "done" mark takes the buttons' place and
// lies over neither, in the big row too.
TEST(DailyQuestPanel, AClaimedRowKeepsItsTitleAndRewardsClearOfItsDoneMark) {
  QuestPanel panel;
  panel.StoreQuests({Quest(7, 10, true, true)}, DayClock::Today());
  panel.StoreBig(Quest(-100, 0, true, true));
  panel.popup->Open();
  // The big row uses the same names for its parts as the small ones, so one set of checks serves
  // both.
  for (const std::string row : {"Quests/Quest0", "All/BigQuest"}) {
    SCOPED_TRACE(row);
    ASSERT_EQ(panel.Parts(row), "Complete");
    const Engine::GameObject* mark = panel.Find(row + "/Complete/Mark");
    ASSERT_TRUE(panel.Shown(row + "/Complete/Mark"));
    EXPECT_EQ(panel.Text(row + "/Complete/Mark/Label"), "Done");
    EXPECT_TRUE(panel.Shown(row + "/Text"));
    EXPECT_NE(panel.Text(row + "/Text"), "");
    EXPECT_FALSE(Overlap(mark, panel.Find(row + "/Text")));
    const auto& rewards = panel.Find(row + "/Rewards")->children();
    // Without this, a row that had lost its rewards would pass the loop below unchecked.
    EXPECT_FALSE(rewards.empty());
    for (const auto& reward : rewards) EXPECT_FALSE(Overlap(mark, reward.get())) << reward->name();
  }
}

TEST(DailyQuestPanel, TheBigRowOffersItsClaimOnceAllFiveAreComplete) {
  QuestPanel panel;
  std::vector<DataSaveDailyQuest> quests = {Quest(1, 1, true), Quest(3, 60, true), Quest(5, 50, true),
                                            Quest(7, 10, true), Quest(10, 2)};
  panel.StoreQuests(quests, DayClock::Today());
  panel.StoreBig(Quest(-100));
  panel.popup->Open();
  // Quest 10 stands at 2 of 5, so the big row offers no claim. Unlike an open small row it has no
  // Go button, and its count stays hidden.
  EXPECT_EQ(panel.Parts("All/BigQuest"), "Progress");
  EXPECT_FALSE(panel.Shown("All/BigQuest/Progress/Count"));

  quests[4] = Quest(10, 5, true);
  panel.StoreQuests(quests, DayClock::Today());
  // The store was changed while the panel was open, so it has to be opened again to take in the
  // fifth complete quest.
  panel.popup->Close();
  panel.popup->Open();
  // The big quest is offered only as a plain claim, without the doubled one of the small rows.
  EXPECT_EQ(panel.Parts("All/BigQuest"), "Claim");
  panel.Tap("All/BigQuest/Claim");
  EXPECT_EQ(panel.Parts("All/BigQuest"), "Complete");
  EXPECT_TRUE(panel.StoredBig().isClaim);
}

TEST(DailyQuestPanel, DoubleClaimNeedsAWatchedAdvertisement) {
  QuestPanel panel;
  // The notice that appears when no advertisement is ready needs this canvas, which the panel's
  // own canvas does not provide.
  BuildAlertCanvas();
  auto ads = std::make_shared<FakeAds>();
  RewardedAds::Install(ads);
  panel.StoreQuests({Quest(5, 50, true)}, DayClock::Today());
  panel.popup->Open();
  const int32_t gold = panel.Gold();

  // No advertisement is loaded: the player gets a notice, nothing is paid, and both buttons stay
  // so that the claim is not lost.
  panel.Tap("Quests/Quest0/Double");
  EXPECT_EQ(ads->shown, 0);
  ASSERT_NE(AlertPopupUI::Instance(), nullptr);
  EXPECT_TRUE(AlertPopupUI::Instance()->IsShown());
  EXPECT_EQ(panel.Gold(), gold);
  EXPECT_EQ(panel.Parts("Quests/Quest0"), "Claim Double");

  ads->loaded = true;
  panel.Tap("Quests/Quest0/Double");
  EXPECT_EQ(ads->shown, 1);
  // Twice the 100 gold this quest pays for a plain claim.
  EXPECT_EQ(panel.Gold(), gold + 200);
  EXPECT_EQ(panel.Parts("Quests/Quest0"), "Complete");
}

TEST(DailyQuestPanel, GoLeadsToTheCampaignOrTheCollectionAndAQuestWithoutTemplateToTheCollection) {
  QuestPanel panel;
  panel.StoreQuests({Quest(1), Quest(11), Quest(999, 3)}, DayClock::Today());
  panel.popup->Open();
  EXPECT_EQ(panel.Text("Quests/Quest2/Text"), "");
  // Without a template the row has no title and its count is shown against the fallback goal of
  // 20.
  EXPECT_EQ(panel.Text("Quests/Quest2/Progress/Count"), "3/20");

  const struct {
    const char* row;
    const char* opened;
  } cases[] = {{"Quests/Quest0", "screen campaign"}, {"Quests/Quest1", "screen collection"},
               {"Quests/Quest2", "screen collection"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // Forgets the calls of earlier rounds, so the comparison below also proves that Go opens one
    // screen and nothing else.
    panel.registry.calls.clear();
    // Go closes the panel, so each later round has to open it again.
    panel.popup->Open();
    panel.Tap(std::string(c.row) + "/Go");
    EXPECT_EQ(panel.registry.calls, std::vector<std::string>{c.opened});
    EXPECT_FALSE(panel.popup->IsOpen());
  }
}

TEST(DailyQuestPanel, ShowingThePanelOnANewDayDrawsTodaysQuests) {
  QuestPanel panel;
  // The stored day is one before the fixture's, so Open itself makes the new draw and the single
  // old quest gives way to five.
  panel.StoreQuests({Quest(3, 15)}, "14/6/2026");
  panel.popup->Open();
  EXPECT_EQ(panel.Stored(PrefsKey::CHECK_TODAY), "15/6/2026");
  EXPECT_EQ(panel.StoredQuests().size(), 5u);
  // The fifth row is there at once, so the rows are built after the draw, not from the old list.
  EXPECT_TRUE(panel.Shown("Quests/Quest4"));
}

}  // namespace
}  // namespace Vexlar::Testing
