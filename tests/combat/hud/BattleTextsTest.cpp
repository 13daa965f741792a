#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/loop/GamePlayUI.h"
#include "combat/boosters/PopupBuyBooster.h"
#include "combat/hud/HudBattle.h"
#include "combat/result/PopupResult.h"
#include "engine/assets/AssetSource.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "services/localization/Localization.h"

namespace Vexlar::Testing {
namespace {

// The battle canvas with its HUD, the booster shop and both result popups showing, over the
// shipped language table.
class BattleTexts : public HudBattleTest {
 protected:
  BattleTexts() : HudBattleTest(7) {
    Engine::GameObject& canvas = battle.ui->gameObject();
    PopupBuyBooster::Create(canvas).gameObject().SetActive(true);
    PopupWin::Create(canvas).OpenPopup({}, {}, false);
    PopupLose::Create(canvas).OpenPopup({});
    battle.ui->ActiveNoticeSkill();
    battle.ui->ActiveBtnCancelBooster();
    // The table is handed over after the HUD exists: what was built must pick it up on the change.
    Localization::SetLanguageFile(
        Engine::AssetSource(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets").ReadText("Data/language.csv"));
  }

  std::string Text(const std::string& path) const {
    const Engine::GameObject* object = Engine::GameObject::Find("BattleCanvas/" + path);
    const Engine::Text* text = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
    return text != nullptr ? text->text : "<no text at " + path + ">";
  }
};

struct TextCase {
  const char* path;
  const char* vn;
  const char* en;
};

// The titles and buttons of the result popups, the HUD's own notices and the booster shop's title;
// the boss bar's mark is the same in every language.
const TextCase kBattleTexts[] = {
    {"PopupWin/Title", "Chiến thắng", "Victory"},
    {"PopupWin/Replay/Label", "Chơi lại", "Replay"},
    {"PopupWin/Next/Label", "Màn tiếp", "Next stage"},
    {"PopupLose/Title", "Thất bại", "Defeat"},
    {"PopupLose/Lobby/Label", "Về sảnh", "Lobby"},
    {"PopupLose/SuggestTitle", "Gợi ý cho lần sau", "Try these next time"},
    {"NoticeSkillReady/Text", "Trùm sắp tung chiêu!", "The boss is about to strike!"},
    {"CancelBooster/Text", "Hủy", "Cancel"},
    {"BuyBoosterPopup/Panel/Title", "Vật phẩm", "Boosters"},
    {"EnemyUI/HpLabel", "x2", "x2"},
};

TEST_F(BattleTexts, TheHudAndTheResultPopupsFollowTheLanguageAtOnceAndComeBack) {
  for (const char* lang : {"en", "vn", "en"}) {
    ASSERT_TRUE(Localization::SetLanguage(std::string(lang)));
    const bool vn = std::string(lang) == "vn";
    for (const TextCase& c : kBattleTexts) EXPECT_EQ(Text(c.path), vn ? c.vn : c.en) << lang << " " << c.path;
  }
}

}  // namespace
}  // namespace Vexlar::Testing
