#pragma once

namespace Vexlar {

// The volume sliders over the two sound switches. Each volume is kept as a float (the music under
// "MUSIC_VOLUME", effects and interface under "SOUND_VOLUME"); a volume of 0 is the switch off,
// and a switch turned back on plays at its kept volume (full when none was kept above 0), however
// it was turned on: the settings popup, the script's `sound` command or a toggle elsewhere.
namespace SoundSettings {

// What the slider shows: 0 while the switch is off, else the kept volume (1 when none is kept).
float MusicVolume();
float EffectsVolume();
// From a slider: through the sound facade's volume change (0 mutes) and kept for the next launch.
void SetMusicVolume(float value);
void SetEffectsVolume(float value);

// Hooks the restoring of a kept volume to the two switches. Call it once the sound services are
// installed (they forget earlier listeners).
void Install();
// Puts the kept volumes on the tracks of the switches that are on, as a launch does; for when the
// store changed under a running game (the debug panel's save wipe).
void Apply();

}  // namespace SoundSettings

}  // namespace Vexlar
