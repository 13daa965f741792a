#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/DataEnums.h"
#include "data/GameSetting.h"
#include "data/progress/UpgradeFactories.h"
#include "data/progress/TalentWorkedValues.h"

namespace Vexlar {
namespace {

// The start values every talent grows from in these cases: the game's defaults.
GameSetting DefaultStarts() {
  GameSetting setting;
  setting.StartHP = 100;
  setting.StartMP = 10;
  setting.StartRegenHP = 100;
  setting.StartRegenMP = 10;
  setting.StartAtkMagic = 20;
  setting.StartAtkPhysic = 20;
  return setting;
}

TEST(FactoryTalentStatValue, DefaultStartsWithGemBaseThirtyAtLevelsOneTwoTen) {
  const GameSetting setting = DefaultStarts();
  for (const Testing::TalentWorkedValue& c : Testing::kTalentValuesWithGemBaseThirty) {
    SCOPED_TRACE(EnumName(c.type));
    EXPECT_EQ(FactoryTalentUpgradeStatValue::Value(setting, c.type, 1, 30), c.level1);
    EXPECT_EQ(FactoryTalentUpgradeStatValue::Value(setting, c.type, 2, 30), c.level2);
    EXPECT_EQ(FactoryTalentUpgradeStatValue::Value(setting, c.type, 10, 30), c.level10);
  }
  EXPECT_EQ(FactoryTalentUpgradeStatValue::Value(setting, TalentType::NONE, 10, 30), 0);
}

TEST(FactoryTalentStatValue, GrowthComesFromStartValuesForMaximaAndFromTheGemOtherwise) {
  // Without a gem, HP_MAX and MP_MAX still grow while regeneration and attack only keep their start
  // (MP_REGEN grows by one a level whatever the gem).
  struct Case {
    TalentType type;
    int32_t level5;
  };
  const Case cases[] = {
      {TalentType::HP_MAX, 100 + 4 * 16}, {TalentType::MP_MAX, 10 + 4 * 1}, {TalentType::HP_REGEN, 100},
      {TalentType::MP_REGEN, 10 + 4},     {TalentType::ATK_MAGIC, 20},      {TalentType::ATK_PHYSIC, 20},
  };
  const GameSetting setting = DefaultStarts();
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.type));
    EXPECT_EQ(FactoryTalentUpgradeStatValue::Value(setting, c.type, 5, 0), c.level5);
  }
  // Growth of the gem-driven talents rounds up: C(41 x 0.1f) = 5, C(41 x 0.05f) = 3.
  EXPECT_EQ(FactoryTalentUpgradeStatValue::Value(setting, TalentType::HP_REGEN, 3, 41), 100 + 41 + 2 * 5);
  EXPECT_EQ(FactoryTalentUpgradeStatValue::Value(setting, TalentType::ATK_PHYSIC, 3, 41), 20 + 41 + 2 * 3);
}

TEST(FactoryTalentPrice, OneGoldPriceOfTheCappedLevelTimesTheTypeStep) {
  struct Case {
    TalentType type;
    int32_t level;
    int32_t gold;
  };
  const Case cases[] = {
      {TalentType::HP_MAX, 1, 450},        {TalentType::MP_MAX, 1, 250},       {TalentType::HP_REGEN, 2, 500},
      {TalentType::MP_REGEN, 3, 1200},     {TalentType::ATK_MAGIC, 4, 3000},   {TalentType::ATK_PHYSIC, 20, 15000},
      {TalentType::ATK_PHYSIC, 25, 15000}, {TalentType::HP_MAX, 19, 19 * 450}, {TalentType::HP_MAX, 1000, 20 * 450},
      {TalentType::NONE, 5, 0},
  };
  const FactoryTalentUpgradeData factory;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.type)) + " level " + std::to_string(c.level));
    const UpgradeData price = factory.Execute(c.level, c.type);
    EXPECT_EQ(price.level, c.level);
    ASSERT_EQ(price.priceData.size(), 1u);
    EXPECT_EQ(price.priceData[0].price, c.gold);
    EXPECT_EQ(price.priceData[0].currency, Currency::GOLD);
  }
}

TEST(FactoryBabyBossStatValue, BonusOfEveryLevelUpToTwentyFive) {
  // v = 5 crosses every halfway case (2.5, 7.5, 12.5, 37.5, 62.5), all rounded to even.
  const std::vector<int32_t> valueFive{5,  7,  9,   11,  13,  20,  25,  30,  35,  40,  48,  55, 62,
                                       70, 78, 90, 100, 110, 120, 130, 142, 155, 168, 180, 192};
  const FactoryBabyBossStatUpgradeValue factory;
  for (int32_t level = 1; level <= 25; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(factory.Execute(5, level), valueFive[static_cast<size_t>(level - 1)]);
  }
  struct Case {
    int32_t level;
    int32_t bonus;
  };
  const Case valueTen[] = {{1, 10}, {2, 15}, {6, 45}, {25, 385}};
  for (const Case& c : valueTen) {
    SCOPED_TRACE("v 10, level " + std::to_string(c.level));
    EXPECT_EQ(factory.Execute(10, c.level), c.bonus);
  }
}

