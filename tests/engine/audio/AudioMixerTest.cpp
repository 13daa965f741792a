/*
 * Tests the audio mixer and its sources against a silent backend whose channels can be inspected.
 * Sounds start through an AudioSource or directly on the mixer, time advances by running frames,
 * and the results are read from both ends: what the mixer reports and what the device was told.
 * Clips are made in memory and added to the mixer's bank, where they are looked up by name. The
 * cases cover volume and muting, the life of one-shots and loops, pausing, unknown names, running
 * out of channels and swapping the device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/object/GameObject.h"

namespace {

using Engine::AudioClip;
using Engine::AudioMixer;
using Engine::AudioSource;
using Engine::AudioTrack;
using Engine::GameObject;
using Engine::SilentAudioBackend;

constexpr float kFrame = 1.0f / 60;

std::shared_ptr<const AudioClip> Clip(std::string name, double seconds) {
  // Length in samples, cut to a whole number: 0.5 seconds gives half of kSampleRate. The samples
  // all hold one constant, since the checks look at timing and volume and not at the waveform.
  const size_t frames = static_cast<size_t>(seconds * AudioClip::kSampleRate);
  return std::make_shared<const AudioClip>(std::move(name), 1, std::vector<int16_t>(frames, 1000));
}

// A runtime whose mixer plays on a silent backend we can look into, with two small clips: a half
// second one-shot and a loop.
class Audio : public ::testing::Test {
 protected:
  Audio() {
    auto backend = std::make_unique<SilentAudioBackend>();
    // Taken before the move, because the unique_ptr is empty afterwards. The runtime owns the
    // backend; this pointer just looks into it and is good only while that backend stays
    // installed.
    device = backend.get();
    runtime.SetAudioBackend(std::move(backend));
    mixer().bank().Add(Clip("Half", 0.5));
    mixer().bank().Add(Clip("Loop", 0.25));
  }
  AudioMixer& mixer() { return runtime.audio(); }
  // Makes a new object for each call and does not start the sound, so a case can still change the
  // source before Play.
  AudioSource& Source(std::string clip, AudioTrack track = AudioTrack::Effects, bool loop = false) {
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.track = track;
    source.loop = loop;
    return source;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
  }
  // Counts on the device rather than the mixer, so that checking it next to IsPlaying shows
  // whether the two agree.
  int BusyChannels() const {
    int busy = 0;
    for (int c = 0; c < device->ChannelCount(); ++c) busy += device->IsPlaying(c) ? 1 : 0;
    return busy;
  }
  // The volume the device was told for the one busy channel.
  float DeviceVolume() const {
    for (int c = 0; c < device->ChannelCount(); ++c) {
      if (device->IsPlaying(c)) return device->channel(c).volume;
    }
    // No valid volume is negative, so a sound that failed to start cannot pass for a muted one,
    // which reports 0.
    return -1;
  }

  Engine::Runtime runtime;
  SilentAudioBackend* device = nullptr;
};

TEST_F(Audio, VolumeIsMasterTimesTrackTimesSourceAndMutingSilences) {
  // The expected value is master times effects times source, each level first held to 0 to 1: 0.5
  // * 0.5 * 0.5 = 0.125, and a master of 2 with a source of 0.5 gives 0.5. The music columns must
  // have no influence, as the sound plays on Effects.
  struct Case {
    const char* what;
    float master;
    bool masterMuted;
    float effects;
    bool effectsMuted;
    float music;
    bool musicMuted;
    float source;
    float expected;
  };
  const Case cases[] = {
      {"all full", 1, false, 1, false, 1, false, 1, 1},
      {"each level multiplies", 0.5f, false, 0.5f, false, 1, false, 0.5f, 0.125f},
      {"master muted", 0.8f, true, 1, false, 1, false, 1, 0},
      {"own track muted", 1, false, 0.6f, true, 1, false, 1, 0},
      {"another track muted or quiet does not matter", 1, false, 0.8f, false, 0.1f, true, 1, 0.8f},
      {"a level above one counts as one", 2, false, 1, false, 1, false, 0.5f, 0.5f},
      {"a level below zero counts as zero", 1, false, -3, false, 1, false, 1, 0},
      {"track at zero", 1, false, 0, false, 1, false, 1, 0},
  };
  for (const Case& c : cases) {
    // Once set before the sound starts, once while it plays: the device must follow both.
    for (bool setWhilePlaying : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (setWhilePlaying ? ", set while playing" : ", set before"));
      AudioMixer& m = mixer();
      // The assertions return from this lambda alone, so a failed setting is recorded while the
      // case still goes on to its volume checks.
      auto set = [&] {
        ASSERT_TRUE(m.SetVolume("Master", c.master));
        ASSERT_TRUE(m.SetMuted("Master", c.masterMuted));
        ASSERT_TRUE(m.SetVolume("Effects", c.effects));
        ASSERT_TRUE(m.SetMuted("Effects", c.effectsMuted));
        ASSERT_TRUE(m.SetVolume("Music", c.music));
        ASSERT_TRUE(m.SetMuted("Music", c.musicMuted));
      };
      AudioSource& source = Source("Loop", AudioTrack::Effects, true);
      if (!setWhilePlaying) set();
      source.SetVolume(c.source);
      source.Play();
      if (setWhilePlaying) set();
      // The first check reads what reached the device, the second what the mixer computes, so a
      // level that was stored but not passed on shows up here.
      EXPECT_FLOAT_EQ(DeviceVolume(), c.expected);
      EXPECT_FLOAT_EQ(m.EffectiveVolume(AudioTrack::Effects, c.source), c.expected);
      EXPECT_TRUE(source.IsPlaying()) << "muted sounds keep their place in time";
      // DeviceVolume reads the first busy channel, so the sound of this round must be gone before
      // the next. The levels are put back because all rounds share one mixer.
      m.StopAll();
      for (const char* name : {"Master", "Effects", "Music"}) {
        m.SetVolume(name, 1);
        m.SetMuted(name, false);
      }
    }
  }
}

TEST_F(Audio, ParametersByNameMatchTheTracksAndIgnoreUnknownNames) {
  AudioMixer& m = mixer();
  EXPECT_TRUE(m.SetVolume("Interface", 0.3f));
  EXPECT_FLOAT_EQ(m.TrackVolume(AudioTrack::Interface), 0.3f);
  EXPECT_TRUE(m.SetMuted("Music", true));
  EXPECT_TRUE(m.TrackMuted(AudioTrack::Music));
  EXPECT_FALSE(m.TrackMuted(AudioTrack::Effects));
  m.SetMasterVolume(0.7f);
  EXPECT_EQ(m.Volume("Master"), 0.7f);

  // Unknown names are refused by the setters with false, and the getters answer nullopt, which
  // cannot be confused with a level of 0 or with not muted.
  EXPECT_FALSE(m.SetVolume("Voices", 0.5f));
  EXPECT_FALSE(m.SetMuted("music", true)) << "names are exact";
  EXPECT_EQ(m.Volume("Voices"), std::nullopt);
  EXPECT_EQ(m.Muted(""), std::nullopt);
}

TEST_F(Audio, AOneShotPlaysForItsLengthOfGameTime) {
  AudioSource& source = Source("Half");
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  // Frame 30 would fall on 0.5 seconds itself, where rounding decides, so the checks sit on either
  // side of it at 29 and 31 frames.
  Frames(29);  // 0.483 s
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(BusyChannels(), 1);
  EXPECT_NEAR(source.time(), 29 * kFrame, 1e-6);
  Frames(2);  // 0.517 s
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(BusyChannels(), 0) << "the silent device agrees with the mixer";
  EXPECT_EQ(mixer().PlayingCount(AudioTrack::Effects), 0);
}

TEST_F(Audio, ALoopPlaysUntilStopped) {
  AudioSource& music = Source("Loop", AudioTrack::Music, true);
  music.Play();
  // 600 frames are 40 passes through the clip, so a position that simply kept counting would be
  // near 10 by now.
  Frames(600);  // ten seconds of a quarter-second loop
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_LT(music.time(), 0.25) << "the position wraps with the loop";
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(BusyChannels(), 0);
}

TEST_F(Audio, APausedTrackHoldsItsPlaceAndResumesWhereItWas) {
  AudioSource& source = Source("Half", AudioTrack::Interface);
  source.Play();
  // A quarter second has played. The 60 paused frames would be enough to finish the clip if they
  // counted; after resuming, 16 more bring the played total to 31 frames, or 0.517 seconds, just
  // past the end.
  Frames(15);
  mixer().PauseTrack(AudioTrack::Interface);
  EXPECT_FALSE(source.IsPlaying());
  Frames(60);
  mixer().ResumeTrack(AudioTrack::Interface);
  EXPECT_TRUE(source.IsPlaying()) << "time does not run while paused";
  EXPECT_NEAR(source.time(), 15 * kFrame, 1e-6);
  Frames(16);
  EXPECT_FALSE(source.IsPlaying());

  // Pausing acts on the sounds present at the time and leaves no lasting state on the track, so a
  // later Play is not held up.
  mixer().PauseTrack(AudioTrack::Interface);
  AudioSource& after = Source("Half", AudioTrack::Interface);
  after.Play();
  EXPECT_TRUE(after.IsPlaying()) << "a sound started after the pause plays";
}

TEST_F(Audio, UnknownClipNamesPlayNothing) {
  AudioSource& source = Source("No_Such_Sound");
  source.Play();
  source.PlayOneShot("Nor_This");
  // An empty clip pointer is treated like an unknown name: nothing starts and nothing fails.
  source.PlayOneShot(std::shared_ptr<const AudioClip>());
  EXPECT_FALSE(source.IsPlaying());
  // 0 is the id for "no sound", and Stop and IsPlaying accept it, so a caller can keep the result
  // of a failed Play without checking it.
  EXPECT_EQ(mixer().Play("No_Such_Sound", AudioTrack::Effects), 0u);
  EXPECT_EQ(mixer().bank().Get("No_Such_Sound"), nullptr);
  mixer().Stop(0);
  EXPECT_FALSE(mixer().IsPlaying(0));
  Frames(2);
  EXPECT_EQ(BusyChannels(), 0);
}

TEST_F(Audio, OneShotsOverlapFollowTheSourceVolumeAndStopWithIt) {
  AudioSource& source = Source("Loop", AudioTrack::Effects, true);
  source.SetVolume(0.5f);
  source.Play();
  // The scale multiplies the source volume: 0.5 * 0.5 = 0.25 here, and 0.5 for the shot without a
  // scale. The vector below relies on channels being filled in the order the sounds start.
  source.PlayOneShot("Half", 0.5f);
  source.PlayOneShot("Half");
  EXPECT_EQ(BusyChannels(), 3);
  std::vector<float> volumes;
  for (int c = 0; c < device->ChannelCount(); ++c) {
    if (device->IsPlaying(c)) volumes.push_back(device->channel(c).volume);
  }
  EXPECT_EQ(volumes, (std::vector<float>{0.5f, 0.25f, 0.5f}));

  // Changes the sounds that are already playing. The first one-shot keeps its own scale, so it
  // goes to 1 * 0.5 = 0.5 rather than to the new source volume.
  source.SetVolume(1);
  volumes.clear();
  for (int c = 0; c < device->ChannelCount(); ++c) {
    if (device->IsPlaying(c)) volumes.push_back(device->channel(c).volume);
  }
  EXPECT_EQ(volumes, (std::vector<float>{1, 0.5f, 1}));

  source.Play();
  EXPECT_EQ(BusyChannels(), 3) << "Play replaces the clip, not the one-shots";
  // Stop ends the looping clip and both one-shots together, unlike Play, which replaces the clip
  // alone.
  source.Stop();
  EXPECT_EQ(BusyChannels(), 0);
}

TEST_F(Audio, DisablingOrDestroyingASourceStopsItsSounds) {
  AudioSource& quiet = Source("Loop", AudioTrack::Music, true);
  quiet.Play();
  // Takes effect at once, with no frame needed, while the destroyed source below is silenced by
  // the end of its frame.
  quiet.gameObject().SetActive(false);
  EXPECT_FALSE(quiet.IsPlaying());

  AudioSource& gone = Source("Loop", AudioTrack::Music, true);
  gone.Play();
  GameObject::Destroy(&gone.gameObject());
  Frames(1);
  // `gone` no longer refers to a live component here, so the check asks the device instead of the
  // source.
  EXPECT_EQ(BusyChannels(), 0);
}

TEST_F(Audio, FullChannelsGiveUpTheOldestOneShotButNeverALoop) {
  AudioMixer& m = mixer();
  const Engine::VoiceId music = m.Play("Loop", AudioTrack::Music, 1, true);
  std::vector<Engine::VoiceId> shots;
  // Starts at 1 because the loop already holds a channel. No frame runs in this test, so no
  // one-shot can end by itself and free a channel.
  for (int i = 1; i < device->ChannelCount(); ++i) shots.push_back(m.Play("Half", AudioTrack::Effects));
  ASSERT_EQ(BusyChannels(), device->ChannelCount());

  // One sound more than there are channels. The loop is the oldest of all but is passed over, so
  // the first one-shot has to go, and the second stays.
  const Engine::VoiceId extra = m.Play("Half", AudioTrack::Effects);
  EXPECT_TRUE(m.IsPlaying(extra));
  EXPECT_TRUE(m.IsPlaying(music));
  EXPECT_FALSE(m.IsPlaying(shots.front())) << "the oldest one-shot gave way";
  EXPECT_TRUE(m.IsPlaying(shots[1]));
}

TEST_F(Audio, StoppingATrackFreesOnlyThatTrack) {
  AudioMixer& m = mixer();
  const Engine::VoiceId click = m.Play("Half", AudioTrack::Interface);
  m.Play("Half", AudioTrack::Effects);
  m.Play("Loop", AudioTrack::Music, 1, true);
  m.StopTrack(AudioTrack::Interface);
  EXPECT_FALSE(m.IsPlaying(click));
  // Compares clip and track in the order Voices lists them, which here is the order in which the
  // remaining sounds were started.
  std::vector<std::pair<std::string, AudioTrack>> left;
  for (const auto& voice : m.Voices()) left.emplace_back(voice.clip, voice.track);
  EXPECT_EQ(left, (std::vector<std::pair<std::string, AudioTrack>>{{"Half", AudioTrack::Effects},
                                                                   {"Loop", AudioTrack::Music}}));
  EXPECT_EQ(BusyChannels(), 2);
}

TEST_F(Audio, ChangingTheDeviceStopsWhatPlaysAndKeepsTheParameters) {
  AudioSource& music = Source("Loop", AudioTrack::Music, true);
  music.Play();
  mixer().SetTrackVolume(AudioTrack::Music, 0.4f);
  // Passing null selects a silent backend rather than leaving the mixer without one, as the name
  // check shows. The fixture's pointer belonged to the backend being replaced, so it is cleared
  // and the device helpers must not be used after this.
  runtime.SetAudioBackend(nullptr);
  device = nullptr;
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(mixer().backend().Name(), "silent");
  EXPECT_FLOAT_EQ(mixer().TrackVolume(AudioTrack::Music), 0.4f);
  // Playing again by the same name shows that the clip bank, like the volumes, outlives a change
  // of device.
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
}

}  // namespace
