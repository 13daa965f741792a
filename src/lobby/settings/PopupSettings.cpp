/*
 * Builds the settings window in code and keeps its controls in step with the stored settings.
 * BuildPopupSettings lays out the rows and leaves references to their controls in the popup. A
 * press or a slide writes to the sound state or GameOptions, and Refresh copies the current values
 * back into the switches. Open remakes the language buttons, refreshes, then subscribes to mute
 * and option changes; Close and OnDestroy unsubscribe. The switch and slider of a sound row also
 * update each other through callbacks, with the slider set silently so that the two do not loop.
 */
#include "lobby/settings/PopupSettings.h"

#include <string_view>
#include <vector>

#include "combat/hud/HudWidgets.h"
#include "data/DesignText.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "lobby/settings/SoundSettings.h"
#include "lobby/ui/IManagerUI.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/GameOptions.h"
#include "services/localization/Localization.h"
#include "services/localization/LocalizationComponents.h"
#include "services/sound/SoundManager.h"
#include "services/sound/SoundToggleButton.h"

namespace Vexlar {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;

// The window and its rows, in canvas pixels. Vietnamese labels run long: a label has the row's
// width left of its switch to itself.
constexpr Vec2 kWindowAt{20, 150};
// The height is tied to five rows: the last one starts at 84 + 4 * (104 + 10) = 540 and ends at
// 644, which leaves 16 pixels below it. Another row, or a taller one, needs a taller window.
constexpr Vec2 kWindowSize{500, 660};
constexpr float kRowsTop = 84;
constexpr float kRowHeight = 104;
constexpr float kRowGap = 10;
constexpr float kRowWidth = 468;
constexpr float kInset = 20;
constexpr Vec2 kSwitchSize{104, 44};
// The switch ends one inset short of the row's right edge: 468 - 20 - 104 = 344. The label widths
// are worked out from this value, so moving the switch also resizes the labels.
constexpr float kSwitchX = kRowWidth - kInset - kSwitchSize.x;
constexpr float kKnob = 36;
constexpr Vec2 kLanguageSize{150, 42};
constexpr float kLanguageGap = 12;

constexpr Color kGold{1, 0.85f, 0.3f, 1};
constexpr Color kDim{0.78f, 0.8f, 0.88f, 1};
constexpr Color kRowTint{0.55f, 0.6f, 0.8f, 0.55f};
constexpr Color kTrackTint{0.18f, 0.2f, 0.3f, 1};
constexpr Color kFillTint{0.35f, 0.85f, 0.5f, 1};

Engine::Text& AddLocalizedText(GameObject& parent, std::string_view name, Vec2 position, Vec2 size,
                               const std::string& key, float fontSize, Color color,
                               Engine::Text::Align alignment = Engine::Text::Align::Left) {
  Engine::Text& text = Hud::AddText(Hud::Box(parent, name, position, size), DesignText(key), fontSize, color);
  text.alignment = alignment;
  // Follows a language chosen while the popup is up.
  Localize(text, key);
  return text;
}

GameObject& AddRow(GameObject& window, std::string_view name, int index) {
  // Centres the row, (500 - 468) / 2 = 16 from the window's left edge, and stacks it by index: row
  // 2 starts at 84 + 2 * 114 = 312. Two rows given the same index would lie on top of each other.
  GameObject& row = Hud::Box(window, name, {(kWindowSize.x - kRowWidth) / 2, kRowsTop + index * (kRowHeight + kRowGap)},
                             {kRowWidth, kRowHeight});
  Hud::AddImage(row, Engine::Sprites::PanelDark, kRowTint).raycastTarget = false;
  return row;
}

// A switch: a track turning green when on, a knob sliding to the side of the state, and the
// state's word beside it. `T` is the toggle kind that decides what a press changes.
template <typename T>
T& AddSwitch(GameObject& row, float y) {
  Engine::Button& button =
      LobbyUi::AddButton(row, "Switch", {kSwitchX, y}, kSwitchSize, Engine::Sprites::ButtonGrey, "", 20);
  GameObject& object = button.gameObject();
  Engine::Image* track = object.GetComponent<Engine::Image>();
  // The gap around the knob, (44 - 36) / 2 = 4. The knob therefore rests at x = 4 when off and at
  // 104 - 36 - 4 = 64 when on.
  const float knobInset = (kSwitchSize.y - kKnob) / 2;
  GameObject& knob = Hud::Box(object, "Knob", {knobInset, knobInset}, {kKnob, kKnob});
  Hud::AddImage(knob, Engine::Sprites::PanelWhite).raycastTarget = false;
  // Each word gets the part of the track the knob leaves free, 104 - 36 - 8 = 60 wide. "On" covers
  // 4 to 64 with the knob to its right; "Off" covers 44 to 104 with the knob to its left.
  const Vec2 wordSize{kSwitchSize.x - kKnob - 2 * knobInset, kSwitchSize.y};
  Engine::Text& on = AddLocalizedText(object, "On", {knobInset, 0}, wordSize, "settings_switch_on", 19,
                                      Color::White(), Engine::Text::Align::Center);
  Engine::Text& off = AddLocalizedText(object, "Off", {kKnob + 2 * knobInset, 0}, wordSize, "settings_switch_off",
                                       19, kDim, Engine::Text::Align::Center);
  on.bold = off.bold = true;

  auto& toggle = object.AddComponent<T>();
  toggle.updateSprite = true;
  toggle.spriteUpdates.push_back(
      {track, std::string(Engine::Sprites::ButtonGreen), std::string(Engine::Sprites::ButtonGrey)});
  Engine::Ref<Engine::RectTransform> knobRect(knob.GetComponent<Engine::RectTransform>());
  Engine::Ref<GameObject> onRef(&on.gameObject());
  Engine::Ref<GameObject> offRef(&off.gameObject());
  // Holds references and not raw pointers, because the toggle keeps this callback and a part may
  // be gone when it runs; each one is checked before use. Just one of the two words is active at a
  // time, as both share the middle of the track.
  auto show = [knobRect, onRef, offRef, knobInset](bool value) {
    if (Engine::RectTransform* k = knobRect.Get())
      k->anchoredPosition.x = value ? kSwitchSize.x - kKnob - knobInset : knobInset;
    if (GameObject* o = onRef.Get()) o->SetActive(value);
    if (GameObject* o = offRef.Get()) o->SetActive(!value);
  };
  toggle.onStateTrue = [show] { show(true); };
  toggle.onStateFalse = [show] { show(false); };
  return toggle;
}

// A volume slider: the dark track, the green fill up to the value, a round handle on it.
Engine::Slider& AddVolume(GameObject& row, Vec2 position, float width) {
  constexpr float kTrack = 14;
  constexpr float kHandle = 34;
  // The pressable strip is taller than the drawn track, so a finger need not hit the thin line.
  GameObject& object = Hud::Box(row, "Volume", position, {width, kHandle});
  // Alpha 0 keeps the strip unseen while it still takes the press. The track, fill and handle
  // drawn over it have raycasts off, so the whole strip acts as one target.
  Hud::AddImage(object, Engine::Sprites::PanelWhite, {1, 1, 1, 0}).raycastTarget = true;
  GameObject& track = Hud::Box(object, "Track", {0, (kHandle - kTrack) / 2}, {width, kTrack});
  Hud::AddImage(track, Engine::Sprites::BarBack, kTrackTint).raycastTarget = false;
  // Starts with no size because the slider, given this rect as fillRect below, sets how far the
  // fill reaches.
  GameObject& fill = Hud::Box(track, "Fill", {0, 0}, {0, 0});
  Hud::AddImage(fill, Engine::Sprites::BarFillGreen, kFillTint).raycastTarget = false;
  GameObject& handle = Hud::Box(object, "Handle", {0, 0}, {kHandle, kHandle});
  Hud::AddImage(handle, Engine::Sprites::PanelWhite).raycastTarget = false;

  auto& slider = object.AddComponent<Engine::Slider>();
  slider.fillRect = fill.GetComponent<Engine::RectTransform>();
  slider.handleRect = handle.GetComponent<Engine::RectTransform>();
  return slider;
}

// The two sound rows: label, switch, and the slider with its percentage underneath.
void BuildSoundRow(PopupSettings& popup, GameObject& window, std::string_view name, int index,
                   const std::string& key, bool music) {
  // Ties three controls to one volume: the switch's callback moves the slider and the percentage,
  // and the slider's callback stores the volume and sets the switch. The music flag picks which
  // volume both callbacks use and which of the popup's fields receive the controls.
  GameObject& row = AddRow(window, name, index);
  AddLocalizedText(row, "Label", {kInset, 8}, {kSwitchX - kInset - 8, 44}, key, 27, Color::White());
  auto& toggle = AddSwitch<SoundToggleButton>(row, 8);
  // Decides which mute flag belongs to this switch; PopupSettings::Refresh reads it to choose
  // between the two.
  toggle.state = music ? SoundToggleButton::SoundState::BGM : SoundToggleButton::SoundState::Effect;
  // Leaves room for the percentage: 468 - 40 - 104 = 324. The text box then starts at 20 + 324 +
  // 24 = 368 and, 80 wide, ends at 448, level with the switch's right edge.
  const float sliderWidth = kRowWidth - 2 * kInset - 104;
  Engine::Slider& slider = AddVolume(row, {kInset, 60}, sliderWidth);
  Engine::Text& percent = Hud::AddText(Hud::Box(row, "Percent", {kInset + sliderWidth + 24, 56}, {80, 42}), "", 22, kDim);
  percent.alignment = Engine::Text::Align::Right;

  Engine::Ref<Engine::Slider> sliderRef(&slider);
  Engine::Ref<Engine::Text> percentRef(&percent);
  Engine::Ref<SoundToggleButton> toggleRef(&toggle);
  auto showVolume = [percentRef](float value) {
    // Adding 0.5 before the cast rounds to the nearest whole percent for these non-negative
    // values: 0.678 becomes 68.3 and shows "68%", where a bare cast would show 67.
    if (Engine::Text* p = percentRef.Get()) p->text = std::to_string(static_cast<int>(value * 100 + 0.5f)) + "%";
  };
  // Shown after the press changed the switch, so the slider reads the volume the switch restored.
  toggle.onStateChange = [sliderRef, showVolume, music](bool) {
    const float volume = music ? SoundSettings::MusicVolume() : SoundSettings::EffectsVolume();
    // Set without notifying, since onValueChanged would store the volume again and set the switch
    // from inside the switch's own callback.
    if (Engine::Slider* s = sliderRef.Get()) s->SetValueWithoutNotify(volume);
    showVolume(volume);
  };
  slider.onValueChanged.Add(popup, [toggleRef, showVolume, music](float value) {
    // The volume is stored before the switch is touched, so anything that reads the volume while
    // the switch is being shown gets the new one.
    if (music) SoundSettings::SetMusicVolume(value);
    else SoundSettings::SetEffectsVolume(value);
    showVolume(value);
    if (SoundToggleButton* t = toggleRef.Get()) {
      // The state is set directly and not by a press: 0 shows the switch off, and a value as small
      // as 0.01 shows it on.
      t->currentState = value > 0;
      t->ShowState(t->currentState);
    }
  });
  (music ? popup.musicSwitch : popup.effectsSwitch) = &toggle;
  (music ? popup.musicVolume : popup.effectsVolume) = &slider;
}

// A switch over one comfort option: the option changes with the switch, and whoever listens to the
// options (this popup among them) hears it after the switch already shows it.
class OptionToggle : public ToggleButton {
 public:
  GameOptions::Option option = GameOptions::Option::ReducedMotion;

