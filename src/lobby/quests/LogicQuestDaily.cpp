/*
 * Draws, advances and pays the quests of the day, working on a list the constructor reads from the
 * store. InitCheck and ResetQuestDaily refill that list, the progress checks match each quest to
 * its template by index and pass the amount through Step, and ClaimQuest commits the claim mark
 * with the profile. Each object holds its own copy and writes it back whole, so a pass that
 * outlives another pass's write would put its older list back. The big quest is not part of the
 * list; it is kept in the store under its own key.
 */
#include "lobby/quests/LogicQuestDaily.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/PlayerData.h"
#include "data/profile/PrefsKey.h"
#include "data/profile/StoredValues.h"
#include "engine/Runtime.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreError.h"
#include "services/DayClock.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// Takes the caller's generator first, then the runtime's, and with neither a static one. Being
// static, that last one carries its sequence on from call to call instead of starting over at each
// draw.
Engine::Random& QuestRandom(Engine::Random* given) {
  if (given != nullptr) return *given;
  if (Engine::Runtime::HasCurrent()) return Engine::Runtime::Current().random();
  static Engine::Random own;
  return own;
}

// The stored list, or nullopt when there is none to use: missing, "", the text "null", or unreadable
// (then kept aside by the reader with a notice).
std::optional<std::vector<DataSaveDailyQuest>> ReadQuests(Engine::IKeyValueStore& store, std::ostream* notices) {
  ProfileReader reader(store, notices);
  // The two layers of optional keep two cases apart: the outer one is empty when the reader had
  // nothing usable, the inner one when the stored JSON was null. Both end as nullopt for the
  // caller.
  std::optional<std::optional<std::vector<DataSaveDailyQuest>>> read =
      reader.Json<std::optional<std::vector<DataSaveDailyQuest>>>(
          PrefsKey::DAILY_QUEST, [](const SaveJson& json) -> std::optional<std::vector<DataSaveDailyQuest>> {
            if (json.is_null()) return std::nullopt;
            return DailyQuestsFromJson(json);
          });
  if (!read) return std::nullopt;
  return *read;
}

}  // namespace

// Whatever the game does not have yet stays null, and the methods check for it. The templates and
// the generator are left unset, so the constructor takes the catalogue's templates and QuestRandom
// picks the generator.
QuestServices QuestServices::FromGame() {
  QuestServices services;
  if (Engine::Runtime::HasCurrent()) services.store = &Engine::Runtime::Current().store();
  if (GameData* data = GameData::Instance()) {
    services.catalogue = &data->staticData();
    services.profile = data->playerData();
  }
  return services;
}

LogicQuestDaily::LogicQuestDaily() : LogicQuestDaily(QuestServices::FromGame()) {}

LogicQuestDaily::LogicQuestDaily(QuestServices services) : services_(std::move(services)) {
  // Given templates win over the catalogue's, even when the given list is empty. Reading the store
  // here draws nothing: without a usable list arrQuestPlayer stays empty until InitCheck or
  // ResetQuestDaily fills it. A stored empty list still counts as stored.
  if (services_.templates) arrBaseDailyQuestData = *services_.templates;
  else if (services_.catalogue != nullptr) arrBaseDailyQuestData = services_.catalogue->dailyQuestData.Data;
  if (services_.store == nullptr) return;
  if (std::optional<std::vector<DataSaveDailyQuest>> stored = ReadQuests(*services_.store, services_.notices)) {
    arrQuestPlayer = std::move(*stored);
    questsStored_ = true;
  }
}

// --- The day -----------------------------------------------------------------------------------------

bool LogicQuestDaily::InitCheck() {
  if (services_.store == nullptr) {
    DebugCustom::LogWarning("quests: no store; the daily check is skipped");
    return false;
  }
  ProfileReader reader(*services_.store, services_.notices);
  const std::optional<std::string> dayChecked = reader.String(PrefsKey::CHECK_TODAY);
  const std::string today = DayClock::Today();
  // A missing day counts as a new one. The quests are kept only if a list was read and the day is
  // unchanged; when just the list is lost, it is drawn again and the stored day is left as it is.
  const bool newDay = !dayChecked || DayClock::IsNewDay(*dayChecked, today);
  if (questsStored_ && !newDay) return false;

  ProfileWriter writer;
  DrawQuests(writer);
  // The day is written with the quests drawn for it, so a failed commit draws again next time.
  if (newDay) writer.String(std::string(PrefsKey::CHECK_TODAY), today);
  Commit(writer, "the new day's quests");
  return true;
}

