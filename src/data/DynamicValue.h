#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "data/DataEnums.h"

namespace Vexlar {

struct BabyBossData;
struct BaseSkillGemData;
struct GameSetting;

// The process-wide selections lobby screens hand to the next screen or the battle. Never saved.
class DynamicValue {
 public:
  // The chapter shown by the campaign screens. A negative value reads as the current unlocked
  // chapter; writes outside StartChapter..EndChapter are ignored, except a negative one, which
  // is the reset.
  static int32_t SelectedChapterLevel();
  static void SetSelectedChapterLevel(int32_t level);

  // Selections between screens.
  static inline std::string SelectedStageId;
  static inline int32_t SlotSelected = 0;
  static inline TeamType TeamConfig = TeamType::NONE;
  static inline const BabyBossData* BabyBossPreview = nullptr;
  static inline const BaseSkillGemData* GemSkillPreview = nullptr;
  static inline std::string ItemPreviewId;  // the owned booster, until owned boosters exist
  static inline std::string ItemId;
  static inline int32_t SlotIndex = -1;
  static inline std::map<std::string, int32_t> FragmentsGachaResult;
  static inline ::Vexlar::GridElementType GridElementType = ::Vexlar::GridElementType::BABYBOSS;
  static inline int32_t nextChapterUnlock = 0;
  static inline int32_t GoldGachaResult = 0;
  static inline int32_t OpenNextStage = 0;

  // Where the chapter range and the current chapter come from (the campaign progress sets the
  // latter later; until then it is StartChapter). Null settings means the defaults.
  static inline const GameSetting* settings = nullptr;
  static inline std::function<int32_t()> currentChapterLevel;

  // Every field back to its initial value (tests and launches).
  static void Reset();

 private:
  static inline int32_t selectedChapterLevel_ = -1;
};

}  // namespace Vexlar