 protected:
  void OnPressed() override {
    currentState = !currentState;
    ShowState(currentState);
    // Comes last because the option's listeners include PopupSettings::Refresh, which reads the
    // option back and shows the same state again.
    GameOptions::Set(option, currentState);
  }
};

// A comfort option: label, a line saying what it does, and its switch.
ToggleButton& BuildOptionRow(GameObject& window, std::string_view name, int index,
                             const std::string& key, GameOptions::Option option) {
  GameObject& row = AddRow(window, name, index);
  const float textWidth = kSwitchX - kInset - 8;
  AddLocalizedText(row, "Label", {kInset, 10}, {textWidth, 44}, key, 27, Color::White());
  // The explanation's key is the label's key with "_des" added, so "settings_move_hint" needs a
  // "settings_move_hint_des" entry in the text table. It wraps inside a box 316 wide and 40 high.
  Engine::Text& about = AddLocalizedText(row, "About", {kInset, 54}, {textWidth, 40}, key + "_des", 18, kDim);
  about.wrap = true;
  auto& toggle = AddSwitch<OptionToggle>(row, (kRowHeight - kSwitchSize.y) / 2);
  toggle.option = option;
  return toggle;
}

// The caption and the button list are children of the window, not of the row, so the row's own
// position is added to theirs. For index 2 the row sits at (16, 312), which puts the caption at
// (36, 320) and the list at (36, 364). The list stays empty until Rebuild fills it.
void BuildLanguageRow(PopupSettings& popup, GameObject& window, int index) {
  GameObject& row = AddRow(window, "Language", index);
  // The caption keeps its old name: scripts and tests look for it there.
  AddLocalizedText(window, "Caption", row.GetComponent<Engine::RectTransform>()->anchoredPosition + Vec2{kInset, 8},
                   {kRowWidth - 2 * kInset, 40}, "btn_language", 27, Color::White());
  popup.languageList = &Hud::Box(window, "Languages",
                                 row.GetComponent<Engine::RectTransform>()->anchoredPosition + Vec2{kInset, 52},
                                 {kRowWidth - 2 * kInset, kLanguageSize.y});
}

}  // namespace

