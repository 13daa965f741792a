#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexlar {
class PlayerData;
class StaticData;
struct GameSetting;
}  // namespace Vexlar

namespace Vexlar::Sim {

// Who plays the battle: a first-play profile, or the profile of a player who has come through the
// campaign up to the stage.
enum class ProfileKind { Fresh, Progressed };

const char* ProfileName(ProfileKind kind);

// The assumptions of the progressed profile; docs/balance.md describes them.
// Every stage before the one played was won once, with this many stars.
inline constexpr int32_t kStarsPerEarlierStage = 2;
// Each earlier stage was also played once more after its first win (a replay for its missions
// that did not earn a new star: it pays the reward-sharing gold).
inline constexpr int32_t kReplaysPerEarlierStage = 1;

// What the progressed profile holds, for the report and the docs.
struct ProgressSummary {
  int32_t stagesWon = 0;
  int32_t totalStars = 0;
  int32_t chapterUnlocked = 0;
  int32_t goldEarned = 0;
  int32_t goldLeft = 0;
  std::vector<std::string> companions;  // "bb_valkyrie 4" per owned companion, equipped first
  std::vector<std::string> talents;     // "HP_MAX 3" per talent type
  int32_t hp = 0, mp = 0, physicAtk = 0, magicAtk = 0, regenHp = 0, regenMp = 0;
};

// Brings a fresh profile to where a player would be on reaching `stageId`, through the operations
// the screens use: each earlier stage's win is recorded and paid as the battle's result pays it
// (stars, gold, first-clear rewards), then the lobby's spending: every companion with enough
// fragments unlocked and equipped while slots are free, then the cheapest affordable level-up
// among the talents and the equipped companions, bought again and again until none is affordable.
// Returns what it built. A stage the campaign lacks leaves the profile fresh.
ProgressSummary BuildProgressedProfile(PlayerData& profile, const StaticData& catalogue, const GameSetting& setting,
                                       const std::string& stageId);

// The summary of a profile as it is (for the fresh one).
ProgressSummary Summarize(PlayerData& profile, const StaticData& catalogue);

}  // namespace Vexlar::Sim
