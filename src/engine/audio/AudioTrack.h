#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Engine {

// The mixer's tracks. Every sound plays on one; each has its own volume and mute under the master.
enum class AudioTrack { Music, Effects, Interface };

inline constexpr std::array<AudioTrack, 3> kAudioTracks = {AudioTrack::Music, AudioTrack::Effects,
                                                           AudioTrack::Interface};

// "Music", "Effects", "Interface": the names the game sets parameters by.
std::string_view AudioTrackName(AudioTrack track);
std::optional<AudioTrack> AudioTrackFromName(std::string_view name);

}  // namespace Engine
