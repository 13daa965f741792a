/*
 * Checks the pictures, texts and small animations of one gem's display by calling its methods
 * directly and advancing frames between the checks. The tests use the gem at (2, 2) of a running
 * battle, whose opening is over before they begin, so that no other movement disturbs the scales
 * and positions they read. Times are turned into frame counts at 60 a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
#include "battle/board/TileComponent.h"
#include "battle/effects/VFXTileSlot.h"
#include "battle/loop/BattleFixture.h"
#include "battle/loop/GameConfig.h"
#include "engine/object/GameObject.h"
#include "engine/render/WorldDrawable.h"

namespace Vexlar {
namespace {

class GemDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Begin(Testing::kOpenBoard);
    f.Frames(120);  // the opening is over
  }
  ChildTileDisplay& Display() const { return *f.Cell(2, 2).Child().childDisplay; }

  Testing::BattleFixture f;
};

TEST_F(GemDisplayTest, SpoilPicturesFollowTheirStateAndHitPoints) {
  struct Case {
    StateLock state;
    int hp;
    std::string picture;     // the gem picture after the call ("" = unchanged)
    std::string background;  // the overlay shown ("" = none)
  };
  // A lock replaces the gem's own picture, while ice, chains and LockNormal2 lay an overlay on top
  // and poison changes neither. For the first three the number in the name is the hit points;
  // LockNormal2 shows tile_lock_2 with one hit point.
  const Case cases[] = {
      {StateLock::Lock, 2, "tile_block_2", ""},
      {StateLock::Freeze, 3, "", "tile_ice_3"},
      {StateLock::Chain, 1, "", "tile_chain_1"},
      {StateLock::LockNormal2, 1, "", "tile_lock_2"},
      {StateLock::Poison, 1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(StateLockName(c.state)));
    ChildTileDisplay& display = Display();
    // The lock case has replaced the gem picture, so each case starts by putting it back and
    // hiding the overlays of the one before.
    display.ShowIconGem("gem_red");
    display.ResetDisplay();
    display.ShowStateHpBadTile(c.hp, c.state);
    EXPECT_EQ(display.icon(), c.picture.empty() ? "gem_red" : c.picture);
    EXPECT_EQ(display.spriteBg->IsActiveAndEnabled(), !c.background.empty());
    if (!c.background.empty()) {
      EXPECT_EQ(display.spriteBg->sprite, c.background);
    }
    EXPECT_EQ(display.spriteTurnActive->IsActiveAndEnabled(), c.state == StateLock::Lock);
  }
  ChildTileDisplay& display = Display();
  display.ShowHpBadTiles(3);
  EXPECT_EQ(display.spriteHpTile->sprite, "badge_hp_3");
  EXPECT_TRUE(display.spriteHpTile->IsActiveAndEnabled());
  display.ResetDisplay();
  EXPECT_FALSE(display.spriteHpTile->IsActiveAndEnabled());
  EXPECT_FALSE(display.spriteBg->IsActiveAndEnabled());
  EXPECT_FALSE(display.spriteTurnActive->IsActiveAndEnabled());
}

TEST_F(GemDisplayTest, AReducedCooldownPulsesToOnePointSixAndBack) {
  ChildTileDisplay& display = Display();
  display.ShowCooldownSkill(3, false);
  Engine::GameObject& text = display.textCooldown->gameObject();
  EXPECT_TRUE(text.activeSelf());
  EXPECT_EQ(display.textCooldown->text, "3");
  f.Frames(10);
  EXPECT_FLOAT_EQ(text.transform().localScale.x, 1);  // no pulse without a reduction

  // The second argument asks for the pulse. It peaks at 0.55 s and is back to normal size at 0.8
  // s, which is 33 + 15 = 48 frames.
  display.ShowCooldownSkill(2, true);
  EXPECT_EQ(display.textCooldown->text, "2");
  f.Frames(33);  // 0.55 s
  EXPECT_NEAR(text.transform().localScale.x, 1.6f, 1e-4);
  f.Frames(15);  // 0.25 s more
  EXPECT_NEAR(text.transform().localScale.x, 1, 1e-4);
  display.TurnOffCoolDown();
  EXPECT_FALSE(text.activeSelf());
}

TEST_F(GemDisplayTest, ABadTilePictureLandsFromFourTimesItsSize) {
  ChildTileDisplay& display = Display();
  display.ShowIconBadTile("tile_block_1");
  Engine::GameObject& picture = display.spriteTile->gameObject();
  // The large size must be set within the call, before any frame runs, or the picture would flash
  // at normal size first.
  EXPECT_FLOAT_EQ(picture.transform().localScale.x, 4);
  f.Frames(24);
  EXPECT_LT(picture.transform().localScale.x, 4);
  f.Frames(25);  // past 0.8 s
  EXPECT_FLOAT_EQ(picture.transform().localScale.x, 1);
  EXPECT_EQ(display.icon(), "tile_block_1");
}

TEST_F(GemDisplayTest, NegatedAndHiddenPictures) {
  ChildTileDisplay& display = Display();
  display.ChangeStateTileNegate("gem_green");
  EXPECT_TRUE(display.isNegated());
  // The tint is dark and partly transparent, about 140/255 and 180/255. Showing a normal gem
  // picture must undo it, since the same sprite is used again.
  EXPECT_NEAR(display.spriteTile->color.r, 0.549f, 1e-4);
  EXPECT_NEAR(display.spriteTile->color.a, 0.706f, 1e-4);
  display.ShowIconGem("gem_green");
  EXPECT_FALSE(display.isNegated());
  EXPECT_FLOAT_EQ(display.spriteTile->color.a, 1);
  display.TurnOffSprite();
  EXPECT_FALSE(display.spriteTile->IsActiveAndEnabled());
}

TEST_F(GemDisplayTest, AFallEndsOnItsCellAndTellsTheSlot) {
  ChildTileDisplay& display = Display();
  int dropped = 0;
  display.OnDropComplete.Add([&dropped] { ++dropped; });
  display.transform().localPosition = {0, 2};
  display.MoveDrop(0.1f, *f.config);  // 0.1 + 0.1 s wait, then 0.15 s
  // The wait of 0.2 s is 12 frames, so the gem has not moved yet. The fall takes 9 more, and the
  // check at frame 22 comes one frame after the landing.
  f.Frames(12);
  EXPECT_FLOAT_EQ(display.transform().localPosition.y, 2);
  f.Frames(10);
  EXPECT_FLOAT_EQ(display.transform().localPosition.y, 0);
  EXPECT_EQ(dropped, 1);
  EXPECT_TRUE(display.tileVFX->anim.HasTrigger("Drop"));
}

}  // namespace
}  // namespace Vexlar
