#pragma once

#include <string>

#include "engine/object/Ref.h"
#include "lobby/ui/BasePopup.h"

namespace Engine {
class GameObject;
class Slider;
class Text;
}  // namespace Engine

namespace Vexlar {

class SoundToggleButton;
class ToggleButton;

// The settings popup ("settings"), one row per setting in the window:
//   "Music":   the music switch ("Switch", a SoundToggleButton BGM) and its volume ("Volume");
//   "Effects": the same for effects and interface sounds (SoundToggleButton Effect);
//   "Language": one button per language of the table ("Languages/<code>"), the chosen one marked;
//   "ReducedMotion", "MoveHint": the two comfort options (GameOptions) as switches.
// A slider at 0 is its switch off, and a switch turned on brings its slider back to the kept volume.
// Everything it shows is read again from the store and the sound state whenever it opens and
// whenever a switch or option changes elsewhere (a script) while it is open.
class PopupSettings : public BasePopup {
 public:
  inline static const std::string kTitle = "settings";

  Engine::Ref<Engine::GameObject> languageList;  // one "Languages/<code>" button per language
  Engine::Ref<SoundToggleButton> musicSwitch;
  Engine::Ref<SoundToggleButton> effectsSwitch;
  Engine::Ref<Engine::Slider> musicVolume;
  Engine::Ref<Engine::Slider> effectsVolume;
  Engine::Ref<ToggleButton> reducedMotionSwitch;
  Engine::Ref<ToggleButton> moveHintSwitch;

  void Open() override;
  void Close() override;
  void OnDestroy() override;
  // Makes the language buttons again from the table's languages.
  void Rebuild();
  // Shows the switches, sliders and options as they are now.
  void Refresh();

 private:
  void Listen();
  void StopListening();

  int bgmListener_ = 0;
  int effectsListener_ = 0;
  int optionsListener_ = 0;
};

// The popup covering `parent`: a dim backdrop, the window with its title, "Close", and the rows.
BasePopup& BuildPopupSettings(Engine::GameObject& parent);

}  // namespace Vexlar