TEST(FactoryBabyBossStatValue, BracketBreakIsFiveRoundedSteps) {
  EXPECT_EQ(FactoryBabyBossStatUpgradeValue::GetValueIncBreak(5, 0.5f), 10);   // 5 x R(2.5)
  EXPECT_EQ(FactoryBabyBossStatUpgradeValue::GetValueIncBreak(5, 1.5f), 40);   // 5 x R(7.5)
  EXPECT_EQ(FactoryBabyBossStatUpgradeValue::GetValueIncBreak(5, 2.5f), 60);   // 5 x R(12.5)
  EXPECT_EQ(FactoryBabyBossStatUpgradeValue::GetValueIncBreak(10, 2.0f), 100);
}

TEST(FactoryBabyBossPrice, GoldAndFragmentsOfTheWorkedLevels) {
  struct Case {
    int32_t curLevel;
    int32_t gold;
    int32_t frag;
  };
  // v = 5: gold R(inc x 5 x level x 35); fragments only for the steps onto 5, 10, 15, 20, 25.
  const Case cases[] = {
      {1, 88, 0},     {2, 175, 0},    {3, 262, 0},    {4, 350, 10},   {5, 438, 0},    {6, 1050, 0},
      {9, 1575, 20},  {14, 3675, 30}, {19, 6650, 40}, {21, 9188, 0},  {24, 10500, 50},
  };
  const FactoryBabyBossUpgradePriceData factory;
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.curLevel));
    const BBUpgradeData price = factory.Execute(c.curLevel, 5);
    EXPECT_EQ(price.level, c.curLevel);
    EXPECT_EQ(price.numberFrag, c.frag);
    ASSERT_EQ(price.priceData.size(), 1u);
    EXPECT_EQ(price.priceData[0].price, c.gold);
    EXPECT_EQ(price.priceData[0].currency, Currency::GOLD);
  }
}

TEST(FactoryBabyBossPrice, FragmentsPerStep) {
  struct Case {
    int32_t curLevel;
    int32_t frag;
  };
  const Case cases[] = {{0, 0},   {1, 0},   {2, 0},   {3, 0},   {4, 10},  {5, 0},  {6, 0},  {9, 20},
                        {10, 0},  {14, 30}, {19, 40}, {24, 50}, {25, 0},  {29, 0}, {99, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.curLevel));
    EXPECT_EQ(FactoryBabyBossUpgradePriceData::GetFragUpgradeNextLvl(c.curLevel), c.frag);
  }
}

// Past 25 the last bracket goes on: the bonus grows by R(2.5 x v) a level, gold uses the 2.5 factor
// and no step needs fragments.
TEST(FactoryBabyBossAboveTwentyFive, LastBracketContinues) {
  struct Case {
    int32_t value;
    int32_t level;
    int32_t bonus;
    int32_t gold;
  };
  const Case cases[] = {
      {5, 26, 205, 11375},  // 125 + R(12.5 x 6) + 5; R(12.5 x 26 x 35)
      {5, 30, 255, 13125},
      {10, 26, 410, 22750},
      {5, 100, 1130, 43750},  // 125 + R(12.5 x 80) + 5
  };
  const FactoryBabyBossStatUpgradeValue bonus;
  const FactoryBabyBossUpgradePriceData price;
  for (const Case& c : cases) {
    SCOPED_TRACE("v " + std::to_string(c.value) + ", level " + std::to_string(c.level));
    EXPECT_EQ(bonus.Execute(c.value, c.level), c.bonus);
    const BBUpgradeData data = price.Execute(c.level, c.value);
    EXPECT_EQ(data.priceData.at(0).price, c.gold);
    EXPECT_EQ(data.numberFrag, 0);
  }
}

TEST(FactoryBabyBossAboveTwentyFive, BonusAndPriceKeepGrowingToTheLevelCap) {
  const FactoryBabyBossStatUpgradeValue bonus;
  const FactoryBabyBossUpgradePriceData price;
  for (int32_t level = 2; level <= 100; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_GT(bonus.Execute(7, level), bonus.Execute(7, level - 1));
    EXPECT_GT(price.Execute(level, 7).priceData.at(0).price, price.Execute(level - 1, 7).priceData.at(0).price);
  }
}

// A calculator answers from its arguments alone: asking in any order, on one instance or on fresh
// ones, gives the same numbers. (A bracket factor left over from an earlier call once priced
// levels past 25.)
TEST(FactoryNoHistory, SameAnswerWhateverWasAskedBefore) {
  struct Answer {
    int32_t bonus, gold, frag;
    bool operator==(const Answer&) const = default;
  };
  auto ask = [](const FactoryBabyBossStatUpgradeValue& bonus, const FactoryBabyBossUpgradePriceData& price,
                int32_t value, int32_t level) {
    const BBUpgradeData data = price.Execute(level, value);
    return Answer{bonus.Execute(value, level), data.priceData.at(0).price, data.numberFrag};
  };
  // One instance each, walked down from 100 and then up again, against fresh instances per question.
  const FactoryBabyBossStatUpgradeValue bonus;
  const FactoryBabyBossUpgradePriceData price;
  for (int32_t value : {5, 10, 7})
    for (int32_t step = 0; step <= 200; ++step) {
      const int32_t level = step <= 100 ? 100 - step : step - 100;
      SCOPED_TRACE("v " + std::to_string(value) + ", level " + std::to_string(level));
      EXPECT_EQ(ask(bonus, price, value, level),
                ask(FactoryBabyBossStatUpgradeValue(), FactoryBabyBossUpgradePriceData(), value, level));
    }
}

}  // namespace
}  // namespace Vexlar
