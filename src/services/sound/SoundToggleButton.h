#pragma once

#include "services/sound/ToggleButton.h"

namespace Vexlar {

// A toggle bound to one of the two sound switches: it shows "on" while the switch is on, and a
// press flips the switch (and the store) through the sound facade.
class SoundToggleButton : public ToggleButton {
 public:
  enum class SoundState { BGM = 0, Effect = 1 };
  SoundState state = SoundState::BGM;

  void OnEnable() override;

 protected:
  void OnPressed() override;

 private:
  bool SwitchOn() const;
};

}  // namespace Vexlar
