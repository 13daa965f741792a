#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/resolve/MissionManager.h"
#include "data/ContentCheck.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

class CombatUnits;
class GamePlay;
class PlayerData;
class PopupLose;
class PopupWin;
class StaticData;
struct GameSetting;
struct ItemData;

// Where a battle's figures go for the daily quests, in the order the battle calls them.
class IBattleQuests {
 public:
  virtual ~IBattleQuests() = default;
  virtual void CheckQuestClearGem(const std::vector<QuestGemClear>& clears) = 0;
  virtual void CheckQuestClearSkillGem(int32_t count) = 0;
  virtual void CheckQuestUseItem(const std::vector<const ItemData*>& used) = 0;
  virtual void CheckQuestWinStage() = 0;
};

// What runs until the daily quests exist: nothing is counted, and the log says so.
class NoBattleQuests : public IBattleQuests {
 public:
  void CheckQuestClearGem(const std::vector<QuestGemClear>& clears) override;
  void CheckQuestClearSkillGem(int32_t count) override;
  void CheckQuestUseItem(const std::vector<const ItemData*>& used) override;
  void CheckQuestWinStage() override;
};

// The lobby's red dot for a companion a first clear made available.
class IBattleUnlockAlerts {
 public:
  virtual ~IBattleUnlockAlerts() = default;
  virtual void SetNotifyUnlockBabyLobby(std::string_view babyName) = 0;
};

// What runs until the lobby's notices exist: no dot, a log line.
class NoBattleUnlockAlerts : public IBattleUnlockAlerts {
 public:
  void SetNotifyUnlockBabyLobby(std::string_view babyName) override;
};

// Grants rewards through the profile: gold to the wallet, fragments to their companion, boosters to
// their stock; other currencies are shown only. A fragment or booster whose record is missing is
// skipped and logged.
void GrantRewards(PlayerData& profile, const StaticData* catalogue, const std::vector<PriceData>& rewards);

// The end of one battle (on the battle object): judges the missions, pays and records, saves the
// profile at once, hands the figures to the daily quests and opens the matching popup. Runs once.
class BattleResult : public Engine::Component {
 public:
  Engine::Ref<MissionManager> missions;
  Engine::Ref<PopupWin> popupWin;
  Engine::Ref<PopupLose> popupLose;
  // The player's figures at the end (the combat's player in a battle).
  std::function<PlayerFigures()> playerFigures;
  PlayerData* profile = nullptr;  // null: nothing is paid or recorded (logged)
  const StaticData* catalogue = nullptr;
  const GameSetting* setting = nullptr;  // null: the settings' defaults
  std::shared_ptr<IBattleQuests> quests = std::make_shared<NoBattleQuests>();
  std::shared_ptr<IBattleUnlockAlerts> unlockAlerts = std::make_shared<NoBattleUnlockAlerts>();
  int32_t chapterLevel = 0;  // the selected chapter, for analytics

  DataEndGame dataEndGame;

  // Makes each installed battle's daily-quest feed; unset leaves NoBattleQuests.
  static inline std::function<std::shared_ptr<IBattleQuests>()> MakeQuests;
  // The lobby's red dots for a first clear's unlocks, when the game has them.
  static inline std::function<std::shared_ptr<IBattleUnlockAlerts>()> MakeUnlockAlerts;

  // Analytics of the outcome: (chapter level as text, stage id); skipped when unset.
  static inline std::function<void(const std::string& chapterLevel, const std::string& stageId)> OnLogStageWin;
  static inline std::function<void(const std::string& chapterLevel, const std::string& stageId)> OnLogStageLose;

  // The battle of `stage` begins: the missions start over with the stage's best stars so far.
  void Begin(const StageData* stage);
  void HandleRewardsEndGame(bool isWin);
  bool IsHandled() const { return handled_; }
  // The advertisement was watched: every reward of this battle is granted once more and saved.
  void GrantDoubledRewards();

 private:
  void HandleWin(MissionManager& manager);
  void HandleLose(MissionManager& manager);
  void CheckDailyQuest(MissionManager& manager);
  void GrantAndSave(const std::vector<PriceData>& rewards, const char* why);

  bool handled_ = false;
};

// Builds the hidden result popups under the battle canvas ("PopupWin", "PopupLose") and hands the
// battle's end to a BattleResult on the battle object, paying into the loaded profile.
void InstallBattleResult(Engine::GameObject& canvas, GamePlay& gamePlay, CombatUnits& units);
// The same over an explicit profile, catalogue and settings (any may be null).
BattleResult& InstallBattleResult(Engine::GameObject& canvas, GamePlay& gamePlay, CombatUnits& units,
                                  PlayerData* profile, const StaticData* catalogue, const GameSetting* setting);

}  // namespace Vexlar
