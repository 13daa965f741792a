#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Vexlar {

// The settings for scripts and tests, without the popup:
//   option motion reduced|full        reduced motion on or off
//   option hint on|off                the move hint
//   option volume music|effects V     a volume slider moved to V (0 to 1; 0 mutes)
// A wrong word or value is a wrong line when the script is read. The dump's member "options":
// music and effects (on, volume), language, reducedMotion, moveHint; and "hint": null without a
// battle, else whether the move hint shows and, when it does, its two cells "from" and "to" ([x, y]).
void RegisterSettingsTools();
nlohmann::json SettingsDump();
nlohmann::json MoveHintDump();

}  // namespace Vexlar
