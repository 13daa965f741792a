#include "battle/loop/BattleUnits.h"

namespace Vexlar {

void BattleUnitRecords::SetDataStart() {
  player.currentHp = player.maxHp;
  player.currentTurn += 1;  // the first move is move 1
  enemy.currentHp = enemy.maxHp;
  SelectNextBossSkill();  // the first selection arms the countdown
}

void BattleUnitRecords::PlayerEndTurn() {
  player.currentTurn += 1;
  enemy.nextTurnMove -= 1;
}

}  // namespace Vexlar
