/*
 * Carries out the developer cheats as free functions and binds the cheat panel's component to
 * them. The panel's buttons and the script command end in the same functions, which work on the
 * loaded profile, the editable settings, the key-value store or the running battle. Those that
 * need a profile fetch it through one helper, which logs and returns null when there is none. The
 * panel component adds only the state of the boss switch: it copies the setting when it starts,
 * then flips its own copy, writes that to the setting and recolours the button.
 */
#include "lobby/debug/CheatManager.h"

#include <string>

#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/loop/GamePlay.h"
#include "data/DataEnums.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/profile/PrefsKey.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/Runtime.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Graphic.h"
#include "lobby/reddot/UserAlert.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// The cheat's name serves only the warning text. A caller has to test the result for null, but
// need not log again.
PlayerData* LoadedProfile(const char* cheat) {
  GameData* data = GameData::Instance();
  PlayerData* profile = data != nullptr ? data->playerData() : nullptr;
  if (profile == nullptr) DebugCustom::LogWarning(std::string("Cheat ") + cheat + ": no profile is loaded");
  return profile;
}

// RecordFinishStage reports through its last argument whether the result improved. The cheats have
// no use for that, so the flag ends here.
void RecordThreeStars(CampaignDataManager& campaign, const std::string& stageId) {
  bool improved = false;
  campaign.RecordFinishStage(stageId, 3, improved);
}

}  // namespace

namespace Cheats {

void SetBossOneHp(bool on) {
  if (GameData* data = GameData::Instance()) data->editableSetting().isTestEnemy = on;
}

bool BossOneHp() {
  const GameData* data = GameData::Instance();
  return data != nullptr && data->setting().isTestEnemy;
}

void AddGold(int32_t amount) {
  if (PlayerData* profile = LoadedProfile("gold")) profile->AddCurrency(Currency::GOLD, amount);
}

void FillBoosters() {
  PlayerData* profile = LoadedProfile("booster");
  if (profile == nullptr) return;
  ItemDataManager& items = *profile->itemDataManager;
  // The quantity is set, not added to: a booster at 3 rises to 10 and one at 25 drops to 10. Empty
  // slots in the list are skipped.
  for (const auto& item : items.AcquireItems)
    if (item) item->quantity = 10;
  // Quantities set in place, so the profile is told as its own changes tell it.
  if (items.OnChangeData) items.OnChangeData();
}

void UnlockAllStages() {
  PlayerData* profile = LoadedProfile("unlockstage");
  if (profile == nullptr) return;
  const CampaignStaticData& campaign = profile->catalogue().campaignData;
  if (!campaign.normalData) return;
  // Goes through the normal mode's chapters only, and records each stage separately, as one
  // finished battle after another.
  for (const auto& [level, chapter] : campaign.normalData->dictMode.map())
    for (const StageData& stage : chapter.arrStage) RecordThreeStars(*profile->campaignDataManager, stage.id);
}

void UnlockChapterStages(int32_t chapterLevel) {
  PlayerData* profile = LoadedProfile("stageinchapter");
  if (profile == nullptr) return;
  const DataChap* chapter = profile->catalogue().campaignData.GetChapterData(chapterLevel);
  if (chapter == nullptr) return;
  for (const StageData& stage : chapter->arrStage) RecordThreeStars(*profile->campaignDataManager, stage.id);
}

void ResetSupplyCrates() {
  if (!Engine::Runtime::HasCurrent()) return;
  // A store that refuses the write throws StoreError. It is logged here, so a button press or
  // script step carries on.
  try {
    Engine::Runtime::Current().store().SetString(std::string(PrefsKey::PLAYER_CHEST_ADS), "");
  } catch (const Engine::StoreError& e) {
    DebugCustom::LogError(std::string("Cheat resetsupplycrate: the store refused: ") + e.what());
  }
}

// A battle without locked cells still gives one line, "So o khoa: 0", so an empty result means
// that there was no board to look at.
std::vector<std::string> TilesLockReport() {
  GamePlay* gamePlay = GamePlay::Instance();
  GameBoard* board = gamePlay != nullptr ? gamePlay->gameBoard.Get() : nullptr;
  if (board == nullptr) {
    DebugCustom::LogWarning("Cheat checktileslock: no battle board");
    return {};
  }
  std::vector<std::string> lines;
  int32_t count = 0;
  for (const auto& cell : board->GetGameBoard()) {
    const TileComponent* tile = cell.Get();
    if (tile == nullptr || tile->GetStateLock() == StateLock::None) continue;
    ++count;
    lines.push_back("O khoa = " + std::to_string(tile->x) + ":" + std::to_string(tile->y));
  }
  lines.push_back("So o khoa: " + std::to_string(count));
  for (const std::string& line : lines) DebugCustom::Log(line);
  return lines;
}

void NotifyCompanionUnlock(const std::string& nameBoss) { UserAlert::SetNotifyUnlockBabyLobby(nameBoss, 1); }

void RequestAdsLog() {
  if (CheatManager::OnCheckAdsRequest) {
    CheatManager::OnCheckAdsRequest();
  } else {
    DebugCustom::Log("Cheat checklogads: no analytics tracker listens");
  }
}

}  // namespace Cheats

void CheatManager::Start() {
  isActiveBoss1Hp = Cheats::BossOneHp();
  Recolour();
}

void CheatManager::Recolour() {
  if (Engine::Image* image = imgBtnCheatBoss1Hp.Get()) image->color = isActiveBoss1Hp ? colorActiveCheat : colorOffCheat;
}

// Flips the component's own flag and not the setting, so the two must agree beforehand. Start
// brings them together, and later switches should come through here while the panel exists.
void CheatManager::ActiveCheatBoss1Hp() {
  isActiveBoss1Hp = !isActiveBoss1Hp;
  Cheats::SetBossOneHp(isActiveBoss1Hp);
  Recolour();
}

void CheatManager::CheatGold() { Cheats::AddGold(valueCheatGold); }
void CheatManager::CheatBooster() { Cheats::FillBoosters(); }
void CheatManager::CheatUnlockStage() { Cheats::UnlockAllStages(); }
void CheatManager::CheatStageInChapter(int32_t chapter) { Cheats::UnlockChapterStages(chapter); }
void CheatManager::ResetTimeSupplyCrate() { Cheats::ResetSupplyCrates(); }

void CheatManager::CheckLogAds() { Cheats::RequestAdsLog(); }

void CheatManager::CheckTilesLock() { Cheats::TilesLockReport(); }
void CheatManager::TestUnlockLastPhase(const std::string& nameBoss) { Cheats::NotifyCompanionUnlock(nameBoss); }

}  // namespace Vexlar
