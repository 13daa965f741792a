/*
 * Supplies the fallback stage, built once on the first call and shared by const reference for the
 * life of the process.
 */
#include "battle/data/StageData.h"

namespace Vexlar {

namespace {

StageData MakeDefaultStage() {
  StageData stage;
  stage.id = "stage_default";
  stage.nameChapter = "Chapter 1";
  stage.title = "Training";
  stage.levelBot = "1";
  return stage;
}

}  // namespace

const StageData& DefaultStageData() {
  static const StageData stage = MakeDefaultStage();
  return stage;
}

}  // namespace Vexlar
