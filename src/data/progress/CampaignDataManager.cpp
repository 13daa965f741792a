/*
 * Keeps campaign progress: the highest open chapter, the best star count per stage and the stage
 * ids whose avatars are unlocked. The constructor loads all three, and Save writes them back under
 * the same keys. A finished battle enters through RecordFinishStage, which updates avatars and
 * stars, reports the change through OnChangeData, and then lets CheckUnlockNewChapter compare the
 * star total with the next chapter's requirement. The star queries all read dictStar, so a new
 * record must be stored before the unlock check runs.
 */
#include "data/progress/CampaignDataManager.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "data/Campaign.h"
#include "data/DynamicValue.h"
#include "data/GameSetting.h"
#include "data/StaticData.h"
#include "data/profile/PrefsKey.h"
#include "data/profile/ProfileContext.h"
#include "data/profile/StoredValues.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

constexpr int32_t kMaxStar = 3;

using StarList = std::vector<std::pair<std::string, int32_t>>;

// A star value that is not a whole number throws, which quarantines the whole campaign save,
// whereas a number merely out of range is pulled in: 5 reads as 3 and -1 as 0.
StarList ParseStars(const SaveJson& json) {
  StarList stars;
  for (const auto& [stageId, value] : SaveShape::RequireObject(json, "campaign save").items()) {
    int32_t star = SaveShape::ToInt(value, stageId);
    // A star count outside 0..3 cannot come from a battle; keep the stage as won, with the nearest
    // count a battle could have given.
    int32_t clamped = std::clamp(star, 0, kMaxStar);
    if (clamped != star)
      DebugCustom::LogWarning("Campaign save: stage {0} holds {1} stars, read as {2}", stageId, star, clamped);
    stars.emplace_back(stageId, clamped);
  }
  return stars;
}

std::vector<std::string> ParseIds(const SaveJson& json) {
  std::vector<std::string> ids;
  for (const SaveJson& value : SaveShape::RequireArray(json, "unlocked avatars"))
    ids.push_back(SaveShape::ToString(value, "unlocked avatar"));
  return ids;
}

}  // namespace

// Loading sets the fields directly and does not call OnChangeData, so a level corrected at load
// does not by itself report a change.
CampaignDataManager::CampaignDataManager(const ProfileContext& context, std::function<void()> onChangeData)
    : OnChangeData(std::move(onChangeData)), catalogue_(context.catalogue), setting_(context.setting) {
  Load(context);
}

void CampaignDataManager::Load(const ProfileContext& context) {
  ProfileReader& reader = context.reader;

  std::optional<int32_t> level = reader.Int(ProfileKey::ChapterLevel);
  curChapterLevel = level.value_or(setting_.StartChapter);
  // The range can shrink between versions; a level outside it would unlock nothing or open a chapter
  // the game does not ship.
  int32_t clamped = std::clamp(curChapterLevel, setting_.StartChapter, std::max(setting_.StartChapter, setting_.EndChapter));
  if (clamped != curChapterLevel) {
    DebugCustom::LogWarning("Campaign save: chapter level {0} is outside {1}..{2}, read as {3}", curChapterLevel,
                            setting_.StartChapter, setting_.EndChapter, clamped);
    curChapterLevel = clamped;
  }

  // Each key is read separately, so an unreadable star list does not cost the player the avatars
  // or the chapter level.
  dictStar = reader.Json<StarList>(ProfileKey::CampaignSave, ParseStars).value_or(StarList{});
  listUnlockAvatar = reader.Json<std::vector<std::string>>(ProfileKey::UnlockAvatarBoss, ParseIds)
                         .value_or(std::vector<std::string>{});
}

void CampaignDataManager::Changed() const {
  if (OnChangeData) OnChangeData();
}

// The return value says whether a new chapter opened; whether the result beat the old one comes
// back in isNewRecording. With 2 stars stored, another 2 is no record, while 3 replaces it. A
// stage finished for the first time is a record even with 0 stars.
bool CampaignDataManager::RecordFinishStage(const std::string& stageId, int32_t star, bool& isNewRecording) {
  star = std::clamp(star, 0, kMaxStar);
  bool changed = false;
  if (std::find(listUnlockAvatar.begin(), listUnlockAvatar.end(), stageId) == listUnlockAvatar.end()) {
    listUnlockAvatar.push_back(stageId);
    changed = true;
  }
  auto record = std::find_if(dictStar.begin(), dictStar.end(), [&](const auto& entry) { return entry.first == stageId; });
  if (record != dictStar.end() && record->second >= star) {
    isNewRecording = false;
    // The avatar can be new even here when its key was unreadable at load: keep it.
    if (changed) Changed();
    return false;
  }
  if (record != dictStar.end()) record->second = star;
  else dictStar.emplace_back(stageId, star);
  isNewRecording = true;
  Changed();
  // The check runs only after a new record, since otherwise the star total cannot have grown. When
  // a chapter opens, OnChangeData is called a second time.
  return CheckUnlockNewChapter();
}

