/*
 * Checks how a board is filled, queried and drawn. Seeded random layouts are searched for
 * ready-made lines and compared with a reference draw; fixed text pictures then give boards whose
 * neighbour, run, lock and column queries have known answers; the last tests compare world
 * positions and cell displays with the model. The tests work through a BoardPicture, whose runtime
 * holds the random generator and whose board holds the cells, the laid values and the gem source.
 * A test that changes the seed or the gem source does so before SetIndexMap, which draws from
 * both.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/BoardPicture.h"
#include "battle/board/BoardLayoutConfig.h"
#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
#include "battle/board/DefaultBattleGems.h"
#include "battle/match/MatchScan.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/WorldDrawable.h"

namespace Vexlar {
namespace {

using Testing::BoardPicture;

// Three equal values in a row or column of a width x height layout, or "" when none.
std::string FirstLine(const std::vector<int32_t>& v, int w, int h) {
  // Values lie row by row, so cell (x, y) is at x + y * w: on a board 7 wide, (2, 1) is index 9.
  // The bounds test stands first in each condition, which keeps a row from running on into the
  // next one and a column from reading past the end.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int32_t a = v[static_cast<size_t>(x + y * w)];
      if (x + 2 < w && v[static_cast<size_t>(x + 1 + y * w)] == a && v[static_cast<size_t>(x + 2 + y * w)] == a) {
        return "row at " + std::to_string(x) + "," + std::to_string(y);
      }
      if (y + 2 < h && v[static_cast<size_t>(x + (y + 1) * w)] == a && v[static_cast<size_t>(x + (y + 2) * w)] == a) {
        return "column at " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return "";
}

// The built-in gems with the special gem moved to slot `specialSlot`.
std::shared_ptr<const IBattleGemSource> GemsWithSpecialAt(size_t specialSlot) {
  // This relies on the built-in list ending with the special gem. Once it is taken out four gems
  // remain, so slot 4 puts it back at the end and slot 0 moves every colour up by one.
  std::vector<BattleGem> gems = DefaultBattleGems().EquippedGems();
  BattleGem special = gems.back();
  gems.pop_back();
  gems.insert(gems.begin() + static_cast<std::ptrdiff_t>(specialSlot), special);
  return std::make_shared<DefaultBattleGems>(gems);
}

TEST(RandomLayout, NeverHoldsALineOnAnySizeOrSeed) {
  // The uneven sizes would show up a mix-up of width and height. On 1 x 6 and 6 x 1 a line fits in
  // one direction only, so the look-back for the other must stay inside the board.
  const std::pair<int, int> sizes[] = {{5, 5}, {7, 7}, {3, 8}, {9, 4}, {1, 6}, {6, 1}};
  for (auto [w, h] : sizes) {
    BoardPicture picture(w, h);
    for (uint64_t seed = 1; seed <= 200; ++seed) {
      // Seeding before each layout makes it depend on the seed alone, so the seed printed with a
      // failure is enough to lay the same board again.
      picture.runtime.random().Seed(seed);
      picture.board->SetIndexMap();
      const std::vector<int32_t>& values = picture.board->dataSetup;
      ASSERT_EQ(values.size(), static_cast<size_t>(w * h));
      for (int32_t v : values) ASSERT_TRUE(v >= 0 && v <= 3) << v;
      ASSERT_EQ(FirstLine(values, w, h), "") << w << "x" << h << " seed " << seed;
      // FirstLine reads the laid numbers, while the scan works on the board itself. Asking both
      // also shows that the numbers and the board agree.
      ASSERT_FALSE(FindMatches(*picture.board).Found()) << w << "x" << h << " seed " << seed;
    }
  }
}

TEST(RandomLayout, ACellWithTwoPairsExcludedDrawsFromTheOtherTwo) {
  BoardPicture picture(3, 3);
  GameBoard& board = *picture.board;
  std::set<int32_t> drawn;
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    picture.runtime.random().Seed(seed);
    // Cell (2, 2): 0 0 to its left, 1 1 above it.
    board.dataSetup = {3, 2, 1, 2, 3, 1, 0, 0};
    // The eight values are a layout stopped before its last cell, index 8 at (2, 2). Indexes 6 and
    // 7 to its left hold 0 and indexes 2 and 5 above it hold 1, so 0 and 1 would each complete a
    // line. A hundred seeds must then yield both 2 and 3 and nothing else.
    drawn.insert(board.GetBlockValid(8));
  }
  EXPECT_EQ(drawn, (std::set<int32_t>{2, 3}));
}

// With the special gem in the last slot the layout is exactly "draw in [0, 4) until allowed".
TEST(RandomLayout, IntendedEquipmentGivesTheDocumentedDraws) {
  BoardPicture picture(7, 7);
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    picture.runtime.random().Seed(seed);
    picture.board->SetIndexMap();
    // The reference starts from the same seed as the board's generator, so both give the same
    // numbers in the same order. One draw more or fewer on the board's side would shift the values
    // after it.
    Engine::Random reference(seed);
    std::vector<int32_t> expected;
    for (int i = 0; i < 49; ++i) {
      const int x = i % 7, y = i / 7;
      auto at = [&](int cx, int cy) { return expected[static_cast<size_t>(cx + cy * 7)]; };
      // The tests on x and y come before the reads, as expected holds just the cells laid so far.
      // -999 stands for no exclusion and cannot equal a draw from 0 to 3.
      const int32_t left = x >= 2 && at(x - 1, y) == at(x - 2, y) ? at(x - 1, y) : -999;
      const int32_t up = y >= 2 && at(x, y - 1) == at(x, y - 2) ? at(x, y - 1) : -999;
      int32_t v;
      // A refused draw still uses up a number. If 2 is excluded and the generator gives 2 and then
      // 1, the cell takes 1 and the next cell starts from the third number.
      do v = reference.Range(0, 4);
      while (v == left || v == up);
      expected.push_back(v);
    }
    EXPECT_EQ(picture.board->dataSetup, expected) << "seed " << seed;
  }
}

TEST(RandomLayout, SpecialGemInAnySlotIsNeverLaidAndEveryColourIs) {
  for (size_t specialSlot : {size_t{0}, size_t{2}, size_t{4}}) {
    BoardPicture picture(7, 7);
    // The cells already exist here, but nothing has been laid yet, so the layouts and refills
    // below all use the new order of gems.
    picture.board->gemSource = GemsWithSpecialAt(specialSlot);
    std::map<std::string, int> laid;
    std::map<std::string, int> refilled;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      picture.runtime.random().Seed(seed);
      picture.board->SetIndexMap();
      for (const auto& tile : picture.board->cells) {
        ASSERT_EQ(tile->GetStateTile(), StateTile::Normal);
        // Gems are counted by id and not by layout value, because the values move with the slots:
        // with the special gem in slot 0, the colours are values 1 to 4.
        ++laid[tile->GemId()];
      }
      ++refilled[picture.board->GetRandomGemExceptSpecial()->gemId];
    }
    const std::set<std::string> colours{"gem_physic", "gem_magic", "gem_mana", "gem_heal"};
    std::set<std::string> laidIds, refilledIds;
    for (const auto& [id, n] : laid) laidIds.insert(id);
    for (const auto& [id, n] : refilled) refilledIds.insert(id);
    EXPECT_EQ(laidIds, colours) << "special in slot " << specialSlot;
    EXPECT_EQ(refilledIds, colours) << "special in slot " << specialSlot;
  }
}

TEST(RandomLayout, TwoColoursOnlyStillFinishes) {
  BoardPicture picture(5, 5);
  picture.board->gemSource = std::make_shared<DefaultBattleGems>(std::vector<BattleGem>{
      {"ugem_physic", "gem_physic", GemName::Physic, false}, {"ugem_magic", "gem_magic", GemName::Magic, false}});
  // With two colours a cell can have both excluded, for example 0 0 to its left and 1 1 above it.
  // Drawing until a value is allowed would then go on for ever, so the test asks for a full layout
  // of 25 values and not for one without lines.
  picture.board->SetIndexMap();
  EXPECT_EQ(picture.board->dataSetup.size(), 25u);
}

TEST(BoardQueries, GetTileIsNullOutsideTheBoard) {
  BoardPicture picture(5, 4);
  const GameBoard& board = *picture.board;
  // The coordinates have to be checked one by one. On a board 5 wide, x + y * width would turn (5,
  // 0) into index 5, which is the valid cell (0, 1).
  EXPECT_EQ(board.GetTile(5, 0), nullptr);
  EXPECT_EQ(board.GetTile(0, -1), nullptr);
  EXPECT_EQ(board.GetTile(-1, 0), nullptr);
  EXPECT_EQ(board.GetTile(0, 4), nullptr);
  ASSERT_NE(board.GetTile(4, 3), nullptr);
  EXPECT_EQ(board.GetTile(4, 3), board.cells.back().Get());
  // The index runs row by row: 4 + 3 * 5 = 19, the last of 20 cells.
  EXPECT_EQ(board.GetTile(4, 3)->Index(), 19);
  EXPECT_EQ(board.GetTile(3, 1)->gameObject().name(), "3_1");
}

TEST(BoardQueries, GetTilesAroundTakesOnlySwappableNeighboursOnce) {
  BoardPicture picture(
      "RBY\n"
      "GR.\n"
      "BYG",
      "...\n"
      "...\n"
      ".L.");
  // Two layouts: every direction is listed twice, the answer still lists each neighbour once.
  picture.Load("RBY\nGR.\nBYG", "...\n...\n.F.");
  auto around = [&](int x, int y) {
    std::string out;
    // A neighbour is written as its two digits, so "01" is x 0, y 1. The joined text makes the
    // order of the list part of the check, as well as its content.
    for (const auto& t : picture.At(x, y).GetTilesAround()) out += std::to_string(t->x) + std::to_string(t->y) + " ";
    return out;
  };
  EXPECT_EQ(around(0, 0), "01 10 ");
  // (1, 2) is frozen and (2, 1) a hole.
  EXPECT_EQ(around(1, 1), "10 01 ");
  EXPECT_EQ(picture.At(1, 1).listVectorAround.size(), 8u);
}

TEST(BoardQueries, GetTilesAroundSkipsEveryUnswappableLockState) {
  // The spoiled cell is (1, 2), directly below the centre. These six locks must keep it out of the
  // centre's neighbours, while the two in the second loop leave all four neighbours in the list.
  for (char spoil : std::string("LUFKCN")) {
    const std::string spoils = std::string("...\n.") + "." + ".\n." + spoil + ".";
    BoardPicture picture("RBY\nGRB\nBYG", spoils);
    for (const auto& t : picture.At(1, 1).GetTilesAround()) EXPECT_FALSE(t->x == 1 && t->y == 2) << spoil;
  }
  for (char spoil : std::string("PT")) {
    const std::string spoils = std::string("...\n...\n.") + spoil + ".";
    BoardPicture picture("RBY\nGRB\nBYG", spoils);
    EXPECT_EQ(picture.At(1, 1).GetTilesAround().size(), 4u) << spoil;
  }
}

TEST(BoardQueries, GetTilesByVectorRunsFromTheCellOnlyTowardsLikeGems) {
  BoardPicture picture(
      "RBYB\n"
      "RRRB\n"
      "RGGY");
  TileComponent& corner = picture.At(0, 0);
  EXPECT_TRUE(corner.GetTilesByVector(Vector2Int::Right()).empty());  // part of a column, not a row
  // The count includes the starting cell: the three R of column 0 give 3. A start whose next cell
  // differs gives an empty list and not a run of one.
  EXPECT_EQ(corner.GetTilesByVector(Vector2Int::Down()).size(), 3u);
  EXPECT_TRUE(picture.At(0, 1).isCheckedDown);
  EXPECT_FALSE(picture.At(0, 0).isCheckedDown);  // the start is marked by the scan, not the run
  EXPECT_EQ(picture.At(2, 1).GetTilesByVector(Vector2Int::Left()).size(), 3u);
  // The cell lies in the top row, so there is nothing above it to compare with.
  EXPECT_EQ(picture.At(3, 0).GetTilesByVector(Vector2Int::Up()).size(), 0u);
}

TEST(BoardQueries, EmptyGemIdsNeverRunSwapOrPress) {
  BoardPicture picture(
      "...R\n"
      "RRRR\n"
      "GBYG",
      "....\n"
      ".LL.\n"
      "....");
  // The three holes of the top row share the empty id, so comparing ids alone would make them a
  // run of three. The two locked cells tested next have lost their gems and share it as well.
  EXPECT_TRUE(picture.At(0, 0).GetTilesByVector(Vector2Int::Right()).empty());
  EXPECT_TRUE(picture.At(1, 1).GetTilesByVector(Vector2Int::Right()).empty());
  EXPECT_FALSE(picture.At(0, 0).IsPressable());
  EXPECT_FALSE(picture.At(0, 0).IsSwappable());
  EXPECT_TRUE(picture.At(0, 0).IsTileTutorial());
  EXPECT_EQ(picture.At(0, 0).GemId(), "");
  // A free gem next to holes has no hole to swap with.
  EXPECT_TRUE(picture.At(3, 0).GetTilesAround().size() == 1u);
  // "No special gem" is no id at all, so no empty cell can pass for it.
  picture.board->gemSource = std::make_shared<DefaultBattleGems>(std::vector<BattleGem>{
      {"ugem_physic", "gem_physic", GemName::Physic, false}, {"ugem_magic", "gem_magic", GemName::Magic, false}});
  EXPECT_FALSE(picture.board->SpecialUGemId().has_value());
}

TEST(BoardQueries, ListsBySpoilAndColumns) {
  BoardPicture picture(
      "RBY\n"
      "GRb\n"
      "BSG",
      "P..\n"
      ".F.\n"
      "F..");
  auto names = [](const TileList& list) {
    std::string out;
    for (const auto& t : list) out += t->gameObject().name() + " ";
    return out;
  };
  // The free normal gems come row by row. Of the five cells left out, three carry a spoil, (2, 1)
  // is a skill gem and (1, 2) is the special gem.
  EXPECT_EQ(names(picture.board->GetTilesCanLock()), "1_0 2_0 0_1 2_2 ");
  EXPECT_EQ(names(picture.board->GetTilesByStateLock(StateLock::Freeze)), "1_1 0_2 ");
  // The argument is the least number of free cells a column needs, and the result is keyed by x.
  // Skill and special gems count here: column 2 has three free cells, column 1 two because its
  // middle is frozen, and column 0 one.
  const auto columns = picture.board->GetDictRowNormalTiles(3);
  ASSERT_EQ(columns.size(), 1u);
  EXPECT_EQ(names(columns.at(2)), "2_0 2_1 2_2 ");
  EXPECT_EQ(picture.board->GetDictRowNormalTiles(2).size(), 2u);  // column 0 has one free cell
  EXPECT_EQ(names(picture.board->GetRow(1)), "0_1 1_1 2_1 ");
  EXPECT_EQ(names(picture.board->GetColumn(1)), "1_0 1_1 1_2 ");
  EXPECT_EQ(picture.board->listVectReduceBadEffect.size(), 8u);
}

TEST(BoardDisplay, BattleBoardFillsTheWidthNearTheBottom) {
  BoardPicture picture(1, 1);  // a runtime and an object to hang the battle board on
  Engine::GameObject& object = Engine::GameObject::Create("BattleBoard");
  GameBoard& board = object.AddComponent<GameBoard>();
  // The layout is applied before CreateMap, which makes the cells from the board's size: 7 x 7
  // gives 49.
  BoardLayoutConfig{}.ApplyTo(board);
  board.CreateMap();
  ASSERT_EQ(board.cells.size(), 49u);
  EXPECT_EQ(board.CellWorldPosition(0, 0), Engine::Vec2(-3, 0));
  EXPECT_EQ(board.CellWorldPosition(6, 6), Engine::Vec2(3, -6));
  EXPECT_EQ(board.GetTile(6, 6)->WorldPosition(), Engine::Vec2(3, -6));
  // Cells are one unit wide around their centres. -3.4 is 0.4 from the centre at -3 and so inside,
  // while 0.6 is above the top edge at 0.5 and 3.6 is past the right edge at 3.5.
  EXPECT_EQ(board.TileAtWorld({-3.4f, 0.4f}), board.GetTile(0, 0));
  EXPECT_EQ(board.TileAtWorld({2.6f, -5.6f}), board.GetTile(6, 6));
  EXPECT_EQ(board.TileAtWorld({0, 0.6f}), nullptr);
  EXPECT_EQ(board.TileAtWorld({3.6f, -3}), nullptr);
  auto* back00 = board.GetTile(0, 0)->gameObject().GetComponent<Engine::SpriteRenderer>();
  auto* back10 = board.GetTile(1, 0)->gameObject().GetComponent<Engine::SpriteRenderer>();
  EXPECT_EQ(back00->sprite, "cell_light");
  EXPECT_EQ(back10->sprite, "cell_dark");
}

// One layout value with the icon and the kind its cell must show. The empty icon goes with the
// hole value -1.
struct PictureCase {
  int32_t value;
  const char* icon;
  StateTile stateTile;
};

TEST(BoardDisplay, LayoutValuesShowTheirPictures) {
  const PictureCase cases[] = {
      {0, "gem_red", StateTile::Normal},        {3, "gem_green", StateTile::Normal},
      {4, "gem_special", StateTile::Special},   {6, "gem_yellow_skill", StateTile::Normal},
      {5, "gem_blue_skill", StateTile::Normal}, {-1, "", StateTile::Normal},
  };
  for (const PictureCase& c : cases) {
    // A new board for each case keeps the kind left by one value from showing in the next. Values
    // 5 and 6 bring a skill picture but leave the kind of a fresh cell at Normal.
    BoardPicture picture(1, 1);
    std::string error;
    ASSERT_TRUE(picture.board->ApplyLayout({c.value}, &error)) << error;
    ChildTile& child = picture.At(0, 0).Child();
    ASSERT_TRUE(child.HasDisplay()) << c.value;
    EXPECT_EQ(child.childDisplay->icon(), c.icon) << c.value;
    // A hole keeps its display object and has just its gem renderer switched off.
    EXPECT_EQ(child.childDisplay->gemRenderer()->IsActiveAndEnabled(), c.value != -1) << c.value;
    EXPECT_EQ(child.stateTile, c.stateTile) << c.value;
    EXPECT_EQ(child.childDisplay->transform().localPosition, Engine::Vec2(0, 0)) << c.value;
  }
}

TEST(BoardDisplay, SpoilOverlaysFollowTheModel) {
  BoardPicture picture("R", "F");
  ChildTile& child = picture.At(0, 0).Child();
  child.hpBadEffect = 2;
  // The test sets the count directly on the model, then asks for the picture, whose last digit is
  // that count. ResetStatusTile below needs no such call to clear the picture.
  child.RefreshLockDisplay();
  EXPECT_EQ(child.childDisplay->lockIcon(), "tile_ice_2");
  EXPECT_TRUE(child.childDisplay->lockRenderer()->IsActiveAndEnabled());
  child.ResetStatusTile();
  EXPECT_EQ(child.childDisplay->lockIcon(), "");
  EXPECT_FALSE(child.childDisplay->lockRenderer()->IsActiveAndEnabled());
  // A count of 5 still gives chain picture 2, so the number in the name does not simply follow the
  // count. The target picture has no number at all.
  EXPECT_EQ(ChildTileDisplay::LockSprite(StateLock::Chain, 5), "tile_chain_2");
  EXPECT_EQ(ChildTileDisplay::LockSprite(StateLock::LockTarget, 1), "tile_target");
}

}  // namespace
}  // namespace Vexlar
