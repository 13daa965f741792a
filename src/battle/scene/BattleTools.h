#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Vexlar {

class GamePlay;

// Headless control of a battle, added to the script runner and the dump (call once, before a
// script is loaded; registering again replaces the same entries):
//   swipe X Y DIR   press cell (X, Y), drag onto its neighbour in DIR (up, down, left, right), release
//   tapcell X Y     press and release cell (X, Y) without a drag
//   layout V V ...  width x height layout values in index order, applied to the live board
//   state NAME      wait until the turn loop is in state NAME (an error after 60 s of game time)
//   play N          make up to N moves, each the first clearing swap in cell order, once input is open
//                   (stops early when the battle ends)
// and the dump's "battle" member (null outside a battle).
void RegisterBattleTools();

// The dump's "battle" member for one battle.
void FillBattleDump(const GamePlay& gamePlay, nlohmann::json& member);

}  // namespace Vexlar
