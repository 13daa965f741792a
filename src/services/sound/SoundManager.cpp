/*
 * Routes game audio onto three mixer tracks and keeps the on/off switches in the store. In the
 * names here, BGM means the Music track, while Music means the Interface track, joined by Effects
 * for the mute switch and the slider. The static functions share one `State`, and its host
 * component ticks the timer. Background music goes from `StartPlayBGM` through that timer to
 * `PlayBGMAt`, while `ChangeBGM` goes there directly; both end in `PlayAudio`.
 */
#include "services/sound/SoundManager.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreError.h"
#include "engine/util/Log.h"
#include "services/SingletonSupport.h"

namespace Vexlar {

// One generator for the whole process, kept outside `State`, so `Reset` does not restart its
// sequence.
Engine::Random& MusicRandom() {
  static Engine::Random random;
  return random;
}

namespace {

constexpr const char* kTemplateName = "SoundManager";
constexpr const char* kBGMTask = "SoundManager.BGM";

Engine::AudioMixer& Mixer() { return Engine::Runtime::Current().audio(); }
Engine::IKeyValueStore& Store() { return Engine::Runtime::Current().store(); }

// Unmuting puts the track at full volume, not at an earlier slider value, so a caller with a
// volume of its own sets it afterwards.
void SetTrack(Engine::AudioTrack track, bool mute) {
  Mixer().SetTrackMuted(track, mute);
  Mixer().SetTrackVolume(track, mute ? 0.0f : 1.0f);
}

}  // namespace

SoundManager::State& SoundManager::state() {
  static State s;
  return s;
}

Timer& SoundManager::timer() {
  State& s = state();
  if (!s.timer) s.timer = std::make_unique<Timer>();
  return *s.timer;
}

// Replacing the `State` also destroys the timer with a pending music start, and forgets the
// listeners and the names already logged as missing.
void SoundManager::Reset() { state() = State{}; }

SoundManager& SoundManager::Instance() {
  State& s = state();
  if (SoundManager* known = s.host.Get()) return *known;
  if (SoundManager* found = SingletonSupport::FindInScenes<SoundManager>()) {
    s.host = found;
    return *found;
  }
  Engine::GameObject* object = nullptr;
  if (Engine::Templates::Has(kTemplateName)) object = Engine::Templates::Instantiate(kTemplateName);
  if (object == nullptr) object = &Engine::GameObject::Create(kTemplateName);
  SoundManager* made = object->GetComponent<SoundManager>();
  if (made == nullptr) made = &object->AddComponent<SoundManager>();
  s.host = made;
  return *made;
}

void SoundManager::Start() {
  State& s = state();
  // `Instance` may have recorded this very component already, so only a different live host makes
  // this one a duplicate.
  if (SoundManager* known = s.host.Get(); known != nullptr && known != this) {
    SingletonSupport::RemoveDuplicate(*this);
    return;
  }
  s.host = this;
  SingletonSupport::SurviveSceneChanges(*this);
  ApplyStoredSwitches();
}

void SoundManager::ApplyStoredSwitches() {
  if (GetMute(BGMMuteKey) == 0) Mixer().SetTrackMuted(Engine::AudioTrack::Music, true);
  if (GetMute(MusicMuteKey) == 0) {
    Mixer().SetTrackMuted(Engine::AudioTrack::Interface, true);
    Mixer().SetTrackMuted(Engine::AudioTrack::Effects, true);
  }
}

void SoundManager::Update(float dt) {
  // The timer is shared state, so a second component ticking it would make it run too fast.
  if (state().host.Get() == this && state().timer) state().timer->Update(dt);
}

bool SoundManager::Playable(const SoundClip& clip) {
  if (clip.empty()) return false;
  if (Mixer().bank().Has(clip)) return true;
  auto& logged = state().missingLogged;
  if (std::find(logged.begin(), logged.end(), clip) == logged.end()) {
    logged.push_back(clip);
    Engine::Log::Warning("[SoundManager] No clip named '" + clip + "' in the sound bank; playing nothing");
  }
  return false;
}

void SoundManager::PlayEffect(const SoundClip& clip, float volumeScale) {
  if (!Playable(clip)) return;
  Mixer().Play(clip, Engine::AudioTrack::Effects, volumeScale);
}

void SoundManager::PlayMusic(const SoundClip& clip) {
  // `PlayAudio` checks this too, but its 0 for a missing clip would overwrite the id of the
  // current interface sound.
  if (!Playable(clip)) return;
  state().currentUISource = PlayAudio(clip, Engine::AudioTrack::Interface);
}

void SoundManager::PlayMusic() { Mixer().ResumeTrack(Engine::AudioTrack::Interface); }

Engine::VoiceId SoundManager::PlayAudio(const SoundClip& clip, Engine::AudioTrack track, bool /*fade*/,
                                        float /*volume*/) {
  // Checked before the track is freed, so a missing clip leaves the current sound playing. An id
  // of 0 stands for no voice.
  if (!Playable(clip)) return 0;
  // One music and one interface sound at a time; effects overlap.
  if (track != Engine::AudioTrack::Effects) Mixer().StopTrack(track);
  return Mixer().Play(clip, track, 1, track == Engine::AudioTrack::Music);
}

void SoundManager::PlayBGMAt(int index) {
  State& s = state();
  // The list can change between the draw and the timer's call: index 2 drawn from three clips is
  // ignored if only one is left.
  if (index < 0 || static_cast<size_t>(index) >= s.bgmClips.size()) return;
  s.currentBGMIndex = index;
  s.currentMusicSource = PlayAudio(s.bgmClips[static_cast<size_t>(index)], Engine::AudioTrack::Music);
}

void SoundManager::StartPlayBGM(const std::vector<SoundClip>& clips) {
  if (clips.empty()) return;
  State& s = state();
  s.bgmClips = clips;
  const int index = MusicRandom().Range(0, static_cast<int>(clips.size()));
  Instance();  // the host ticks the wait
  // The scene that asks is still being set up; the music starts once this frame is over.
  timer().After(0, [index] { PlayBGMAt(index); }, false, kBGMTask);
}

void SoundManager::ChangeBGM() {
  State& s = state();
  const int n = static_cast<int>(s.bgmClips.size());
  if (n == 0) return;
  int index = 0;
  if (n > 1) {
    // A step from 1 to n - 1 cannot land on the current track: with four clips, index 3 and step 2
    // give 5 % 4 = 1. A single clip skips the draw and starts again.
    const int step = MusicRandom().Range(1, n);
    index = (s.currentBGMIndex + step) % n;
  }
  PlayBGMAt(index);
}

// The store holds "on", not "muted", so muting saves 0. Saving comes before `Notify`, so a
// listener that reads the switch sees the new value once the store has taken it.
void SoundManager::MuteBGM(bool mute) {
  SaveSoundMute(BGMMuteKey, mute ? 0 : 1);
  SetTrack(Engine::AudioTrack::Music, mute);
  Notify(state().onBGMMute, mute);
}

void SoundManager::MuteMusic(bool mute) {
  SaveSoundMute(MusicMuteKey, mute ? 0 : 1);
  SetTrack(Engine::AudioTrack::Interface, mute);
  SetTrack(Engine::AudioTrack::Effects, mute);
  Notify(state().onMusicMute, mute);
}

// The order matters: `MuteBGM` sets the volume to 1 when unmuting, so the slider value must
// follow. For 0.3 the store gets 1 (on) and the track ends at 0.3; the level itself is not saved.
void SoundManager::OnBGMVolumeChange(float value) {
  MuteBGM(value == 0);
  Mixer().SetTrackVolume(Engine::AudioTrack::Music, value);
}

void SoundManager::OnMusicVolumeChange(float value) {
  MuteMusic(value == 0);
  Mixer().SetTrackVolume(Engine::AudioTrack::Interface, value);
  Mixer().SetTrackVolume(Engine::AudioTrack::Effects, value);
}

// A value stored as another kind reads as the default, so a damaged switch means "on".
int32_t SoundManager::GetMute(std::string_view key) { return Store().GetInt(key, 1); }

// Derived from the switch alone, so the result is 0 or 1 and never a slider level. A key other
// than `MusicSoundKey` reads the background music switch.
float SoundManager::GetVolume(std::string_view key) {
  const std::string& switchKey = key == MusicSoundKey ? MusicMuteKey : BGMMuteKey;
  return GetMute(switchKey) == 0 ? 0.0f : 1.0f;
}

// A store that refuses the write keeps the old switch; the sound still changes for this run.
void SoundManager::SaveSoundMute(const std::string& key, int32_t value) {
  try {
    Store().SetInt(key, value);
  } catch (const Engine::StoreError& error) {
    Engine::Log::Error("[SoundManager] Could not save '" + key + "': " + error.what());
  }
}

void SoundManager::SaveSoundVolume(const std::string& key, float value) {
  try {
    Store().SetFloat(key, value);
  } catch (const Engine::StoreError& error) {
    Engine::Log::Error("[SoundManager] Could not save '" + key + "': " + error.what());
  }
}

void SoundManager::StopMusic() { Mixer().StopTrack(Engine::AudioTrack::Interface); }
void SoundManager::StopEffect() { Mixer().StopTrack(Engine::AudioTrack::Effects); }
void SoundManager::PauseBGM() {
  Mixer().PauseTrack(Engine::AudioTrack::Music);
  state().pauseTimer = true;
}
void SoundManager::PauseMusic() { Mixer().PauseTrack(Engine::AudioTrack::Interface); }
void SoundManager::PauseEffect() { Mixer().PauseTrack(Engine::AudioTrack::Effects); }
void SoundManager::UnpauseBGM() {
  Mixer().ResumeTrack(Engine::AudioTrack::Music);
  state().pauseTimer = false;
}
void SoundManager::UnpauseMusic() { Mixer().ResumeTrack(Engine::AudioTrack::Interface); }
void SoundManager::UnpauseEffect() { Mixer().ResumeTrack(Engine::AudioTrack::Effects); }

double SoundManager::MusicTime() { return Mixer().VoiceTime(state().currentUISource); }

double SoundManager::GetMusicLength() {
  auto clip = Mixer().VoiceClip(state().currentUISource);
  return clip ? clip->duration() : 0.0;
}

bool SoundManager::MusicPlaying() { return Mixer().IsPlaying(state().currentMusicSource); }

int SoundManager::AddOnBGMMuteStateChange(MuteListener listener) {
  // Both listener maps draw from one counter, so an id belongs to just one of them, and removing
  // it from the other does nothing.
  const int id = state().nextListener++;
  state().onBGMMute.emplace(id, std::move(listener));
  return id;
}
void SoundManager::RemoveOnBGMMuteStateChange(int id) { state().onBGMMute.erase(id); }
int SoundManager::AddOnMusicMuteStateChange(MuteListener listener) {
  const int id = state().nextListener++;
  state().onMusicMute.emplace(id, std::move(listener));
  return id;
}
void SoundManager::RemoveOnMusicMuteStateChange(int id) { state().onMusicMute.erase(id); }

void SoundManager::Notify(const std::map<int, MuteListener>& listeners, bool muted) {
  // A listener may remove itself or others while being told.
  const auto copy = listeners;
  // Listeners are told in the order of their ids. One removed during the round is still called
  // from the copy, and one added waits for the next round.
  for (const auto& [id, listener] : copy) {
    if (listener) listener(muted);
  }
}

}  // namespace Vexlar