// The stored day is not touched. If it is today's, the next InitCheck keeps this draw; if it is
// older or missing, InitCheck draws once more.
void LogicQuestDaily::ResetQuestDaily() {
  ProfileWriter writer;
  DrawQuests(writer);
  Commit(writer, "the quests drawn");
}

void LogicQuestDaily::DrawQuests(ProfileWriter& writer) {
  // Replaces the list in memory and only queues the writes; nothing reaches the store until the
  // caller commits `writer`. This lets InitCheck add the day to the same batch.
  Engine::Random& random = QuestRandom(services_.random);
  arrQuestPlayer.clear();
  for (int32_t priority = 1; priority <= numberQuest1Day; ++priority) {
    // Collects the candidates for one priority. With templates of priorities 1, 1 and 2, the first
    // round draws between two and the second has a single choice.
    std::vector<const DataDailyQuest*> slot;
    for (const DataDailyQuest* quest : arrBaseDailyQuestData)
      if (quest != nullptr && quest->priorityForQuest == priority) slot.push_back(quest);
    if (slot.empty()) {
      DebugCustom::LogWarning("quests: no template has priority {0}; today has no quest there", priority);
      continue;
    }
    const DataDailyQuest* drawn = slot[static_cast<size_t>(random.Range(0, static_cast<int>(slot.size())))];
    arrQuestPlayer.push_back(MakeDataSaveDailyQuest(drawn->indexQuest, drawn->sizeItem, drawn->sizeFragBaby,
                                                    drawn->goldReceive, services_.catalogue, random));
  }
  questsStored_ = true;
  // Goes to the store only. Adding it to arrQuestPlayer would make CountComplete count it among
  // the quests it depends on.
  const DataSaveDailyQuest big = MakeDataSaveDailyQuest(DataSaveDailyQuest::kBigQuestIndex, sizeAllQuest,
                                                        sizeAllQuest, goldAllQuest, services_.catalogue, random);
  WriteQuests(writer);
  writer.Json(std::string(PrefsKey::DAILY_ALL_QUEST), DailyQuestToJson(big));
}

// --- Progress ----------------------------------------------------------------------------------------

void LogicQuestDaily::Step(DataSaveDailyQuest& quest, int32_t amount) const {
  // Completion is final, and a zero or negative amount cannot lower the progress.
  if (quest.isComplete || amount <= 0) return;
  const int32_t goal = GoalOf(quest);
  // Added in 64 bits so that a large amount cannot overflow. With a goal of 20 and progress 18, an
  // amount of 1 gives 19, while 5 gives 23, which is cut to 20 and completes the quest.
  const int64_t sum = static_cast<int64_t>(quest.curProgressQuest) + amount;
  if (sum >= goal) {
    quest.curProgressQuest = goal;
    quest.isComplete = true;
  } else {
    quest.curProgressQuest = static_cast<int32_t>(sum);
  }
}

void LogicQuestDaily::CheckQuestClearGem(const std::vector<QuestGemClear>& clears) {
  for (DataSaveDailyQuest& quest : arrQuestPlayer) {
    if (quest.isComplete) continue;
    const DataDailyQuest* base = TemplateOf(quest.indexQuest);
    // Only a template that names a gem counts clears.
    if (base == nullptr || base->gemClear == nullptr) continue;
    // Only the first entry for the gem is used; a second entry for the same gem would not be added
    // to it.
    auto entry = std::find_if(clears.begin(), clears.end(),
                              [&](const QuestGemClear& c) { return c.typeGem == base->gemClear->gemName; });
    if (entry != clears.end()) Step(quest, entry->sizeClear);
  }
  // Writes the list even when no quest moved.
  StoreQuests("the gems cleared");
}

void LogicQuestDaily::QuestActiveSkillGem(int32_t sizeClear) {
  // Walks the templates, not today's quests, so catalogue order decides which one counts as first.
  // The search ends at the first skill-gem template drawn for today, even if that quest is already
  // complete and Step leaves it alone.
  for (const DataDailyQuest* base : arrBaseDailyQuestData) {
    if (base == nullptr || base->typeQuestDaily != TypeQuestDaily::ActiveSkillGem) continue;
    if (DataSaveDailyQuest* quest = FindQuest(base->indexQuest)) {
      Step(*quest, sizeClear);
      return;
    }
  }
}