// Listening starts last, after the controls have been made and set. Calling Open again on an open
// popup remakes the buttons but does not subscribe twice, because Listen checks for that.
void PopupSettings::Open() {
  BasePopup::Open();
  Rebuild();
  Refresh();
  Listen();
}

void PopupSettings::Close() {
  StopListening();
  BasePopup::Close();
}

// Covers a popup destroyed while still open. After a normal Close the ids are already 0 and this
// does nothing.
void PopupSettings::OnDestroy() { StopListening(); }

void PopupSettings::Listen() {
  // bgmListener_ stands for all three subscriptions: they are added and removed together, and 0
  // means not listening. A listener added later must join both Listen and StopListening.
  if (bgmListener_ != 0) return;
  Engine::Ref<PopupSettings> self(this);
  // Takes any arguments and ignores them, so one callback fits all three events whatever they
  // pass; Refresh reads the current state for itself.
  auto refresh = [self](auto&&...) {
    if (PopupSettings* p = self.Get()) p->Refresh();
  };
  bgmListener_ = SoundManager::AddOnBGMMuteStateChange(refresh);
  effectsListener_ = SoundManager::AddOnMusicMuteStateChange(refresh);
  optionsListener_ = GameOptions::AddListener(refresh);
}

void PopupSettings::StopListening() {
  if (bgmListener_ == 0) return;
  SoundManager::RemoveOnBGMMuteStateChange(bgmListener_);
  SoundManager::RemoveOnMusicMuteStateChange(effectsListener_);
  GameOptions::RemoveListener(optionsListener_);
  bgmListener_ = effectsListener_ = optionsListener_ = 0;
}

