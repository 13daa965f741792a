#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class Image;
}

namespace Vexlar {

// The cheats themselves, on the loaded profile and the running game's settings. Each changes what
// the game would change and marks the profile for the lobby's next save, as the game's own actions
// do. They check nothing beyond what the operations they call check; with no profile loaded they do
// nothing and say so in the log.
namespace Cheats {
// Every boss starts its next battle with 1 hit point while this is on.
void SetBossOneHp(bool on);
bool BossOneHp();
void AddGold(int32_t amount);
// Every owned booster's quantity becomes 10.
void FillBoosters();
// A won battle with 3 stars on every stage of the campaign, in the catalogue's order.
void UnlockAllStages();
// The same for one chapter's stages; a chapter the catalogue lacks logs the catalogue's error.
void UnlockChapterStages(int32_t chapterLevel);
// The advertisement chests rebuild their stored list (last opened a day ago) when next opened.
void ResetSupplyCrates();
// The diagnostic lines about the running battle's locked cells: "O khoa = x:y" per locked cell in
// cell order, then "So o khoa: " and their count; each is also logged. Empty without a battle.
std::vector<std::string> TilesLockReport();
// The home screen's notice of a companion unlock for that companion name.
void NotifyCompanionUnlock(const std::string& nameBoss);
// Asks the analytics tracker to log its advertisement counters (CheatManager::OnCheckAdsRequest).
void RequestAdsLog();
}  // namespace Cheats

// The cheat panel: its buttons are bound to these operations. The boss switch shows its state in
// the colour of its image.
class CheatManager : public Engine::Component {
 public:
  Engine::Color colorActiveCheat{0, 1, 0, 1};
  Engine::Color colorOffCheat{1, 0, 0, 1};
  Engine::Ref<Engine::Image> imgBtnCheatBoss1Hp;
  bool isActiveBoss1Hp = false;
  static constexpr int32_t kDefaultCheatGold = 20000;
  int32_t valueCheatGold = kDefaultCheatGold;

  // Filled by the analytics tracker: it logs its advertisement counters.
  static inline std::function<void()> OnCheckAdsRequest;

  // Follows the running setting (a script may have switched it), then colours the switch.
  void Start() override;

  void ActiveCheatBoss1Hp();
  void CheatGold();
  void CheatBooster();
  void CheatUnlockStage();
  void CheatStageInChapter(int32_t chapter);
  void ResetTimeSupplyCrate();
  void CheckLogAds();
  void CheckTilesLock();
  void TestUnlockLastPhase(const std::string& nameBoss);

 private:
  void Recolour();
};

}  // namespace Vexlar
