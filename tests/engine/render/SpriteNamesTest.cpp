/*
 * Walks the whole sprite table and checks that names are unique, sizes are positive and a lookup
 * returns the very entry it came from; a misspelt name must give null.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/SpriteNames.h"

namespace {

TEST(SpriteNames, EveryNameIsListedOnceWithASizeAndFound) {
  std::set<std::string_view> seen;
  for (const Engine::SpriteInfo& info : Engine::AllSprites()) {
    EXPECT_TRUE(seen.insert(info.name).second) << info.name << " is listed twice";
    EXPECT_GT(info.width, 0) << info.name;
    EXPECT_GT(info.height, 0) << info.name;
    EXPECT_EQ(Engine::FindSprite(info.name), &info) << info.name;
  }
  EXPECT_EQ(Engine::FindSprite("gem_rde"), nullptr);
  EXPECT_NE(Engine::FindSprite(Engine::Sprites::GemSpecial), nullptr);
}

}  // namespace
