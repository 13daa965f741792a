/*
 * Turns the end of a battle into pay, records and a popup. Installing puts one result component on
 * the battle object, connects it to the two popups and to the battle's end callback, and starts
 * the missions. A win is judged, recorded, turned into rewards, paid and saved, reported to the
 * daily quests and then shown; the order matters because later steps read what earlier ones left
 * in the MissionManager. A loss skips judging, recording and quests. The figures kept in
 * dataEndGame at either end are what a later doubling pays from.
 */
#include "combat/result/BattleResult.h"

#include <string>

#include "battle/loop/GamePlay.h"
#include "combat/battle/CombatUnits.h"
#include "combat/result/PopupResult.h"
#include "combat/units/Player.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/GameSetting.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/object/GameObject.h"
#include "services/DebugCustom.h"

namespace Vexlar {

// --- Seams ----------------------------------------------------------------------------------------

void NoBattleQuests::CheckQuestClearGem(const std::vector<QuestGemClear>&) {
  DebugCustom::Log("result: daily quests are not built yet; the gems cleared are not counted");
}
void NoBattleQuests::CheckQuestClearSkillGem(int32_t) {
  DebugCustom::Log("result: daily quests are not built yet; the skill gems are not counted");
}
void NoBattleQuests::CheckQuestUseItem(const std::vector<const ItemData*>&) {
  DebugCustom::Log("result: daily quests are not built yet; the boosters used are not counted");
}
void NoBattleQuests::CheckQuestWinStage() {
  DebugCustom::Log("result: daily quests are not built yet; the stage win is not counted");
}

void NoBattleUnlockAlerts::SetNotifyUnlockBabyLobby(std::string_view babyName) {
  DebugCustom::Log("result: the lobby's notices are not built yet; no red dot for companion {0}", babyName);
}

// --- Granting -------------------------------------------------------------------------------------

void GrantRewards(PlayerData& profile, const StaticData* catalogue, const std::vector<PriceData>& rewards) {
  // Entries are handled one by one: one that can't be granted is logged and skipped, and neither
  // stops the rest nor undoes what was already added.
  for (const PriceData& reward : rewards) {
    switch (reward.currency) {
      case Currency::GOLD: profile.AddCurrency(Currency::GOLD, reward.price); break;
      case Currency::FRAG: {
        // The record carried by the reward wins; the catalogue is asked by id only when there is
        // none. A reward that holds just an id therefore needs a catalogue to be paid. Boosters
        // below follow the same rule.
        const BabyBossData* baby = reward.bbFrag;
        if (baby == nullptr && catalogue != nullptr) baby = catalogue->babyBossData.GetData(reward.bbFragId);
        if (baby == nullptr || profile.babyBossDataManager == nullptr) {
          DebugCustom::LogError("result: fragment reward names no known companion ('{0}'); not granted", reward.bbFragId);
          // Leaves the switch, not the loop, so the next reward is still granted.
          break;
        }
        profile.babyBossDataManager->AddFrag(baby->id, reward.price);
        break;
      }
      case Currency::ITEM: {
        const ItemData* item = reward.item;
        if (item == nullptr && catalogue != nullptr) item = catalogue->itemData.GetData(reward.itemId);
        if (item == nullptr || profile.itemDataManager == nullptr) {
          DebugCustom::LogError("result: booster reward names no known booster ('{0}'); not granted", reward.itemId);
          break;
        }
        profile.itemDataManager->AddQuantityItem(item->id, reward.price);
        break;
      }
      default: break;  // diamonds and energy are shown, never added
    }
  }
}

// --- BattleResult -----------------------------------------------------------------------------------

void BattleResult::Begin(const StageData* stage) {
  MissionManager* manager = missions.Get();
  if (manager == nullptr) return;
  // With no stage, profile or campaign data the best so far counts as 0 stars.
  const int32_t best = stage != nullptr && profile != nullptr && profile->campaignDataManager != nullptr
                           ? profile->campaignDataManager->GetStageStar(stage->id)
                           : 0;
  manager->StartMissions(stage, best, setting != nullptr ? setting->valueRewardSharing : GameSetting{}.valueRewardSharing);
}

void BattleResult::HandleRewardsEndGame(bool isWin) {
  // The battle hands its end over once; a second call (a replayed state, a test) pays nothing more.
  if (handled_) {
    DebugCustom::LogWarning("result: the battle's end was already handled; ignored");
    return;
  }
  // Set before the manager is looked up, so a battle without one also counts as handled and isn't
  // tried again.
  handled_ = true;
  MissionManager* manager = missions.Get();
  if (manager == nullptr) {
    DebugCustom::LogError("result: the battle has no mission manager; nothing is paid");
    return;
  }
  if (isWin) HandleWin(*manager);
  else HandleLose(*manager);
}

void BattleResult::HandleWin(MissionManager& manager) {
  const StageData* stage = manager.stageData;
  const std::string stageId = stage != nullptr ? stage->id : std::string();
  if (OnLogStageWin) OnLogStageWin(std::to_string(chapterLevel), stageId);

  // Judging comes before recording, since the star count recorded below is read from the manager.
  manager.JudgeMissions(playerFigures ? playerFigures() : PlayerFigures{});
  // Cleared first, so that without a profile, campaign data or stage the popup is not told of a
  // new chapter.
  manager.isUnlockNewChapter = false;
  if (profile != nullptr && profile->campaignDataManager != nullptr && stage != nullptr) {
    bool isNewRecording = false;
    manager.isUnlockNewChapter =
        profile->campaignDataManager->RecordFinishStage(stageId, manager.starsCurStage, isNewRecording);
  }
  // From here on listRewards is the one list that is both paid and shown, so the popup can't
  // disagree with the profile's gain.
  manager.BuildWinRewards();

  // Only a first clear raises notices: with starsOld at 0, companions whose matchBossId is this
  // stage are announced; with starsOld at 2, none are. Several companions may match one stage.
  if (manager.starsOld <= 0 && catalogue != nullptr && stage != nullptr) {
    for (const BabyBossData* baby : catalogue->babyBossData.Data)
      if (baby->matchBossId == stageId && unlockAlerts) unlockAlerts->SetNotifyUnlockBabyLobby(EnumName(baby->babyName));
  }

  // Kept on the component because GrantDoubledRewards pays from this copy once the ad has been
  // watched.
  dataEndGame = manager.MakeDataEndGame();
  GrantAndSave(manager.listRewards, "the win");
  CheckDailyQuest(manager);

  // Opened last: pay and save are already done, so a popup that no longer exists costs the player
  // nothing.
  if (PopupWin* popup = popupWin.Get()) {
    popup->stage = stage;
    popup->OpenPopup(manager.listMissions, manager.listRewards, manager.isUnlockNewChapter);
  }
}

void BattleResult::HandleLose(MissionManager& manager) {
  const std::string stageId = manager.stageData != nullptr ? manager.stageData->id : std::string();
  if (OnLogStageLose) OnLogStageLose(std::to_string(chapterLevel), stageId);
  // Takes its amounts from the settings, or from a default-constructed GameSetting when none were
  // given.
  manager.BuildLoseRewards(setting != nullptr ? setting->valueRewardLose : GameSetting{}.valueRewardLose);
  manager.isUnlockNewChapter = false;
  dataEndGame = manager.MakeDataEndGame();
  GrantAndSave(manager.listRewards, "the loss");
  if (PopupLose* popup = popupLose.Get()) popup->OpenPopup(manager.listRewards);
}

void BattleResult::CheckDailyQuest(MissionManager& manager) {
  // Filled before the check for a quest feed, so the manager's list is completed even when nobody
  // receives it.
  manager.FillQuestGemClear();
  if (!quests) return;
  quests->CheckQuestClearGem(manager.listQuestGemClear);
  quests->CheckQuestClearSkillGem(manager.totalClearSkillGem);
  quests->CheckQuestUseItem(manager.listItemUsedInGame);
  // Needs no test of the outcome, because only HandleWin calls this method.
  quests->CheckQuestWinStage();
}

// The last argument only names the occasion in the log lines.
void BattleResult::GrantAndSave(const std::vector<PriceData>& rewards, const char* why) {
  if (profile == nullptr) {
    DebugCustom::LogWarning("result: no profile is loaded; the rewards of {0} are shown, not paid", why);
    return;
  }
  // Changes the profile in memory first; if the save then fails, the amounts stay in it and are
  // not taken back.
  GrantRewards(*profile, catalogue, rewards);
  // Committed now, not at the lobby's next tick: a crash or a quit on the popup keeps the pay.
  if (!profile->Save(true)) DebugCustom::LogError("result: saving the rewards of {0} failed; retried later", why);
}

// Pays the kept list a second time: 50 gold from the win plus 50 here makes the 100 that the popup
// shows. Each call pays again, so the limit of one doubling per battle lies with the caller.
void BattleResult::GrantDoubledRewards() {
  if (!handled_) return;  // nothing was paid yet
  GrantAndSave(dataEndGame.listRewards, "the doubling");
}

// --- Installing -------------------------------------------------------------------------------------

void InstallBattleResult(Engine::GameObject& canvas, GamePlay& gamePlay, CombatUnits& units) {
  const GameData* data = GameData::Instance();
  // Without game data all three pointers are null, which the longer overload accepts.
  InstallBattleResult(canvas, gamePlay, units, data != nullptr ? data->playerData() : nullptr,
                      data != nullptr ? &data->staticData() : nullptr, data != nullptr ? &data->setting() : nullptr);
}

BattleResult& InstallBattleResult(Engine::GameObject& canvas, GamePlay& gamePlay, CombatUnits& units,
                                  PlayerData* profile, const StaticData* catalogue, const GameSetting* setting) {
  auto& result = gamePlay.gameObject().AddComponent<BattleResult>();
  result.missions = &MissionManager::Of(gamePlay.gameObject());
  result.profile = profile;
  result.catalogue = catalogue;
  result.setting = setting;
  result.chapterLevel = DynamicValue::SelectedChapterLevel();
  // A maker that is unset leaves the logging default in place. One that returns null is tolerated
  // too, as both feeds are checked before use.
  if (BattleResult::MakeQuests) result.quests = BattleResult::MakeQuests();
  if (BattleResult::MakeUnlockAlerts) result.unlockAlerts = BattleResult::MakeUnlockAlerts();
  // Held as a Ref and looked up when the battle ends; if the player is gone by then, default
  // figures are judged.
  Engine::Ref<Player> player(&units.player());
  result.playerFigures = [player] {
    const Player* p = player.Get();
    return p != nullptr ? PlayerFigures{p->currentTurn, p->currentHp, p->maxHp} : PlayerFigures{};
  };

  PopupWin& win = PopupWin::Create(canvas);
  win.catalogue = result.catalogue;
  // Asked when the popup opens, not now, because recording the win can change the level. The raw
  // profile pointer is captured, so the profile must outlive the popup.
  win.currentChapterLevel = [profile] {
    return profile != nullptr && profile->campaignDataManager != nullptr ? profile->campaignDataManager->CurChapterlevel()
                                                                           : 0;
  };
  Engine::Ref<BattleResult> self(&result);
  win.onRewardDoubled = [self] {
    if (BattleResult* r = self.Get()) r->GrantDoubledRewards();
  };
  PopupLose& lose = PopupLose::Create(canvas);
  lose.catalogue = result.catalogue;
  if (result.catalogue != nullptr) lose.chapter = result.catalogue->campaignData.GetChapterData(result.chapterLevel);
  result.popupWin = &win;
  result.popupLose = &lose;

  // One zero entry per gem kind, added only to an empty list so that installing again on the same
  // manager makes no duplicates.
  if (MissionManager* manager = result.missions.Get(); manager != nullptr && manager->listQuestGemClear.empty()) {
    for (GemName kind : {GemName::Physic, GemName::Magic, GemName::Mana, GemName::Heal, GemName::None})
      manager->listQuestGemClear.push_back(QuestGemClear{kind, 0});
  }
  // Comes after missions, profile and setting are assigned, since Begin reads all three.
  result.Begin(&gamePlay.stage);
  gamePlay.onHandleRewardsEndGame = [self](bool isWin) {
    if (BattleResult* r = self.Get()) r->HandleRewardsEndGame(isWin);
  };
  return result;
}

}  // namespace Vexlar
