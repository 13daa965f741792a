/*
 * Turns text pictures into a live board and writes boards and scan results back as text, so that
 * tests can compare strings. The constructors make the cells first; Load then sends the letters
 * through ApplyLayout as numbers and sets skill kinds and spoils on the child tiles afterwards.
 * Picture reads the same cells back through the letter tables that Load's letters follow. A failed
 * assertion in Load ends Load but not the test that called it.
 */
#include "battle/BoardPicture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <vector>

#include "battle/board/ChildTile.h"
#include "battle/board/IBattleGemSource.h"
#include "battle/board/TileComponent.h"
#include "data/DesignRecords.h"
#include "engine/object/GameObject.h"

namespace Vexlar::Testing {
namespace {

// Spaces are dropped and a last row without a newline still counts, so "R B\nG Y\n" and "RB\nGY"
// give the same two rows.
std::vector<std::string> Rows(std::string_view picture) {
  std::vector<std::string> rows;
  std::string row;
  for (char c : picture) {
    if (c == '\n') {
      rows.push_back(row);
      row.clear();
    } else if (c != ' ') {
      row.push_back(c);
    }
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

int32_t ValueOf(char c) {
  // Upper and lower case give the same value, as Load marks skill gems in a separate step. The
  // cast is needed because toupper is undefined for negative char values. A letter not listed here
  // becomes a hole, like the dot.
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'R': return 0;
    case 'B': return 1;
    case 'Y': return 2;
    case 'G': return 3;
    case 'S': return 4;
    default: return -1;
  }
}

// The position of a letter is its gem slot, so the order must match the numbers in ValueOf.
constexpr std::string_view kGemLetters = "RBYGS";
constexpr std::string_view kSpoilLetters = ".LUFKPCTN";  // in StateLock order

}  // namespace

const BaseSkillBoss* TokenSkill() {
  // Being static, the record outlives any board that points to it, and each call gives the same
  // address, so comparing pointers works.
  static const BaseSkillBoss token{};
  return &token;
}

BoardPicture::BoardPicture(int width, int height) {
  Engine::GameObject& object = Engine::GameObject::Create("Board");
  board = &object.AddComponent<GameBoard>();
  // The size must be set before CreateMap makes the cells.
  board->width = width;
  board->height = height;
  board->CreateMap();
}

// The size comes from the picture itself, with the width taken from its first row, so the picture
// needs at least one row. Load then checks that the other rows are as wide.
BoardPicture::BoardPicture(std::string_view picture, std::string_view spoils)
    : BoardPicture(static_cast<int>(Rows(picture).front().size()), static_cast<int>(Rows(picture).size())) {
  Load(picture, spoils);
}

void BoardPicture::Load(std::string_view picture, std::string_view spoils) {
  const std::vector<std::string> rows = Rows(picture);
  // The shape is checked in full before ApplyLayout, so a picture of the wrong size changes
  // nothing on the board.
  ASSERT_EQ(static_cast<int>(rows.size()), board->height) << picture;
  std::vector<int32_t> values;
  for (const std::string& row : rows) {
    ASSERT_EQ(static_cast<int>(row.size()), board->width) << picture;
    for (char c : row) values.push_back(ValueOf(c));
  }
  std::string error;
  ASSERT_TRUE(board->ApplyLayout(values, &error)) << error;
  for (int y = 0; y < board->height; ++y) {
    for (int x = 0; x < board->width; ++x) {
      // Layout numbers carry no skill kind for these letters, so it is set after the layout is in.
      // A capital letter does not set the kind back to Normal.
      if (std::islower(static_cast<unsigned char>(rows[y][x]))) At(x, y).Child().stateTile = StateTile::Skill;
    }
  }
  if (spoils.empty()) return;
  const std::vector<std::string> spoilRows = Rows(spoils);
  ASSERT_EQ(spoilRows.size(), rows.size());
  for (int y = 0; y < board->height; ++y) {
    for (int x = 0; x < board->width; ++x) {
      // The position in the letter table is the lock's numeric value: F is at 3, so it becomes the
      // lock with value 3. The dot is at 0, which also gives a count of 0.
      const size_t kind = kSpoilLetters.find(spoilRows[y][x]);
      ASSERT_NE(kind, std::string_view::npos) << spoilRows[y][x];
      ChildTile& child = At(x, y).Child();
      child.stateLock = static_cast<StateLock>(kind);
      child.hpBadEffect = kind == 0 ? 0 : 1;
      if (IsGemTakingLock(child.stateLock)) child.uGemId.clear();
    }
  }
}

std::string BoardPicture::Picture() const {
  std::string gems;
  std::string spoils;
  bool anySpoil = false;
  const auto& equipped = board->Gems().EquippedGems();
  for (int y = 0; y < board->height; ++y) {
    if (y > 0) {
      gems += '\n';
      spoils += '\n';
    }
    for (int x = 0; x < board->width; ++x) {
      const TileComponent& tile = At(x, y);
      char letter = '.';
      for (size_t slot = 0; slot < equipped.size() && slot < kGemLetters.size(); ++slot) {
        // Cells without a gem id are skipped and stay a dot, so a cell whose gem was taken by a
        // lock reads the same as a hole. Its spoil letter tells the two apart.
        if (!tile.UGemId().empty() && equipped[slot].uGemId == tile.UGemId()) letter = kGemLetters[slot];
      }
      if (tile.GetStateTile() == StateTile::Skill) letter = static_cast<char>(std::tolower(letter));
      gems += letter;
      spoils += kSpoilLetters[static_cast<size_t>(tile.GetStateLock())];
      anySpoil = anySpoil || tile.GetStateLock() != StateLock::None;
    }
  }
  // Without spoils the result is the gem rows alone, so it can be compared directly with a plain
  // picture.
  return anySpoil ? gems + "\n/\n" + spoils : gems;
}

TileComponent& BoardPicture::At(int x, int y) const {
  TileComponent* tile = board->GetTile(x, y);
  EXPECT_NE(tile, nullptr) << x << "," << y;
  return *tile;
}

std::string Describe(const DataChainTilesClear& line) {
  std::ostringstream out;
  const TileComponent* first = line.listTiles.empty() ? nullptr : line.listTiles.front().Get();
  // Four tiles starting at (0, 0) read "(0,0)+4", and an empty line reads "(-1,-1)+0".
  out << "(" << (first ? first->x : -1) << "," << (first ? first->y : -1) << ")+" << line.listTiles.size();
  return out.str();
}

std::string Describe(const MatchResult& result) {
  std::ostringstream out;
  auto lines = [&](const char* tag, const ChainList& list) {
    out << tag;
    for (const auto& line : list) out << " " << Describe(*line);
  };
  lines("H", result.listChainHorizontal);
  lines("; V", result.listChainVertical);
  out << "; G";
  for (const DataTileCross& group : result.listTilesCross) {
    out << " {";
    lines("h", group.listChainHor);
    lines(" v", group.listChainVer);
    for (const DataCross& cross : group.listCross) {
      // The cross does not say which way its main line runs, so its tiles are looked up among the
      // group's horizontal lines. If none has the same list, it is written as vertical.
      const bool mainIsHor = std::any_of(group.listChainHor.begin(), group.listChainHor.end(),
                                         [&](const auto& l) { return l->listTiles == cross.listMainCross; });
      out << " x (" << cross.tileCross->x << "," << cross.tileCross->y << ") main " << (mainIsHor ? "h" : "v")
          << " clear " << cross.listTilesClear.size();
    }
    out << "}";
  }
  return out.str();
}

}  // namespace Vexlar::Testing
