/*
 * Adds notes and noise bursts sample by sample into a float buffer, then turns the sum into a
 * 16-bit clip. Tone and Noise each pass a source through a one-pole low-pass, weigh it by the
 * envelope and hand it to Mix, which applies the pan and wraps or drops what lies past the end.
 * Nothing is limited while mixing: Finish scales the whole buffer by its loudest sample, so
 * amplitudes count only relative to each other.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths the jump of a saw or square edge over one sample (phase and step in cycles).
double PolyBlep(double phase, double step) {
  if (phase < step) {
    double t = phase / step;
    // Just after the edge. At phase 0 this gives -1, which lifts the saw from -1 to 0, the middle
    // of its jump; a full step later it has faded to 0.
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    // Just before the edge: `t` runs from -1 to 0 and the correction grows from 0 to 1.
    double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Oscillator(Wave wave, double phase, double step) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Wave::Square: {
      double v = phase < 0.5 ? 1.0 : -1.0;
      // The square also falls at phase 0.5. Shifting by half a cycle brings that edge to 0, and
      // its correction is subtracted because the jump goes down.
      double shifted = phase + 0.5;
      if (shifted >= 1.0) shifted -= 1.0;
      return v + PolyBlep(phase, step) - PolyBlep(shifted, step);
    }
    case Wave::Saw:
      return 2.0 * phase - 1.0 - PolyBlep(phase, step);
  }
  return 0.0;
}

// Rounds to the nearest frame; a negative time gives 0 instead of a huge unsigned count.
size_t Frames(double seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kRate)); }

// Our own generator (xorshift32) so the noise never depends on the standard library's.
class NoiseSource {
 public:
  // Xorshift can never leave a state of 0, so that seed is swapped for a fixed one.
  explicit NoiseSource(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<int32_t>(state_)) / 2147483648.0f;
  }

 private:
  uint32_t state_;
};

}  // namespace

float Envelope::At(double t, double length) const {
  auto held = [&](double u) {
    if (attack > 0 && u < attack) return u / attack;
    if (decay <= 0) return 1.0;
    // The fall is timed from the end of the attack: with attack 0.004, decay 0.15 and sustain 0,
    // the level at 0.154 s is about 0.37.
    return sustain + (1.0 - sustain) * std::exp(-(u - std::max<double>(attack, 0)) / decay);
  };
  if (t < 0) return 0;
  if (t <= length) return static_cast<float>(held(t));
  if (release <= 0) return 0;
  // The fade starts from the level reached at `length`, so a note let go during its attack does
  // not jump to full.
  double fade = 1.0 - (t - length) / release;
  return fade <= 0 ? 0.0f : static_cast<float>(held(length) * fade);
}

// Any channel count but 2 means mono. The minimum of one frame keeps the wrap in Mix from dividing
// by zero.
Synth::Synth(double seconds, int channels, bool looping)
    : channels_(channels == 2 ? 2 : 1),
      looping_(looping),
      frames_(std::max<size_t>(1, Frames(seconds))),
      buffer_(frames_ * static_cast<size_t>(channels_), 0.0f) {}

double Synth::seconds() const { return static_cast<double>(frames_) / kRate; }

void Synth::Mix(size_t frame, float value, float pan) {
  if (frame >= frames_) {
    if (!looping_) return;
    frame %= frames_;
  }
  if (channels_ == 1) {
    buffer_[frame] += value;
    return;
  }
  // Pan only lowers the far side: at 0.5 the left gets half and the right stays full, and at 0
  // both are full.
  float left = std::min(1.0f, 1.0f - pan);
  float right = std::min(1.0f, 1.0f + pan);
  buffer_[2 * frame] += value * left;
  buffer_[2 * frame + 1] += value * right;
}

void Synth::Tone(const Note& note) {
  const size_t first = Frames(note.start);
  const size_t held = Frames(note.length);
  const size_t total = held + Frames(note.env.release);
  // The glide is a fixed ratio per sample, so it is exponential and costs one multiply.
  const double glide =
      (note.freqEnd > 0 && held > 0) ? std::pow(static_cast<double>(note.freqEnd) / note.freq, 1.0 / held) : 1.0;
  const double brightness = std::clamp<double>(note.brightness, 0.001, 1.0);
  double freq = note.freq;
  double phase = 0;
  double filtered = 0;
  for (size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double f = freq;
    if (note.vibratoDepth > 0) f *= 1.0 + note.vibratoDepth * std::sin(kTwoPi * note.vibratoHz * t);
    // The cap of half a cycle per sample keeps the single subtraction below enough to bring
    // `phase` back under 1.
    const double step = std::min(f / kRate, 0.5);
    filtered += brightness * (Oscillator(note.wave, phase, step) - filtered);
    Mix(first + i, static_cast<float>(note.amp * note.env.At(t, note.length) * filtered), note.pan);
    phase += step;
    if (phase >= 1.0) phase -= 1.0;
    // The pitch stops moving when the note is let go, so the release sounds at the end frequency.
    if (i < held) freq *= glide;
  }
}

void Synth::Chord(Note note, std::initializer_list<float> freqs) {
  // Taken before the loop overwrites `note.freq`: a glide from 440 to 220 gives 0.5, so a chord
  // note of 600 ends at 300.
  const float ratio = note.freqEnd > 0 ? note.freqEnd / note.freq : 0.0f;
  for (float f : freqs) {
    note.freq = f;
    note.freqEnd = ratio > 0 ? f * ratio : 0.0f;
    Tone(note);
  }
}

void Synth::Noise(const NoiseBurst& burst) {
  const size_t first = Frames(burst.start);
  const size_t held = Frames(burst.length);
  const size_t total = held + Frames(burst.env.release);
  const double from = std::clamp<double>(burst.brightness, 0.001, 1.0);
  const double to = burst.brightnessEnd < 0 ? from : std::clamp<double>(burst.brightnessEnd, 0.001, 1.0);
  NoiseSource noise(burst.seed);
  double filtered = 0;
  for (size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Reaches 1 at the end of the held time and stays there, so the release keeps the final
    // brightness.
    const double mix = held > 0 ? std::min(1.0, static_cast<double>(i) / held) : 1.0;
    const double b = from + (to - from) * mix;
    filtered += b * (noise.Next() - filtered);
    // A duller filter passes less energy; make it up so a sweep keeps its loudness.
    const double makeUp = std::sqrt((2.0 - b) / b);
    Mix(first + i, static_cast<float>(burst.amp * burst.env.At(t, burst.length) * filtered * makeUp), burst.pan);
  }
}

AudioClip Synth::Finish(std::string name, float peak) const {
  float loudest = 0;
  for (float v : buffer_) loudest = std::max(loudest, std::abs(v));
  const float scale = loudest > 0 ? peak / loudest : 0.0f;
  // A loop gets no fade, since its end runs straight on into its start.
  const size_t fade = looping_ ? 0 : std::min(frames_, Frames(0.004));
  std::vector<int16_t> samples(buffer_.size());
  for (size_t frame = 0; frame < frames_; ++frame) {
    float gain = scale;
    // Falls in equal steps to 0 on the last frame: a fade of 4 frames gives 3/4, 2/4, 1/4 and 0.
    if (frame + fade >= frames_ && fade > 0) gain *= static_cast<float>(frames_ - frame - 1) / static_cast<float>(fade);
    for (int c = 0; c < channels_; ++c) {
      const size_t i = frame * static_cast<size_t>(channels_) + static_cast<size_t>(c);
      const float v = std::clamp(buffer_[i] * gain, -1.0f, 1.0f);
      samples[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
  }
  return AudioClip(std::move(name), channels_, std::move(samples));
}

// Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
float Synth::Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

}  // namespace Engine
