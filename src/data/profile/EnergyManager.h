#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/EventID.h"

namespace Vexlar {

struct GameSetting;
class ProfileReader;
class ProfileWriter;

// The energy regeneration clock: the wall-clock second (UTC, since 1970) at which the next point is
// due, or -1 while energy is not regenerating. Its key is written with the rest of the profile, so the
// clock and the energy it pays are always committed together.
class EnergyManager {
 public:
  static constexpr std::string_view TIME_MINE_ENERGY = "timemineenergy";
  using Now = std::function<std::chrono::system_clock::time_point()>;

  // `onChange` marks the profile dirty; `post` puts UPDATE_STATUS_MINE_ENERGY on the bus.
  EnergyManager(ProfileReader& reader, const GameSetting& setting, Now now, std::function<void(EventID)> post,
                std::function<void()> onChange);

  bool IsMineEnergy();
  void CheckStateMine(int32_t curEnergy);
  bool GetRemainningTime(int64_t& remainningTime);
  int32_t CalculateMineStaminaAmount(int32_t curEnergy);

  // Writes the clock once it has been read (it is read on first use).
  void Save(ProfileWriter& writer) const;

  bool isLoadSave = false;

 private:
  int64_t TimeFinishMineEnergy();
  void SetTimeFinishMineEnergy(int64_t value);
  void StartMineEnergy();
  void EndMineEnergy();
  int64_t NowSeconds() const;
  void PullBackDueTime();

  ProfileReader& reader_;
  const GameSetting& setting_;
  Now now_;
  std::function<void(EventID)> post_;
  std::function<void()> onChange_;
  int64_t timeFinishMineEnergy = -1;
};

}  // namespace Vexlar
