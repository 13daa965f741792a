/*
 * Flips one stored sound switch per press and shows the result.
 */
#include "services/sound/SoundToggleButton.h"

namespace Vexlar {

bool SoundToggleButton::SwitchOn() const {
  return state == SoundState::BGM ? !SoundManager::GetBGMMute() : !SoundManager::GetMusicMute();
}

// Read again on each enable, since a script or another button may have changed the switch.
void SoundToggleButton::OnEnable() {
  currentState = SwitchOn();
  ShowState(currentState);
}

void SoundToggleButton::OnPressed() {
  if (onPressed) onPressed();
  const bool wasOn = currentState;
  currentState = !currentState;
  if (state == SoundState::BGM) {
    // A switch that was on gets muted, so the old state is the mute argument.
    SoundManager::MuteBGM(wasOn);
  } else {
    SoundManager::MuteMusic(wasOn);
  }
  ShowState(currentState);
}

}  // namespace Vexlar
