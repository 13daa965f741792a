#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"

namespace Vexlar {

class GameBoard;
struct ItemData;

// The battle's mission counters (one per battle, on the battle object). The missions' issue adds
// the stage's missions, stars and rewards; clearing only needs the counters.
class MissionManager : public Engine::Component {
 public:
  // --- Counters the missions read at the end -----------------------------------------------------
  int32_t totalClearGemPhysic = 0;
  int32_t totalClearGemMagic = 0;
  int32_t totalClearGemHp = 0;
  int32_t totalClearGemMana = 0;
  int32_t totalClearSkillGem = 0;    // cleared groups that held at least one skill gem
  int32_t totalClearGemSpecial = 0;  // special gems fired by a tap
  // Every tap of a booster slot holding a booster, in order (an armed booster cancelled again is
  // listed for both taps).
  std::vector<const ItemData*> listItemUsedInGame;

  // Every counter back to 0 and the booster list emptied (a new manager starts so).
  void ResetCounters();

  // One cleared group: nothing for a gem of no colour; otherwise one skill-gem clear when the group
  // held skill gems, and its gems that were not skill gems on the colour's counter.
  void HandleClearGemMissions(const GameBoard& board, std::string_view uGemId, int32_t sizeClear,
                              int32_t countSkillGem);

  // The battle's manager, made on the battle object when the scene gave none.
  static MissionManager& Of(Engine::GameObject& battle);
};

}  // namespace Vexlar
