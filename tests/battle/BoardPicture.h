#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/board/GameBoard.h"
#include "battle/match/MatchScan.h"
#include "engine/Runtime.h"

namespace Vexlar {
struct BaseSkillBoss;
}

namespace Vexlar::Testing {

// A boss skill for a cell to carry: the board only moves and compares it, so an empty record serves.
const BaseSkillBoss* TokenSkill();

// A board written as a text picture, one row per line, one letter per cell:
//   R B Y G  the colour gems of slots 0-3 (physic, magic, mana, heal); lowercase: the same gem as a
//            skill gem;   S  the special gem (slot 4);   .  a hole (layout value -1).
// An optional second picture of the same shape puts spoils on cells:
//   . none  L Lock  U Ulti  F Freeze  K Clone  P Poison  C Chain  T LockTarget  N LockNormal2
// (Lock, Ulti, Clone and LockNormal2 take the cell's gem: its uGemId becomes "").
class BoardPicture {
 public:
  // A width x height board of the built-in gems, cells made, nothing laid.
  BoardPicture(int width, int height);
  // A board shaped like `picture`, laid from it.
  explicit BoardPicture(std::string_view picture, std::string_view spoils = {});

  void Load(std::string_view picture, std::string_view spoils = {});
  // The board read back: gem letters as above ("." for ""), then "/" and the spoil letters when any
  // cell has a spoil.
  std::string Picture() const;

  TileComponent& At(int x, int y) const;

  Engine::Runtime runtime;
  GameBoard* board = nullptr;
};

// The scan's result in one line: "H (x,y)+n ...; V ...; G {h (x,y)+n ... v ... x (x,y) main h|v clear n}".
std::string Describe(const MatchResult& result);
std::string Describe(const DataChainTilesClear& line);

// Swapping (2,0) with (2,1) lines up four R in the top row.
inline constexpr std::string_view kFourAfterSwap =
    "R R B R Y\n"
    "G Y R G Y\n"
    "Y G B Y G\n"
    "B Y G B Y\n"
    "G B Y G B\n";

}  // namespace Vexlar::Testing
