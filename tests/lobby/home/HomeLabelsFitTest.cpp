#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lobby/home/HomeLobby.h"
#include "services/localization/Localization.h"
#include "support/LabelFit.h"

namespace Vexlar::Testing {
namespace {

using TestSupport::OverflowingLabels;

class HomeLabels : public HomeLobby, public ::testing::WithParamInterface<const char*> {};

// Vietnamese captions run much longer than English ones ("Nhiệm vụ hằng ngày" against "Daily
// quests"); each must still sit inside its button or tab.
TEST_P(HomeLabels, EveryLabelOfTheHomeScreenAndTheTabBarFitsItsBox) {
  Launch();
  ASSERT_TRUE(Localization::SetLanguage(std::string(GetParam())));
  Frames(1);
  EXPECT_EQ(OverflowingLabels("LobbyCanvas/HomeScreen"), std::vector<std::string>{}) << GetParam();
  EXPECT_EQ(OverflowingLabels("LobbyCanvas/MainLobby"), std::vector<std::string>{}) << GetParam();
}

// The campaign's reward cells ("Lần đầu" under an amount) and the collection's tabs, the other
// places where a caption's length follows the language.
TEST_P(HomeLabels, TheCampaignAndCollectionLabelsFitTheirBoxes) {
  Launch();
  ASSERT_TRUE(Localization::SetLanguage(std::string(GetParam())));
  Tap("LobbyCanvas/MainLobby/TabBar/Campaign");
  Tap("LobbyCanvas/CampaignPopup/ChapterDetail/StagePath/Content/Stage1");
  EXPECT_EQ(OverflowingLabels("LobbyCanvas/CampaignPopup"), std::vector<std::string>{}) << GetParam();
  Tap("LobbyCanvas/MainLobby/TabBar/Collection");
  EXPECT_EQ(OverflowingLabels("LobbyCanvas/CollectionPopup/Tabs"), std::vector<std::string>{}) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HomeLabels, ::testing::Values("vn", "en"));

}  // namespace
}  // namespace Vexlar::Testing
