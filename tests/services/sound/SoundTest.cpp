/*
 * Drives the sound services against a live engine runtime, stepping frames by hand and reading the
 * results from the key-value store, the mixer's tracks and its voices. The services keep static
 * state, so the fixture clears it around each test and can imitate a restart in which the store
 * alone carries the settings over. Two families of settings are covered: the manager's mute
 * switches, stored as integers with 1 for on, and the controller's volumes, stored as floats. In
 * the manager's names BGM means the music track, while Music means the effects and interface
 * tracks.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/util/Log.h"
#include "services/sound/GameSound.h"
#include "services/sound/PlayMusicRandom.h"
#include "services/sound/SoundController.h"
#include "services/sound/SoundManager.h"

namespace Vexlar {
namespace {

using Engine::AudioTrack;

class SoundTest : public ::testing::Test {
 protected:
  // Runs once rt is built, and the destructor's body runs before rt is destroyed, so both resets
  // happen while a runtime exists.
  SoundTest() { Forget(); }
  ~SoundTest() override { Forget(); }

  static void Forget() {
    SoundManager::Reset();
    SoundController::Reset();
    GameSound::Reset();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.Frame(1.0f / 60);
  }
  Engine::AudioMixer& mixer() { return rt.audio(); }
  Engine::IKeyValueStore& store() { return rt.store(); }

  // What a new run sees: the static state forgotten, the tracks as the mixer starts them, and a
  // fresh manager that has started.
  void Restart() {
    // The old manager is found through Instance, so this has to come before Reset; afterwards
    // Instance would give a new one.
    Engine::GameObject::Destroy(&SoundManager::Instance().gameObject());
    Step();
    SoundManager::Reset();
    for (AudioTrack track : Engine::kAudioTracks) {
      // The runtime is not rebuilt, so the mixer would keep the old mutes. Clearing them means a
      // muted track seen after Restart was muted by the new manager from the store.
      mixer().SetTrackMuted(track, false);
      mixer().SetTrackVolume(track, 1);
    }
    SoundManager::Instance();
    Step();
  }
  // Lists the clips of the voices now on one track, in the mixer's order; a clip playing twice
  // appears twice.
  std::vector<std::string> ClipsOn(AudioTrack track) {
    std::vector<std::string> clips;
    for (const auto& voice : rt.audio().Voices()) {
      if (voice.track == track) clips.push_back(voice.clip);
    }
    return clips;
  }

  Engine::Runtime rt;
};

TEST_F(SoundTest, FirstRunHasBothSwitchesOn) {
  SoundManager::Instance();
  Step();
  EXPECT_FALSE(SoundManager::GetBGMMute());
  EXPECT_FALSE(SoundManager::GetMusicMute());
  // With nothing stored, both volumes read as full and no track is muted.
  EXPECT_EQ(SoundManager::GetBGMVolume(), 1.0f);
  EXPECT_EQ(SoundManager::GetMusicVolume(), 1.0f);
  for (AudioTrack track : Engine::kAudioTracks) EXPECT_FALSE(mixer().TrackMuted(track));
}

TEST_F(SoundTest, SwitchesSurviveARestart) {
  struct Case {
    const char* name;
    bool muteBGM;
    bool muteEffects;
  };
  const Case cases[] = {
      {"both on", false, false},
      {"music off", true, false},
      {"effects off", false, true},
      {"both off", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the previous case's switches would still be stored.
    store().DeleteAll();
    SoundManager::Instance();
    Step();
    SoundManager::MuteBGM(c.muteBGM);
    SoundManager::MuteMusic(c.muteEffects);
    // The store holds "on" rather than "muted", so muting writes 0 and unmuting writes 1. The -1
    // default tells a missing key from a stored 0.
    EXPECT_EQ(store().GetInt(SoundManager::BGMMuteKey, -1), c.muteBGM ? 0 : 1);
    EXPECT_EQ(store().GetInt(SoundManager::MusicMuteKey, -1), c.muteEffects ? 0 : 1);

    Restart();
    EXPECT_EQ(SoundManager::GetBGMMute(), c.muteBGM);
    EXPECT_EQ(SoundManager::GetMusicMute(), c.muteEffects);
    // A muted switch reports volume 0, whatever volume the track had before.
    EXPECT_EQ(SoundManager::GetBGMVolume(), c.muteBGM ? 0.0f : 1.0f);
    EXPECT_EQ(SoundManager::GetMusicVolume(), c.muteEffects ? 0.0f : 1.0f);
    EXPECT_EQ(mixer().TrackMuted(AudioTrack::Music), c.muteBGM);
    EXPECT_EQ(mixer().TrackMuted(AudioTrack::Effects), c.muteEffects);
    EXPECT_EQ(mixer().TrackMuted(AudioTrack::Interface), c.muteEffects);
  }
}

TEST_F(SoundTest, ASwitchStoredAsAnotherKindReadsAsOn) {
  // Both values would mean muted if they were converted to an integer. The switch must fall back
  // to on instead of converting them.
  store().SetString(SoundManager::BGMMuteKey, "0");
  store().SetFloat(SoundManager::MusicMuteKey, 0.0f);
  Restart();
  EXPECT_FALSE(SoundManager::GetBGMMute());
  EXPECT_FALSE(SoundManager::GetMusicMute());
  // GetMute gives the stored sense, where 1 is on, and so reads opposite to GetBGMMute, which is
  // false here.
  EXPECT_EQ(SoundManager::GetMute(SoundManager::BGMMuteKey), 1);
  for (AudioTrack track : Engine::kAudioTracks) EXPECT_FALSE(mixer().TrackMuted(track));
}

TEST_F(SoundTest, SwitchesSilenceTheirTracksAndTellListeners) {
  std::vector<bool> bgmHeard, effectsHeard;
  SoundManager::AddOnBGMMuteStateChange([&](bool muted) { bgmHeard.push_back(muted); });
  // The id is kept because removing a listener needs it.
  const int effectsId = SoundManager::AddOnMusicMuteStateChange([&](bool muted) { effectsHeard.push_back(muted); });

  SoundManager::MuteMusic(true);
  EXPECT_EQ(store().GetInt(SoundManager::MusicMuteKey, -1), 0);
  EXPECT_TRUE(mixer().TrackMuted(AudioTrack::Effects));
  EXPECT_TRUE(mixer().TrackMuted(AudioTrack::Interface));
  EXPECT_FALSE(mixer().TrackMuted(AudioTrack::Music));
  // Listeners are told whether the sound is muted, the reverse of the 0 just stored.
  EXPECT_EQ(effectsHeard, std::vector<bool>{true});
  EXPECT_TRUE(bgmHeard.empty());

  SoundManager::RemoveOnMusicMuteStateChange(effectsId);
  SoundManager::MuteMusic(false);
  EXPECT_EQ(effectsHeard.size(), 1u) << "a removed listener is not told";
  EXPECT_FALSE(mixer().TrackMuted(AudioTrack::Effects));
  // Unmuting must give back an audible track, not just clear the mute flag.
  EXPECT_EQ(mixer().TrackVolume(AudioTrack::Effects), 1.0f);

  // The volume slider: 0 is the switch off, anything else is on at that volume.
  SoundManager::OnBGMVolumeChange(0);
  EXPECT_EQ(store().GetInt(SoundManager::BGMMuteKey, -1), 0);
  EXPECT_TRUE(mixer().TrackMuted(AudioTrack::Music));
  SoundManager::OnBGMVolumeChange(0.5f);
  EXPECT_EQ(store().GetInt(SoundManager::BGMMuteKey, -1), 1);
  EXPECT_FALSE(mixer().TrackMuted(AudioTrack::Music));
  EXPECT_FLOAT_EQ(mixer().TrackVolume(AudioTrack::Music), 0.5f);
  // The two slider moves each told the listener once: 0 as muted, then 0.5 as not muted.
  EXPECT_EQ(bgmHeard, (std::vector<bool>{true, false}));
}

TEST_F(SoundTest, EmptyClipListsPlayNothing) {
  // With no clips there is no index to pick, so both calls have to return without choosing one.
  SoundManager::StartPlayBGM({});
  SoundManager::ChangeBGM();

  auto& host = Engine::GameObject::Create("Scene music");
  auto& source = host.AddComponent<Engine::AudioSource>();
  source.track = AudioTrack::Music;
  host.AddComponent<PlayMusicRandom>();

  auto& controllerObject = Engine::GameObject::Create("Controller");
  auto& music = controllerObject.AddComponent<Engine::AudioSource>();
  auto& controller = controllerObject.AddComponent<SoundController>();
  controller.asMusics = {&music};
  // A type without a clip at the same position gets no entry, which is why dictMusic is empty
  // below.
  controller.musicTypes = {MUSIC_BG::MUSIC_BG_1};

  // Background music waits for the end of a frame, so silence means something only after frames
  // have run.
  Step(3);
  EXPECT_TRUE(rt.audio().Voices().empty());
  EXPECT_TRUE(SoundManager::bgmClips().empty());
  EXPECT_TRUE(controller.dictMusic().empty());
  // Asking for a type that has no entry must leave the source idle.
  controller.PlayMusic(MUSIC_BG::MUSIC_BG_1);
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(SoundTest, BackgroundMusicStartsAfterTheFrameAndKeepsItsClips) {
  const std::vector<SoundClip> clips = {"Music_Lobby", "Music_Battle"};
  SoundManager::StartPlayBGM(clips);
  // The list is kept at once, although playback has not begun.
  EXPECT_EQ(SoundManager::bgmClips(), clips);
  EXPECT_TRUE(ClipsOn(AudioTrack::Music).empty()) << "it waits for the end of the frame";
  Step();
  const auto playing = ClipsOn(AudioTrack::Music);
  ASSERT_EQ(playing.size(), 1u);
  // Either clip may be picked, so the expected one is looked up through the index the manager
  // reports.
  EXPECT_EQ(playing[0], clips[static_cast<size_t>(SoundManager::currentBGMIndex())]);
  EXPECT_TRUE(SoundManager::MusicPlaying());
}

TEST_F(SoundTest, ChangeBGMNeverRepeatsUnlessThereIsOneClip) {
  SoundManager::SetBgmClips({"Music_Lobby"});
  SoundManager::ChangeBGM();
  // The voice id is what shows a restart, as the index and the clip name stay the same with one
  // clip.
  const Engine::VoiceId first = SoundManager::currentMusicSource();
  SoundManager::ChangeBGM();
  EXPECT_EQ(SoundManager::currentBGMIndex(), 0);
  EXPECT_NE(SoundManager::currentMusicSource(), first) << "the one clip starts again";
  EXPECT_EQ(ClipsOn(AudioTrack::Music), std::vector<std::string>{"Music_Lobby"});

  // A fixed seed makes the 200 draws below the same on each run.
  rt.random().Seed(7);
  // Entries 0 and 2 share a clip name, so a repeat has to be judged by index: going from 0 to 2 is
  // allowed though it sounds the same.
  SoundManager::SetBgmClips({"Music_Lobby", "Music_Battle", "Music_Lobby"});
  std::set<int> reachedFromLast;
  for (int i = 0; i < 200; ++i) {
    const int before = SoundManager::currentBGMIndex();
    SoundManager::ChangeBGM();
    EXPECT_NE(SoundManager::currentBGMIndex(), before);
    // The last index is the edge case of a draw that leaves out the current one. From 2 both 0 and
    // 1 must be reachable, and nothing beyond the list.
    if (before == 2) reachedFromLast.insert(SoundManager::currentBGMIndex());
  }
  EXPECT_EQ(reachedFromLast, (std::set<int>{0, 1}));
  EXPECT_EQ(ClipsOn(AudioTrack::Music).size(), 1u) << "the music track holds one clip at a time";
}

TEST_F(SoundTest, AMissingClipPlaysNothingAndIsLoggedOnce) {
  // Has to exist before the first lookup, as the line it counts may be logged there.
  Engine::LogCapture log;
  GameSound& bank = GameSound::Instance();
  EXPECT_EQ(bank.GetSound("Gem_Physic"), "Gem_Physic");
  // GetMusic looks the name up with "Music_" in front, so "Lobby" finds "Music_Lobby", whereas
  // GetSound takes the full clip name. An unknown name gives an empty clip from both.
  EXPECT_EQ(bank.GetMusic("Lobby"), "Music_Lobby");
  EXPECT_EQ(bank.GetSound("No_Such_Sound"), "");
  EXPECT_EQ(bank.GetMusic("Nowhere"), "");

  SoundManager::PlayEffect("No_Such_Sound");
  SoundManager::PlayMusic("No_Such_Sound");
  EXPECT_TRUE(rt.audio().Voices().empty());
  int lines = 0;
  // The missing name is tried three times, by GetSound, PlayEffect and PlayMusic, and must leave
  // one line. The quotes keep the count to lines that name this clip.
  for (const auto& line : log.lines()) lines += line.text.find("'No_Such_Sound'") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);

  // Effects overlap; the interface track plays one click at a time.
  SoundManager::PlayEffect(bank.GetSound("Gem_Hp"));
  SoundManager::PlayEffect(bank.GetSound("Gem_Hp"));
  SoundManager::PlayMusic(bank.GetSound("UI_Click"));
  // The second click replaces the first, so UI_Confirm alone is left on the track.
  SoundManager::PlayMusic(bank.GetSound("UI_Confirm"));
  EXPECT_EQ(ClipsOn(AudioTrack::Effects).size(), 2u);
  EXPECT_EQ(ClipsOn(AudioTrack::Interface), std::vector<std::string>{"UI_Confirm"});
  EXPECT_GT(SoundManager::GetMusicLength(), 0.0);
}

TEST_F(SoundTest, GameSoundIsKeptAcrossScenesOnceItStarts) {
  auto& object = Engine::GameObject::Create("Sounds");
  auto& bank = object.AddComponent<GameSound>();
  // Being added is not enough to move the object; that happens in the first frame.
  EXPECT_NE(object.scene(), &rt.scenes().PersistentScene());
  Step();
  EXPECT_EQ(object.scene(), &rt.scenes().PersistentScene());
  // Instance must hand back the component placed in the scene, not make a second bank.
  EXPECT_EQ(&GameSound::Instance(), &bank);
}

TEST_F(SoundTest, ControllerVolumesSurviveARestart) {
  // Builds the same controller for both runs, so a difference between them can come only from
  // stored or static state.
  auto make = [&]() -> SoundController& {
    // Covers adding the components and filling the fields, and ends as the lambda returns, before
    // any frame runs.
    Engine::Runtime::ConstructionScope scope;
    auto& object = Engine::GameObject::Create("Controller");
    auto& a = object.AddComponent<Engine::AudioSource>();
    auto& b = object.AddComponent<Engine::AudioSource>();
    auto& music = object.AddComponent<Engine::AudioSource>();
    auto& controller = object.AddComponent<SoundController>();
    controller.asSounds = {&a, &b};
    controller.asMusics = {&music};
    // Types and clips are paired by position: three types against two clips give two entries and
    // leave UI_ERROR without one.
    controller.soundTypes = {SOUND_TYPE::UI_CLICK, SOUND_TYPE::UI_CONFIRM, SOUND_TYPE::UI_ERROR};
    controller.soundClips = {"UI_Click", "UI_Confirm"};
    return controller;
  };
  EXPECT_TRUE(SoundController::EnableSound());
  SoundController& first = make();
  Step();
  // The -1 default shows that starting the controller wrote the 1 into the store.
  EXPECT_FLOAT_EQ(store().GetFloat(SoundController::SOUND_VOLUME, -1), 1.0f) << "nothing stored reads as 1";
  first.SoundVolumeChanged(0.25f);
  first.MusicVolumeChanged(0);
  // A music volume of 0 also counts as music being switched off.
  EXPECT_FALSE(SoundController::EnableMusic());
  Engine::GameObject::Destroy(&first.gameObject());
  Step();
  // Drops the static state so that the second controller has to take its volumes from the store.
  // The first one is destroyed by now and must not be used again.
  SoundController::Reset();

  SoundController& second = make();
  Step();
  for (const auto& source : second.asSounds) EXPECT_FLOAT_EQ(source->volume(), 0.25f);
  EXPECT_FLOAT_EQ(second.asMusics[0]->volume(), 0.0f);
  EXPECT_EQ(second.dictSound().size(), 2u) << "the extra type has no clip";

  // The first free source plays; a busy one is passed over.
  second.PlaySound(SOUND_TYPE::UI_CLICK);
  // The first source is still busy with the click, so this goes to the second.
  second.PlaySound(SOUND_TYPE::UI_CONFIRM);
  EXPECT_TRUE(second.asSounds[0]->IsPlaying());
  EXPECT_TRUE(second.asSounds[1]->IsPlaying());
  EXPECT_EQ(second.asSounds[1]->clip, "UI_Confirm");
  second.PlaySound(SOUND_TYPE::UI_ERROR);  // no clip for it
  // The request without a clip must not disturb a source that is already playing.
  EXPECT_EQ(second.asSounds[0]->clip, "UI_Click");
}

TEST_F(SoundTest, AControllerVolumeStoredAsAnotherKindReadsAsFull) {
  // Both are stored as another type than float; converted, they would give 0.1 and 0 instead of 1.
  store().SetString(SoundController::SOUND_VOLUME, "0.1");
  store().SetInt(SoundController::MUSIC_VOLUME, 0);
  Engine::GameObject* object = nullptr;
  {
    Engine::Runtime::ConstructionScope scope;
    object = &Engine::GameObject::Create("Controller");
    auto& source = object->AddComponent<Engine::AudioSource>();
    // Starts away from 1, so the full volume seen below must have been set by the controller.
    source.SetVolume(0.4f);
    auto& controller = object->AddComponent<SoundController>();
    controller.asSounds = {&source};
  }
  Step();
  EXPECT_FLOAT_EQ(object->GetComponent<Engine::AudioSource>()->volume(), 1.0f);
  // The integer has been replaced by a float 1, even though this controller has no music source.
  EXPECT_FLOAT_EQ(store().GetFloat(SoundController::MUSIC_VOLUME, -1), 1.0f);
}

TEST_F(SoundTest, EveryBossHurtVariantTheBattlePlaysIsInTheBank) {
  // Checks that the names exist in the mixer's bank without playing them, so a renamed or dropped
  // clip fails here by name.
  for (const char* name : {"Thoerys_Hurt_1", "Thoerys_Hurt_2", "Thoerys_Hurt_3", "Valkyrie_Hurt_3", "Armala_Hurt_3",
                           "Carly_Hurt_2", "Slime5_Attack", "Kiana_Ultimate"}) {
    EXPECT_TRUE(mixer().bank().Has(name)) << name;
  }
}

}  // namespace
}  // namespace Vexlar
