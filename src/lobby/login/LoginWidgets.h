#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vec2.h"

namespace Engine {
class GameObject;
class IKeyValueStore;
class Random;
}  // namespace Engine

namespace Vexlar {

struct PriceData;
class PlayerData;
class ProfileWriter;
class RewardEndGame;
class StaticData;

// What the login rewards, the advertisement chests and the gain popup share.
namespace LoginUi {

inline constexpr const char* kNoVideo = "There are no videos available at the moment.\n Please try again later.";
inline constexpr Engine::Vec2 kRewardIconSize{90, 100};

// The running game's catalogue, or null (tests that build no game data).
const StaticData* Catalogue();
// A reward whose booster or companion record is missing is neither shown nor granted.
bool IsUsable(const PriceData& reward, const StaticData* catalogue);
// One reward icon (a RewardEndGame: picture and amount) with its rectangle's top left at `position`.
RewardEndGame& AddRewardIcon(Engine::GameObject& parent, const std::string& name, Engine::Vec2 position,
                             const PriceData& reward, const StaticData* catalogue);
// Switches every child of `parent` off at once and frees it at the end of the frame.
void ClearChildren(Engine::GameObject& parent);
void ShowAlert(const std::string& text);
// An advertisement-paid action: without a loaded advertisement the "no videos" alert and nothing
// else; otherwise `onWatched` runs only once the service reports the reward.
void WatchRewarded(std::function<void()> onWatched);

}  // namespace LoginUi

// What the login rewards and the chests read and pay into; tests give their own.
struct LoginServices {
  Engine::IKeyValueStore* store = nullptr;  // null: nothing is read, every change is dropped (logged)
  const StaticData* catalogue = nullptr;
  PlayerData* profile = nullptr;     // rewards are paid into it and commit with it; null pays nothing
  Engine::Random* random = nullptr;  // null: the runtime's generator
  std::ostream* notices = nullptr;   // unreadable stored values; null is std::cerr

  static LoginServices FromGame();

  // The key's text through the profile's reading rules (an unreadable value is quarantined with a
  // notice and reads as missing); nullopt also without a store.
  std::optional<std::string> String(std::string_view key) const;
  // Commits `writer` together with the whole profile when there is one, so a reward and the mark of
  // its claim are stored together or not at all. False, logged, when nothing could be stored.
  bool Commit(const ProfileWriter& writer) const;
  // The generator to draw from.
  Engine::Random& Rng() const;
};

}  // namespace Vexlar
