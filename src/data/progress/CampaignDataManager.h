#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vexlar {

class StaticData;
struct GameSetting;
struct ProfileContext;
class ProfileWriter;

// The player's campaign progress: best stars per stage, the highest chapter unlocked, and the stages
// won at least once (their companions show the alternate home-screen state). Stage and chapter
// records are looked up in the catalogue by id and level; progress for ids the catalogue no longer
// has is kept and written back, it just counts for nothing.
class CampaignDataManager {
 public:
  // Loads "playerchapterlevel", "playercampaignsave" and "playerunlockavatarboss". `onChangeData`
  // marks the profile dirty (may be empty).
  CampaignDataManager(const ProfileContext& context, std::function<void()> onChangeData);

  int32_t CurChapterlevel() const { return curChapterLevel; }

  // Records a won battle. `isNewRecording` tells whether the stage's best improved; the result tells
  // whether that opened the next chapter (at most one per call).
  bool RecordFinishStage(const std::string& stageId, int32_t star, bool& isNewRecording);

  // Star counts; stages and chapters the catalogue does not have give 0.
  int32_t GetStageStar(std::string_view stageId) const;
  int32_t GetStarChapter(int32_t chapterLevel) const;
  int32_t GetTotalStar() const;  // chapters StartChapter..EndChapter
  // The catalogue's stages (every chapter) won at least once; stages, not chapters.
  int32_t GetChapterCompleteCount() const;

  // Whether a stage of the chapter can be played: the first always, any other once it or the stage
  // before it has stars. Whether the chapter itself is open is decided by the screens from
  // GetTotalStar(), not from curChapterLevel.
  bool IsUnlockStage(std::string_view stageId, int32_t chapterLevel) const;
  // Whether the companion matched to `matchingId` shows its alternate state.
  bool IsUnlockNudeState(std::string_view matchingId) const;

  // Writes "playerchapterlevel", "playercampaignsave", "playerunlockavatarboss", in that order.
  void Save(ProfileWriter& writer) const;

  std::vector<std::string> listUnlockAvatar;
  int32_t curChapterLevel = 1;
  // Best stars by stage id, kept in the order the entries were made: the save writes them so.
  std::vector<std::pair<std::string, int32_t>> dictStar;
  std::function<void()> OnChangeData;

 private:
  void Load(const ProfileContext& context);
  bool CheckUnlockNewChapter();
  void Changed() const;

  const StaticData& catalogue_;
  const GameSetting& setting_;
};

}  // namespace Vexlar
