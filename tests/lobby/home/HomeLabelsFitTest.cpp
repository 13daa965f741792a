#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"
#include "lobby/home/HomeLobby.h"
#include "services/localization/Localization.h"

namespace Vexlar::Testing {
namespace {

using Engine::GameObject;

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* up = object.parent(); up != nullptr; up = up->parent()) path = up->name() + "/" + path;
  return path;
}

// Every shown label under `root` that does not fit its box at the size it is drawn at, as
// "path: text". Measured with the installed metrics (the estimate here, which errs on the wide
// side), the same way the drawing breaks and sizes it.
std::vector<std::string> Overflowing(const std::string& root) {
  std::vector<std::string> out;
  GameObject* top = GameObject::Find(root);
  if (top == nullptr) return {"<no " + root + ">"};
  const Engine::TextMetrics& metrics = Engine::TextMetrics::Current();
  for (Engine::Text* text : top->GetComponentsInChildren<Engine::Text>()) {
    if (text->text.empty() || !text->IsActiveAndEnabled() || text->color.a <= 0) continue;
    const auto* rect = text->gameObject().GetComponent<Engine::RectTransform>();
    if (rect == nullptr) continue;
    const Engine::Rect box = rect->WorldRect();
    const float size = Engine::DisplayFontSize(*text, {box.w, box.h}, rect->WorldScale().y);
    if (!metrics.Fits(text->text, size, text->bold, text->wrap, {box.w, box.h}))
      out.push_back(PathOf(text->gameObject()) + ": " + text->text);
  }
  return out;
}

class HomeLabels : public HomeLobby, public ::testing::WithParamInterface<const char*> {};

// Vietnamese captions run much longer than English ones ("Nhiệm vụ hằng ngày" against "Daily
// quests"); each must still sit inside its button or tab.
TEST_P(HomeLabels, EveryLabelOfTheHomeScreenAndTheTabBarFitsItsBox) {
  Launch();
  ASSERT_TRUE(Localization::SetLanguage(std::string(GetParam())));
  Frames(1);
  EXPECT_EQ(Overflowing("LobbyCanvas/HomeScreen"), std::vector<std::string>{}) << GetParam();
  EXPECT_EQ(Overflowing("LobbyCanvas/MainLobby"), std::vector<std::string>{}) << GetParam();
}

// The campaign's reward cells ("Lần đầu" under an amount) and the collection's tabs, the other
// places where a caption's length follows the language.
TEST_P(HomeLabels, TheCampaignAndCollectionLabelsFitTheirBoxes) {
  Launch();
  ASSERT_TRUE(Localization::SetLanguage(std::string(GetParam())));
  Tap("LobbyCanvas/MainLobby/TabBar/Campaign");
  Tap("LobbyCanvas/CampaignPopup/ChapterDetail/StagePath/Content/Stage1");
  EXPECT_EQ(Overflowing("LobbyCanvas/CampaignPopup"), std::vector<std::string>{}) << GetParam();
  Tap("LobbyCanvas/MainLobby/TabBar/Collection");
  EXPECT_EQ(Overflowing("LobbyCanvas/CollectionPopup/Tabs"), std::vector<std::string>{}) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HomeLabels, ::testing::Values("vn", "en"));

}  // namespace
}  // namespace Vexlar::Testing
