/*
 * Answers which chapter is selected and puts the selections back to their starting values. The
 * state is static, so a value written by one screen stays until another write or Reset.
 */
#include "data/DynamicValue.h"

#include "data/GameSetting.h"

namespace Vexlar {

namespace {

const GameSetting& Settings() {
  static const GameSetting defaults;
  return DynamicValue::settings ? *DynamicValue::settings : defaults;
}

}  // namespace

int32_t DynamicValue::SelectedChapterLevel() {
  if (selectedChapterLevel_ >= 0) return selectedChapterLevel_;
  return currentChapterLevel ? currentChapterLevel() : Settings().StartChapter;
}

void DynamicValue::SetSelectedChapterLevel(int32_t level) {
  if (level < 0) {
    selectedChapterLevel_ = -1;
    return;
  }
  // With the default range 1 to 3, writing 4 or 0 keeps the earlier selection.
  if (level < Settings().StartChapter || level > Settings().EndChapter) return;
  selectedChapterLevel_ = level;
}

// Leaves settings and currentChapterLevel installed, since GameData sets and clears those.
void DynamicValue::Reset() {
  selectedChapterLevel_ = -1;
  SelectedStageId.clear();
  SlotSelected = 0;
  TeamConfig = TeamType::NONE;
  BabyBossPreview = nullptr;
  GemSkillPreview = nullptr;
  ItemPreviewId.clear();
  ItemId.clear();
  SlotIndex = -1;
  FragmentsGachaResult.clear();
  GridElementType = ::Vexlar::GridElementType::BABYBOSS;
  nextChapterUnlock = 0;
  GoldGachaResult = 0;
  OpenNextStage = 0;
}

}  // namespace Vexlar
