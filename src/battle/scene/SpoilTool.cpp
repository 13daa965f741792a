/*
 * Registers a script command that sets or clears a lock on one board cell. The command is a pair
 * of functions: the first checks the arguments by their text alone and answers a mistake with the
 * usage text, the second looks up the running battle and changes the tile. The second parses the
 * same strings again and takes the results without testing them, so it depends on the first having
 * accepted them. What only a live battle can tell, such as the board's size or the boss's skills,
 * is checked in the second and ends as a script error.
 */
#include "battle/scene/SpoilTool.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/board/TileStates.h"
#include "battle/loop/GamePlay.h"
#include "data/DesignRecords.h"
#include "engine/script/ScriptRunner.h"

namespace Vexlar {

namespace {

using Engine::ScriptRunner;
using Engine::ScriptStep;
using Args = std::vector<std::string>;

constexpr const char* kUsage =
    "usage: spoil X Y STATE HP [COOLDOWN] (X, Y: the cell's column and row from 0; STATE: None, Lock, Ulti, "
    "Freeze, Clone, Poison, Chain, LockTarget or LockNormal2; HP: hit points from 0; COOLDOWN: turns from 1, "
    "the cell then carries the boss's first skill)";

// Accepts the whole string as a non-negative decimal number or nothing. An empty text, trailing
// characters as in "3x", a leading plus, a negative number or one beyond int32_t all give nullopt.
std::optional<int32_t> ParseCount(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

// Walks the enum values from 0 to LockNormal2 and compares names, so a value added after
// LockNormal2 is not found until the bound moves. The match is exact, case included.
std::optional<StateLock> ParseStateLock(const std::string& text) {
  for (int32_t v = 0; v <= static_cast<int32_t>(StateLock::LockNormal2); ++v) {
    if (StateLockName(static_cast<StateLock>(v)) == text) return static_cast<StateLock>(v);
  }
  return std::nullopt;
}

// The skill a scripted spoil carries: the stage boss's first one (its normal attack, else its
// first listed skill).
const BaseSkillBoss* FirstBossSkill(const GamePlay& gamePlay) {
  const EnemyTemplateData* enemy = gamePlay.stage.enemyData;
  if (enemy == nullptr) return nullptr;
  if (enemy->bossData.normalAtk != nullptr) return enemy->bossData.normalAtk;
  return enemy->bossData.arrSkillsBoss.empty() ? nullptr : enemy->bossData.arrSkillsBoss.front();
}

// `spoil X Y STATE HP [COOLDOWN]`: the spoil lands at once, not after the boss's 2 s delay, so a
// script knows exactly what the board holds on its next line. HP 0 gives no hit points, as a
// design with hpBadTile 0 would.
ScriptRunner::Command SpoilCommand() {
  return {[](const Args& args) -> std::optional<std::string> {
            if (args.size() < 4 || args.size() > 5) return kUsage;
            if (!ParseCount(args[0]) || !ParseCount(args[1])) return std::string(kUsage) + "; bad cell";
            if (!ParseStateLock(args[2])) return std::string(kUsage) + "; '" + args[2] + "' is no STATE";
            if (!ParseCount(args[3])) return std::string(kUsage) + "; '" + args[3] + "' is no HP";
            if (args.size() == 5) {
              auto cooldown = ParseCount(args[4]);
              if (!cooldown || *cooldown < 1) return std::string(kUsage) + "; '" + args[4] + "' is no COOLDOWN";
            }
            return std::nullopt;
          },
          [](Engine::ScriptHost&, const Args& args) {
            GamePlay* gamePlay = GamePlay::Instance();
            if (gamePlay == nullptr || !gamePlay->IsRunning() || !gamePlay->gameBoard) {
              return ScriptStep::Error("spoil: no battle is running");
            }
            GameBoard& board = *gamePlay->gameBoard.Get();
            const int32_t x = *ParseCount(args[0]);
            const int32_t y = *ParseCount(args[1]);
            // The coordinates are known only to be non-negative here. Their upper limits depend on
            // the board, so a null tile is the test for a cell outside it.
            TileComponent* tile = board.GetTile(x, y);
            if (tile == nullptr) {
              return ScriptStep::Error("spoil: no cell (" + args[0] + ", " + args[1] + ") on the " +
                                       std::to_string(board.width) + " x " + std::to_string(board.height) + " board");
            }
            if (tile->Child().IsEmpty() || tile->IsTileTutorial()) {
              return ScriptStep::Error("spoil: cell (" + args[0] + ", " + args[1] + ") holds no gem");
            }
            LockTileData lock;
            lock.stateLock = *ParseStateLock(args[2]);
            lock.hpBadTile = *ParseCount(args[3]);
            if (args.size() == 5) {
              // Looked up before the tile is touched, so a stage without a boss skill leaves the
              // cell as it was.
              lock.skillActive = FirstBossSkill(*gamePlay);
              if (lock.skillActive == nullptr) {
                return ScriptStep::Error("spoil: a COOLDOWN needs a skill, and this stage's boss has none");
              }
              lock.cooldownSkill = *ParseCount(args[4]);
            }
            ChildTile& child = tile->Child();
            // None takes a spoil off instead of putting one on; the HP and COOLDOWN in the lock
            // then have no effect.
            if (lock.stateLock == StateLock::None) {
              child.EndSpoil();
            } else {
              child.ApplyTileLock(lock);
            }
            return ScriptStep::Next();
          }};
}

}  // namespace

void RegisterSpoilTool() { ScriptRunner::RegisterCommand("spoil", SpoilCommand()); }

}  // namespace Vexlar
