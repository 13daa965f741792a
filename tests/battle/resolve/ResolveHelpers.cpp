/*
 * Turns battle state into short strings that a test can compare whole, and puts spoils and
 * recording skills into a running battle. The recorder is attached to the battle object, its
 * skills write to a list they share with it, and the test reads that list through the returned
 * pointer.
 */
#include "ResolveHelpers.h"

#include <cctype>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/loop/GamePlay.h"
#include "battle/match/MatchScan.h"
#include "battle/resolve/MissionManager.h"
#include "engine/object/GameObject.h"

namespace Vexlar::Testing {

std::string Kinds(const BattleFixture& f) {
  std::string out;
  for (int y = 0; y < f.board->height; ++y) {
    for (int x = 0; x < f.board->width; ++x) {
      const TileComponent& tile = f.Cell(x, y);
      char c = '.';
      const std::string& id = tile.UGemId();
      // Emptiness is tested first, so a cell without a live display reads as . even if it still
      // holds a gem id.
      if (tile.Child().IsEmpty()) c = '.';
      else if (tile.GetStateTile() == StateTile::Special) c = 'S';
      else if (id == "ugem_physic") c = 'R';
      else if (id == "ugem_magic") c = 'B';
      else if (id == "ugem_mana") c = 'Y';
      else if (id == "ugem_heal") c = 'G';
      else if (id.empty()) c = '#';  // a gem taken by a spoil
      else c = '?';
      // Lowering comes last and changes letters only: R becomes r, while . and # pass through as
      // they are.
      if (tile.GetStateTile() == StateTile::Skill) c = static_cast<char>(std::tolower(c));
      out.push_back(c);
    }
    out.push_back('\n');
  }
  return out;
}

class RecordingGemSkills::Skill : public BaseSkillGem {
 public:
  Skill(std::string kind, std::shared_ptr<std::vector<std::string>> firings,
        std::shared_ptr<std::function<void(DataActiveSkillGem&)>> during)
      : kind_(std::move(kind)), firings_(std::move(firings)), during_(std::move(during)) {}

  // The entry is written before the hook runs, so it keeps the numbers the skill was called with
  // even if the hook changes them. The group must hold at least one tile.
  void ActiveGemSkill(IBattleUnits&, DataActiveSkillGem& data) const override {
    firings_->push_back(kind_ + " " + std::to_string(data.idClear) + "/" + std::to_string(data.totalTimesActive) + "/" +
                        std::to_string(data.timeActive) + " " + data.listTilesClear.front()->UGemId());
    if (*during_) (*during_)(data);
  }

 private:
  std::string kind_;
  std::shared_ptr<std::vector<std::string>> firings_;
  std::shared_ptr<std::function<void(DataActiveSkillGem&)>> during_;
};

// firings and during are declared before basic_ and active_, so both exist when the skills copy
// the pointers. Assign to *during to set a hook; a new pointer put in during would not reach the
// skills.
RecordingGemSkills::RecordingGemSkills()
    : basic_(std::make_shared<Skill>("basic", firings, during)),
      active_(std::make_shared<Skill>("active", firings, during)) {}

const BaseSkillGem* RecordingGemSkills::GetSkillBasic(std::string_view) const { return basic_.get(); }
const BaseSkillGem* RecordingGemSkills::GetSkillActive(std::string_view) const { return active_.get(); }

std::shared_ptr<RecordingGemSkills> RecordGemSkills(BattleFixture& f) {
  auto recorder = std::make_shared<RecordingGemSkills>();
  auto* holder = f.gamePlay->gameObject().GetComponent<BattleGemSkills>();
  if (holder == nullptr) holder = &f.gamePlay->gameObject().AddComponent<BattleGemSkills>();
  holder->source = recorder;
  return recorder;
}

// Takes effect at once, without a landing delay. The display is refreshed last so that it sees the
// new state.
void Spoil(BattleFixture& f, int x, int y, StateLock lock, int hp) {
  ChildTile& child = f.Cell(x, y).Child();
  child.stateLock = lock;
  child.hpBadEffect = hp;
  if (IsGemTakingLock(lock)) child.uGemId.clear();
  child.RefreshLockDisplay();
}

std::string Missions(BattleFixture& f) {
  const auto* m = f.gamePlay->gameObject().GetComponent<MissionManager>();
  if (m == nullptr) return "no missions";
  return "physic " + std::to_string(m->totalClearGemPhysic) + " magic " + std::to_string(m->totalClearGemMagic) +
         " hp " + std::to_string(m->totalClearGemHp) + " mana " + std::to_string(m->totalClearGemMana) + " skill " +
         std::to_string(m->totalClearSkillGem);
}

bool Settled(BattleFixture& f) { return !FindMatches(*f.board).Found(); }

}  // namespace Vexlar::Testing
