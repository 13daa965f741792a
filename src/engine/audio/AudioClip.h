#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A sound ready to play: 16-bit samples at 44100 Hz, mono or interleaved stereo, under the name
// the sound bank knows it by. Clips never change once made, so players share them freely.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // `channels` is 1 or 2; `samples` holds channels x frames values.
  AudioClip(std::string name, int channels, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return kSampleRate; }
  const std::vector<int16_t>& samples() const { return samples_; }
  size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
  // Length in seconds.
  double duration() const { return static_cast<double>(frameCount()) / kSampleRate; }

  // Largest absolute sample as a fraction of full scale (0 for a silent clip).
  float Peak() const;

 private:
  std::string name_;
  int channels_;
  std::vector<int16_t> samples_;
};

}  // namespace Engine
