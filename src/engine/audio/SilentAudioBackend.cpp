/*
 * Stands in for a sound device with a table of channel records: Play fills a record, Advance moves
 * its position forward by game time, and a record with a null clip is idle. The calls that change
 * one channel go through At, whose null result makes a bad channel number do nothing.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace Engine {

SilentAudioBackend::Channel* SilentAudioBackend::At(int channel) {
  if (channel < 0 || channel >= kChannels) return nullptr;
  return &channels_[static_cast<size_t>(channel)];
}

void SilentAudioBackend::Play(int channel, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  // Replaces the whole record, so a reused channel starts unpaused at position 0.
  if (Channel* c = At(channel)) *c = Channel{clip, volume, loop, false, 0};
}

void SilentAudioBackend::Stop(int channel) {
  if (Channel* c = At(channel)) *c = Channel{};
}

void SilentAudioBackend::SetVolume(int channel, float volume) {
  if (Channel* c = At(channel)) c->volume = volume;
}

void SilentAudioBackend::Pause(int channel) {
  if (Channel* c = At(channel)) c->paused = c->clip != nullptr;
}

void SilentAudioBackend::Resume(int channel) {
  if (Channel* c = At(channel)) c->paused = false;
}

bool SilentAudioBackend::IsPlaying(int channel) const {
  if (channel < 0 || channel >= kChannels) return false;
  // A paused channel still counts as playing, because pausing keeps its clip.
  return channels_[static_cast<size_t>(channel)].clip != nullptr;
}

void SilentAudioBackend::Advance(float dt) {
  for (Channel& c : channels_) {
    if (!c.clip || c.paused) continue;
    c.elapsed += dt;
    if (c.loop) continue;
    // Ends exactly where a device would: after the clip's own length.
    if (c.elapsed >= c.clip->duration()) c = Channel{};
  }
}

}  // namespace Engine
