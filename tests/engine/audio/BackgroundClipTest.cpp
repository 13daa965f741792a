#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/GameSounds.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/util/Log.h"

namespace {

using Engine::AudioClip;
using Engine::AudioMixer;
using Engine::AudioTrack;
using Engine::SilentAudioBackend;
using Engine::SoundBank;

constexpr float kFrame = 1.0f / 60;

AudioClip Tone(std::string name) { return AudioClip(std::move(name), 1, std::vector<int16_t>(4410, 1200)); }

// A recipe that finishes only once the test opens the gate, so "still being made on the worker"
// is a state the test holds, with no timing involved.
struct Gate {
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
  SoundBank::Recipe Recipe() const {
    return [opened = opened](std::string name) {
      opened.wait();
      return Tone(std::move(name));
    };
  }
  ~Gate() {
    // A test that fails early must not leave a worker waiting for ever.
    try {
      open.set_value();
    } catch (const std::future_error&) {
    }
  }
};

TEST(SoundBankWorker, IsMadeOnAWorkerAndGetWaitsForTheSameSamples) {
  SoundBank bank;
  Gate gate;  // after the bank, so it opens before the bank waits for its worker
  bank.AddRecipe("Slow", gate.Recipe());
  ASSERT_TRUE(bank.BuildInBackground("Slow"));
  EXPECT_FALSE(bank.Ready("Slow"));
  EXPECT_TRUE(bank.Building("Slow"));
  EXPECT_TRUE(bank.Has("Slow"));

  gate.open.set_value();
  auto clip = bank.Get("Slow");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "Slow");
  EXPECT_EQ(clip->samples(), Tone("Slow").samples());
  EXPECT_TRUE(bank.Ready("Slow"));
  EXPECT_EQ(bank.Get("Slow"), clip);  // made once, kept
}

TEST(SoundBankWorker, TheGameMusicMadeOnAWorkerEqualsTheMusicMadeInPlace) {
  SoundBank inPlace, worker;
  Engine::AddGameSounds(inPlace);
  Engine::AddGameSounds(worker);
  const std::string name(Engine::Sounds::kMusicLobby);
  ASSERT_TRUE(worker.BuildInBackground(name));
  auto made = worker.Get(name);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->samples(), inPlace.Get(name)->samples());
  EXPECT_EQ(made->channels(), 2);
}

TEST(SoundBankWorker, IsRefusedWhereThereIsNothingToMake) {
  SoundBank bank;
  Gate gate;  // after the bank, so it opens before the bank waits for its worker
  bank.Add(std::make_shared<const AudioClip>(Tone("ReadyMade")));
  bank.AddRecipe("MadeAlready", Tone);
  bank.Get("MadeAlready");
  bank.AddRecipe("Busy", gate.Recipe());
  ASSERT_TRUE(bank.BuildInBackground("Busy"));
  for (const char* name : {"Unknown", "ReadyMade", "MadeAlready", "Busy"}) {
    EXPECT_FALSE(bank.BuildInBackground(name)) << name;
  }
  // A name the bank lacks never stalls anyone.
  EXPECT_TRUE(bank.Ready("Unknown"));
}

TEST(SoundBankWorker, AFailingRecipeIsLoggedOnceAndLeavesTheClipMissing) {
  Engine::LogCapture log;
  SoundBank bank;
  bank.AddRecipe("Broken", [](std::string) -> AudioClip { throw std::runtime_error("out of notes"); });
  ASSERT_TRUE(bank.BuildInBackground("Broken"));
  EXPECT_EQ(bank.Get("Broken"), nullptr);
  EXPECT_EQ(bank.Get("Broken"), nullptr);  // not tried again, so nothing throws on this thread
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "out of notes"));
  size_t warnings = 0;
  for (const auto& line : log.lines()) warnings += line.text.find("out of notes") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1u);
  EXPECT_FALSE(bank.BuildInBackground("Broken"));
}

TEST(SoundBankWorker, ABankDroppedWhileItsClipIsMadeWaitsForTheWorker) {
  std::atomic<bool> finished = false;
  {
    SoundBank bank;
    bank.AddRecipe("Slow", [&finished](std::string name) {
      AudioClip clip = Tone(std::move(name));
      finished = true;
      return clip;
    });
    ASSERT_TRUE(bank.BuildInBackground("Slow"));
  }
  EXPECT_TRUE(finished);
}

