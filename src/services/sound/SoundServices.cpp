/*
 * Sets up the sound services at start-up, adds background music to a scene, and opens sound to
 * scripts and the state dump. `InstallSoundServices` needs a current runtime, since the store and
 * the mixer are reached through it. The script command uses the same mute functions as the toggle
 * buttons, so it also saves the switch and tells the listeners, while `SoundDump` only reads.
 */
#include "services/sound/SoundServices.h"

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTrack.h"
#include "engine/object/GameObject.h"
#include "engine/script/Dump.h"
#include "engine/script/ScriptRunner.h"
#include "services/SingletonSupport.h"
#include "services/sound/GameSound.h"
#include "services/sound/PlayMusicRandom.h"

namespace Vexlar {

namespace {

using Args = std::vector<std::string>;

// Any other word, capitals included, gives no value.
std::optional<bool> ParseOnOff(const std::string& word) {
  if (word == "on") return true;
  if (word == "off") return false;
  return std::nullopt;
}

Engine::ScriptRunner::Command SoundCommand() {
  // The first function checks the arguments and returns a usage text or nothing; the second
  // carries the command out.
  return {[](const Args& args) -> std::optional<std::string> {
            if (args.size() != 2 || (args[0] != "music" && args[0] != "effects") || !ParseOnOff(args[1]))
              return "usage: sound music|effects on|off";
            return std::nullopt;
          },
          [](Engine::ScriptHost&, const Args& args) {
            // `sound music off` gives mute true. The value is present because the check above
            // turns down other words.
            const bool mute = !*ParseOnOff(args[1]);
            if (args[0] == "music") {
              SoundManager::MuteBGM(mute);
            } else {
              SoundManager::MuteMusic(mute);
            }
            return Engine::ScriptStep::Next();
          }};
}

}  // namespace

void InstallSoundServices() {
  // The old state goes first, so `Instance` cannot return a host remembered from an earlier run.
  SoundManager::Reset();
  GameSound::Reset();

  SoundManager& manager = SoundManager::Instance();
  SingletonSupport::SurviveSceneChanges(manager);
  // At once rather than on its first frame: nothing may sound before a muted switch holds.
  SoundManager::ApplyStoredSwitches();
  SingletonSupport::SurviveSceneChanges(GameSound::Instance());
}

PlayMusicRandom& AddSceneMusic(std::vector<SoundClip> clips, Engine::GameObject* parent) {
  Engine::GameObject& object = Engine::GameObject::Create("Music", parent);
  auto& source = object.AddComponent<Engine::AudioSource>();
  // The Music track puts this source under the background music switch. Track and loop are set
  // before `PlayMusicRandom` starts the source.
  source.track = Engine::AudioTrack::Music;
  source.loop = true;
  auto& music = object.AddComponent<PlayMusicRandom>();
  music.arrClips = std::move(clips);
  return music;
}

nlohmann::json SoundDump() {
  nlohmann::json out = nlohmann::json::object();
  // Without a runtime there is no store or mixer to read, so the result is an empty object.
  if (!Engine::Runtime::HasCurrent()) return out;
  // The getters tell whether a switch is muted, so they are negated: true here means on.
  out["music"] = !SoundManager::GetBGMMute();
  out["effects"] = !SoundManager::GetMusicMute();
  const Engine::AudioMixer& mixer = Engine::Runtime::Current().audio();
  nlohmann::json tracks = nlohmann::json::object();
  for (Engine::AudioTrack track : Engine::kAudioTracks) {
    tracks[std::string(Engine::AudioTrackName(track))] = {{"volume", Engine::Dump::FloatValue(mixer.TrackVolume(track))},
                                                         {"muted", mixer.TrackMuted(track)}};
  }
  out["tracks"] = std::move(tracks);
  nlohmann::json playing = nlohmann::json::array();
  for (const auto& voice : mixer.Voices()) {
    playing.push_back({{"clip", voice.clip},
                       {"track", std::string(Engine::AudioTrackName(voice.track))},
                       {"loop", voice.loop},
                       {"paused", voice.paused}});
  }
  out["playing"] = std::move(playing);
  return out;
}

void RegisterSoundTools() {
  Engine::ScriptRunner::RegisterCommand("sound", SoundCommand());
  Engine::Dump::RegisterSection("sound", [](nlohmann::json& member) { member = SoundDump(); });
}

}  // namespace Vexlar