void LogicQuestDaily::CheckQuestUseItemInGame(const std::vector<const ItemData*>& used) {
  for (DataSaveDailyQuest& quest : arrQuestPlayer) {
    if (quest.isComplete) continue;
    const DataDailyQuest* base = TemplateOf(quest.indexQuest);
    if (base == nullptr || base->itemUse == nullptr) continue;
    // Compares ids, not pointers, so two records with the same id count as the same booster. Null
    // entries are skipped.
    const bool wasUsed = std::any_of(used.begin(), used.end(), [&](const ItemData* item) {
      return item != nullptr && item->id == base->itemUse->id;
    });
    if (wasUsed) Step(quest, 1);
  }
  // Written even when no booster matched, because the list may carry a skill-gem step that is not
  // stored yet.
  StoreQuests("the boosters used");
}

void LogicQuestDaily::StepFirstOfType(TypeQuestDaily type, const char* why) {
  // Takes the first quest of the type in today's order and stops there. If that quest is complete,
  // Step ignores it and a later quest of the same type gets nothing from this call.
  for (DataSaveDailyQuest& quest : arrQuestPlayer) {
    const DataDailyQuest* base = TemplateOf(quest.indexQuest);
    if (base != nullptr && base->typeQuestDaily == type) {
      Step(quest, 1);
      break;
    }
  }
  StoreQuests(why);
}

void LogicQuestDaily::CheckQuestWinStage() { StepFirstOfType(TypeQuestDaily::WinStage, "the stage won"); }

void LogicQuestDaily::CheckQuestUpgradeBaby() {
  StepFirstOfType(TypeQuestDaily::UpgradeBaby, "the companion levelled");
}

// --- Claims ------------------------------------------------------------------------------------------

QuestClaim LogicQuestDaily::ClaimQuest(int32_t index, int32_t multiple) {
  // Works in three stages: find the quest and refuse what cannot be claimed, prepare the mark on a
  // copy, then pay and save. The refusals return before anything is changed.
  const bool isBig = index == DataSaveDailyQuest::kBigQuestIndex;
  std::optional<DataSaveDailyQuest> big;
  DataSaveDailyQuest* quest = nullptr;
  if (isBig) {
    // The big quest is read afresh from the store. `big` owns that copy and `quest` points into
    // it, so `big` has to live as long as `quest` is used.
    big = ReadBigQuest();
    quest = big ? &*big : nullptr;
  } else {
    quest = FindQuest(index);
  }
  if (quest == nullptr) {
    DebugCustom::LogWarning("quests: no quest {0} today; nothing to claim", index);
    return QuestClaim::NoSuchQuest;
  }
  if (quest->isClaim) {
    DebugCustom::LogWarning("quests: quest {0} was already claimed", index);
    return QuestClaim::AlreadyClaimed;
  }
  // The big quest's own isComplete is not consulted here; what counts is how many of today's
  // quests are complete.
  if (isBig ? !AllQuestsComplete() : !quest->isComplete) {
    DebugCustom::LogWarning("quests: quest {0} is not complete; nothing to claim", index);
    return QuestClaim::NotComplete;
  }
  PlayerData* profile = services_.profile;
  if (profile == nullptr) {
    DebugCustom::LogError("quests: no profile is loaded; quest {0} is not claimed", index);
    return QuestClaim::NotSaved;
  }

  const std::vector<PriceData> rewards = RewardsOf(*quest);
  ProfileWriter writer;
  // The mark is set on a copy, so a failed save leaves arrQuestPlayer showing the quest as
  // unclaimed.
  std::vector<DataSaveDailyQuest> claimedList = arrQuestPlayer;
  if (isBig) {
    DataSaveDailyQuest claimed = *quest;
    claimed.isComplete = claimed.isClaim = true;
    writer.Json(std::string(PrefsKey::DAILY_ALL_QUEST), DailyQuestToJson(claimed));
  } else {
    for (DataSaveDailyQuest& each : claimedList)
      if (each.indexQuest == index) each.isComplete = each.isClaim = true;
    writer.Json(std::string(PrefsKey::DAILY_QUEST), DailyQuestsToJson(claimedList));
  }
  // Paid before the save, so that SaveTogether can commit the changed profile and the mark in
  // `writer` as one. Saving first would store the mark without the pay.
  profile->GainArrReward(rewards, multiple);
  if (!profile->SaveTogether(writer)) {
    // The profile keeps the pay and retries its own keys; the quest's mark is not stored, so it is
    // offered again rather than lost.
    DebugCustom::LogError("quests: claiming quest {0} could not be saved", index);
    return QuestClaim::NotSaved;
  }
  arrQuestPlayer = std::move(claimedList);
  return QuestClaim::Claimed;
}

// --- What the panel shows ----------------------------------------------------------------------------

