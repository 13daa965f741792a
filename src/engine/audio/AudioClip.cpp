#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace Engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
  if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("audio clip '" + name_ + "': 1 or 2 channels");
  // A torn last frame would make every player read past the end.
  samples_.resize(frameCount() * static_cast<size_t>(channels_));
}

float AudioClip::Peak() const {
  int peak = 0;
  for (int16_t s : samples_) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / 32767.0f;
}

}  // namespace Engine
