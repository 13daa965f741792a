#include <gtest/gtest.h>

#include <memory>

#include "battle/BoardPicture.h"
#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
#include "battle/board/TileGemRecord.h"
#include "engine/object/GameObject.h"

namespace Vexlar {

namespace {

using Testing::BoardPicture;

TEST(TileSwap, EveryGemFieldMovesAndTheCellsKeepTheirOwn) {
  BoardPicture picture("RB", "P.");
  TileComponent& left = picture.At(0, 0);
  TileComponent& right = picture.At(1, 0);
  ChildTile& a = left.Child();
  ChildTile& b = right.Child();
  const auto skill = Testing::TokenSkill();
  a.hpBadEffect = 2;
  a.cooldownActive = 1;
  a.skillOnActive = skill;
  a.stateTile = StateTile::Skill;
  a.cooldownLockData = 7;
  b.isTileTutorial = true;  // stays with its cell
  const Engine::Ref<ChildTileDisplay> displayA = a.childDisplay;
  const Engine::Ref<ChildTileDisplay> displayB = b.childDisplay;

  SwapTileGems(left, right);

  EXPECT_EQ(picture.Picture(), "Br\n/\n.P");
  EXPECT_EQ(b.hpBadEffect, 2);
  EXPECT_EQ(b.cooldownActive, 1);
  EXPECT_EQ(b.skillOnActive, skill);
  EXPECT_EQ(b.childDisplay, displayA);
  EXPECT_EQ(a.childDisplay, displayB);
  EXPECT_EQ(a.hpBadEffect, 0);
  EXPECT_EQ(a.skillOnActive, nullptr);
  EXPECT_EQ(a.cooldownLockData, 7);
  EXPECT_EQ(b.cooldownLockData, 3);
  EXPECT_TRUE(b.isTileTutorial);
  EXPECT_FALSE(a.isTileTutorial);
}

// The animation moves the displays, then hands over: each display ends under the cell it reached,
// where the animation left it, and the first cell gets what the second held when the swap began.
TEST(TileSwap, TheExchangeAtTheEndOfTheAnimationUsesTheRecordOfTheStart) {
  BoardPicture picture("RB");
  TileComponent& first = picture.At(0, 0);
  TileComponent& second = picture.At(1, 0);
  const TileGemRecord record = CaptureSwapRecord(second);
  // What the animation does: the displays slide to each other's cell.
  first.Child().childDisplay->transform().SetPosition(second.WorldPosition());
  second.Child().childDisplay->transform().SetPosition(first.WorldPosition());
  // Meanwhile the second cell's model changes; the record is what the first cell receives.
  second.Child().hpBadEffect = 5;

  ExchangeTileGems(first, second, record);

  EXPECT_EQ(picture.Picture(), "BR");
  EXPECT_EQ(first.Child().hpBadEffect, 0);
  for (TileComponent* tile : {&first, &second}) {
    ChildTileDisplay& display = *tile->Child().childDisplay;
    EXPECT_EQ(display.gameObject().parent(), &tile->Child().gameObject());
    EXPECT_EQ(display.transform().position(), tile->WorldPosition());
    EXPECT_EQ(display.transform().localPosition, Engine::Vec2(0, 0));
  }
}

TEST(TileSwap, SwappingBackRestoresTheBoard) {
  BoardPicture picture("RBY\nGRB", "..P\n.T.");
  const std::string before = picture.Picture();
  SwapTileGems(picture.At(2, 0), picture.At(2, 1));
  EXPECT_EQ(picture.Picture(), "RBB\nGRY\n/\n...\n.TP");
  SwapTileGems(picture.At(2, 1), picture.At(2, 0));
  EXPECT_EQ(picture.Picture(), before);
}

}  // namespace
}  // namespace Vexlar
