/*
 * Checks the debug step that pushes a stored day text forward. A table of cases calls
 * ShopPopup::NextDayText directly with a fixed date, and a lobby test taps the NextDay button and
 * reads back the two stored keys. The second one covers the same rule end to end, with the warning
 * for a value that is no day.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/util/Log.h"
#include "lobby/shop/ShopLobby.h"
#include "lobby/shop/ShopPopup.h"
#include "lobby/shop/ShopScreens.h"

namespace Vexlar {
namespace {

std::tm December2026() {
  std::tm local{};
  local.tm_mday = 18;
  // tm_mon counts from 0 and tm_year from 1900, so 11 and 126 stand for December 2026.
  local.tm_mon = 11;
  local.tm_year = 126;
  return local;
}

TEST(NextDayCheat, WritesAOneAfterTheStoredDayAsTextOrDayZeroForAnythingElse) {
  const struct {
    const char* stored;
    const char* next;
    bool wasDay;
  } cases[] = {
      {"18/12/2026", "181/12/2026", true},
      {"181/12/2026", "1811/12/2026", true},  // pressed again
      {"18111111111111111111/12/2026", "181111111111111111111/12/2026", true},  // far past any integer
      {"3/11/2026", "31/12/2026", true},  // this month and year, whatever the stored ones
      {"7", "71/12/2026", true},          // no "/" at all: the whole text is the day
      {"", "0/12/2026", false},
      {"1a/12/2026", "0/12/2026", false},
      {"-5/12/2026", "0/12/2026", false},
      {"/12/2026", "0/12/2026", false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected answer, so a call that left the flag untouched would
    // fail.
    bool wasDay = !c.wasDay;
    EXPECT_EQ(ShopPopup::NextDayText(c.stored, December2026(), wasDay), c.next) << '"' << c.stored << '"';
    EXPECT_EQ(wasDay, c.wasDay) << '"' << c.stored << '"';
  }
}

class NextDayButton : public Testing::ShopLobby {};

TEST_F(NextDayButton, MovesTheShopsAndTheQuestsDaysAndSaysWhenAStoredDayIsNotADay) {
  ShopCheats::debugCheats = true;
  Start(Testing::LocalTime(2026, 12, 18, 9));
  StoreString("player_free_gold_day", "18/12/2026");
  StoreString("check_today", "not a day");
  Engine::LogCapture log;
  Tap(kShop + "Cheats/NextDay");
  EXPECT_EQ(Stored("player_free_gold_day"), std::optional<std::string>("181/12/2026"));
  EXPECT_EQ(Stored("check_today"), std::optional<std::string>("0/12/2026"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "\"not a day\" under check_today is not a day"));

  // Pressed again and again the days only grow as text.
  for (int i = 0; i < 25; ++i) Tap(kShop + "Cheats/NextDay");
  // With the first tap this makes 26 ones after the 18. The other key spent its first tap becoming
  // 0, so it has only 25.
  EXPECT_EQ(Stored("player_free_gold_day"), std::optional<std::string>("18" + std::string(26, '1') + "/12/2026"));
  EXPECT_EQ(Stored("check_today"), std::optional<std::string>("0" + std::string(25, '1') + "/12/2026"));
}

}  // namespace
}  // namespace Vexlar