const DataDailyQuest* LogicQuestDaily::TemplateOf(int32_t indexQuest) const {
  // With duplicate indexes the first template wins. Null is a normal answer for a stored quest
  // whose template is no longer in the list, so callers must check for it.
  for (const DataDailyQuest* base : arrBaseDailyQuestData)
    if (base != nullptr && base->indexQuest == indexQuest) return base;
  return nullptr;
}

int32_t LogicQuestDaily::GoalOf(const DataSaveDailyQuest& quest) const {
  // The progress checks skip a quest without a template, so the default goal serves for display
  // and does not decide a completion there.
  const DataDailyQuest* base = TemplateOf(quest.indexQuest);
  return base != nullptr ? base->maxProgress : kDefaultGoal;
}

std::vector<PriceData> LogicQuestDaily::RewardsOf(const DataSaveDailyQuest& quest) const {
  std::vector<PriceData> rewards;
  const StaticData* catalogue = services_.catalogue;
  // The stored ids are looked up in the present catalogue, and each reward keeps both the id and a
  // raw pointer to the record, so the catalogue must outlive the returned list. The big quest
  // gives up to three entries: 5 boosters, 5 fragments and 1000 gold.
  if (quest.sizeItemGain > 0) {
    const ItemData* item = catalogue != nullptr ? catalogue->itemData.GetData(quest.itemIdGain) : nullptr;
    if (item != nullptr) {
      PriceData reward(quest.sizeItemGain, Currency::ITEM);
      reward.itemId = item->id;
      reward.item = item;
      rewards.push_back(reward);
    } else {
      DebugCustom::LogWarning("quests: quest {0} pays booster '{1}', which the catalogue lacks; left out",
                              quest.indexQuest, quest.itemIdGain);
    }
  }
  if (quest.sizeFragGain > 0) {
    const BabyBossData* baby = catalogue != nullptr ? catalogue->babyBossData.GetData(quest.fragBabyIdGain) : nullptr;
    if (baby != nullptr) {
      PriceData reward(quest.sizeFragGain, Currency::FRAG);
      reward.bbFragId = baby->id;
      reward.bbFrag = baby;
      rewards.push_back(reward);
    } else {
      DebugCustom::LogWarning("quests: quest {0} pays fragments of '{1}', which the catalogue lacks; left out",
                              quest.indexQuest, quest.fragBabyIdGain);
    }
  }
  rewards.emplace_back(quest.goldReceive, Currency::GOLD);
  return rewards;
}

int32_t LogicQuestDaily::CountComplete() const {
  // Claimed quests count too, since a claim also sets isComplete; claiming one therefore does not
  // move the big quest out of reach.
  return static_cast<int32_t>(
      std::count_if(arrQuestPlayer.begin(), arrQuestPlayer.end(), [](const DataSaveDailyQuest& q) { return q.isComplete; }));
}

std::optional<DataSaveDailyQuest> LogicQuestDaily::ReadBigQuest() {
  // Reads the store on each call, so it sees a claim that another pass has just committed. The
  // result is a copy.
  if (services_.store == nullptr) return std::nullopt;
  ProfileReader reader(*services_.store, services_.notices);
  return reader.Json<DataSaveDailyQuest>(PrefsKey::DAILY_ALL_QUEST, DailyQuestFromJson);
}

// --- Storing -----------------------------------------------------------------------------------------

DataSaveDailyQuest* LogicQuestDaily::FindQuest(int32_t indexQuest) {
  // The pointer leads into arrQuestPlayer and is invalid once a draw or a successful claim
  // replaces the list.
  for (DataSaveDailyQuest& quest : arrQuestPlayer)
    if (quest.indexQuest == indexQuest) return &quest;
  return nullptr;
}

void LogicQuestDaily::WriteQuests(ProfileWriter& writer) const {
  writer.Json(std::string(PrefsKey::DAILY_QUEST), DailyQuestsToJson(arrQuestPlayer));
}

void LogicQuestDaily::Commit(const ProfileWriter& writer, const char* why) {
  if (services_.store == nullptr) {
    DebugCustom::LogWarning("quests: no store; {0} is not kept", why);
    return;
  }
  // A store error is logged and not passed on. The list in memory keeps its changes, and since
  // StoreQuests writes the whole list, a later successful write of this pass includes them.
  try {
    services_.store->Apply(writer.batch());
  } catch (const Engine::StoreError& e) {
    DebugCustom::LogError("quests: storing {0} failed: {1}", why, e.what());
  }
}

void LogicQuestDaily::StoreQuests(const char* why) {
  ProfileWriter writer;
  WriteQuests(writer);
  Commit(writer, why);
}

}  // namespace Vexlar
