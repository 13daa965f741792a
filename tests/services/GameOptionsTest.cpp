/*
 * Checks the player options as stored integers: how they are written, how unexpected values read
 * back, and when listeners are told. GameOptions is used through static calls, while the store
 * belongs to the Runtime of each test. The fixture therefore resets GameOptions around every test.
 */
#include "services/GameOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/store/KeyValueStore.h"

namespace Vexlar {
namespace {

using Option = GameOptions::Option;

struct OptionsFixture : ::testing::Test {
  // The Runtime member is built before this body runs and destroyed after the destructor's body,
  // so both resets happen while it exists.
  OptionsFixture() { GameOptions::Reset(); }
  ~OptionsFixture() override { GameOptions::Reset(); }
  Engine::Runtime runtime;
};

TEST_F(OptionsFixture, EachOptionIsOffUntilSetAndKeptAsOneOrZeroUnderItsKey) {
  const std::vector<std::pair<Option, std::string>> options = {{Option::ReducedMotion, "Reduced_Motion_Key"},
                                                               {Option::MoveHint, "Move_Hint_Key"}};
  for (const auto& [option, key] : options) {
    EXPECT_FALSE(GameOptions::Get(option)) << key;
    GameOptions::Set(option, true);
    EXPECT_TRUE(GameOptions::Get(option)) << key;
    // The fallback of -1 is neither stored value, so a missing key cannot pass for an option that
    // is off.
    EXPECT_EQ(runtime.store().GetInt(key, -1), 1) << key;
    GameOptions::Set(option, false);
    EXPECT_EQ(runtime.store().GetInt(key, -1), 0) << key;
  }
  // Setting one leaves the other alone.
  GameOptions::Set(Option::MoveHint, true);
  EXPECT_FALSE(GameOptions::ReducedMotion());
  EXPECT_TRUE(GameOptions::MoveHint());
}

TEST_F(OptionsFixture, ADamagedValueReadsAsOff) {
  // Even "1" reads as off, because it is stored as a string. An integer other than 1, such as the
  // 7 below, is off too.
  for (const std::string value : {"yes", "1"}) {
    runtime.store().SetString(GameOptions::ReducedMotionKey, value);
    EXPECT_FALSE(GameOptions::ReducedMotion()) << value;
  }
  runtime.store().SetInt(GameOptions::MoveHintKey, 7);
  EXPECT_FALSE(GameOptions::MoveHint());
}

TEST_F(OptionsFixture, ListenersHearTheNewValueOnceStoredUntilRemoved) {
  std::vector<std::string> heard;
  const int id = GameOptions::AddListener([&](Option option, bool on) {
    // What a listener reads is already the new value.
    heard.push_back(std::string(option == Option::MoveHint ? "hint" : "motion") + (on ? " on" : " off") +
                    (GameOptions::Get(option) == on ? "" : " (stale)"));
  });
  GameOptions::Set(Option::MoveHint, true);
  // This option was off already, yet the listener hears it: every Set is announced, not only a
  // change.
  GameOptions::Set(Option::ReducedMotion, false);
  GameOptions::RemoveListener(id);
  GameOptions::Set(Option::MoveHint, false);
  EXPECT_EQ(heard, (std::vector<std::string>{"hint on", "motion off"}));
}

}  // namespace
}  // namespace Vexlar