void PopupSettings::Refresh() {
  // The sound toggles read their switch when enabled; the options are set from the store here.
  for (SoundToggleButton* toggle : {musicSwitch.Get(), effectsSwitch.Get()}) {
    if (toggle == nullptr) continue;
    // The sound state stores mutes while the switch shows "on", hence the negation. Despite its
    // name, GetMusicMute is the flag behind the effects switch; the music switch uses GetBGMMute.
    toggle->currentState = toggle->state == SoundToggleButton::SoundState::BGM ? !SoundManager::GetBGMMute()
                                                                              : !SoundManager::GetMusicMute();
    toggle->ShowState(toggle->currentState);
  }
  const std::pair<ToggleButton*, GameOptions::Option> options[] = {
      {reducedMotionSwitch.Get(), GameOptions::Option::ReducedMotion},
      {moveHintSwitch.Get(), GameOptions::Option::MoveHint}};
  for (const auto& [toggle, option] : options) {
    if (toggle == nullptr) continue;
    toggle->currentState = GameOptions::Get(option);
    toggle->ShowState(toggle->currentState);
  }
}

void PopupSettings::Rebuild() {
  GameObject* list = languageList.Get();
  if (list == nullptr) return;
  // Rebuild runs once when the popup is built and again at each Open, so the old buttons must go
  // first or every language would appear twice.
  GameObject::DestroyChildren(*list);

  const std::vector<std::string> languages = Localization::GetLanguageList();
  for (size_t i = 0; i < languages.size(); ++i) {
    const std::string& code = languages[i];
    // Buttons are 150 + 12 = 162 apart, so they start at 0, 162, 324 and so on. The object is
    // named by the language code, which is how "Languages/<code>" finds it.
    Engine::Button& button =
        LobbyUi::AddButton(*list, code, {static_cast<float>(i) * (kLanguageSize.x + kLanguageGap), 0}, kLanguageSize,
                           Engine::Sprites::ButtonBlue, "", 22);
    GameObject& entry = button.gameObject();
    // The chosen language's button wears a gold rim under its name.
    GameObject& mark = Hud::Box(entry, "Mark", {10, kLanguageSize.y - 7}, {kLanguageSize.x - 20, 4});
    Hud::AddImage(mark, Engine::Sprites::PanelWhite, kGold).raycastTarget = false;
    auto& selector = entry.AddComponent<LanguageSelector>();
    selector.image = entry.GetComponent<Engine::Image>();
    selector.activeSprite = std::string(Engine::Sprites::ButtonGreen);
    selector.inactiveSprite = std::string(Engine::Sprites::ButtonBlue);
    Engine::Ref<GameObject> markRef(&mark);
    selector.onSelectedState = [markRef](bool selected) {
      if (GameObject* m = markRef.Get()) m->SetActive(selected);
    };
    // Called after the image, sprites and callback are in place, so whatever state it shows first
    // already has them.
    selector.Setup(code, static_cast<int>(i), "");
    // Each language is named in its own words, whatever language is current.
    Engine::Text& name =
        Hud::AddText(Hud::Box(entry, "Name", {4, 0}, {kLanguageSize.x - 8, kLanguageSize.y}), Localization::LanguageName(code), 22);
    name.bold = true;
  }
}

