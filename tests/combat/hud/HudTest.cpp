/*
 * Drives the battle HUD from the unit side and reads back what its canvas shows. A test changes
 * the player or the boss, posts an event or taps a button, lets frames pass, then looks objects up
 * by path under BattleCanvas and compares texts, fills and visibility. Gem results take two steps:
 * the unit's value changes at once, while the bar waits for an event or a hit call that marks the
 * arrival. Frames run at 60 a second, so pairs of frame counts bracket the moment a timed element
 * changes. Callbacks and the event bus are static, so teardown matters between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/loop/BattleFixture.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "battle/resolve/GemSkillSeam.h"
#include "combat/TwoUnits.h"
#include "combat/battle/CombatUnits.h"
#include "combat/buffs/BuffHandler.h"
#include "combat/companions/CompanionSkillKinds.h"
#include "combat/hud/BattleHud.h"
#include "combat/hud/EnemyUI.h"
#include "combat/hud/HudBattle.h"
#include "combat/hud/PlayerUI.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "core/EventDispatcher.h"
#include "data/DesignRecords.h"
#include "data/progress/PlayerTempData.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Vexlar {
namespace {

class HudTest : public Testing::HudBattleTest {
 protected:
  HudTest() : HudBattleTest(3) { battle.Frames(1); }
  // The base fixture's destructor clears the static callbacks of Player and Enemy; this slot is
  // static too, so it is emptied here, before the battle is torn down.
  ~HudTest() override { CompanionSkill::onBabyActiveText = nullptr; }

  static Engine::GameObject& Object(const std::string& path) {
    Engine::GameObject* object = Engine::GameObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  static const std::string& TextAt(const std::string& path) {
    return Object(path).GetComponent<Engine::Text>()->text;
  }
  static float FillAt(const std::string& path) { return Object(path).GetComponent<Engine::Image>()->fillAmount; }
  static bool Shown(const std::string& path) { return Object(path).activeSelf(); }
  // Long enough for every bar and fade of the HUD to settle.
  void Settle() { battle.Frames(90); }
  // Plays the part of a gem effect reaching the player. The amounts only tell the HUD what
  // arrived: the unit was credited earlier, so a heal that already shows as 540 must still read
  // 540 after the event.
  void PostGemReached(int32_t hpRegen, int32_t manaRegen) {
    DataActiveSkillGem data(1, {}, 1, 1);
    data.hpRegen = hpRegen;
    data.manaRegen = manaRegen;
    EventDispatcher::Instance().PostEvent(EventID::PLAYER_SOURCE_ACTIVE_HIT_TEXT, player, data);
  }

};

constexpr const char* kHpText = "BattleCanvas/PlayerUI/HpText";
constexpr const char* kHpBar = "BattleCanvas/PlayerUI/HpBar";
constexpr const char* kManaText = "BattleCanvas/PlayerUI/ManaText";
constexpr const char* kManaBar = "BattleCanvas/PlayerUI/ManaBar";
constexpr const char* kTurnText = "BattleCanvas/PlayerUI/TurnText";
constexpr const char* kLowHealth = "BattleCanvas/PlayerUI/LowHealthOverlay";

TEST_F(HudTest, StartShowsFullHealthEmptyManaAndTheFirstMove) {
  EXPECT_EQ(TextAt(kHpText), "1000");
  EXPECT_FLOAT_EQ(FillAt(kHpBar), 1);
  EXPECT_EQ(TextAt(kManaText), "0");
  EXPECT_FLOAT_EQ(FillAt(kManaBar), 0);
  // The counter shows the move being made, finished moves plus one, against the limit of 40.
  EXPECT_EQ(TextAt(kTurnText), "1/40");
  EXPECT_FALSE(Shown(kLowHealth));
}

// A gem's heal waits for its effect to reach the bar; every other heal shows at once.
TEST_F(HudTest, GemHealsMoveTheHpBarOnlyWhenTheirEffectArrives) {
  struct Case {
    RegenHPType source;
    const char* textBeforeArrival;
    float fillBeforeArrival;
  };
  const Case cases[] = {
      {RegenHPType::FromTile, "500", 0.5f},
      {RegenHPType::Other, "540", 0.54f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.source));
    // Written straight to the field, so the HUD is not told; the 500 damage that follows brings
    // text and bar in line.
    player->currentHp = 1000;
    player->PlayerTakeDamage(500, TypeDamage::Physic);
    Settle();
    ASSERT_EQ(TextAt(kHpText), "500");

    player->PlayerRegenHp(40, c.source);
    Settle();
    EXPECT_EQ(TextAt(kHpText), c.textBeforeArrival);
    EXPECT_NEAR(FillAt(kHpBar), c.fillBeforeArrival, 1e-4);

    PostGemReached(40, 0);
    Settle();
    EXPECT_EQ(TextAt(kHpText), "540");
    EXPECT_NEAR(FillAt(kHpBar), 0.54f, 1e-4);
  }
}

TEST_F(HudTest, GemManaMovesTheManaBarOnlyWhenItsEffectArrives) {
  // 50 of 200 mana is a quarter of the bar, but only the unit knows of it until the event comes.
  player->PlayerRegenMana(50, RegenManaType::FromTile);
  Settle();
  EXPECT_EQ(TextAt(kManaText), "0");
  EXPECT_FLOAT_EQ(FillAt(kManaBar), 0);
  PostGemReached(0, 50);
  Settle();
  EXPECT_EQ(TextAt(kManaText), "50");
  EXPECT_NEAR(FillAt(kManaBar), 0.25f, 1e-4);
}

// A gem skill's results reach the bars when the flights of its gems arrive (a red gem at the boss,
// a green one at the HP icon); none of them lands within the first 0.7 s.
TEST_F(HudTest, AFiredGemSkillReachesTheBarsWhenItsGemsArrive) {
  // The field is set without telling the HUD, so the text can still read 1000 while the unit holds
  // 500 and then 540.
  player->currentHp = 500;
  player->PlayerRegenHp(40, RegenHPType::FromTile);
  const int32_t dealt = enemy->EnemyTakeDamage(900, TypeDamage::Physic);
  // The event repeats amounts the units have already taken, the 40 healed and the damage returned
  // above, and carries them to the HUD.
  DataActiveSkillGem data(1, {&battle.Cell(0, 0), &battle.Cell(2, 1)}, 1, 1);
  data.hpRegen = 40;
  data.physicDmgDeal = dealt;
  EventDispatcher::Instance().PostEvent(EventID::ACTIVE_SKILL_GEM, player, data);

  battle.Frames(40);
  EXPECT_EQ(TextAt(kHpText), "1000");
  EXPECT_EQ(TextAt("BattleCanvas/EnemyUI/HpLabel"), "x2");
  EXPECT_FLOAT_EQ(FillAt("BattleCanvas/EnemyUI/Bar0"), 1);

  // 160 frames in total, about 2.7 s. The boss is at 2100: two full layers of 1000 and 100 left in
  // the top one, hence 0.1.
  battle.Frames(120);
  EXPECT_EQ(TextAt(kHpText), "540");
  EXPECT_NEAR(FillAt("BattleCanvas/EnemyUI/Bar0"), 0.1f, 1e-4);
}

TEST_F(HudTest, LowHealthOverlayShowsAtAQuarterOfHitPointsOrLess) {
  struct Case {
    int32_t damage;
    int32_t healAfter;
    bool shown;
  };
  const Case cases[] = {
      {750, 0, true},    // 25%
      {740, 0, false},   // 26%
      {750, 10, false},  // 25%, then healed to 26%
      {1000, 0, true},   // dead
  };
  for (const Case& c : cases) {
    // Joins both numbers into one label: 750 damage with a heal of 10 is traced as 750010.
    SCOPED_TRACE(c.damage * 1000 + c.healAfter);
    player->currentHp = 1000;
    // A heal of 0 serves as a refresh: it sends the refilled value to the HUD, so the overlay of
    // the case before is down when this one starts.
    player->PlayerRegenHp(0, RegenHPType::Other);
    Settle();
    ASSERT_FALSE(Shown(kLowHealth));
    player->PlayerTakeDamage(c.damage, TypeDamage::Magic);
    Settle();
    if (c.healAfter > 0) {
      // The overlay has to be up before the heal, otherwise its absence at the end would prove
      // nothing about healing.
      ASSERT_TRUE(Shown(kLowHealth));
      player->PlayerRegenHp(c.healAfter, RegenHPType::Other);
      Settle();
    }
    EXPECT_EQ(Shown(kLowHealth), c.shown);
    EXPECT_EQ(PlayerUI::Instance()->isLowHealth, c.shown);
  }
}

TEST_F(HudTest, MoveCounterTurnsToDangerFiveMovesFromTheLimit) {
  struct Case {
    int32_t movesDone;  // the counter then shows movesDone + 1
    int32_t addedMoves;
    const char* text;
    bool danger;
  };
  // The boundary is 35 of 40, exactly five apart; 34 leaves six. With the limit raised to 45, 35
  // is ten short and there is no danger.
  const Case cases[] = {
      {33, 0, "34/40", false},
      {34, 0, "35/40", true},
      {40, 0, "41/40", true},
      {34, 5, "35/45", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    player->maxTurnMove = 40;
    player->currentTurn = c.movesDone;
    player->UpdateTurnMove();
    // The limit grows after the counter has been updated, so the 35/45 case first counts as 35/40,
    // and the added moves have to lift the danger again.
    if (c.addedMoves != 0) player->AddMaxTurnMove(c.addedMoves);
    Settle();
    EXPECT_EQ(TextAt(kTurnText), c.text);
    EXPECT_EQ(PlayerUI::Instance()->isTurnDanger, c.danger);
    // The move danger uses the same overlay as low health; the player is unhurt here, so only the
    // counter can bring it up.
    EXPECT_EQ(Shown(kLowHealth), c.danger);
  }
}

TEST_F(HudTest, ManaBarFollowsTheRemainderOfTheMaximum) {
  struct Case {
    int32_t gained;
    const char* text;
    float fill;
  };
  const Case cases[] = {
      {0, "0", 0},
      {1, "1", 0.005f},
      {100, "100", 0.5f},
      {200, "200", 1},  // exactly full is a full bar, not an empty one
      {500, "200", 1},  // clamped at the maximum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // More than the 200 maximum, so the mana ends at 0 whatever the last case left. The second
    // case, reading 1, shows that it does not go below.
    player->PlayerReduceMana(1000);
    player->PlayerRegenMana(c.gained, RegenManaType::Other);
    Settle();
    EXPECT_EQ(TextAt(kManaText), c.text);
    EXPECT_NEAR(FillAt(kManaBar), c.fill, 1e-4);
  }
  // A whole multiple of the maximum counts as full, so 400 of 200 gives 1. Otherwise the remainder
  // is shown, 250 leaving 50 of 200, and a maximum of 0 gives an empty bar.
  EXPECT_FLOAT_EQ(PlayerUI::ManaFill(400, 200), 1);
  EXPECT_FLOAT_EQ(PlayerUI::ManaFill(250, 200), 0.25f);
  EXPECT_FLOAT_EQ(PlayerUI::ManaFill(10, 0), 0);
}

// Three layers of 1000 each; the top one (Bar0) drains first and fills last.
TEST_F(HudTest, BossBarShowsLayersAndTheDoubleLabelAboveHalf) {
  struct Case {
    int32_t hp;
    float bars[3];
    const char* label;
  };
  // At 1501 the bottom layer is full and the middle one holds 501 of 1000. Half of 3000 is 1500,
  // and the label is already gone at exactly that value.
  const Case cases[] = {
      {3000, {1, 1, 1}, "x2"},
      {2100, {0.1f, 1, 1}, "x2"},
      {1501, {0, 0.501f, 1}, "x2"},
      {1500, {0, 0.5f, 1}, ""},
      {400, {0, 0, 0.4f}, ""},
      {0, {0, 0, 0}, ""},
      {2100, {0.1f, 1, 1}, "x2"},  // healed back up from nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    // Damage is followed by OnInteractGemHit to bring it to the bar, while healing shows without
    // it. The first case equals the current 3000, so neither branch runs.
    if (c.hp < enemy->currentHp) {
      enemy->EnemyTakeDamage(enemy->currentHp - c.hp, TypeDamage::Physic);
      enemy->OnInteractGemHit();
    } else if (c.hp > enemy->currentHp) {
      enemy->EnemyHealing(c.hp - enemy->currentHp);
    }
    Settle();
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(FillAt("BattleCanvas/EnemyUI/Bar" + std::to_string(j)), c.bars[j], 1e-4) << "Bar" << j;
    EXPECT_EQ(TextAt("BattleCanvas/EnemyUI/HpLabel"), c.label);
  }
  EXPECT_FLOAT_EQ(EnemyUI::Instance()->value1BarHp, 1000);
}

TEST_F(HudTest, HealingRefillsTheBossBarFromTheBottomLayerUp) {
  // Leaves 200 hit points, all in the bottom layer, which therefore starts the refill at 0.2.
  enemy->EnemyTakeDamage(2800, TypeDamage::Physic);
  enemy->OnInteractGemHit();
  Settle();
  enemy->EnemyHealing(2800);
  battle.Frames(10);  // within the first 0.25 s step
  EXPECT_GT(FillAt("BattleCanvas/EnemyUI/Bar2"), 0.2f);
  EXPECT_FLOAT_EQ(FillAt("BattleCanvas/EnemyUI/Bar1"), 0);
  EXPECT_FLOAT_EQ(FillAt("BattleCanvas/EnemyUI/Bar0"), 0);
  Settle();
  for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(FillAt("BattleCanvas/EnemyUI/Bar" + std::to_string(j)), 1);
}

TEST_F(HudTest, TappingTheBossBarShowsItsHitPointsForThreeSeconds) {
  enemy->EnemyTakeDamage(900, TypeDamage::Physic);
  enemy->OnInteractGemHit();
  Object("BattleCanvas/EnemyUI/HpBarBack").GetComponent<Engine::Button>()->ClickInvoke();
  EXPECT_EQ(TextAt("BattleCanvas/EnemyUI/HpLabel"), "2100/3000");
  // The boss drops to 1400, yet the label keeps the 2100 it took at the tap.
  enemy->EnemyTakeDamage(700, TypeDamage::Physic);
  enemy->OnInteractGemHit();
  battle.Frames(170);
  EXPECT_EQ(TextAt("BattleCanvas/EnemyUI/HpLabel"), "2100/3000");
  // 170 frames are about 2.83 s and 190 about 3.17 s, so the three seconds end in between. The
  // label then goes by the present 1400, below half, and is empty.
  battle.Frames(20);
  EXPECT_EQ(TextAt("BattleCanvas/EnemyUI/HpLabel"), "");
}

TEST_F(HudTest, SkillReadyNoticeShowsAtOneMoveLeftUntilTheCountdownRestarts) {
  const char* notice = "BattleCanvas/NoticeSkillReady";
  struct Step {
    int reduce;  // moves counted before the check (-1: the next skill is selected)
    const char* movesLeft;
    int pips;
    bool shown;
  };
  // The countdown starts at 4. The notice belongs to exactly one move left: it is off again at 0,
  // and selecting the next skill sets 4 anew.
  const Step steps[] = {
      {0, "4", 4, false}, {2, "2", 2, false}, {1, "1", 1, true}, {1, "0", 0, false}, {-1, "4", 4, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.movesLeft);
    if (s.reduce < 0) enemy->GetNextSkill();
    for (int i = 0; i < s.reduce; ++i) enemy->ReduceTurnMove();
    EXPECT_EQ(TextAt("BattleCanvas/EnemyUI/NextTurn"), s.movesLeft);
    int pips = 0;
    // Goes over eight pips, not just the expected ones, so a pip left on from a higher count is
    // noticed.
    for (int i = 0; i < 8; ++i) pips += Shown("BattleCanvas/EnemyUI/Pips/Pip" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(pips, s.pips);
    EXPECT_EQ(Shown(notice), s.shown);
    EXPECT_EQ(battle.ui->IsNoticeSkillShown(), s.shown);
  }
  // A stun that puts the turn off hides it as well.
  enemy->ReduceTurnMove();
  enemy->ReduceTurnMove();
  enemy->ReduceTurnMove();
  ASSERT_TRUE(Shown(notice));
  enemy->DelayTurnMove(2);
  EXPECT_FALSE(Shown(notice));
}

TEST_F(HudTest, NextSkillIconFollowsTheSelectedSkill) {
  Engine::GameObject& icon = Object("BattleCanvas/EnemyUI/SkillIcon");
  enemy->onChangeIconSkill("icon_sword");
  EXPECT_TRUE(icon.activeSelf());
  EXPECT_EQ(icon.GetComponent<Engine::Image>()->sprite, "icon_sword");
  // A name without a picture is still stored as given, but the image falls back to icon_magic.
  enemy->onChangeIconSkill("no_such_picture");
  EXPECT_EQ(EnemyUI::Instance()->iconSkill, "no_such_picture");
  EXPECT_EQ(icon.GetComponent<Engine::Image>()->sprite, "icon_magic");
  enemy->onChangeIconSkill("");
  EXPECT_FALSE(icon.activeSelf());
}

TEST_F(HudTest, FloatingNumbersShowTheirValueThenGoBackToThePool) {
  Engine::GameObject& layer = Object("BattleCanvas/FloatingTexts");
  auto activeNumbers = [&layer] {
    std::vector<std::string> texts;
    for (const auto& child : layer.children())
      if (child->activeSelf()) texts.push_back(child->GetComponent<Engine::Text>()->text);
    return texts;
  };
  player->PlayerTakeDamage(120, TypeDamage::Magic);
  // 28 frames are about 0.47 s and 32 about 0.53 s, which brackets the half-second delay of the
  // damage number.
  battle.Frames(28);
  EXPECT_TRUE(activeNumbers().empty());
  battle.Frames(4);  // 0.5 s after the hit: shown as physical damage
  EXPECT_EQ(activeNumbers(), std::vector<std::string>{"-120"});
  // The boss is already at its maximum of 3000, and the number still shows the 300 it was offered.
  enemy->EnemyHealing(300);
  player->PlayerShowHpRegen(25);
  EXPECT_EQ(activeNumbers(), (std::vector<std::string>{"-120", "+300", "+25"}));
  Settle();
  EXPECT_TRUE(activeNumbers().empty());
  EXPECT_EQ(layer.childCount(), 3u);

  CompanionSkill::onBabyActiveText(TypeText::TextMana, 15);
  EXPECT_EQ(activeNumbers(), std::vector<std::string>{"+15"});
  EXPECT_EQ(layer.childCount(), 3u);  // a finished number was reused
}

TEST_F(HudTest, OverlaysAndIndicatorsFollowTheirCalls) {
  const char* hurt = "BattleCanvas/PlayerUI/HurtOverlay";
  PlayerUI::OnBossSkillLanded();
  // The overlay comes up after about 0.2 s: 11 frames are 0.18 s, 13 frames 0.22 s.
  battle.Frames(11);
  EXPECT_FALSE(Shown(hurt));
  battle.Frames(2);
  EXPECT_TRUE(Shown(hurt));
  battle.ui->TurnOffImgHurt();
  Settle();
  EXPECT_FALSE(Shown(hurt));

  const char* hpCurse = "BattleCanvas/PlayerUI/HpCurse";
  const char* boardCurse = "BattleCanvas/PlayerUI/BoardCurse";
  EventDispatcher::Instance().PostEvent(EventID::ACTIVE_CURSE_NEGATE_REGEN_HP, enemy);
  // The curse mark waits about 2.5 s: 145 frames are 2.42 s, 155 frames 2.58 s.
  battle.Frames(145);
  EXPECT_FALSE(Shown(hpCurse));
  battle.Frames(10);
  EXPECT_TRUE(Shown(hpCurse));
  EXPECT_TRUE(Shown(boardCurse));
  player->PlayerRegenHp(10, RegenHPType::Other);  // no curse buff: heals and hides them
  EXPECT_FALSE(Shown(hpCurse));
  EXPECT_FALSE(Shown(boardCurse));

  battle.ui->ActiveBoardBlock();
  Settle();
  EXPECT_TRUE(Shown("BattleCanvas/BoardBlock"));
  battle.ui->ActiveBoardNormal();
  Settle();
  EXPECT_FALSE(Shown("BattleCanvas/BoardBlock"));
}

TEST_F(HudTest, CancelBoosterButtonEndsTargetingModeAndHides) {
  // The callback does nothing; the call only puts the battle into targeting mode so that the tap
  // has something to end.
  battle.gamePlay->ActiveItemInteractGem([](TileComponent&) {});
  battle.ui->ActiveBtnCancelBooster();
  ASSERT_TRUE(Shown("BattleCanvas/CancelBooster"));
  Object("BattleCanvas/CancelBooster").GetComponent<Engine::Button>()->ClickInvoke();
  EXPECT_FALSE(battle.gamePlay->isActiveItemInteractGem);
  EXPECT_FALSE(Shown("BattleCanvas/CancelBooster"));
}

TEST_F(HudTest, BuffIconsAppearInEachUnitsBar) {
  BuffInformation buff;
  buff.nameBuff = NameBuff::PLAYER_BUFF_PHYSIC;
  buff.durationBuff = 2;
  buff.iconBuff = "icon_sword";
  player->buffHandler->AddBuff(buff);
  enemy->buffHandler->AddBuff(buff);
  EXPECT_EQ(Object("BattleCanvas/PlayerUI/BuffBar").childCount(), 1u);
  EXPECT_EQ(Object("BattleCanvas/EnemyUI/BuffBar").childCount(), 1u);
}

TEST_F(HudTest, TappingABuffIconTellsWhatItDoesForThreeSeconds) {
  BuffInformation buff;
  buff.nameBuff = NameBuff::BOSS_BUFF_ARMOUR;
  buff.durationBuff = 2;
  buff.desBuff = "Armour +20%";
  enemy->buffHandler->AddBuff(buff);
  battle.Frames(1);
  // The icon's object is named Buff_ followed by the enumerator, which is how it is found here.
  Object("BattleCanvas/EnemyUI/BuffBar/Buff_BOSS_BUFF_ARMOUR").GetComponent<Engine::Button>()->ClickInvoke();
  EXPECT_TRUE(Shown("BattleCanvas/BuffTip"));
  EXPECT_EQ(TextAt("BattleCanvas/BuffTip/Text"), "Armour +20%");
  battle.Frames(170);
  EXPECT_TRUE(Shown("BattleCanvas/BuffTip"));
  battle.Frames(20);
  EXPECT_FALSE(Shown("BattleCanvas/BuffTip"));
}

TEST_F(HudTest, DestroyedHudLeavesNoListenersAndOnlyClearsItsOwnCallbacks) {
  EventDispatcher& bus = EventDispatcher::Instance();
  // Taken while the HUD is alive, so its three listeners are included and must come off this
  // number.
  const size_t before = bus.ListenerCount();
  bool otherCalled = false;
  // Another screen took one slot after the HUD: it must survive the HUD's teardown.
  Enemy::onChangeTurnMove = [&otherCalled](int32_t) { otherCalled = true; };

  Engine::GameObject::Destroy(&Object("BattleCanvas/PlayerUI"));
  Engine::GameObject::Destroy(&Object("BattleCanvas/EnemyUI"));
  Engine::GameObject::Destroy(&Object("BattleCanvas/VFXController"));
  battle.Frames(1);

  // The three events the HUD listened to are gone from the bus, not merely skipped.
  EXPECT_EQ(bus.ListenerCount(), before - 3);
  EXPECT_EQ(PlayerUI::Instance(), nullptr);
  EXPECT_FALSE(Player::onChangeBarHp);
  EXPECT_FALSE(Player::onChangeBarMana);
  EXPECT_FALSE(Player::onUpdateTurnMove);
  EXPECT_FALSE(Enemy::onChangeBarHp);
  EXPECT_FALSE(CompanionSkill::onBabyActiveText);
  // Calls the slot taken over above; the flag turns true only if the teardown left that callback
  // in place.
  enemy->ReduceTurnMove();
  EXPECT_TRUE(otherCalled);

  // The three events the HUD listened to are sent once more with its objects gone, and the damage
  // runs with the player's bar callbacks empty. The 60 frames let delayed work come due.
  PostGemReached(40, 40);
  bus.PostEvent(EventID::ACTIVE_CURSE_NEGATE_REGEN_HP, enemy);
  bus.PostEvent(EventID::ACTIVE_SKILL_GEM, enemy, DataActiveSkillGem(1, {}, 1, 1));
  player->PlayerTakeDamage(10, TypeDamage::Physic);
  battle.Frames(60);
  EXPECT_EQ(bus.ListenerCount(), before - 3);
}

}  // namespace
}  // namespace Vexlar
