#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

// Oscillator shapes. Square and saw are band-limited at their edges so high notes do not fold
// back into whistles.
enum class Wave { Sine, Triangle, Square, Saw };

// Loudness over one note: a linear rise to full in `attack`, an exponential fall towards
// `sustain` with time constant `decay` (0: no fall) while the note is held, then a linear fade to
// silence over `release` once it is let go.
struct Envelope {
  float attack = 0.004f;
  float decay = 0.15f;
  float sustain = 0.0f;
  float release = 0.03f;

  // Level at `t` seconds into a note held for `length` seconds.
  float At(double t, double length) const;
};

// One oscillator note. Times are in seconds from the start of the clip.
struct Note {
  double start = 0;
  double length = 0.1;  // held time; the envelope's release follows it
  float freq = 440;
  float freqEnd = 0;  // reached at the end of `length` by an exponential glide; 0 holds `freq`
  float amp = 0.5f;
  Wave wave = Wave::Sine;
  Envelope env;
  float vibratoHz = 0;
  float vibratoDepth = 0;  // as a fraction of the frequency
  float brightness = 1;    // one-pole low-pass coefficient: 1 leaves the wave alone, lower is duller
  float pan = 0;           // -1 left to 1 right; ignored in mono
};

// A burst of filtered white noise (hits, whooshes, hats). Each seed gives its own fixed noise.
struct NoiseBurst {
  double start = 0;
  double length = 0.1;
  float amp = 0.5f;
  Envelope env;
  float brightness = 0.5f;   // low-pass coefficient at the start, 0 to 1
  float brightnessEnd = -1;  // at the end of `length` (a filter sweep); below 0 holds `brightness`
  uint32_t seed = 1;
  float pan = 0;
};

// Builds a clip from code, deterministically: the same calls give the same samples on every run.
// A looping buffer wraps whatever runs past its end back to its start, so a music loop has no seam.
class Synth {
 public:
  Synth(double seconds, int channels = 1, bool looping = false);

  void Tone(const Note& note);
  // The same note at several pitches (`note.freq` is ignored; a glide keeps its ratio).
  void Chord(Note note, std::initializer_list<float> freqs);
  void Noise(const NoiseBurst& burst);

  double seconds() const;
  int channels() const { return channels_; }

  // Scales the loudest sample to `peak` (a fraction of full scale), fades the last milliseconds of
  // a one-shot so it cannot end in a click, and rounds to 16 bits.
  AudioClip Finish(std::string name, float peak) const;

  // Frequency in Hz of a MIDI note number (69 is A at 440 Hz; fractions are allowed).
  static float Midi(float note);

 private:
  void Mix(size_t frame, float value, float pan);

  int channels_;
  bool looping_;
  size_t frames_;
  std::vector<float> buffer_;
};

}  // namespace Engine
