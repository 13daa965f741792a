#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/effects/BoardEffects.h"
#include "battle/effects/BusyEffects.h"
#include "battle/loop/BattleFixture.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "battle/resolve/GemSkillSeam.h"
#include "combat/TwoUnits.h"
#include "combat/battle/BossRig.h"
#include "combat/battle/CombatUnits.h"
#include "combat/hud/BattleHud.h"
#include "combat/hud/HudBattle.h"
#include "combat/presentation/BossPresentation.h"
#include "combat/presentation/VFXBossInGame.h"
#include "combat/presentation/VFXController.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "core/EventDispatcher.h"
#include "data/DesignRecords.h"
#include "data/progress/PlayerTempData.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "services/pool/Pool.h"
#include "support/EventProbe.h"

namespace Vexlar {
namespace {

// The open board's top row is R R B R Y, its second B Y G B G: red gems fly at the boss, green and
// yellow ones at the player's bars.
class VFXControllerTest : public Testing::HudBattleTest {
 protected:
  VFXControllerTest() : HudBattleTest(5) {
    battle.Frames(120);  // the opening is over
    arrived = &probe.Listen(EventID::PLAYER_SOURCE_ACTIVE_HIT_TEXT);
  }

  TileList Cells(std::initializer_list<std::pair<int, int>> at) const {
    TileList list;
    for (auto [x, y] : at) list.emplace_back(&battle.Cell(x, y));
    return list;
  }
  void Fire(const DataActiveSkillGem& data) {
    EventDispatcher::Instance().PostEvent(EventID::ACTIVE_SKILL_GEM, player, data);
  }
  static std::vector<Engine::GameObject*> Busy(std::string_view name) { return Testing::BusyEffects(name); }
  static std::vector<std::string> Numbers() {
    std::vector<std::string> texts;
    const Engine::GameObject* layer = Engine::GameObject::Find("BattleCanvas/FloatingTexts");
    if (layer == nullptr) return texts;
    for (const auto& child : layer->children())
      if (child->activeSelf()) texts.push_back(child->GetComponent<Engine::Text>()->text);
    return texts;
  }
  static const std::string& HpText() {
    return Engine::GameObject::Find("BattleCanvas/PlayerUI/HpText")->GetComponent<Engine::Text>()->text;
  }
  int TimesArrived(int32_t timeActive) const {
    int n = 0;
    for (const std::any& post : *arrived) n += std::any_cast<DataActiveSkillGem>(post).timeActive == timeActive ? 1 : 0;
    return n;
  }

  Testing::EventProbe probe;
  std::vector<std::any>* arrived = nullptr;
};

TEST(VFXControllerShare, EachFiringTakesEveryNthCellInTurn) {
  Testing::BattleFixture battle;
  battle.Begin(Testing::kOpenBoard);
  struct Case {
    int cells;
    int32_t total;
    int32_t time;
    std::vector<int> expected;  // indices into the list
  };
  const Case cases[] = {
      {4, 2, 1, {0, 2}}, {4, 2, 2, {1, 3}}, {5, 3, 1, {0, 3}}, {5, 3, 3, {2}}, {3, 1, 1, {0, 1, 2}}, {2, 4, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cells) + " cells, firing " + std::to_string(c.time) + " of " +
                 std::to_string(c.total));
    TileList cells;
    for (int i = 0; i < c.cells; ++i) cells.emplace_back(&battle.Cell(i, 4));
    const TileList share = VFXController::ShareOf(DataActiveSkillGem(1, cells, c.total, c.time));
    ASSERT_EQ(share.size(), c.expected.size());
    for (size_t k = 0; k < share.size(); ++k)
      EXPECT_EQ(share[k].Get(), cells[static_cast<size_t>(c.expected[k])].Get());
  }
}

// A line of four fires twice: each firing flies its own two gems, and each reports once they land.
TEST_F(VFXControllerTest, ALineOfFourFiringTwiceFliesTwoGemsPerFiring) {
  const TileList line = Cells({{0, 0}, {1, 0}, {3, 0}, {0, 4}});  // four red gems
  DataActiveSkillGem first(1, line, 2, 1);
  first.physicDmgDeal = 30;
  DataActiveSkillGem second(1, line, 2, 2);
  second.physicDmgDeal = 30;

  Fire(first);
  std::vector<Engine::GameObject*> flying = Busy(BoardEffects::kRedGem);
  ASSERT_EQ(flying.size(), 2u);
  EXPECT_EQ(flying[0]->transform().position(), battle.Cell(0, 0).WorldPosition());
  EXPECT_EQ(flying[1]->transform().position(), battle.Cell(3, 0).WorldPosition());
  Fire(second);
  EXPECT_EQ(Busy(BoardEffects::kRedGem).size(), 4u);
  // The gems are cleared at once; their flights go on and still report.
  for (const Engine::Ref<TileComponent>& cell : line) cell->Child().RemoveChildTile();

  battle.Frames(40);  // no red flight lands within 0.7 s
  EXPECT_TRUE(arrived->empty());
  battle.Frames(40);
  EXPECT_EQ(TimesArrived(1), 1);
  EXPECT_EQ(TimesArrived(2), 1);
  EXPECT_EQ(arrived->size(), 2u);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"-30", "-30"}));
}