// The mixer with a device we can look into, and a clip held on the worker by a gate.
class AudioWaitingVoice : public ::testing::Test {
 protected:
  AudioWaitingVoice() {
    auto backend = std::make_unique<SilentAudioBackend>();
    device = backend.get();
    runtime.SetAudioBackend(std::move(backend));
    mixer().bank().AddRecipe("Music_Slow", gate.Recipe());
    EXPECT_TRUE(mixer().bank().BuildInBackground("Music_Slow"));
  }
  AudioMixer& mixer() { return runtime.audio(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
  }
  // Lets the worker finish and waits for it, so the next frame's update finds the clip made.
  void FinishClip() {
    gate.open.set_value();
    mixer().bank().Get("Music_Slow");
  }
  int DeviceChannelWith(const std::string& clip) const {
    for (int c = 0; c < device->ChannelCount(); ++c) {
      if (device->channel(c).clip && device->channel(c).clip->name() == clip) return c;
    }
    return -1;
  }

  Engine::Runtime runtime;
  SilentAudioBackend* device = nullptr;
  Gate gate;  // after the runtime, so it opens before the runtime's bank waits for its worker
};

TEST_F(AudioWaitingVoice, PlaysAtOnceInGameTermsAndIsHeardOnceTheClipIsMade) {
  mixer().SetTrackVolume(AudioTrack::Music, 0.5f);
  const Engine::VoiceId voice = mixer().Play("Music_Slow", AudioTrack::Music, 0.8f, true);
  ASSERT_NE(voice, 0u);
  Frames(3);
  EXPECT_TRUE(mixer().IsPlaying(voice));
  EXPECT_EQ(mixer().PlayingCount(AudioTrack::Music), 1);
  ASSERT_EQ(mixer().Voices().size(), 1u);
  EXPECT_EQ(mixer().Voices()[0].clip, "Music_Slow");
  EXPECT_EQ(mixer().VoiceClip(voice), nullptr);
  EXPECT_EQ(mixer().VoiceTime(voice), 0.0);  // its time starts when it is heard
  EXPECT_EQ(DeviceChannelWith("Music_Slow"), -1);

  FinishClip();
  Frames(1);
  const int channel = DeviceChannelWith("Music_Slow");
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(device->channel(channel).loop);
  EXPECT_FLOAT_EQ(device->channel(channel).volume, 0.4f);
  ASSERT_NE(mixer().VoiceClip(voice), nullptr);
  Frames(2);
  EXPECT_NEAR(mixer().VoiceTime(voice), 2 * kFrame, 1e-6);
}

TEST_F(AudioWaitingVoice, WhatHappensWhileItWaitsHoldsWhenItStarts) {
  struct Case {
    const char* what;
    void (*meanwhile)(AudioMixer&, Engine::VoiceId);
    bool onDevice;
    bool devicePaused;
    bool playing;
  };
  const Case cases[] = {
      {"paused", [](AudioMixer& m, Engine::VoiceId) { m.PauseTrack(AudioTrack::Music); }, true, true, false},
      {"paused and resumed",
       [](AudioMixer& m, Engine::VoiceId) {
         m.PauseTrack(AudioTrack::Music);
         m.ResumeTrack(AudioTrack::Music);
       },
       true, false, true},
      {"stopped", [](AudioMixer& m, Engine::VoiceId v) { m.Stop(v); }, false, false, false},
      {"its track stopped", [](AudioMixer& m, Engine::VoiceId) { m.StopTrack(AudioTrack::Music); }, false, false,
       false},
  };
  for (const Case& c : cases) {
    const std::string name = std::string("Music_") + c.what;
    Gate caseGate;
    mixer().bank().AddRecipe(name, caseGate.Recipe());
    ASSERT_TRUE(mixer().bank().BuildInBackground(name)) << c.what;
    const Engine::VoiceId voice = mixer().Play(name, AudioTrack::Music, 1, true);
    c.meanwhile(mixer(), voice);
    Frames(2);
    caseGate.open.set_value();
    mixer().bank().Get(name);
    Frames(1);
    const int channel = DeviceChannelWith(name);
    EXPECT_EQ(channel >= 0, c.onDevice) << c.what;
    if (channel >= 0) {
      EXPECT_EQ(device->channel(channel).paused, c.devicePaused) << c.what;
    }
    EXPECT_EQ(mixer().IsPlaying(voice), c.playing) << c.what;
    mixer().StopAll();
  }
}

TEST_F(AudioWaitingVoice, AClipThatCannotBeMadeEndsItsVoice) {
  Engine::LogCapture log;
  mixer().bank().AddRecipe("Music_Broken", [](std::string) -> AudioClip { throw std::runtime_error("no tune"); });
  ASSERT_TRUE(mixer().bank().BuildInBackground("Music_Broken"));
  const Engine::VoiceId voice = mixer().Play("Music_Broken", AudioTrack::Music, 1, true);
  EXPECT_TRUE(mixer().IsPlaying(voice));
  mixer().bank().Get("Music_Broken");
  Frames(1);
  EXPECT_FALSE(mixer().IsPlaying(voice));
  EXPECT_TRUE(mixer().Voices().empty());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no tune"));
}

}  // namespace
