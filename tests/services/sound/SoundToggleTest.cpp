/*
 * Checks the toggle buttons on a live runtime, from the press through the stored switch and the
 * muted tracks to the icon and the listeners. A sound toggle takes its state from SoundManager
 * when it is shown and writes back to it when pressed, so several toggles and direct calls to the
 * manager share one truth. The plain toggle beneath it is tested alone for the order of its
 * callbacks. The manager's state is static, so the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "services/sound/GameSound.h"
#include "services/sound/SoundManager.h"
#include "services/sound/SoundToggleButton.h"

namespace Vexlar {
namespace {

using Engine::AudioTrack;

class SoundToggle : public ::testing::Test {
 protected:
  SoundToggle() { Forget(); }
  ~SoundToggle() override { Forget(); }
  static void Forget() {
    SoundManager::Reset();
    GameSound::Reset();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.Frame(1.0f / 60);
  }

  // A switch's button with a Button for clicks and an icon whose colour and sprite follow the state.
  SoundToggleButton& MakeToggle(SoundToggleButton::SoundState state) {
    // Held until the function returns, so state and the colour and sprite lists are filled in
    // while building is still going on.
    Engine::Runtime::ConstructionScope building;
    auto& object = Engine::GameObject::Create("Toggle");
    object.AddComponent<Engine::Button>();
    // The icon is a child of the toggle's object and goes away with it.
    auto& icon = Engine::GameObject::Create("Icon", &object).AddComponent<Engine::Image>();
    auto& toggle = object.AddComponent<SoundToggleButton>();
    toggle.state = state;
    toggle.updateColor = true;
    // The first colour is for on, the second for off, the same order as the sprite names below. An
    // icon that is off therefore reads 0.4 in red.
    toggle.colorUpdates = {{&icon, {1, 1, 1, 1}, {0.4f, 0.4f, 0.4f, 1}}};
    toggle.updateSprite = true;
    toggle.spriteUpdates = {{&icon, "icon_on", "icon_off"}};
    icons.push_back(&icon);
    return toggle;
  }

  Engine::Runtime rt;
  // Borrowed pointers, one per toggle made, newest last. Once an earlier toggle has been
  // destroyed, read only back().
  std::vector<Engine::Image*> icons;
};

TEST_F(SoundToggle, FirstRunShowsBothTogglesOn) {
  SoundToggleButton& music = MakeToggle(SoundToggleButton::SoundState::BGM);
  SoundToggleButton& effects = MakeToggle(SoundToggleButton::SoundState::Effect);
  Step();
  EXPECT_TRUE(music.currentState);
  EXPECT_TRUE(effects.currentState);
  for (const Engine::Image* icon : icons) {
    EXPECT_EQ(icon->sprite, "icon_on");
    EXPECT_FLOAT_EQ(icon->color.r, 1);
  }
  // Showing a toggle must not write a default; the keys appear at the first change.
  EXPECT_FALSE(rt.store().HasKey(SoundManager::BGMMuteKey));
  EXPECT_FALSE(rt.store().HasKey(SoundManager::MusicMuteKey));
}

TEST_F(SoundToggle, APressFlipsItsSwitchStoresItSilencesItsTracksAndTellsListeners) {
  struct Case {
    SoundToggleButton::SoundState state;
    const std::string* key;
    std::vector<AudioTrack> silenced;
    // Tracks the switch must leave alone, which catches a toggle wired to the wrong switch.
    std::vector<AudioTrack> untouched;
  };
  const Case cases[] = {
      {SoundToggleButton::SoundState::BGM, &SoundManager::BGMMuteKey, {AudioTrack::Music},
       {AudioTrack::Effects, AudioTrack::Interface}},
      {SoundToggleButton::SoundState::Effect, &SoundManager::MusicMuteKey, {AudioTrack::Effects, AudioTrack::Interface},
       {AudioTrack::Music}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.key);
    // Clears the store only. Mutes on the mixer are undone at the end of the pass.
    rt.store().DeleteAll();
    std::vector<bool> heard;
    const auto record = [&](bool muted) { heard.push_back(muted); };
    // Each switch has its own listener list, so the id is valid only for the matching Remove call
    // below.
    const int id = c.state == SoundToggleButton::SoundState::BGM ? SoundManager::AddOnBGMMuteStateChange(record)
                                                                 : SoundManager::AddOnMusicMuteStateChange(record);
    SoundToggleButton& toggle = MakeToggle(c.state);
    int pressedCalls = 0;
    toggle.onPressed = [&] { ++pressedCalls; };
    Step();

    // The first press goes through the Button and the second calls Press directly; both must flip
    // the switch.
    toggle.gameObject().GetComponent<Engine::Button>()->ClickInvoke();
    EXPECT_EQ(pressedCalls, 1);
    EXPECT_FALSE(toggle.currentState);
    // Off is stored as 0, and the -1 default would show that nothing was written.
    EXPECT_EQ(rt.store().GetInt(*c.key, -1), 0);
    for (AudioTrack track : c.silenced) EXPECT_TRUE(rt.audio().TrackMuted(track));
    for (AudioTrack track : c.untouched) EXPECT_FALSE(rt.audio().TrackMuted(track));
    EXPECT_EQ(icons.back()->sprite, "icon_off");

    toggle.Press();
    EXPECT_TRUE(toggle.currentState);
    EXPECT_EQ(rt.store().GetInt(*c.key, -1), 1);
    for (AudioTrack track : c.silenced) EXPECT_FALSE(rt.audio().TrackMuted(track));
    // One call per press: muted, then not muted. This has to be checked before the direct mutes
    // below, which tell the same listener again.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(icons.back()->sprite, "icon_on");

    // A toggle switched on again later reads the switch as it is now.
    SoundManager::MuteBGM(true);
    SoundManager::MuteMusic(true);
    // Going inactive and active again makes the toggle read the switch anew, so no press is needed
    // for it to show off.
    toggle.gameObject().SetActive(false);
    toggle.gameObject().SetActive(true);
    EXPECT_FALSE(toggle.currentState);
    EXPECT_FLOAT_EQ(icons.back()->color.r, 0.4f);
    // Unmutes the tracks for the next case, which expects its untouched ones to be audible.
    SoundManager::MuteBGM(false);
    SoundManager::MuteMusic(false);

    // The listener refers to heard, which ends with this pass, so it has to be removed here.
    if (c.state == SoundToggleButton::SoundState::BGM) {
      SoundManager::RemoveOnBGMMuteStateChange(id);
    } else {
      SoundManager::RemoveOnMusicMuteStateChange(id);
    }
    Engine::GameObject::Destroy(&toggle.gameObject());
    Step();
  }
}

TEST_F(SoundToggle, PlainToggleShowsInOrderAndIgnoresPressesWhileNotInteractable) {
  auto& object = Engine::GameObject::Create("Toggle");
  auto& toggle = object.AddComponent<ToggleButton>();
  std::vector<std::string> calls;
  toggle.onStateChangeInverse = [&](bool v) { calls.push_back(std::string("inverse ") + (v ? "1" : "0")); };
  toggle.onStateChange = [&](bool v) { calls.push_back(std::string("change ") + (v ? "1" : "0")); };
  toggle.onStateTrue = [&] { calls.push_back("true"); };
  toggle.onStateFalse = [&] { calls.push_back("false"); };
  toggle.interactSound = "UI_Click";

  // The toggle starts out on, so this press turns it off.
  toggle.Press();
  EXPECT_FALSE(toggle.currentState);
  // The inverse callback comes first and gets the opposite of the new state, then the change
  // callback gets the state itself, and last comes the one for that state. onStateTrue stays
  // silent.
  EXPECT_EQ(calls, (std::vector<std::string>{"inverse 1", "change 0", "false"}));
  EXPECT_EQ(rt.audio().PlayingCount(AudioTrack::Interface), 1) << "the press sound plays on the interface track";

  calls.clear();
  toggle.interactable = false;
  toggle.Press();
  // Still off from the first press: an ignored press neither flips the state nor calls back.
  EXPECT_FALSE(toggle.currentState);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace Vexlar