TEST_F(VFXControllerTest, FlightsGoBackToThePoolAndAreReused) {
  const size_t copies = Pool::Ins()->Slot(BoardEffects::kHealGem)->poolQueue.size();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    DataActiveSkillGem heal(1, Cells({{2, 1}, {4, 1}}), 1, 1);
    heal.hpRegen = 10;
    Fire(heal);
    EXPECT_EQ(Busy(BoardEffects::kHealGem).size(), 2u);
    battle.Frames(90);
    EXPECT_TRUE(Busy(BoardEffects::kHealGem).empty());
  }
  EXPECT_EQ(Pool::Ins()->Slot(BoardEffects::kHealGem)->poolQueue.size(), copies);
  EXPECT_EQ(arrived->size(), 3u);
}

// The healing curse hides the healing number, but the heal itself still reaches the bar.
TEST_F(VFXControllerTest, HealingNumbersAreHiddenUnderTheHealingCurseWhileTheBarStillMoves) {
  struct Case {
    bool cursed;
    std::vector<std::string> numbers;
  };
  const Case cases[] = {{false, {"+40"}}, {true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursed);
    if (c.cursed) {
      BuffInformation curse;
      curse.nameBuff = NameBuff::BOSS_CURSE_NEGATE_HEALING;
      curse.durationBuff = 5;
      player->buffHandler->AddBuff(curse);
    }
    player->currentHp = 500;
    player->PlayerRegenHp(0, RegenHPType::Other);
    battle.Frames(60);
    player->currentHp = 540;  // what the healing skill did when it fired
    DataActiveSkillGem heal(1, Cells({{2, 1}}), 1, 1);
    heal.hpRegen = 40;
    Fire(heal);
    battle.Frames(80);  // a heal flight lands within 1.2 s
    EXPECT_EQ(HpText(), "540");
    EXPECT_EQ(Numbers(), c.numbers);
    battle.Frames(60);
  }
}

// Nothing to wait for: no cells, or a tapped special gem (its colour flies nothing).
TEST_F(VFXControllerTest, AFiringWithNothingToFlyReportsAndShowsItsNumbersAtOnce) {
  battle.LayOut(
      "S R B R Y\n"
      "B Y G B G\n"
      "Y G Y Y R\n"
      "G B R G B\n"
      "R Y B R Y\n");
  battle.Frames(60);
  struct Case {
    const char* name;
    TileList cells;
  };
  const Case cases[] = {{"no cells", {}}, {"special gem", Cells({{0, 0}})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arrived->clear();
    DataActiveSkillGem data(0, c.cells, 1, 1);
    data.magicDmgDeal = 75;
    data.hpRegen = 20;
    Fire(data);
    EXPECT_EQ(arrived->size(), 1u);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"-75", "+20"}));
    battle.Frames(90);
  }
}

TEST_F(VFXControllerTest, ManaFlightsLandOnTheHudsManaIcon) {
  EXPECT_TRUE(battle.gamePlay->hpIconCanvas);
  EXPECT_TRUE(battle.gamePlay->manaIconCanvas);
  DataActiveSkillGem mana(1, Cells({{1, 1}}), 1, 1);  // a yellow gem
  mana.manaRegen = 5;
  Fire(mana);
  battle.Frames(75);
  const Engine::GameObject* marker = Engine::GameObject::Find(BoardEffects::kManaIconWorld);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(arrived->size(), 1u);
  // The marker lies where the HUD's mana icon is seen.
  EXPECT_EQ(marker->transform().position(),
            BoardEffects::WorldPointOfCanvasObject(battle.gamePlay->manaIconCanvas.Get(), {}));
}

// With the boss's rig in place, red flights aim at its body, the boss's board effects at the board's
// centre, and a target spoil's strike plays the boss's strike at that cell.
TEST(VFXControllerInstall, TheBossRigGetsAHitPointTheBoardCentreAndTheTargetStrike) {
  Testing::BattleFixture battle;
  battle.Begin(Testing::kOpenBoard);
  PlayerTempData stats;
  const Testing::TwoUnits two = Testing::MakeTwoUnits(stats);
  Engine::GameObject& anchor = Engine::GameObject::Create("EnemyAnchor");
  anchor.transform().localPosition = {0, 3.4f};
  auto& rig = anchor.AddComponent<Engine::SkeletonAnimation>(BattleBossSkeleton(BossSkill::Valkyrie));
  InstallBossPresentation(rig, BossSkill::Valkyrie);
  two.enemy->skeletonEnemy = &rig;
  Engine::Random random{1};
  CombatUnits units(two.player, two.enemy, battle.board, random);
  InstallBattleHud(battle.ui->gameObject(), *battle.gamePlay, units);

  const Engine::GameObject* hitPoint = battle.gamePlay->TargetHitEnemy.Get();
  ASSERT_NE(hitPoint, nullptr);
  EXPECT_EQ(hitPoint->parent(), &anchor);
  EXPECT_GT(hitPoint->transform().position().y, anchor.transform().position().y);
  auto* effects = anchor.GetComponent<VFXBossInGame>();
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->boardCentre, battle.board->WorldCentre());

  ASSERT_TRUE(ChildTile::onTargetStrike);
  EXPECT_EQ(effects->PendingCount(), 0);
  ChildTile::onTargetStrike(battle.Cell(2, 3));
  EXPECT_EQ(effects->PendingCount(), 1);  // the impact follows the bullet

  // The hook goes with the battle's effects.
  Engine::GameObject::Destroy(Engine::GameObject::Find("BattleCanvas/VFXController"));
  battle.Frames(1);
  EXPECT_FALSE(ChildTile::onTargetStrike);
  Player::ClearCallbacks();
  Enemy::ClearCallbacks();
}

}  // namespace
}  // namespace Vexlar
