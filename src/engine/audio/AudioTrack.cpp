/*
 * Maps tracks to their names and back; the reverse walks kAudioTracks through AudioTrackName(), so
 * both directions share one spelling, and an unmatched name gives nullopt.
 */
#include "engine/audio/AudioTrack.h"

namespace Engine {

std::string_view AudioTrackName(AudioTrack track) {
  switch (track) {
    case AudioTrack::Music:
      return "Music";
    case AudioTrack::Effects:
      return "Effects";
    case AudioTrack::Interface:
      return "Interface";
  }
  return "";
}

std::optional<AudioTrack> AudioTrackFromName(std::string_view name) {
  for (AudioTrack track : kAudioTracks) {
    if (AudioTrackName(track) == name) return track;
  }
  return std::nullopt;
}

}  // namespace Engine