// Returns the popup filled but not opened: it subscribes to nothing until Open runs.
BasePopup& BuildPopupSettings(GameObject& parent) {
  GameObject& object = Hud::Cover(parent, "PopupSettings");
  auto& popup = object.AddComponent<PopupSettings>();
  popup.title = PopupSettings::kTitle;
  LobbyUi::Backdrop(object, "Backdrop");

  GameObject& window = Hud::Box(object, "Window", kWindowAt, kWindowSize);
  // Unlike the row panels the window takes raycasts, so a press between the controls lands here
  // and not on the backdrop behind.
  Hud::AddImage(window, Engine::Sprites::Panel).raycastTarget = true;
  AddLocalizedText(window, "Title", {kInset, 16}, {kWindowSize.x - 2 * kInset - 64, 50}, "btn_settings", 34, kGold,
                   Engine::Text::Align::Center)
      .bold = true;
  Engine::Ref<PopupSettings> self(&popup);
  Engine::Button& close = LobbyUi::AddButton(window, "Close", {kWindowSize.x - 62, 14}, {48, 48},
                                             Engine::Sprites::ButtonRed, "X", 24);
  close.onClick.Add(popup, [self] {
    PopupSettings* p = self.Get();
    if (p == nullptr) return;
    // With a manager the popup is closed through PopupBack, so the manager takes part in the
    // closing; a popup without one closes itself.
    if (p->manager != nullptr) p->manager->PopupBack();
    else p->Close();
  });

  BuildSoundRow(popup, window, "Music", 0, "settings_music", true);
  BuildSoundRow(popup, window, "Effects", 1, "settings_effects", false);
  BuildLanguageRow(popup, window, 2);
  popup.reducedMotionSwitch =
      &BuildOptionRow(window, "ReducedMotion", 3, "settings_reduced_motion", GameOptions::Option::ReducedMotion);
  popup.moveHintSwitch =
      &BuildOptionRow(window, "MoveHint", 4, "settings_move_hint", GameOptions::Option::MoveHint);
  popup.Rebuild();
  popup.Refresh();
  return popup;
}

}  // namespace Vexlar
