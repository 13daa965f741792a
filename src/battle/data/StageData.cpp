#include "battle/data/StageData.h"

namespace Vexlar {

const StageData& DefaultStageData() {
  static const StageData stage{
      .id = "stage_default",
      .nameChapter = "Chapter 1",
      .title = "Training",
      .missions = {},
      .isBoss = false,
      .levelBot = "1",
      .enemy = "",
  };
  return stage;
}

}  // namespace Vexlar
