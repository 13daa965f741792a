#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "battle/resolve/MissionManager.h"
#include "data/DesignRecords.h"
#include "lobby/quests/DataSaveDailyQuest.h"

namespace Engine {
class IKeyValueStore;
class Random;
}  // namespace Engine

namespace Vexlar {

class PlayerData;
class ProfileWriter;
class StaticData;

// What the daily quests read and write. The running game's are the runtime's store, the loaded
// catalogue and profile and the runtime's generator; tests give their own.
struct QuestServices {
  Engine::IKeyValueStore* store = nullptr;  // null: nothing is read, every change is dropped (logged)
  const StaticData* catalogue = nullptr;
  // The quest templates in catalogue order; unset: the catalogue's.
  std::optional<std::vector<const DataDailyQuest*>> templates;
  PlayerData* profile = nullptr;     // claims pay into it and commit with it; null refuses claims
  Engine::Random* random = nullptr;  // null: the runtime's generator
  std::ostream* notices = nullptr;   // unreadable stored values; null is std::cerr

  static QuestServices FromGame();
};

// Why a claim was refused, or that it went through.
enum class QuestClaim { Claimed, NotComplete, AlreadyClaimed, NoSuchQuest, NotSaved };

// One pass over today's quests: made, it reads them from the store; every change writes the whole
// list back at once. Made with no arguments it works on the running game, so a screen that levels a
// companion only calls `LogicQuestDaily().CheckQuestUpgradeBaby()`.
class LogicQuestDaily {
 public:
  static constexpr int32_t numberQuest1Day = 5;
  static constexpr int32_t sizeAllQuest = 5;
  static constexpr int32_t goldAllQuest = 1000;
  // The goal of a quest whose template is gone.
  static constexpr int32_t kDefaultGoal = 20;

  LogicQuestDaily();
  explicit LogicQuestDaily(QuestServices services);

  std::vector<DataSaveDailyQuest> arrQuestPlayer;
  std::vector<const DataDailyQuest*> arrBaseDailyQuestData;

  // --- The day ---------------------------------------------------------------------------------------
  // Draws today's quests anew when none are stored (missing, "null", unreadable) or the stored day
  // ("check_today") is not today; the new quests, the big quest and the day are one commit. True
  // when the quests were drawn.
  bool InitCheck();
  // One quest per priority 1..5, drawn among that priority's templates; a priority with none gives
  // no quest. Then the big quest. Stores both.
  void ResetQuestDaily();

  // --- Progress (a complete quest never changes) --------------------------------------------------
  void CheckQuestClearGem(const std::vector<QuestGemClear>& clears);
  // Steps today's first skill-gem quest; stores nothing (the next check of the pass does).
  void QuestActiveSkillGem(int32_t sizeClear);
  // One step per quest whose booster was used, however often it was used.
  void CheckQuestUseItemInGame(const std::vector<const ItemData*>& used);
  void CheckQuestWinStage();
  void CheckQuestUpgradeBaby();

  // --- Claims --------------------------------------------------------------------------------------
  // Pays a complete, unclaimed quest `multiple` times over and marks it claimed; its reward and its
  // mark are committed together. `index` -100 is the big quest, claimable once every quest of today is
  // complete. Anything else is refused and changes nothing.
  QuestClaim ClaimQuest(int32_t index, int32_t multiple);

  // --- What the panel shows ------------------------------------------------------------------------
  const DataDailyQuest* TemplateOf(int32_t indexQuest) const;
  int32_t GoalOf(const DataSaveDailyQuest& quest) const;
  // The rewards in order (boosters, fragments, gold); an entry whose booster or companion the
  // catalogue lacks is left out, gold always stays.
  std::vector<PriceData> RewardsOf(const DataSaveDailyQuest& quest) const;
  int32_t CountComplete() const;
  // The stored big quest; nullopt when none is stored.
  std::optional<DataSaveDailyQuest> ReadBigQuest();
  bool AllQuestsComplete() const { return CountComplete() >= numberQuest1Day; }

 private:
  DataSaveDailyQuest* FindQuest(int32_t indexQuest);
  void DrawQuests(ProfileWriter& writer);
  void Step(DataSaveDailyQuest& quest, int32_t amount) const;
  void WriteQuests(ProfileWriter& writer) const;
  void Commit(const ProfileWriter& writer, const char* why);
  void StoreQuests(const char* why);
  void StepFirstOfType(TypeQuestDaily type, const char* why);

  QuestServices services_;
  bool questsStored_ = false;  // "daily_quest" held a readable list
};

}  // namespace Vexlar
