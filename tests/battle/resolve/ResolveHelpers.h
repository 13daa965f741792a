#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/board/TileStates.h"
#include "battle/resolve/GemSkillSeam.h"
#include "battle/loop/BattleFixture.h"

namespace Vexlar::Testing {

// The board as kinds: R B Y G colour gems (lowercase: skill gem), S special gem, . empty cell (no
// live display), one row per line.
std::string Kinds(const BattleFixture& f);

// Every gem fires a recorded skill: "basic" or "active", then "idClear/totalTimesActive/timeActive"
// and the owned id of the group's first cell ("basic 1/3/2 ugem_physic").
class RecordingGemSkills : public IBattleGemSkills {
 public:
  RecordingGemSkills();
  const BaseSkillGem* GetSkillBasic(std::string_view uGemId) const override;
  const BaseSkillGem* GetSkillActive(std::string_view uGemId) const override;

  std::shared_ptr<std::vector<std::string>> firings = std::make_shared<std::vector<std::string>>();
  // Runs inside each firing (a skill that changes the loop, as companion casts do).
  std::shared_ptr<std::function<void(DataActiveSkillGem&)>> during =
      std::make_shared<std::function<void(DataActiveSkillGem&)>>();

 private:
  class Skill;
  std::shared_ptr<BaseSkillGem> basic_;
  std::shared_ptr<BaseSkillGem> active_;
};

// Installs a recorder on the battle object and returns it.
std::shared_ptr<RecordingGemSkills> RecordGemSkills(BattleFixture& f);

// Puts a spoil on a cell as the bad tiles will (a gem-taking spoil clears the gem id).
void Spoil(BattleFixture& f, int x, int y, StateLock lock, int hp);

// The mission counters: "physic P magic M hp H mana N skill S".
std::string Missions(BattleFixture& f);

// True when the board holds no line of three like gems that CheckMerge would clear.
bool Settled(BattleFixture& f);

}  // namespace Vexlar::Testing
