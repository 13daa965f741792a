/*
 * Drives the settings popup by taps and drags and checks that the widgets, the stored values, the
 * option services and the audio mixer all tell the same story. The earlier tests build the popup
 * alone through SettingsPanel, open it, act on a row and read the result back from several places.
 * The last two run the game in process from script files and judge it by exit code, error text and
 * a JSON dump. SoundManager and GameOptions keep state outside the runtime, so the panel resets
 * them when it is built and again when it goes.
 */
#include "lobby/settings/PopupSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTrack.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "lobby/LobbyProbe.h"
#include "lobby/settings/SoundSettings.h"
#include "lobby/ui/IManagerUI.h"
#include "services/GameOptions.h"
#include "services/localization/Localization.h"
#include "services/sound/SoundController.h"
#include "services/sound/SoundManager.h"
#include "services/sound/SoundToggleButton.h"
#include "support/InProcessGame.h"

namespace Vexlar::Testing {
namespace {

using Strings = std::vector<std::string>;

// The popup alone under a "LobbyCanvas", over the shipped language table.
struct SettingsPanel {
  SettingsPanel() {
    // Set before the popup is built, because the texts it shows come from the language table in
    // this folder.
    runtime.SetAssets(std::make_unique<Engine::AssetSource>(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
    // Both services are reset before SoundSettings is installed, so nothing left by an earlier
    // test reaches this panel.
    SoundManager::Reset();
    GameOptions::Reset();
    SoundSettings::Install();
    canvas = &Engine::GameObject::Create("LobbyCanvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::RectTransform>().Stretch();
    // The builder hands back a more general type, hence the cast. The popup is then closed and
    // given the recording registry, so a test starts from a closed popup and calls Open itself.
    popup = dynamic_cast<PopupSettings*>(&BuildPopupSettings(*canvas));
    popup->Close();
    popup->Init(registry);
  }
  // A destructor's body runs before the members are destroyed, so the runtime still exists while
  // the two services reset.
  ~SettingsPanel() {
    SoundManager::Reset();
    GameOptions::Reset();
  }
  // Takes a path below the popup's window, such as "Music/Switch". The result is null when nothing
  // has that path, which Tap and Rows allow for.
  Engine::GameObject* Find(const std::string& path) const {
    return Engine::GameObject::Find("LobbyCanvas/PopupSettings/Window/" + path);
  }
  std::string Text(const std::string& path) const { return TextShown(Find(path), path); }
  // Calls the button's click directly, without a pointer event, so the object's place on the
  // canvas plays no part; PressAndRelease is used where it should. With no such object or button
  // nothing happens, and the expectation after the tap has to catch it.
  void Tap(const std::string& path) const {
    if (Engine::GameObject* object = Find(path))
      if (auto* button = object->GetComponent<Engine::Button>()) button->ClickInvoke();
  }
  // The language rows shown, in order, each with a '*' when marked.
  Strings Rows() const {
    Strings rows;
    Engine::GameObject* list = Find("Languages");
    if (list == nullptr) return rows;
    for (const auto& child : list->children()) {
      // Hidden children are left out, so the list is what the player sees.
      if (!child->activeSelf()) continue;
      const std::string path = "Languages/" + child->name();
      rows.push_back(Text(path + "/Name") + (IsShown(Find(path + "/Mark")) ? "*" : ""));
    }
    return rows;
  }

  // A press at `fraction` of the slider's track, dragged on to `dragTo` (when given), then released.
  void Slide(const std::string& slider, float fraction, std::optional<float> dragTo = std::nullopt) {
    const Engine::Rect track = Find(slider)->GetComponent<Engine::RectTransform>()->WorldRect();
    // Turns a fraction of the track into a point at mid height. It is not clamped: on a track 200
    // wide, -0.5 gives a point 100 to the left of its start.
    auto at = [&](float f) { return Engine::Vec2{track.x + track.w * f, track.y + track.h / 2}; };
    runtime.input().Route({Engine::PointerEvent::Kind::Press, at(fraction)});
    const float end = dragTo.value_or(fraction);
    // The move is sent only for a drag. Without one the release lands on the press point, which
    // makes a plain tap on the track.
    if (dragTo) runtime.input().Route({Engine::PointerEvent::Kind::Move, at(end)});
    runtime.input().Route({Engine::PointerEvent::Kind::Release, at(end)});
  }
  float Volume(const std::string& slider) const { return Find(slider)->GetComponent<Engine::Slider>()->value(); }
  // The switch as drawn: the knob's side, its word and the track's colour must agree.
  std::string Switch(const std::string& row) const {
    const std::string path = row + "/Switch";
    const bool on = IsShown(Find(path + "/On"));
    const bool green = Find(path)->GetComponent<Engine::Image>()->sprite == Engine::Sprites::ButtonGreen;
    const bool knobRight = Find(path + "/Knob")->GetComponent<Engine::RectTransform>()->anchoredPosition.x > 30;
    // "mixed" equals neither "on" nor "off", so a half-updated switch fails whichever the test
    // expects. The last comparison catches both words shown at once as well as neither.
    if (on != green || on != knobRight || on == IsShown(Find(path + "/Off"))) return "mixed";
    return on ? "on" : "off";
  }

  // Declared first and so destroyed last: the registry goes while the runtime is still there.
  Engine::Runtime runtime;
  RecordingRegistry registry;
  // The panel never deletes these two; they only point at what the constructor built.
  Engine::GameObject* canvas = nullptr;
  PopupSettings* popup = nullptr;
};

TEST(PopupSettings, ListsTheLanguagesByNameAndChoosingOneSwitchesAndStoresIt) {
  SettingsPanel s;
  // The title field holds a key, not the text on screen: "settings" is drawn as "Cài đặt" or
  // "Settings", depending on the language.
  EXPECT_EQ(s.popup->title, "settings");
  s.popup->Open();
  EXPECT_EQ(s.Rows(), (Strings{"Việt Nam*", "English"}));
  EXPECT_EQ(s.Text("Title"), "Cài đặt");
  EXPECT_EQ(s.Text("Caption"), "Ngôn ngữ");

  // A finger on the row, as the player chooses.
  PressAndRelease(s.runtime, "LobbyCanvas/PopupSettings/Window/Languages/en");
  EXPECT_EQ(Localization::GetCurrentLanguage(), "en");
  // The choice must reach the store as well as the running game, or it would be lost at the next
  // launch.
  EXPECT_EQ(s.runtime.store().GetString(Localization::languagePref), "en");
  EXPECT_EQ(s.Rows(), (Strings{"Việt Nam", "English*"}));
  // The popup's own texts follow at once.
  EXPECT_EQ(s.Text("Title"), "Settings");
  EXPECT_EQ(s.Text("Caption"), "Language");

  // Reopened it shows the same rows, once each.
  s.popup->Close();
  s.popup->Open();
  EXPECT_EQ(s.Rows(), (Strings{"Việt Nam", "English*"}));

  s.Tap("Languages/vn");
  EXPECT_EQ(Localization::GetCurrentLanguage(), "vn");
  EXPECT_EQ(s.Rows(), (Strings{"Việt Nam*", "English"}));
}

TEST(PopupSettings, CloseGoesBackThroughTheRegistry) {
  SettingsPanel s;
  s.popup->Open();
  s.Tap("Close");
  // The whole list is compared, so a second call or a call of another kind would fail too.
  EXPECT_EQ(s.registry.calls, (Strings{"back"}));
}

// Ties a row of the popup to its two store keys and to the mixer track it must move.
struct SoundRow {
  const char* row;
  std::string volumeKey;
  std::string switchKey;
  Engine::AudioTrack track;
};

// The constants' names do not follow the rows: the Music row is stored under BGMMuteKey and the
// Effects row under MusicMuteKey. Pairing them by name would swap the switches.
const SoundRow kSoundRows[] = {
    {"Music", SoundController::MUSIC_VOLUME, SoundManager::BGMMuteKey, Engine::AudioTrack::Music},
    {"Effects", SoundController::SOUND_VOLUME, SoundManager::MusicMuteKey, Engine::AudioTrack::Effects},
};

TEST(PopupSettings, ASliderKeepsItsVolumeAndItsSwitchFollowsIt) {
  for (const SoundRow& r : kSoundRows) {
    SCOPED_TRACE(r.row);
    // A new panel for each row, so the second row does not start from the volumes the first one
    // left.
    SettingsPanel s;
    s.popup->Open();
    const std::string slider = std::string(r.row) + "/Volume";
    Engine::AudioMixer& mixer = s.runtime.audio();
    EXPECT_EQ(s.Switch(r.row), "on");
    EXPECT_EQ(s.Volume(slider), 1) << "nothing kept: full";

    s.Slide(slider, 0.4f);
    EXPECT_NEAR(s.Volume(slider), 0.4f, 1e-4);
    // The fallback of -1 lies outside the volume range, so a key that was never written cannot
    // pass.
    EXPECT_NEAR(s.runtime.store().GetFloat(r.volumeKey, -1), 0.4f, 1e-4);
    EXPECT_NEAR(mixer.TrackVolume(r.track), 0.4f, 1e-4);
    EXPECT_EQ(s.Text(std::string(r.row) + "/Percent"), "40%");

    // Dragged down to nothing: the switch goes off with it.
    s.Slide(slider, 0.3f, -0.5f);
    // The drag ends left of the track, at -0.5, and the value stops at 0.
    EXPECT_EQ(s.Volume(slider), 0);
    EXPECT_EQ(s.Switch(r.row), "off");
    // The stored number says whether the sound is on, so 0 means off, although the constant is
    // named for muting.
    EXPECT_EQ(s.runtime.store().GetInt(r.switchKey, -1), 0);
    EXPECT_TRUE(mixer.TrackMuted(r.track));

    // Switched on again with no volume worth keeping: full.
    PressAndRelease(s.runtime, "LobbyCanvas/PopupSettings/Window/" + std::string(r.row) + "/Switch");
    EXPECT_EQ(s.Switch(r.row), "on");
    // Neither 0.4 nor the 0.3 the drag started from comes back. The last volume set was 0, and
    // turning the switch on from there gives 1.
    EXPECT_EQ(s.Volume(slider), 1);
    EXPECT_FALSE(mixer.TrackMuted(r.track));
    EXPECT_EQ(mixer.TrackVolume(r.track), 1);

    // Off and on by the switch: the slider shows 0 meanwhile and comes back to the kept volume.
    s.Slide(slider, 0.7f);
    s.Tap(std::string(r.row) + "/Switch");
    // This 0 is only shown. Unlike a drag to 0 it must not replace the kept 0.7, which the next
    // tap brings back.
    EXPECT_EQ(s.Volume(slider), 0);
    EXPECT_EQ(s.Switch(r.row), "off");
    s.Tap(std::string(r.row) + "/Switch");
    EXPECT_NEAR(s.Volume(slider), 0.7f, 1e-4);
    EXPECT_NEAR(mixer.TrackVolume(r.track), 0.7f, 1e-4);
  }
}

TEST(PopupSettings, TheComfortSwitchesSetTheirOptionsAndShowChangesMadeElsewhere) {
  struct Case {
    const char* row;
    GameOptions::Option option;
    std::string key;
  };
  // A new panel for each option, as with the sound rows; both options must start off.
  for (const Case& c : {Case{"ReducedMotion", GameOptions::Option::ReducedMotion, GameOptions::ReducedMotionKey},
                        Case{"MoveHint", GameOptions::Option::MoveHint, GameOptions::MoveHintKey}}) {
    SCOPED_TRACE(c.row);
    SettingsPanel s;
    s.popup->Open();
    EXPECT_EQ(s.Switch(c.row), "off");
    PressAndRelease(s.runtime, "LobbyCanvas/PopupSettings/Window/" + std::string(c.row) + "/Switch");
    EXPECT_TRUE(GameOptions::Get(c.option));
    EXPECT_EQ(s.runtime.store().GetInt(c.key, -1), 1);
    EXPECT_EQ(s.Switch(c.row), "on");
    // A script turns it off while the popup is up.
    GameOptions::Set(c.option, false);
    // The popup is neither reopened nor given a frame in between, so the switch has to follow the
    // change itself.
    EXPECT_EQ(s.Switch(c.row), "off");
  }
  // A sound switch changed elsewhere shows too.
  SettingsPanel s;
  s.popup->Open();
  SoundManager::MuteBGM(true);
  EXPECT_EQ(s.Switch("Music"), "off");
  // Muting from outside moves the slider to 0 as well, just as the popup's own switch does.
  EXPECT_EQ(s.Volume("Music/Volume"), 0);
}

// One launch changes the settings through the popup; the next one starts with them.
TEST(PopupSettings, TheSettingsSurviveARestart) {
  TestFolder folder("vexlar-settings");
  const std::filesystem::path first = folder.path() / "first.vxs";
  const std::filesystem::path second = folder.path() / "second.vxs";
  const std::filesystem::path dump = folder.path() / "dump.json";
  const std::string window = "LobbyCanvas/PopupSettings/Window/";
  // The stream is a temporary that closes at the end of the statement, so the script is fully
  // written before the game reads it. The tap on Music/Volume lands mid-track, which is where the
  // 0.5 expected below comes from.
  std::ofstream(first) << "wait 7\n"
                          "tap LobbyCanvas/MainLobby/Settings\n"
                          "wait 0.5\n"
                          "tap " << window << "Music/Volume\n"
                          "tap " << window << "Effects/Switch\n"
                          "tap " << window << "ReducedMotion/Switch\n"
                          "tap " << window << "Languages/en\n"
                          "wait 0.5\n";
  std::ofstream(second) << "wait 7\n"
                           "dump " << dump.string() << "\n";
  // Both launches get the same save folder; that is all the second one knows of the first.
  const std::vector<std::string> common = {"--headless", "--save-dir", (folder.path() / "save").string(), "--assets",
                                           VEXLAR_SOURCE_DIR "/assets"};
  for (const auto& script : {first, second}) {
    std::vector<std::string> args = common;
    args.insert(args.end(), {"--script", script.string()});
    GameRun run = RunGameInProcess(args, folder.path());
    // Stops here on failure, since the dump parsed below exists only if the second run got that
    // far.
    ASSERT_EQ(run.code, 0) << run.err;
  }
  const nlohmann::json d = nlohmann::json::parse(std::ifstream(dump));
  // MoveHint was not tapped and stays false. Comparing 0.5 exactly is sound, as a binary float
  // holds it without rounding.
  EXPECT_EQ(d["options"], nlohmann::json::parse(R"({"music": {"on": true, "volume": 0.5},
      "effects": {"on": false, "volume": 0.0}, "language": "en", "reducedMotion": true, "moveHint": false})"));
  EXPECT_EQ(d["sound"]["tracks"]["Music"]["volume"], 0.5);
  EXPECT_EQ(d["sound"]["tracks"]["Effects"]["muted"], true);
}

TEST(PopupSettings, TheOptionCommandTurnsAWrongLineAwayBeforeRunning) {
  TestFolder folder("vexlar-option");
  // Each line is wrong in its own way: an unknown word, a missing value, a volume of 1.5, a track
  // that does not exist, a word in place of a number, and no arguments at all.
  for (const char* line : {"option motion slow", "option hint", "option hint yes", "option volume music 1.5",
                           "option volume bass 0.5", "option volume music half", "option"}) {
    SCOPED_TRACE(line);
    const std::filesystem::path script = folder.path() / "bad.vxs";
    // The bad line follows a good one. Opening the stream empties the file, so the line of the
    // previous round is gone.
    std::ofstream(script) << "wait 1\n" << line << "\n";
    GameRun run = RunGameInProcess({"--headless", "--script", script.string(), "--save-dir",
                                    (folder.path() / "save").string(), "--assets", VEXLAR_SOURCE_DIR "/assets"},
                                   folder.path());
    // A refused script ends with 2, where a script that ran ends with 0.
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("usage: option"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace Vexlar::Testing
