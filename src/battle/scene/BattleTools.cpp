/*
 * Gives scripts commands that play and inspect a live battle, and adds a battle section to the
 * dump. A command pairs a check of its words with a run step, and the run step parses the same
 * words again without testing them, so the two must accept the same input. Moves and taps are sent
 * as pointer events at canvas points, so they pass through the same input path as a finger and are
 * subject to the same blocking. The state and play commands wait over many frames, using the count
 * of entries into a state to notice progress.
 */
#include "battle/scene/BattleTools.h"

#include <bit>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/kernels/BoardBits.h"
#include "battle/kernels/SwapSearch.h"
#include "battle/loop/GamePlayUI.h"
#include "battle/loop/BattleUnits.h"
#include "battle/loop/GamePlay.h"
#include "battle/resolve/MissionManager.h"
#include "battle/scene/SpoilTool.h"
#include "engine/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/script/Dump.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/RectTransform.h"

namespace Vexlar {

namespace {

using Engine::ScriptRunner;
using Engine::ScriptStep;
using Args = std::vector<std::string>;

// The whole text has to be a number: "12" gives 12, while "", "12x", "+3" and a value too large
// for int32_t give nullopt.
std::optional<int32_t> ParseInt(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<Vector2Int> ParseDirection(const std::string& text) {
  if (text == "up") return Vector2Int::Up();
  if (text == "down") return Vector2Int::Down();
  if (text == "left") return Vector2Int::Left();
  if (text == "right") return Vector2Int::Right();
  return std::nullopt;
}

// Checks the lower bound alone; the upper one depends on the live board, so CellAt tests it when
// the command runs.
bool IsCoordinate(const std::string& text) {
  auto v = ParseInt(text);
  return v && *v >= 0;
}

std::string CellName(int32_t x, int32_t y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The live battle's board, or why there is none.
GameBoard* LiveBoard(std::string& problem) {
  // Looked up on each call instead of being kept, because a battle can start or end between two
  // script steps.
  GamePlay* gamePlay = GamePlay::Instance();
  if (gamePlay == nullptr || !gamePlay->IsRunning() || !gamePlay->gameBoard) {
    problem = "no battle is running";
    return nullptr;
  }
  return gamePlay->gameBoard.Get();
}

// A cell's centre on the canvas, where a finger would touch it.
std::optional<Engine::Vec2> CanvasPointOf(const TileComponent& tile, std::string& problem) {
  Engine::Camera* camera = Engine::Camera::Main();
  if (camera == nullptr) {
    problem = "the battle has no camera";
    return std::nullopt;
  }
  return camera->WorldToCanvas(tile.WorldPosition());
}

// Writes problem only on failure, so a caller must test the returned pointer and not the text.
TileComponent* CellAt(GameBoard& board, int32_t x, int32_t y, std::string& problem) {
  TileComponent* tile = board.GetTile(x, y);
  if (tile == nullptr) {
    problem = "no cell " + CellName(x, y) + " on the " + std::to_string(board.width) + " x " +
              std::to_string(board.height) + " board";
  }
  return tile;
}

ScriptRunner::Command SwipeCommand() {
  return {[](const Args& args) -> std::optional<std::string> {
            if (args.size() != 3 || !IsCoordinate(args[0]) || !IsCoordinate(args[1]) || !ParseDirection(args[2]))
              return "usage: swipe X Y up|down|left|right (X, Y: the cell's column and row from 0)";
            return std::nullopt;
          },
          [](Engine::ScriptHost& host, const Args& args) {
            std::string problem;
            GameBoard* board = LiveBoard(problem);
            if (board == nullptr) return ScriptStep::Error("swipe: " + problem);
            // The three parses are dereferenced without a test, relying on the usage check above
            // having accepted these words.
            const int32_t x = *ParseInt(args[0]);
            const int32_t y = *ParseInt(args[1]);
            const Vector2Int v = *ParseDirection(args[2]);
            TileComponent* from = CellAt(*board, x, y, problem);
            if (from == nullptr) return ScriptStep::Error("swipe: " + problem);
            // The neighbour is found before any event is sent, so a swipe over the board's edge
            // reports an error and touches nothing.
            TileComponent* to = board->GetTile(x + v.x, y + v.y);
            if (to == nullptr) return ScriptStep::Error("swipe: cell " + CellName(x, y) + " has no neighbour " + args[2]);
            auto a = CanvasPointOf(*from, problem);
            auto b = CanvasPointOf(*to, problem);
            // Both points are needed before the press; failing after it would leave the pointer
            // held down.
            if (!a || !b) return ScriptStep::Error("swipe: " + problem);
            Engine::PointerInput& input = host.runtime->input();
            input.Route({Engine::PointerEvent::Kind::Press, *a});
            input.Route({Engine::PointerEvent::Kind::Move, *b});
            input.Route({Engine::PointerEvent::Kind::Release, *b});
            return ScriptStep::Next();
          }};
}

// Press and release fall on the same point with no move between them, which makes this a tap and
// not a swipe. The step does not wait for the board to react; a script that needs the outcome has
// to follow it with a waiting command such as state.
ScriptRunner::Command TapCellCommand() {
  return {[](const Args& args) -> std::optional<std::string> {
            if (args.size() != 2 || !IsCoordinate(args[0]) || !IsCoordinate(args[1]))
              return "usage: tapcell X Y (the cell's column and row from 0)";
            return std::nullopt;
          },
          [](Engine::ScriptHost& host, const Args& args) {
            std::string problem;
            GameBoard* board = LiveBoard(problem);
            if (board == nullptr) return ScriptStep::Error("tapcell: " + problem);
            TileComponent* tile = CellAt(*board, *ParseInt(args[0]), *ParseInt(args[1]), problem);
            if (tile == nullptr) return ScriptStep::Error("tapcell: " + problem);
            auto point = CanvasPointOf(*tile, problem);
            if (!point) return ScriptStep::Error("tapcell: " + problem);
            host.runtime->input().Route({Engine::PointerEvent::Kind::Press, *point});
            host.runtime->input().Route({Engine::PointerEvent::Kind::Release, *point});
            return ScriptStep::Next();
          }};
}

// The check covers the range of the values, from -1 to 8. Their number depends on the live board's
// size, so that is left to ApplyLayout, whose explanation becomes the script error.
ScriptRunner::Command LayoutCommand() {
  return {[](const Args& args) -> std::optional<std::string> {
            const char* usage = "usage: layout V V V ... (width x height values from -1 to 8, in index order)";
            if (args.empty()) return usage;
            for (const std::string& word : args) {
              auto v = ParseInt(word);
              if (!v || *v < -1 || *v > 8) return std::string(usage) + "; '" + word + "' is not one";
            }
            return std::nullopt;
          },
          [](Engine::ScriptHost&, const Args& args) {
            std::string problem;
            GameBoard* board = LiveBoard(problem);
            if (board == nullptr) return ScriptStep::Error("layout: " + problem);
            std::vector<int32_t> values;
            values.reserve(args.size());
            for (const std::string& word : args) values.push_back(*ParseInt(word));
            if (!board->ApplyLayout(values, &problem)) return ScriptStep::Error("layout: " + problem);
            return ScriptStep::Next();
          }};
}

ScriptRunner::Command StateCommand() {
  return {[](const Args& args) -> std::optional<std::string> {
            if (args.size() != 1 || !ParseGamePlayState(args[0]))
              return "usage: state NAME (Start, Swipe, CheckMerge, Merge, Drop, ReturnBack, ActiveBadTiles, "
                     "TurnBot, Resolve, CheckMap, End)";
            return std::nullopt;
          },
          [](Engine::ScriptHost&, const Args& args) {
            const GamePlayState wanted = *ParseGamePlayState(args[0]);
            // An entry counts even when the loop passes through the state within one frame.
            GamePlay* now = GamePlay::Instance();
            Engine::Ref<GamePlay> battleThen(now);
            // The count at the start is the baseline: if the state had been entered 4 times, a
            // fifth entry satisfies the wait even when the loop has already left it again. Without
            // a running battle the baseline is 0.
            const int64_t entriesThen = now != nullptr && now->IsRunning() ? now->context().EnteredCount(wanted) : 0;
            auto reached = [wanted, battleThen, entriesThen] {
              GamePlay* gamePlay = GamePlay::Instance();
              if (gamePlay == nullptr || !gamePlay->IsRunning()) return false;
              // Another battle has its own counter, so the old baseline must not apply to it:
              // after 4 entries in the former battle, the first entry in the new one has to be
              // enough.
              const int64_t before = battleThen.Get() == gamePlay ? entriesThen : 0;
              // Being in the wanted state already counts, so the command can pass at once.
              return gamePlay->CurrentState() == wanted || gamePlay->context().EnteredCount(wanted) > before;
            };
            std::string name = args[0];
            // Reads the battle when it is called, so the message names the state found then and
            // not the one at the start. The name is captured by value because args is a reference
            // that may be gone by that time.
            auto describe = [name] {
              GamePlay* gamePlay = GamePlay::Instance();
              std::string found = gamePlay != nullptr && gamePlay->IsRunning()
                                      ? "state " + std::string(ToString(gamePlay->CurrentState()))
                                      : "no battle running";
              return "expected state " + name + " within 60 s of game time, found " + found;
            };
            // 3600 frames at 60 a second are the 60 s named in the message.
            return ScriptStep::Until(reached, 3600, describe);
          }};
}

// Swipes from one cell onto a neighbour through the pointer path, as a finger would.
std::optional<std::string> RouteSwipe(Engine::PointerInput& input, const TileComponent& from, const TileComponent& to) {
  std::string problem;
  auto a = CanvasPointOf(from, problem);
  auto b = CanvasPointOf(to, problem);
  // The result is the reason for a failure, and nullopt means the swipe was sent. As in the swipe
  // command, nothing is pressed unless both points are known.
  if (!a || !b) return problem;
  input.Route({Engine::PointerEvent::Kind::Press, *a});
  input.Route({Engine::PointerEvent::Kind::Move, *b});
  input.Route({Engine::PointerEvent::Kind::Release, *b});
  return std::nullopt;
}

// How `play` moves: the first clearing swap in cell order, or, as a greedy player, the swap whose
// first clear removes the most cells (the first on a tie), with the companion's skill cast whenever a
// slot is ready and a special gem fired whenever the board holds one.
enum class PlayMode { First, Greedy };

std::optional<PlayMode> ParsePlayMode(const std::string& text) {
  if (text == "first") return PlayMode::First;
  if (text == "greedy") return PlayMode::Greedy;
  return std::nullopt;
}

// The battle screen names its companion slots Slot0, Slot1... under the bar; a slot is ready when its
// highlight shows and its veil does not (the bar's own test before a cast). The paths are read
// rather than the bar's types, which belong to the combat above the battle.
constexpr int32_t kCompanionSlots = 3;

// Taps the first ready companion slot at its centre; true when one was tapped.
bool TapReadyCompanion(Engine::PointerInput& input) {
  // Slots are tried from 0 upwards and the first ready one wins; the others are left for a later
  // call.
  for (int32_t i = 0; i < kCompanionSlots; ++i) {
    const std::string path = "BattleCanvas/CompanionBar/Slot" + std::to_string(i);
    Engine::GameObject* slot = Engine::GameObject::Find(path, true);
    if (slot == nullptr) continue;
    const Engine::GameObject* highlight = slot->FindChild("Highlight");
    const Engine::GameObject* veil = slot->FindChild("Veil");
    const auto* rect = slot->GetComponent<Engine::RectTransform>();
    // A missing highlight or rectangle makes the slot unready, whereas a missing veil does not,
    // since there is then nothing to cover it.
    if (highlight == nullptr || !highlight->activeInHierarchy() || (veil != nullptr && veil->activeInHierarchy()) ||
        rect == nullptr)
      continue;
    // The slot is part of the interface, so its centre is used directly, without the camera
    // conversion that board cells need.
    const Engine::Vec2 centre = rect->WorldRect().Center();
    input.Route({Engine::PointerEvent::Kind::Press, centre});
    input.Route({Engine::PointerEvent::Kind::Release, centre});
    return true;
  }
  return false;
}

// The command sets up a small state machine that is asked once a frame and makes at most one
// action per call: a companion tap, a special gem tap or a swipe. It returns true when finished
// and false to be asked again, so every early false below means waiting for a later frame.
ScriptRunner::Command PlayCommand() {
  return {[](const Args& args) -> std::optional<std::string> {
            if (args.empty() || args.size() > 2 || !ParseInt(args[0]) || *ParseInt(args[0]) < 1 ||
                (args.size() == 2 && !ParsePlayMode(args[1])))
              return "usage: play N [first|greedy] (make up to N moves: the first clearing swap in cell order, or "
                     "the one that clears the most cells, with ready companions and special gems used)";
            return std::nullopt;
          },
          [](Engine::ScriptHost& host, const Args& args) {
            // The number of CheckMerge entries serves as a clock for the board. Storing its value
            // at an action tells whether the board has been checked since; -1 means the action has
            // not happened yet and matches no real count.
            struct Progress {
              int32_t left = 0;
              PlayMode mode = PlayMode::First;
              int64_t checksAtSwipe = -1;  // CheckMerge entries when the last swipe was made
              int64_t checksAtTap = -1;    // ... when a companion slot was last looked at
              int64_t checksAtFire = -1;   // ... when a special gem was last tapped
            };
            // Shared, because step and describe both outlive this function and have to see the
            // same count of moves left.
            auto progress = std::make_shared<Progress>();
            progress->left = *ParseInt(args[0]);
            if (args.size() == 2) progress->mode = *ParsePlayMode(args[1]);
            Engine::Runtime* runtime = host.runtime;
            // Each frame: done when the moves are made or the battle has ended; otherwise swipe once
            // input is open again after the last move.
            auto step = [progress, runtime] {
              GamePlay* gamePlay = GamePlay::Instance();
              if (gamePlay == nullptr || !gamePlay->IsRunning()) return false;
              const GameContext& context = gamePlay->context();
              // An ended battle completes the command with moves still left, so play 50 succeeds
              // on a stage that is over after 12.
              if (context.stateEndGame != StateEndGame::Continue) return true;
              // Tested before the wait for the last swipe, so the command finishes while the final
              // move may still be resolving. A script that needs a settled board has to wait for
              // it afterwards.
              if (progress->left == 0) return true;
              const int64_t checks = context.EnteredCount(GamePlayState::CheckMerge);
              // If the count was 7 at the swipe, nothing more is done until it reaches 8. Without
              // this, frames in which the loop still reports Swipe would send the same move again.
              if (progress->checksAtSwipe >= 0 && checks == progress->checksAtSwipe) return false;  // still moving
              const GamePlayUI* ui = gamePlay->gamePlayUI.Get();
              // Both tests are needed: the state may be Swipe while the overlay still takes the
              // presses. A battle without an interface counts as unblocked.
              if (gamePlay->CurrentState() != GamePlayState::Swipe || (ui != nullptr && ui->IsBlocked())) return false;
              const bool greedy = progress->mode == PlayMode::Greedy;
              if (greedy && gamePlay->isActiveItemInteractGem) return false;  // a booster waits for its cell
              // One look at the companions per opening of the board, so a slot that stays lit without
              // casting is not tapped again and again; a cast may change the board, so the swap waits.
              if (greedy && progress->checksAtTap != checks) {
                // Stored before the tap and whether or not a slot was ready. If a tap leads to no
                // new CheckMerge, the next frame finds the counts equal and goes on to the special
                // gems and the swap.
                progress->checksAtTap = checks;
                if (TapReadyCompanion(runtime->input())) return false;
              }
              GameBoard* board = gamePlay->gameBoard.Get();
              std::optional<BoardBits> bits = board != nullptr ? ReadBoardBits(*board) : std::nullopt;
              // No readable board at this moment; the next frame tries again.
              if (!bits) return false;
              // Firing a special gem costs no move, so the greedy player fires one whenever it can,
              // once per opening of the board: a tap that fired nothing is not made again.
              if (greedy && bits->specialMove != 0 && progress->checksAtFire != checks) {
                progress->checksAtFire = checks;
                // Takes the lowest set bit: for binary 101000 that is bit 3, which XOf and YOf
                // turn back into a cell. The test for a nonzero mask above matters, since
                // countr_zero of 0 is the width of the type and names no cell.
                const int32_t bit = std::countr_zero(bits->specialMove);
                std::string problem;
                const TileComponent* special = board->GetTile(bits->XOf(bit), bits->YOf(bit));
                std::optional<Engine::Vec2> point;
                if (special != nullptr) point = CanvasPointOf(*special, problem);
                // Without a tile or a point to tap, control falls through to the ordinary swap
                // instead of waiting.
                if (point) {
                  runtime->input().Route({Engine::PointerEvent::Kind::Press, *point});
                  runtime->input().Route({Engine::PointerEvent::Kind::Release, *point});
                  return false;
                }
              }
              std::optional<SwapAt> swap;
              if (greedy) {
                const std::vector<SwapAt> swaps = ClearingSwaps(*bits);
                // MostClearingSwap answers with an index into swaps, so it has to be given the
                // same list that is indexed here.
                if (std::optional<size_t> best = MostClearingSwap(*bits, swaps)) swap = swaps[*best];
              } else {
                swap = FirstClearingSwap(*bits);
              }
              if (!swap) return false;  // the loop decides what a board without a move means
              TileComponent* from = board->GetTile(swap->x, swap->y);
              TileComponent* to = board->GetTile(swap->x + swap->v.x, swap->y + swap->v.y);
              if (from == nullptr || to == nullptr) return false;
              // A returned text means the swipe was not sent, so the move is not counted and the
              // next frame tries again.
              if (RouteSwipe(runtime->input(), *from, *to)) return false;
              // Uses the count read at the start of this call, before the swipe was routed, so a
              // CheckMerge entry caused by the swipe itself is still seen as new.
              progress->checksAtSwipe = checks;
              progress->left -= 1;
              return false;
            };
            auto describe = [progress] {
              return "play: " + std::to_string(progress->left) + " moves still to make after 10 minutes of game time";
            };
            // 36000 frames at 60 a second are the 10 minutes named in the message.
            return ScriptStep::Until(step, 36000, describe);
          }};
}

}  // namespace

// Replaces whatever member held with a new object. Without a board the sizes are 0 and the cell
// list is empty, so the keys are present in either case.
void FillBattleDump(const GamePlay& gamePlay, nlohmann::json& member) {
  const GameContext& context = gamePlay.context();
  const GameBoard* board = gamePlay.gameBoard.Get();
  member = nlohmann::json::object();
  member["state"] = std::string(ToString(gamePlay.CurrentState()));
  member["stateEndGame"] = std::string(ToString(context.stateEndGame));
  member["width"] = board != nullptr ? board->width : 0;
  member["height"] = board != nullptr ? board->height : 0;
  member["combo"] = context.combo;
  member["hasMoveToContinue"] = context.hasMoveToContinue;
  member["isDoubleCheck"] = context.isDoubleCheck;
  member["isActiveItemInteractGem"] = gamePlay.isActiveItemInteractGem;
  nlohmann::json cells = nlohmann::json::array();
  if (board != nullptr) {
    for (const Engine::Ref<TileComponent>& ref : board->GetGameBoard()) {
      const TileComponent* tile = ref.Get();
      // Empty references are left out, so the list can be shorter than width x height; a reader
      // has to find a cell by its x and y, not by its position in the list.
      if (tile == nullptr) continue;
      cells.push_back({{"x", tile->x},
                       {"y", tile->y},
                       {"uGemId", tile->UGemId()},
                       {"gemId", tile->GemId()},
                       {"stateTile", std::string(StateTileName(tile->GetStateTile()))},
                       {"stateLock", std::string(StateLockName(tile->GetStateLock()))},
                       {"hpBadEffect", tile->HpBadEffect()},
                       {"cooldownActive", tile->CooldownActive()},
                       {"isTileTutorial", tile->IsTileTutorial()}});
    }
  }
  member["cells"] = std::move(cells);
  // The two units, as they describe themselves ("player" and "enemy").
  if (gamePlay.units) gamePlay.units->FillDump(member);
  // Looks the manager up without MissionManager::Of, which would add one; taking a dump must not
  // change the battle. Without a manager the missions key is absent.
  if (const auto* missions = gamePlay.gameObject().GetComponent<MissionManager>()) {
    member["missions"] = {{"totalClearGemPhysic", missions->totalClearGemPhysic},
                          {"totalClearGemMagic", missions->totalClearGemMagic},
                          {"totalClearGemHp", missions->totalClearGemHp},
                          {"totalClearGemMana", missions->totalClearGemMana},
                          {"totalClearSkillGem", missions->totalClearSkillGem},
                          {"totalClearGemSpecial", missions->totalClearGemSpecial}};
  }
}

// Has to run before a script uses these commands or a dump needs the battle section.
void RegisterBattleTools() {
  ScriptRunner::RegisterCommand("swipe", SwipeCommand());
  ScriptRunner::RegisterCommand("play", PlayCommand());
  ScriptRunner::RegisterCommand("tapcell", TapCellCommand());
  ScriptRunner::RegisterCommand("layout", LayoutCommand());
  ScriptRunner::RegisterCommand("state", StateCommand());
  RegisterSpoilTool();
  Engine::Dump::RegisterSection("battle", [](nlohmann::json& member) {
    const GamePlay* gamePlay = GamePlay::Instance();
    if (gamePlay == nullptr || !gamePlay->IsRunning()) {
      // JSON null marks that no battle is running, as distinct from a battle whose board has no
      // cells.
      member = nullptr;
      return;
    }
    FillBattleDump(*gamePlay, member);
  });
}

}  // namespace Vexlar

