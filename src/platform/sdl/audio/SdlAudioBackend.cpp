/*
 * Implements the audio backend on SDL_mixer: each clip is wrapped as a WAV image in memory, which
 * the library decodes into a chunk in the open device's format, and that chunk is played on the
 * channel asked for. Chunks are cached by clip address, so Play converts on first use and looks up
 * afterwards. The channel calls check their index first and ignore one out of range. The device
 * must be open before construction, since conversion needs its format.
 */
#include "platform/sdl/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/util/Log.h"

namespace Vexlar {

namespace {

// Scales 0..1 to SDL_mixer's 0..128, clamping first: 0.5 gives 64, 1.7 gives 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Low half first, so the bytes come out little-endian as WAV requires: 44100 (0xAC44) is written
// 44 AC 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

// The clip as an in-memory WAV file, so SDL_mixer converts it to the device's format itself.
std::vector<uint8_t> ToWav(const Engine::AudioClip& clip) {
  const auto channels = static_cast<uint32_t>(clip.channels());
  const auto rate = static_cast<uint32_t>(clip.sampleRate());
  // The size counts single 16-bit values, not frames, hence two bytes each.
  const auto dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: the 44-byte header less 8.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, channels);
  PutU32(out, rate);
  // Bytes per second, then bytes per frame: 176400 and 4 for 44100 Hz stereo.
  PutU32(out, rate * channels * 2);
  PutU16(out, channels * 2);
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (int16_t s : clip.samples()) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace

SdlAudioBackend::SdlAudioBackend(SdlAudioOutcome outcome) : outcome_(outcome) {
  // Keeps the count SDL_mixer really allocated, which Valid checks against.
  channels_ = Mix_AllocateChannels(kChannels);
}

SdlAudioBackend::~SdlAudioBackend() {
  // Playback stops before the chunks it reads are freed, and the mixer closes before the subsystem
  // under it.
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : chunks_) Mix_FreeChunk(converted.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::Name() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string("sdl:") + (driver != nullptr ? driver : "?");
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const Engine::AudioClip>& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  std::vector<uint8_t> wav = ToWav(*clip);
  // The 1 makes SDL_mixer close the stream itself. The chunk holds its own converted samples, so
  // `wav` may go when this returns.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (chunk == nullptr) Engine::Log::Warning("sound: cannot convert '" + clip->name() + "': " + Mix_GetError());
  // A failure is remembered too, so a bad clip is not converted again on every play.
  chunks_[clip.get()] = Converted{clip, chunk};
  return chunk;
}

void SdlAudioBackend::Play(int channel, const std::shared_ptr<const Engine::AudioClip>& clip, float volume, bool loop) {
  // Returning here, or on a failed conversion, leaves whatever the channel is playing untouched.
  if (!Valid(channel) || !clip) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (chunk == nullptr) return;
  // The level is set first so the first buffer does not sound at the channel's previous one.
  Mix_Volume(channel, MixVolume(volume));
  // SDL_mixer counts repeats: -1 loops without end, 0 plays once.
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Engine::Log::Warning("sound: cannot play '" + clip->name() + "': " + Mix_GetError());
  }
}

void SdlAudioBackend::Stop(int channel) {
  if (Valid(channel)) Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVolume(int channel, float volume) {
  if (Valid(channel)) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioBackend::Pause(int channel) {
  if (Valid(channel)) Mix_Pause(channel);
}

void SdlAudioBackend::Resume(int channel) {
  if (Valid(channel)) Mix_Resume(channel);
}

bool SdlAudioBackend::IsPlaying(int channel) const { return Valid(channel) && Mix_Playing(channel) != 0; }

}  // namespace Vexlar
