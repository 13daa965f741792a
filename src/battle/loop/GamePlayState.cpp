/*
 * Turns battle phases and outcomes into text, and phase names back into values. Both phase
 * directions search one table, so a name that ToString gives for a listed phase parses back to the
 * same phase.
 */
#include "battle/loop/GamePlayState.h"

#include <array>
#include <utility>

namespace Vexlar {

namespace {

// The length is written out by hand, so a new phase needs both a row and a larger count. A phase
// without a row prints as "Unknown" and cannot be parsed.
constexpr std::array<std::pair<GamePlayState, std::string_view>, 11> kStateNames = {{
    {GamePlayState::Start, "Start"},
    {GamePlayState::End, "End"},
    {GamePlayState::Swipe, "Swipe"},
    {GamePlayState::Merge, "Merge"},
    {GamePlayState::Drop, "Drop"},
    {GamePlayState::CheckMap, "CheckMap"},
    {GamePlayState::CheckMerge, "CheckMerge"},
    {GamePlayState::ReturnBack, "ReturnBack"},
    {GamePlayState::TurnBot, "TurnBot"},
    {GamePlayState::Resolve, "Resolve"},
    {GamePlayState::ActiveBadTiles, "ActiveBadTiles"},
}};

}  // namespace

std::string_view ToString(GamePlayState state) {
  for (const auto& [value, name] : kStateNames) {
    if (value == state) return name;
  }
  return "Unknown";
}

std::string_view ToString(StateEndGame state) {
  switch (state) {
    case StateEndGame::Continue: return "Continue";
    case StateEndGame::Win: return "Win";
    case StateEndGame::Lose: return "Lose";
  }
  // Reached only by a number outside the enum, such as a cast 3.
  return "Unknown";
}

std::optional<GamePlayState> ParseGamePlayState(std::string_view name) {
  for (const auto& [value, text] : kStateNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}

}  // namespace Vexlar
