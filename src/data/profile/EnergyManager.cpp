/*
 * Works out regenerated energy from the wall clock by storing one time, the second at which the
 * next unit is due, instead of running a timer. The current energy is not kept here: callers pass
 * it to CheckStateMine, which starts or stops the clock, and to CalculateMineStaminaAmount, whose
 * result they must add themselves.
 */
#include "data/profile/EnergyManager.h"

#include <charconv>
#include <string>
#include <utility>

#include "data/GameSetting.h"
#include "data/profile/StoredValues.h"

namespace Vexlar {

EnergyManager::EnergyManager(ProfileReader& reader, const GameSetting& setting, Now now,
                             std::function<void(EventID)> post, std::function<void()> onChange)
    : reader_(reader), setting_(setting), now_(std::move(now)), post_(std::move(post)), onChange_(std::move(onChange)) {}

int64_t EnergyManager::NowSeconds() const {
  // An empty now_ falls back to the system clock.
  auto now = now_ ? now_() : std::chrono::system_clock::now();
  return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

int64_t EnergyManager::TimeFinishMineEnergy() {
  if (isLoadSave) return timeFinishMineEnergy;
  // Set before the read, so an unreadable value is not tried again and the clock simply counts as
  // stopped.
  isLoadSave = true;
  timeFinishMineEnergy = -1;
  std::optional<std::string> text = reader_.String(TIME_MINE_ENERGY);
  if (!text) return timeFinishMineEnergy;
  int64_t value = 0;
  const char* end = text->data() + text->size();
  auto [ptr, error] = std::from_chars(text->data(), end, value);
  // The whole text must be one number, so "12x" is refused; -1 is accepted as the stopped mark.
  if (error != std::errc() || ptr != end || value < -1) {
    reader_.Quarantine(TIME_MINE_ENERGY, "is not a time in seconds");
    return timeFinishMineEnergy;
  }
  timeFinishMineEnergy = value;
  return timeFinishMineEnergy;
}

void EnergyManager::SetTimeFinishMineEnergy(int64_t value) {
  // Marks the clock as loaded, so a later first read cannot replace this value with the stored
  // one.
  isLoadSave = true;
  timeFinishMineEnergy = value;
  if (onChange_) onChange_();
}

bool EnergyManager::IsMineEnergy() { return TimeFinishMineEnergy() != -1; }

void EnergyManager::StartMineEnergy() {
  if (IsMineEnergy()) return;
  SetTimeFinishMineEnergy(NowSeconds() + static_cast<int64_t>(setting_.TimeMineOneEnergyUnit) * 60);
  if (post_) post_(EventID::UPDATE_STATUS_MINE_ENERGY);
}

void EnergyManager::EndMineEnergy() {
  SetTimeFinishMineEnergy(-1);
  if (post_) post_(EventID::UPDATE_STATUS_MINE_ENERGY);
}

void EnergyManager::CheckStateMine(int32_t curEnergy) {
  bool mining = IsMineEnergy();
  if (!mining && curEnergy < setting_.MaxEnergy)
    StartMineEnergy();
  else if (mining && curEnergy >= setting_.MaxEnergy)
    EndMineEnergy();
}

// A due time more than one unit ahead can only come from a clock moved back since it was set; the
// player then waits one unit from now rather than the hours or years the clock moved.
void EnergyManager::PullBackDueTime() {
  const int64_t unitSeconds = static_cast<int64_t>(setting_.TimeMineOneEnergyUnit) * 60;
  if (!IsMineEnergy() || unitSeconds <= 0) return;
  const int64_t latest = NowSeconds() + unitSeconds;
  if (TimeFinishMineEnergy() > latest) SetTimeFinishMineEnergy(latest);
}

bool EnergyManager::GetRemainningTime(int64_t& remainningTime) {
  if (!IsMineEnergy()) {
    remainningTime = 0;
    return false;
  }
  PullBackDueTime();
  remainningTime = TimeFinishMineEnergy() - NowSeconds();
  return true;
}

int32_t EnergyManager::CalculateMineStaminaAmount(int32_t curEnergy) {
  if (!IsMineEnergy()) return 0;
  const int64_t unitMinutes = setting_.TimeMineOneEnergyUnit;
  if (unitMinutes <= 0) {
    // A zero regeneration time would divide by zero; treat it as "fill up at once".
    EndMineEnergy();
    return setting_.MaxEnergy - curEnergy;
  }
  PullBackDueTime();
  const int64_t due = TimeFinishMineEnergy();
  const int64_t now = NowSeconds();
  // One unit is already earned at the due second, hence the added unit. With 5-minute units, due
  // 1000 and now 1650: 650 + 300 is 950 seconds, 15 whole minutes, 3 units.
  int64_t earned = ((now - due + unitMinutes * 60) / 60) / unitMinutes;
  if (earned > setting_.MaxEnergy) earned = setting_.MaxEnergy;
  if (earned <= 0) return 0;
  if (curEnergy + earned < setting_.MaxEnergy) {
    // Moves on from the old due time, not from now, so time towards the next unit is kept: 1000 +
    // 900 gives 1900 in the example above.
    SetTimeFinishMineEnergy(due + earned * unitMinutes * 60);
    return static_cast<int32_t>(earned);
  }
  // Energy is full, so the clock stops and just the gap is paid: at 28 of 30 with 3 earned, 2.
  EndMineEnergy();
  return setting_.MaxEnergy - curEnergy;
}

void EnergyManager::Save(ProfileWriter& writer) const {
  // A clock that was not read or set still holds the default -1, which must not be written over a
  // stored due time.
  if (!isLoadSave) return;
  writer.String(std::string(TIME_MINE_ENERGY), std::to_string(timeFinishMineEnergy));
}

}  // namespace Vexlar