// Opens at most one chapter per call. If chapter 3 requires 12 stars and chapter 2 is the highest
// open, a total of 11 returns false and 12 moves the level to 3.
bool CampaignDataManager::CheckUnlockNewChapter() {
  if (curChapterLevel >= setting_.EndChapter) return false;
  const int32_t next = curChapterLevel + 1;
  // A range wider than the shipped chapters is a content error (the checker reports it); here it
  // just means nothing more opens.
  const DataChap* chapter = catalogue_.campaignData.GetChapterData(next);
  if (!chapter) return false;
  if (GetTotalStar() < chapter->requireStarToUnlock) return false;
  // The level is set before Changed() so that the callback already sees the new chapter.
  curChapterLevel = next;
  DynamicValue::SetSelectedChapterLevel(next);
  Changed();
  return true;
}

// Returns 0 both for a stage with no record and for one recorded with 0 stars;
// GetChapterCompleteCount searches dictStar itself to tell them apart.
int32_t CampaignDataManager::GetStageStar(std::string_view stageId) const {
  for (const auto& [id, star] : dictStar)
    if (id == stageId) return star;
  return 0;
}

int32_t CampaignDataManager::GetStarChapter(int32_t chapterLevel) const {
  const DataChap* chapter = catalogue_.campaignData.GetChapterData(chapterLevel);
  if (!chapter) return 0;
  int32_t total = 0;
  for (const StageData& stage : chapter->arrStage) total += GetStageStar(stage.id);
  return total;
}

// Only chapters from StartChapter to EndChapter count, so stars kept for stages outside that range
// do not help to open a chapter.
int32_t CampaignDataManager::GetTotalStar() const {
  int32_t total = 0;
  for (int32_t level = setting_.StartChapter; level <= setting_.EndChapter; ++level) total += GetStarChapter(level);
  return total;
}

// Counts stages with a record, not whole chapters: two chapters with 3 and 1 recorded stages give
// 4. A stage recorded with 0 stars counts, and the chapter range in the settings is not applied.
int32_t CampaignDataManager::GetChapterCompleteCount() const {
  const ModeGameData* mode = catalogue_.campaignData.normalData.get();
  if (!mode) return 0;
  int32_t count = 0;
  for (const auto& [level, chapter] : mode->dictMode.map())
    for (const StageData& stage : chapter.arrStage)
      if (std::any_of(dictStar.begin(), dictStar.end(), [&](const auto& entry) { return entry.first == stage.id; }))
        ++count;
  return count;
}

// Looks only at stars inside the given chapter and does not compare chapterLevel with
// curChapterLevel, so a chapter's first stage is open even when the chapter is not. A stage
// missing from the chapter is locked.
bool CampaignDataManager::IsUnlockStage(std::string_view stageId, int32_t chapterLevel) const {
  const DataChap* chapter = catalogue_.campaignData.GetChapterData(chapterLevel);
  if (!chapter || chapter->arrStage.empty()) return false;
  const std::vector<StageData>& stages = chapter->arrStage;
  if (stages.front().id == stageId) return true;
  auto it = std::find_if(stages.begin(), stages.end(), [&](const StageData& stage) { return stage.id == stageId; });
  if (it == stages.end()) return false;
  // The first stage has already returned, so std::prev is valid here. A previous stage recorded
  // with 0 stars does not open this one.
  return GetStageStar(it->id) > 0 || GetStageStar(std::prev(it)->id) > 0;
}

// The list holds stage ids added by RecordFinishStage, so matchingId has to be a stage id to
// match.
bool CampaignDataManager::IsUnlockNudeState(std::string_view matchingId) const {
  return std::find(listUnlockAvatar.begin(), listUnlockAvatar.end(), matchingId) != listUnlockAvatar.end();
}

// Writes all three keys every time, even when empty, so a key that was quarantined at load is
// replaced by a readable value. The star object keeps the order in which stages were first
// recorded.
void CampaignDataManager::Save(ProfileWriter& writer) const {
  writer.Int(std::string(ProfileKey::ChapterLevel), curChapterLevel);
  SaveJson stars = SaveJson::object();
  for (const auto& [stageId, star] : dictStar) stars[stageId] = star;
  writer.Json(std::string(ProfileKey::CampaignSave), stars);
  SaveJson avatars = SaveJson::array();
  for (const std::string& id : listUnlockAvatar) avatars.push_back(id);
  writer.Json(std::string(ProfileKey::UnlockAvatarBoss), avatars);
}

}  // namespace Vexlar
