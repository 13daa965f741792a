/*
 * Checks how a BuffHandler adds, refreshes, sums and expires timed buffs on a running engine,
 * first as plain data and then with icons. Buffs enter through AddBuff and leave through
 * ReduceBuffDuration; the tests read the outcome from listBuff, the per-type totals and the
 * children of the bar object. The handler keeps pointers to the records it is given, so the tests
 * hold them in named locals. Icon tests set posBuffPlayer before adding a buff and flush destroys
 * before counting children.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "combat/buffs/BuffHandler.h"
#include "data/DesignRecords.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace Vexlar {
namespace {

// Keep the result in a named local instead of passing it straight to AddBuff: the handler stores
// the record's address, as the buffInfo checks show. The description is left for the caller to
// fill in.
BuffInformation MakeBuff(NameBuff name, std::map<TypeBuff, int32_t> values, int32_t duration,
                         std::string icon = "icon_buff") {
  BuffInformation info;
  info.nameBuff = name;
  info.dataBuff.map() = std::move(values);
  info.durationBuff = duration;
  info.iconBuff = std::move(icon);
  return info;
}

class BuffHandlerFixture : public ::testing::Test {
 protected:
  // Declared before handler because members are built in order, so the runtime is up when the next
  // initialiser creates a GameObject.
  Engine::Runtime runtime;
  BuffHandler& handler = Engine::GameObject::Create("Unit").AddComponent<BuffHandler>();
};

using BuffModel = BuffHandlerFixture;

TEST_F(BuffModel, EveryTypeReadsZeroBeforeAnyBuff) {
  EXPECT_EQ(handler.GetDataTypeBuff(TypeBuff::MaxHp), 0);
  EXPECT_EQ(handler.dictTotalBuff().size(), 12u);
  for (const auto& [type, total] : handler.dictTotalBuff()) EXPECT_EQ(total, 0) << static_cast<int>(type);
  EXPECT_FALSE(handler.CheckContainTypeBuff(NameBuff::CurseSilence));
}

TEST_F(BuffModel, RefreshResetsTheDurationAndKeepsTheFirstValues) {
  const BuffInformation first = MakeBuff(NameBuff::BOSS_BUFF_PHYSIC, {{TypeBuff::IncPhys, 30}}, 3);
  const BuffInformation again = MakeBuff(NameBuff::BOSS_BUFF_PHYSIC, {{TypeBuff::IncPhys, 50}}, 2);
  handler.AddBuff(first);
  // Same name, so the entry is refreshed and not doubled: the duration becomes 2, not 3 + 2 = 5,
  // while buffInfo and the total of 30 stay with the first record.
  handler.AddBuff(again);
  ASSERT_EQ(handler.listBuff().size(), 1u);
  EXPECT_EQ(handler.listBuff()[0].duration, 2) << "reset, not added";
  EXPECT_EQ(handler.listBuff()[0].buffInfo, &first);
  EXPECT_EQ(handler.GetDataTypeBuff(TypeBuff::IncPhys), 30);
  EXPECT_TRUE(handler.CheckContainTypeBuff(NameBuff::BOSS_BUFF_PHYSIC));
}

TEST_F(BuffModel, SumsAddUpOverNamesAndFollowExpiry) {
  const BuffInformation shortCurse = MakeBuff(NameBuff::BOSS_CURSE_REDUCE_PHYSIC_DMG, {{TypeBuff::IncArmour, -20}}, 1);
  const BuffInformation longCurse =
      MakeBuff(NameBuff::BOSS_CURSE_DARK_ORDER, {{TypeBuff::IncArmour, -20}, {TypeBuff::IncMagic, 15}}, 3);
  handler.AddBuff(shortCurse);
  handler.AddBuff(longCurse);
  EXPECT_EQ(handler.GetDataTypeBuff(TypeBuff::IncArmour), -40);
  EXPECT_EQ(handler.GetDataTypeBuff(TypeBuff::IncMagic), 15);
  EXPECT_EQ(handler.GetDataTypeBuff(TypeBuff::IncRes), 0) << "types missing from a record add nothing";

  // Brings the short curse from 1 to 0 and the long one from 3 to 2, so of the -40 only the long
  // curse's -20 is left.
  handler.ReduceBuffDuration();
  EXPECT_EQ(handler.GetDataTypeBuff(TypeBuff::IncArmour), -20);
  EXPECT_FALSE(handler.CheckContainTypeBuff(NameBuff::BOSS_CURSE_REDUCE_PHYSIC_DMG));
  handler.ReduceBuffDuration();
  handler.ReduceBuffDuration();
  EXPECT_TRUE(handler.listBuff().empty());
  EXPECT_EQ(handler.GetDataTypeBuff(TypeBuff::IncArmour), 0);
  EXPECT_EQ(handler.GetDataTypeBuff(TypeBuff::IncMagic), 0);
}

// A duration of d lasts max(d, 1) count-downs: one given during a move after which the boss acts
// with duration 2 has 1 left when the boss's turn begins and is gone at the next accepted move.
TEST_F(BuffModel, ABuffLastsUntilTheCountDownThatBringsItToZero) {
  struct Case {
    int32_t duration;
    int countDownsLasted;
  };
  // Durations of 0 and -1 behave like 1: AddBuff does not reject them, and the first count-down
  // removes them.
  const Case cases[] = {{-1, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}};
  for (const Case& c : cases) {
    const BuffInformation info = MakeBuff(NameBuff::StunEnemy, {{TypeBuff::DelayTurn, 1}}, c.duration);
    handler.AddBuff(info);
    EXPECT_TRUE(handler.CheckContainTypeBuff(NameBuff::StunEnemy)) << "added even with duration " << c.duration;
    int countDowns = 0;
    // The bound of 10 ends the loop if the buff fails to expire; the check below then reports a
    // wrong count instead of the test hanging.
    while (handler.CheckContainTypeBuff(NameBuff::StunEnemy) && countDowns < 10) {
      handler.ReduceBuffDuration();
      ++countDowns;
    }
    EXPECT_EQ(countDowns, c.countDownsLasted) << "duration " << c.duration;
  }
}

TEST_F(BuffModel, WithoutABarOnlyTheModelExists) {
  const BuffInformation info = MakeBuff(NameBuff::BuffArmour, {{TypeBuff::IncArmour, 10}}, 2);
  handler.AddBuff(info);
  // With posBuffPlayer left unset the entry's icon handle stays empty, and no child is made under
  // the unit itself.
  EXPECT_FALSE(handler.listBuff()[0].icon);
  EXPECT_EQ(handler.gameObject().childCount(), 0u);
}

using BuffIcons = BuffHandlerFixture;

TEST_F(BuffIcons, OneIconPerActiveBuffUnderTheBarShowingTurnsLeft) {
  Engine::GameObject& bar = Engine::GameObject::Create("BuffBar");
  bar.AddComponent<Engine::RectTransform>();
  handler.posBuffPlayer = &bar;
  const BuffInformation physic = MakeBuff(NameBuff::BOSS_BUFF_PHYSIC, {{TypeBuff::IncPhys, 30}}, 1, "icon_physic");
  const BuffInformation armour = MakeBuff(NameBuff::BOSS_BUFF_ARMOUR, {{TypeBuff::IncArmour, 25}}, 3, "icon_armour");
  const BuffInformation armourAgain = MakeBuff(NameBuff::BOSS_BUFF_ARMOUR, {{TypeBuff::IncArmour, 90}}, 2, "icon_armour2");

  handler.AddBuff(physic);
  handler.AddBuff(armour);
  ASSERT_EQ(bar.childCount(), 2u);
  Buff* first = bar.Child(0)->GetComponent<Buff>();
  Buff* second = bar.Child(1)->GetComponent<Buff>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(bar.Child(0)->GetComponent<Engine::RectTransform>(), nullptr);
  EXPECT_EQ(first->nameBuff, NameBuff::BOSS_BUFF_PHYSIC);
  EXPECT_EQ(first->imgBuff->sprite, "icon_physic");
  EXPECT_EQ(first->textDuration->text, "1");
  EXPECT_EQ(second->buffInfo, &armour);
  EXPECT_EQ(handler.listBuff()[1].icon.Get(), second);

  handler.AddBuff(armourAgain);  // the refresh shows the new record's icon and duration on the same icon
  EXPECT_EQ(bar.childCount(), 2u);
  EXPECT_EQ(second->imgBuff->sprite, "icon_armour2");
  EXPECT_EQ(second->textDuration->text, "2");

  // The physic buff goes from 1 to 0 and expires, the armour buff from its refreshed 2 to 1. The
  // flush carries out the pending destroy, so it has to come before the children are counted.
  handler.ReduceBuffDuration();
  runtime.FlushDestroys();
  ASSERT_EQ(bar.childCount(), 1u) << "the expired buff's icon is gone";
  EXPECT_EQ(bar.Child(0)->GetComponent<Buff>(), second);
  EXPECT_EQ(second->textDuration->text, "1");
  EXPECT_EQ(second->duration, 1);

  handler.ReduceBuffDuration();
  runtime.FlushDestroys();
  EXPECT_EQ(bar.childCount(), 0u);
  EXPECT_TRUE(handler.listBuff().empty());
}

TEST_F(BuffIcons, DetailLogsTheDescription) {
  Engine::GameObject& bar = Engine::GameObject::Create("BuffBar");
  handler.posBuffPlayer = &bar;
  // Not const, since the description is added after MakeBuff. The record has no values at all, yet
  // it still becomes an entry with an icon.
  BuffInformation info = MakeBuff(NameBuff::BOSS_CURSE_NEGATE_HEALING, {}, 2);
  info.desBuff = "Heals have no effect";
  handler.AddBuff(info);
  Engine::LogCapture capture;
  handler.listBuff()[0].icon->ShowDetailBuff();
  EXPECT_TRUE(capture.Contains("Heals have no effect"));
}

}  // namespace
}  // namespace Vexlar
