/*
 * Keeps hit points and turn counters for units without combat: the start fills them and each
 * counted move shifts them.
 */
#include "battle/loop/BattleUnits.h"

#include <nlohmann/json.hpp>

namespace Vexlar {

void BattleUnitRecords::SetDataStart() {
  player.currentHp = player.maxHp;
  player.currentTurn += 1;  // the first move is move 1
  enemy.currentHp = enemy.maxHp;
  SelectNextBossSkill();  // the first selection arms the countdown
}

void BattleUnitRecords::PlayerEndTurn() {
  player.currentTurn += 1;
  // With speedMove 4 the boss is due after the fourth move; the count keeps falling until
  // SelectNextBossSkill sets it again.
  enemy.nextTurnMove -= 1;
}

void BattleUnitRecords::FillDump(nlohmann::json& battle) const {
  auto unit = [](const UnitRecord& r) {
    return nlohmann::json{{"currentHp", r.currentHp},     {"maxHp", r.maxHp},
                          {"currentTurn", r.currentTurn}, {"maxTurnMove", r.maxTurnMove},
                          {"nextTurnMove", r.nextTurnMove}, {"speedMove", r.speedMove}};
  };
  battle["player"] = unit(player);
  battle["enemy"] = unit(enemy);
}

}  // namespace Vexlar
