/*
 * Synthesizes the game's sounds in code and registers them with a SoundBank. AddGameSounds() runs
 * one Add function per family; these hand the bank a recipe per name, which layers tones, chords
 * and noise bursts in a local Synth and finishes them as an AudioClip at the family's peak. Shared
 * gestures such as Arpeggio() and Blast() draw into a Synth the recipe owns, so they can be
 * stacked at chosen start times. Boss voices are built from two tables in Sounds, whose order the
 * profile table and the switch in BossVoice() must follow. Start times, lengths and the seconds
 * given to the Synth depend on one another, so change them together.
 */
#include "engine/audio/GameSounds.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

namespace Engine {

namespace {

// Loudest sample of each kind of clip, so families sit together in the mix.
constexpr float kInterfacePeak = 0.5f;
// The default of Finish(), so board, battle, skill and reward clips get this peak without naming
// it.
constexpr float kEffectPeak = 0.7f;
// Boss and slime clips have to pass this one explicitly; leaving it out would raise them to the
// effects' peak.
constexpr float kVoicePeak = 0.65f;
constexpr float kMusicPeak = 0.5f;

// Takes fractions too: the losing jingle ends on 63.5, a quarter tone under note 64. Adding 12
// goes up an octave and adding 7 a fifth, which is how the recipes derive their overtones.
float Midi(float note) { return Synth::Midi(note); }

// A struck note that dies away by itself.
Envelope Pluck(float decay, float release = 0.03f) { return Envelope{0.003f, decay, 0.0f, release}; }
// A note that holds full level until let go.
Envelope Hold(float attack, float release) { return Envelope{attack, 0.0f, 1.0f, release}; }

// Both arguments are taken by value and moved on. The bank passes the clip's name back into the
// recipe, so a recipe never has to capture its own name.
void Add(SoundBank& bank, std::string name, SoundBank::Recipe recipe) {
  bank.AddRecipe(std::move(name), std::move(recipe));
}

// ---- Shared gestures -------------------------------------------------------------------------

// A quick rising or falling arpeggio of bell-like notes.
void Arpeggio(Synth& s, double start, double step, std::initializer_list<float> notes, float amp, float decay,
              Wave wave = Wave::Triangle) {
  double t = start;
  for (float n : notes) {
    // A note lasts three times its decay, usually far longer than `step`, so notes ring over one
    // another. With decay 0.08 and step 0.05, as in kGemMagic, they start at 0, 0.05 and 0.1 s and
    // last 0.24 s each, which puts the last one's end at 0.34 s of a 0.45 s clip.
    s.Tone({.start = t, .length = decay * 3, .freq = Midi(n), .amp = amp, .wave = wave, .env = Pluck(decay)});
    // The octave above, at 30% of the level and fading sooner, gives the bell-like strike. It
    // keeps the default wave whatever `wave` the caller chose.
    s.Tone({.start = t, .length = decay * 2, .freq = Midi(n + 12), .amp = amp * 0.3f, .env = Pluck(decay * 0.6f)});
    t += step;
  }
}

// A blade through air: a noise sweep from dull to bright with a metallic ring at `ring` Hz.
void Slash(Synth& s, double start, float ring, float amp = 0.6f, uint32_t seed = 7) {
  // The short swish comes first; the ring below enters at 0.06 s, before the 0.1 s of noise is
  // over, so the two read as one stroke.
  s.Noise({.start = start, .length = 0.1, .amp = amp, .env = {0.02f, 0.06f, 0.0f, 0.04f}, .brightness = 0.05f,
           .brightnessEnd = 0.8f, .seed = seed});
  s.Tone({.start = start + 0.06, .length = 0.3, .freq = ring, .amp = amp * 0.35f, .env = Pluck(0.09f)});
  // The second partial is deliberately not a whole multiple of the first: 1800 Hz pairs with 4968
  // Hz. Whole multiples would blend into one musical note instead of sounding like metal.
  s.Tone({.start = start + 0.06, .length = 0.2, .freq = ring * 2.76f, .amp = amp * 0.15f, .env = Pluck(0.05f)});
}

// An impact: a falling thump and a burst of dull noise.
void Blast(Synth& s, double start, float pitch, float size, uint32_t seed = 11) {
  // `size` stretches lengths and decays but leaves pitch and level alone. With pitch 130 and size
  // 1.6 the thump falls from 130 to 45.5 Hz over 0.4 s while the noise lasts 0.48 s, so a bigger
  // blast needs a longer Synth.
  s.Tone({.start = start, .length = 0.25 * size, .freq = pitch, .freqEnd = pitch * 0.35f, .amp = 0.8f,
          .env = Pluck(0.09f * size, 0.05f)});
  s.Noise({.start = start, .length = 0.3 * size, .amp = 0.5f, .env = Pluck(0.08f * size, 0.1f), .brightness = 0.35f,
           .brightnessEnd = 0.05f, .seed = seed});
}

// Glassy high tinkles at fixed, irregular times.
void Tinkles(Synth& s, double start, std::initializer_list<std::pair<double, float>> notes, float amp) {
  // Times in the list are offsets from `start`, not gaps between notes, so an entry can be moved
  // without shifting the others.
  for (const auto& [at, note] : notes) {
    s.Tone({.start = start + at, .length = 0.25, .freq = Midi(note), .amp = amp, .env = Pluck(0.07f)});
    // As in Slash(), an overtone off the harmonic series, here at 2.4 times the note, makes it
    // glassy.
    s.Tone({.start = start + at, .length = 0.2, .freq = Midi(note) * 2.4f, .amp = amp * 0.3f, .env = Pluck(0.04f)});
  }
}

// The Synth must already hold the whole sound, since this turns it into the clip; `peak` sets the
// family's loudness, so the amp values within a recipe matter mainly relative to one another.
AudioClip Finish(Synth& s, std::string name, float peak = kEffectPeak) { return s.Finish(std::move(name), peak); }

// ---- Interface ---------------------------------------------------------------------------------

void AddInterface(SoundBank& bank) {
  Add(bank, std::string(Sounds::kUiClick), [](std::string name) {
    Synth s(0.07);
    // The drop from 1800 to 1100 Hz is over in 0.03 s, too short to be heard as a melody; with the
    // 4 ms noise tick it comes across as a click.
    s.Tone({.length = 0.03, .freq = 1800, .freqEnd = 1100, .amp = 0.7f, .env = Pluck(0.012f, 0.01f)});
    s.Noise({.length = 0.004, .amp = 0.3f, .env = Pluck(0.003f, 0.002f), .brightness = 1.0f, .seed = 3});
    return Finish(s, std::move(name), kInterfacePeak);
  });
  Add(bank, std::string(Sounds::kUiConfirm), [](std::string name) {
    Synth s(0.3);
    s.Tone({.length = 0.08, .freq = Midi(84), .amp = 0.5f, .wave = Wave::Triangle, .env = Pluck(0.06f)});
    // Seven semitones up, from 84 to 91, and started 0.01 s before the first note's 0.08 s are
    // over, so the two join without a gap.
    s.Tone({.start = 0.07, .length = 0.18, .freq = Midi(91), .amp = 0.5f, .wave = Wave::Triangle, .env = Pluck(0.08f)});
    return Finish(s, std::move(name), kInterfacePeak);
  });
  Add(bank, std::string(Sounds::kUiError), [](std::string name) {
    Synth s(0.32);
    for (int i = 0; i < 2; ++i) {
      // The second buzz is lower, 165 Hz after 200 Hz, and begins at 0.14 s, 0.04 s after the
      // first one's length ends. The falling step is what says "no"; equal pitches would sound
      // like a plain double beep.
      s.Tone({.start = 0.14 * i, .length = 0.1, .freq = 200.0f - 35.0f * i, .amp = 0.5f, .wave = Wave::Square,
              .env = Hold(0.005f, 0.03f), .brightness = 0.25f});
    }
    return Finish(s, std::move(name), kInterfacePeak);
  });
  Add(bank, std::string(Sounds::kUiPopupOpen), [](std::string name) {
    Synth s(0.22);
    // Rising pitch and brightening noise for opening. kUiPopupClose does the reverse, falling from
    // 900 to 380 Hz with dulling noise, so keep the two in step when changing either.
    s.Tone({.length = 0.15, .freq = 420, .freqEnd = 950, .amp = 0.5f, .env = {0.01f, 0.2f, 0.3f, 0.05f}});
    s.Noise({.length = 0.15, .amp = 0.15f, .env = {0.05f, 0.0f, 1.0f, 0.05f}, .brightness = 0.05f,
             .brightnessEnd = 0.4f, .seed = 5});
    return Finish(s, std::move(name), kInterfacePeak);
  });
  Add(bank, std::string(Sounds::kUiPopupClose), [](std::string name) {
    Synth s(0.2);
    s.Tone({.length = 0.13, .freq = 900, .freqEnd = 380, .amp = 0.5f, .env = {0.005f, 0.2f, 0.3f, 0.05f}});
    s.Noise({.length = 0.12, .amp = 0.15f, .env = {0.01f, 0.0f, 1.0f, 0.05f}, .brightness = 0.4f,
             .brightnessEnd = 0.05f, .seed = 6});
    return Finish(s, std::move(name), kInterfacePeak);
  });
}

// ---- The board ---------------------------------------------------------------------------------

void AddBoard(SoundBank& bank) {
  Add(bank, std::string(Sounds::kGemSwap), [](std::string name) {
    Synth s(0.18);
    // The noise opens from dull to brighter while the tone below climbs from 520 to 780 Hz, a
    // ratio of 1.5, so the swap sounds like one upward movement.
    s.Noise({.length = 0.12, .amp = 0.5f, .env = {0.03f, 0.0f, 1.0f, 0.05f}, .brightness = 0.03f,
             .brightnessEnd = 0.3f, .seed = 21});
    s.Tone({.length = 0.1, .freq = 520, .freqEnd = 780, .amp = 0.35f, .env = Pluck(0.06f)});
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kGemSwapFail), [](std::string name) {
    Synth s(0.3);
    s.Tone({.length = 0.1, .freq = 500, .freqEnd = 700, .amp = 0.5f, .wave = Wave::Triangle,
            .env = Hold(0.005f, 0.02f)});
    // The second slide picks up at 700 Hz, where the first one ended, and sinks to 420 Hz, below
    // the 500 Hz it all began on: out, and back again. The 0.02 s between them matches the first
    // slide's release.
    s.Tone({.start = 0.12, .length = 0.12, .freq = 700, .freqEnd = 420, .amp = 0.5f, .wave = Wave::Triangle,
            .env = Hold(0.005f, 0.04f)});
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kGemPhysic), [](std::string name) {
    Synth s(0.35);
    // Three layers with separate jobs: a falling thump for weight, a short noise burst for the
    // contact and a faint 1250 Hz square tone for the clink.
    s.Tone({.length = 0.2, .freq = 240, .freqEnd = 110, .amp = 0.8f, .env = Pluck(0.07f)});
    s.Noise({.length = 0.08, .amp = 0.5f, .env = Pluck(0.04f), .brightness = 0.45f, .seed = 31});
    s.Tone({.length = 0.1, .freq = 1250, .amp = 0.2f, .wave = Wave::Square, .env = Pluck(0.03f), .brightness = 0.5f});
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kGemMagic), [](std::string name) {
    Synth s(0.45);
    Arpeggio(s, 0, 0.05, {88, 92, 95}, 0.5f, 0.08f);
    // A quiet shimmer under the arpeggio. Its slower 0.05 s attack keeps it from competing with
    // the first bell note, and the fast vibrato makes it sparkle.
    s.Tone({.length = 0.35, .freq = Midi(100), .amp = 0.12f, .env = {0.05f, 0.15f, 0.0f, 0.05f}, .vibratoHz = 12,
            .vibratoDepth = 0.01f});
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kGemHp), [](std::string name) {
    Synth s(0.55);
    // A major third, repeated below an octave higher at about a quarter of the level and with a
    // shorter decay, so the brightness fades first and leaves a warm tail.
    s.Chord({.length = 0.45, .amp = 0.45f, .env = Pluck(0.15f, 0.08f)}, {Midi(84), Midi(88)});
    s.Chord({.length = 0.3, .amp = 0.12f, .env = Pluck(0.08f)}, {Midi(96), Midi(100)});
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kGemMana), [](std::string name) {
    Synth s(0.35);
    for (int i = 0; i < 2; ++i) {
      // Two rising blips like bubbles, 480 to 1000 Hz and then 640 to 1300 Hz. The second starts
      // 0.09 s in, just after the first one's 0.08 s.
      s.Tone({.start = 0.09 * i, .length = 0.08, .freq = 480.0f + 160.0f * i, .freqEnd = 1000.0f + 300.0f * i,
              .amp = 0.5f, .env = Pluck(0.05f)});
    }
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kGemSpecial), [](std::string name) {
    Synth s(0.8);
    // The pitches of the chord come from the list, so freq and freqEnd serve as ratios here rather
    // than hertz: 1 to 2 slides the whole chord up an octave with its intervals intact.
    s.Chord({.length = 0.45, .freq = 1, .freqEnd = 2, .amp = 0.3f, .wave = Wave::Saw, .env = {0.01f, 0.25f, 0.2f, 0.2f},
             .brightness = 0.2f},
            {Midi(72), Midi(76), Midi(79)});
    s.Noise({.length = 0.2, .amp = 0.4f, .env = Pluck(0.1f), .brightness = 0.6f, .brightnessEnd = 0.1f, .seed = 41});
    // Starts at 0.3 s, while the chord is still sounding, so the sparkle grows out of the sweep;
    // its last note begins at 0.4 s and lasts 0.24 s, well inside the 0.8 s clip.
    Arpeggio(s, 0.3, 0.05, {96, 100, 103}, 0.25f, 0.08f);
    return Finish(s, std::move(name));
  });
  // Rising through a pentatonic scale, brighter as the cascade goes on.
  static constexpr float kComboNotes[Sounds::kComboCount] = {72, 74, 76, 79, 81, 84, 86, 88, 91};
  // Names count from 1 while the table counts from 0, hence n - 1 below. The table needs one note
  // for each step up to kComboCount, or later steps would have note 0.
  for (int n = 1; n <= Sounds::kComboCount; ++n) {
    const float note = kComboNotes[n - 1];
    // `note` and `n` are captured by value because each step needs its own; a reference would tie
    // the recipes to loop variables that are gone once the loop has moved on.
    Add(bank, std::string(Sounds::kComboPrefix) + std::to_string(n), [note, n](std::string name) {
      Synth s(0.34);
      s.Tone({.length = 0.25, .freq = Midi(note), .amp = 0.5f, .wave = Wave::Triangle, .env = Pluck(0.1f)});
      s.Tone({.length = 0.2, .freq = Midi(note + 12), .amp = 0.2f, .env = Pluck(0.07f)});
      // From the fifth step on a fifth is added slightly late, so long cascades sound richer and
      // not just higher. Step 5 plays 81 with 93 above it and 88 joining at 0.03 s.
      if (n >= 5) s.Tone({.start = 0.03, .length = 0.2, .freq = Midi(note + 7), .amp = 0.25f, .env = Pluck(0.08f)});
      return Finish(s, std::move(name));
    });
  }
}

// ---- Battle ------------------------------------------------------------------------------------

void AddBattle(SoundBank& bank) {
  Add(bank, std::string(Sounds::kSkillCast), [](std::string name) {
    Synth s(0.7);
    // The charge climbs two octaves in 0.4 s and the chord lands at 0.38 s, 0.02 s before the
    // climb ends, so no hole opens between build-up and release.
    s.Tone({.length = 0.4, .freq = 200, .freqEnd = 800, .amp = 0.4f, .wave = Wave::Saw,
            .env = {0.05f, 0.0f, 1.0f, 0.05f},
            .vibratoHz = 9, .vibratoDepth = 0.03f, .brightness = 0.15f});
    s.Chord({.start = 0.38, .length = 0.25, .amp = 0.25f, .env = Pluck(0.1f)}, {Midi(84), Midi(88), Midi(91)});
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kHit), [](std::string name) {
    Synth s(0.28);
    s.Noise({.length = 0.05, .amp = 0.6f, .env = Pluck(0.03f), .brightness = 0.7f, .seed = 51});
    s.Tone({.length = 0.18, .freq = 170, .freqEnd = 60, .amp = 0.8f, .env = Pluck(0.06f)});
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kHeal), [](std::string name) {
    Synth s(0.7);
    // Four steps of 0.08 s put the last note at 0.24 s; with decay 0.12 it lasts 0.36 s and ends
    // at 0.6 s of 0.7 s. The sine wave makes this softer than the triangle arpeggios on the board.
    Arpeggio(s, 0, 0.08, {72, 76, 79, 84}, 0.4f, 0.12f, Wave::Sine);
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kBossAttack), [](std::string name) {
    Synth s(0.65);
    // Begins at 0.05 s, so the growl below is heard first. Size 1.6 makes the noise last until
    // 0.53 s, leaving 0.12 s of the clip for its 0.1 s release.
    Blast(s, 0.05, 130, 1.6f, 52);
    s.Tone({.length = 0.3, .freq = 85, .freqEnd = 70, .amp = 0.3f, .wave = Wave::Saw, .env = {0.03f, 0.2f, 0.2f, 0.1f},
            .vibratoHz = 20, .vibratoDepth = 0.05f, .brightness = 0.15f});
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kBossHurt), [](std::string name) {
    Synth s(0.32);
    s.Tone({.length = 0.2, .freq = 320, .freqEnd = 150, .amp = 0.5f, .wave = Wave::Square, .env = Pluck(0.1f),
            .brightness = 0.3f});
    s.Noise({.length = 0.06, .amp = 0.4f, .env = Pluck(0.03f), .brightness = 0.6f, .seed = 53});
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kSkillNormalAttack), [](std::string name) {
    Synth s(0.55);
    Slash(s, 0, 1800, 0.6f, 54);
    // The blow lands at 0.12 s, just after the blade's 0.1 s swish, while the metal ring is still
    // sounding.
    Blast(s, 0.12, 150, 1.0f, 55);
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kSkillCreateBadTiles), [](std::string name) {
    Synth s(0.8);
    // The tones of 600 and 635 Hz lie about a semitone apart and beat against each other, which
    // makes the sound sour. The ratio from 1 to 0.5 sinks both an octave without easing the clash.
    s.Chord({.length = 0.55, .freq = 1, .freqEnd = 0.5f, .amp = 0.25f, .wave = Wave::Square,
             .env = {0.02f, 0.0f, 1.0f, 0.15f}, .vibratoHz = 7, .vibratoDepth = 0.02f, .brightness = 0.2f},
            {600, 635});
    s.Noise({.length = 0.5, .amp = 0.2f, .env = {0.1f, 0.0f, 1.0f, 0.2f}, .brightness = 0.3f, .seed = 56});
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kValkyrieBadGemCreate), [](std::string name) {
    Synth s(0.55);
    for (int i = 0; i < 3; ++i) {
      // Three equal beeps 0.1 s apart over the low saw drone below, which lasts 0.45 s and so
      // outlives the last beep.
      s.Tone({.start = 0.1 * i, .length = 0.05, .freq = 880, .amp = 0.3f, .wave = Wave::Square,
              .env = Hold(0.002f, 0.01f),
              .brightness = 0.4f});
    }
    s.Tone({.length = 0.45, .freq = 110, .freqEnd = 90, .amp = 0.35f, .wave = Wave::Saw, .env = Hold(0.02f, 0.06f),
            .brightness = 0.1f});
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kBossSkillValkyrie), [](std::string name) {
    Synth s(1.0);
    // The charge sweeps three octaves, 200 to 1600 Hz, and spends 0.3 of its 0.5 s swelling. Its
    // short 0.02 s release clears the way for the blast at 0.52 s; a longer tail would blur the
    // impact.
    s.Tone({.length = 0.5, .freq = 200, .freqEnd = 1600, .amp = 0.35f, .wave = Wave::Saw,
            .env = {0.3f, 0.0f, 1.0f, 0.02f},
            .brightness = 0.3f});
    Blast(s, 0.52, 160, 1.6f, 57);
    return Finish(s, std::move(name));
  });
}

// ---- Boss skill effects ------------------------------------------------------------------------

void AddSkillEffects(SoundBank& bank) {
  // Wraps a drawing function in a recipe, so that the effects below give only name, clip length
  // and content. The outer lambda may refer to `bank` because it runs right here; the inner one
  // goes to the bank and therefore owns `seconds` and `draw`.
  auto effect = [&](std::string_view name, double seconds, std::function<void(Synth&)> draw) {
    Add(bank, std::string(name), [seconds, draw = std::move(draw)](std::string clipName) {
      Synth s(seconds);
      draw(s);
      return Finish(s, std::move(clipName));
    });
  };
  effect("Skill_Eri_Katana", 0.5, [](Synth& s) { Slash(s, 0, 2400, 0.7f, 61); });
  effect("Skill_Eri_Shuriken", 0.6, [](Synth& s) {
    for (int i = 0; i < 3; ++i) {
      // Each throw gets its own seed, 62 to 64, so the three swishes do not repeat one noise
      // pattern. The ring added below comes 0.05 s after each throw and drops by 300 Hz every
      // time.
      s.Noise({.start = 0.12 * i, .length = 0.06, .amp = 0.5f, .env = {0.01f, 0.04f, 0.0f, 0.02f}, .brightness = 0.2f,
               .brightnessEnd = 0.9f, .seed = 62u + static_cast<uint32_t>(i)});
      s.Tone({.start = 0.12 * i + 0.05, .length = 0.1, .freq = 3200.0f - 300.0f * i, .amp = 0.15f,
              .env = Pluck(0.03f)});
    }
  });
  effect("Skill_Eri_Bleed", 0.8, [](Synth& s) {
    Slash(s, 0, 1600, 0.6f, 65);
    // The low, wavering saw enters at 0.2 s, once the swish is over, as the after-effect of the
    // cut.
    s.Tone({.start = 0.2, .length = 0.45, .freq = 300, .freqEnd = 120, .amp = 0.35f, .wave = Wave::Saw,
            .env = {0.02f, 0.2f, 0.3f, 0.1f}, .vibratoHz = 6, .vibratoDepth = 0.04f, .brightness = 0.12f});
  });
  effect("Skill_Edchina_FireBall", 0.8, [](Synth& s) {
    // The noise swells for 0.15 s and holds until 0.25 s, exactly where the blast starts, so the
    // flight leads straight into the explosion.
    s.Noise({.length = 0.25, .amp = 0.4f, .env = {0.15f, 0.0f, 1.0f, 0.02f}, .brightness = 0.05f,
             .brightnessEnd = 0.35f, .seed = 66});
    Blast(s, 0.25, 110, 1.8f, 67);
  });
  effect("Skill_Edchina_DrainMana", 0.9, [](Synth& s) {
    s.Tone({.length = 0.7, .freq = 900, .freqEnd = 220, .amp = 0.4f, .wave = Wave::Saw,
            .env = {0.05f, 0.0f, 1.0f, 0.1f},
            .vibratoHz = 8, .vibratoDepth = 0.06f, .brightness = 0.15f});
    // Starts and ends at 1.5 times the tone above (1350 to 900 Hz, 330 to 220 Hz), so it stays a
    // fifth higher all the way down. Change both ends of both tones together, or the interval will
    // drift.
    s.Tone({.length = 0.7, .freq = 1350, .freqEnd = 330, .amp = 0.15f, .env = {0.05f, 0.0f, 1.0f, 0.1f}});
  });
  effect("Skill_Edchina_Chain", 0.7, [](Synth& s) {
    // Uneven gaps make the links rattle rather than tick like a clock. The loop count of 6 has to
    // follow the length of this table.
    constexpr double kAt[] = {0.0, 0.07, 0.16, 0.22, 0.33, 0.41};
    for (int i = 0; i < 6; ++i) {
      // i % 3 cycles through 2100, 2270 and 2440 Hz, so neighbouring links differ in pitch.
      s.Tone({.start = kAt[i], .length = 0.12, .freq = 2100.0f + 170.0f * static_cast<float>(i % 3), .amp = 0.3f,
              .wave = Wave::Square, .env = Pluck(0.03f), .brightness = 0.6f});
      s.Noise({.start = kAt[i], .length = 0.02, .amp = 0.3f, .env = Pluck(0.01f), .brightness = 0.9f,
               .seed = 70u + static_cast<uint32_t>(i)});
    }
  });
  effect("Skill_Yuuko_PollenFlare", 0.8, [](Synth& s) {
    Arpeggio(s, 0, 0.06, {84, 88, 91, 96, 100}, 0.35f, 0.1f);
    s.Noise({.length = 0.5, .amp = 0.1f, .env = {0.1f, 0.0f, 1.0f, 0.2f}, .brightness = 0.9f, .seed = 77});
  });
  effect("Skill_Yuuko_DarkFume", 1.0, [](Synth& s) {
    // The brightness stays very low and the attack is slow, so the noise is heard as a rumbling
    // cloud, not a hiss; the saw below shares its envelope, and the two swell and fade as one.
    s.Noise({.length = 0.7, .amp = 0.5f, .env = {0.2f, 0.0f, 1.0f, 0.25f}, .brightness = 0.04f, .brightnessEnd = 0.1f,
             .seed = 78});
    s.Tone({.length = 0.7, .freq = 90, .freqEnd = 70, .amp = 0.3f, .wave = Wave::Saw, .env = {0.2f, 0.0f, 1.0f, 0.25f},
            .vibratoHz = 3, .vibratoDepth = 0.05f, .brightness = 0.08f});
  });
  effect("Skill_Yuuko_VinesGrow", 1.0, [](Synth& s) {
    s.Tone({.length = 0.8, .freq = 150, .freqEnd = 420, .amp = 0.4f, .wave = Wave::Triangle,
            .env = {0.1f, 0.0f, 1.0f, 0.15f}, .vibratoHz = 11, .vibratoDepth = 0.05f});
    // Four short rustles at 0.15, 0.32, 0.49 and 0.66 s, all within the 0.8 s rise, each with its
    // own seed.
    for (int i = 0; i < 4; ++i) {
      s.Noise({.start = 0.15 + 0.17 * i, .length = 0.05, .amp = 0.25f, .env = Pluck(0.03f), .brightness = 0.3f,
               .seed = 80u + static_cast<uint32_t>(i)});
    }
  });
  effect("Skill_Kurumi_Purify", 1.0, [](Synth& s) {
    s.Chord({.length = 0.7, .amp = 0.3f, .wave = Wave::Triangle, .env = {0.08f, 0.0f, 1.0f, 0.25f}, .vibratoHz = 5,
             .vibratoDepth = 0.004f},
            {Midi(79), Midi(84), Midi(88)});
    // The tinkles come at 0.1, 0.25 and 0.4 s, after the chord's 0.08 s attack, so they stand out
    // over a pad already at full level.
    Tinkles(s, 0.1, {{0.0, 96}, {0.15, 100}, {0.3, 103}}, 0.2f);
  });
  effect("Skill_Kurumi_Healing", 0.9,
         [](Synth& s) { Arpeggio(s, 0, 0.09, {72, 76, 79, 84, 88}, 0.35f, 0.14f, Wave::Sine); });
  effect("Skill_Kurumi_SeedOfLight", 1.0, [](Synth& s) {
    Tinkles(s, 0, {{0.0, 91}, {0.3, 96}, {0.6, 100}}, 0.4f);
    s.Tone({.length = 0.8, .freq = Midi(67), .amp = 0.15f, .env = {0.2f, 0.0f, 1.0f, 0.15f}});
  });
  effect("Skill_Kiana_IceRain", 1.0, [](Synth& s) {
    // Order in pitch is avoided as much as order in time: with a rising or even list the drops
    // would turn into a tune.
    Tinkles(s, 0, {{0.0, 98}, {0.08, 103}, {0.19, 96}, {0.27, 101}, {0.4, 105}, {0.52, 99}, {0.63, 103}}, 0.3f);
    s.Noise({.length = 0.7, .amp = 0.15f, .env = {0.05f, 0.0f, 1.0f, 0.2f}, .brightness = 0.95f, .seed = 85});
  });
  effect("Skill_Kiana_FreezeGem", 0.8, [](Synth& s) {
    // Slides down exactly an octave while vibrating quickly, with a bright crack at the start and
    // two tinkles after it as the ice sets.
    s.Tone({.length = 0.5, .freq = 2600, .freqEnd = 1300, .amp = 0.25f, .env = {0.01f, 0.3f, 0.2f, 0.15f},
            .vibratoHz = 18,
            .vibratoDepth = 0.02f});
    s.Noise({.length = 0.1, .amp = 0.4f, .env = Pluck(0.05f), .brightness = 0.95f, .seed = 86});
    Tinkles(s, 0.1, {{0.0, 100}, {0.12, 97}}, 0.25f);
  });
  effect("Skill_Kiana_IceShard", 0.5, [](Synth& s) {
    s.Noise({.length = 0.03, .amp = 0.7f, .env = Pluck(0.015f), .brightness = 1.0f, .seed = 87});
    Tinkles(s, 0.02, {{0.0, 103}, {0.05, 98}}, 0.4f);
  });
  effect("Skill_Valkyrie_Cannon", 0.9, [](Synth& s) {
    // The square sweep charges for 0.15 s and the blast follows at 0.16 s. Size 2 doubles the
    // blast's lengths, giving a thump of 0.5 s.
    s.Tone({.length = 0.15, .freq = 400, .freqEnd = 1400, .amp = 0.3f, .wave = Wave::Square, .env = Hold(0.01f, 0.01f),
            .brightness = 0.35f});
    Blast(s, 0.16, 140, 2.0f, 88);
  });
  effect("Skill_Valkyrie_TargetLock", 0.5, [](Synth& s) {
    for (int i = 0; i < 3; ++i) {
      s.Tone({.start = 0.13 * i, .length = 0.06, .freq = 1320, .amp = 0.4f, .wave = Wave::Square,
              .env = Hold(0.002f, 0.01f),
              .brightness = 0.5f});
    }
  });
  effect("Skill_Valkyrie_TargetLockImpact", 0.7, [](Synth& s) { Blast(s, 0, 180, 1.5f, 89); });
  effect("Skill_Thoerys_GodOrder", 1.2, [](Synth& s) {
    // A wide C major chord on a low root swells over 0.12 s while the blast strikes at 0, so the
    // impact is heard first and the chord rises out of it.
    s.Chord({.length = 0.8, .amp = 0.3f, .wave = Wave::Saw, .env = {0.12f, 0.0f, 1.0f, 0.25f}, .vibratoHz = 5,
             .vibratoDepth = 0.006f, .brightness = 0.12f},
            {Midi(48), Midi(55), Midi(60), Midi(64)});
    Blast(s, 0, 90, 1.2f, 90);
  });
  effect("Skill_Thoerys_TamunEye", 1.0, [](Synth& s) {
    // Notes 62 and 63 are a semitone apart and both glide up by the ratio 1.5, a fifth, so the
    // uneasy clash stays the same as it rises.
    s.Chord({.length = 0.75, .freq = 1, .freqEnd = 1.5f, .amp = 0.25f, .env = {0.25f, 0.0f, 1.0f, 0.2f}, .vibratoHz = 4,
             .vibratoDepth = 0.03f},
            {Midi(62), Midi(63)});
  });
  effect("Skill_Thoerys_TamunEyeActive", 0.9, [](Synth& s) {
    for (int i = 0; i < 3; ++i) {
      s.Tone({.start = 0.2 * i, .length = 0.15, .freq = Midi(74), .amp = 0.35f, .wave = Wave::Triangle,
              .env = {0.02f, 0.1f, 0.2f, 0.05f}, .vibratoHz = 30, .vibratoDepth = 0.03f});
    }
    // Placed at 0.55 s, where the last of the three pulses ends (0.2 * 2 + 0.15).
    Blast(s, 0.55, 120, 0.8f, 91);
  });
  effect("Skill_Carly_Sweet", 0.7, [](Synth& s) { Arpeggio(s, 0, 0.05, {79, 84, 88, 91, 96}, 0.35f, 0.09f); });
  effect("Skill_Carly_Nectar", 0.8, [](Synth& s) {
    for (int i = 0; i < 2; ++i) {
      // The second gulp starts and ends lower than the first: 700 to 260 Hz, then 580 to 220 Hz.
      s.Tone({.start = 0.22 * i, .length = 0.18, .freq = 700.0f - 120.0f * i, .freqEnd = 260.0f - 40.0f * i,
              .amp = 0.45f,
              .env = {0.01f, 0.15f, 0.3f, 0.08f}, .vibratoHz = 16, .vibratoDepth = 0.05f});
    }
  });
  effect("Skill_Carly_Ultimate", 1.3, [](Synth& s) {
    Arpeggio(s, 0, 0.06, {72, 76, 79, 84, 88, 91, 96}, 0.3f, 0.1f);
    // The seventh arpeggio note starts at 0.36 s, so the chord at 0.45 s arrives as the next event
    // and crowns the run on its upper notes.
    s.Chord({.start = 0.45, .length = 0.5, .amp = 0.2f, .wave = Wave::Triangle, .env = {0.05f, 0.0f, 1.0f, 0.3f},
             .vibratoHz = 6, .vibratoDepth = 0.005f},
            {Midi(84), Midi(88), Midi(91)});
  });
  effect("Skill_Armala_Punch", 0.45, [](Synth& s) {
    // A rush of air exactly as long as the 0.05 s delay of the blow that follows.
    s.Noise({.length = 0.05, .amp = 0.3f, .env = {0.03f, 0.0f, 1.0f, 0.01f}, .brightness = 0.1f, .brightnessEnd = 0.5f,
             .seed = 92});
    Blast(s, 0.05, 120, 1.0f, 93);
  });
  effect("Skill_Armala_Shard", 0.6, [](Synth& s) {
    s.Noise({.length = 0.04, .amp = 0.7f, .env = Pluck(0.02f), .brightness = 0.9f, .seed = 94});
    s.Tone({.length = 0.3, .freq = 620, .freqEnd = 500, .amp = 0.3f, .wave = Wave::Square, .env = Pluck(0.08f),
            .brightness = 0.4f});
    Tinkles(s, 0.05, {{0.0, 93}, {0.07, 89}, {0.15, 95}}, 0.25f);
  });
}

// ---- Boss voices -------------------------------------------------------------------------------

// How each boss sounds: the pitch of its voice and the grain of its throat.
struct VoiceProfile {
  // In hertz. Throat() multiplies it by the ratios of each cry, so a boss keeps its character
  // across all its voices.
  float pitch;
  Wave wave;
  float brightness;
  // Depth, not speed, and zero is allowed: one profile speaks without any wobble.
  float vibrato;
};

// Rows are matched to Sounds::kBosses by position alone. Adding or reordering bosses there needs
// the same change here; a boss without a row would get a zeroed profile with pitch 0.
constexpr VoiceProfile kVoiceProfiles[Sounds::kBosses.size()] = {
    {240, Wave::Saw, 0.25f, 0.03f},      {200, Wave::Square, 0.2f, 0.02f},  {280, Wave::Triangle, 0.5f, 0.04f},
    {320, Wave::Triangle, 0.45f, 0.03f}, {300, Wave::Saw, 0.3f, 0.03f},     {170, Wave::Square, 0.35f, 0.0f},
    {95, Wave::Saw, 0.2f, 0.02f},        {360, Wave::Triangle, 0.5f, 0.05f}, {120, Wave::Saw, 0.22f, 0.02f}};

// `from` and `to` are ratios of the boss's own pitch. The grunt's 1.2 to 0.8 gives 288 to 192 Hz
// for a pitch of 240, and 114 to 76 Hz for a pitch of 95. Level and vibrato speed are fixed here;
// callers that need others change the returned Note before playing it.
Note Throat(const VoiceProfile& v, double start, double length, float from, float to, Envelope env) {
  return {.start = start, .length = length, .freq = v.pitch * from, .freqEnd = v.pitch * to, .amp = 0.5f,
          .wave = v.wave,
          .env = env, .vibratoHz = 6, .vibratoDepth = v.vibrato, .brightness = v.brightness};
}

// `kind` indexes Sounds::kBossVoices; `hurtVariant` colours the numbered hurt cries.
AudioClip BossVoice(const VoiceProfile& v, size_t kind, int hurtVariant, uint32_t seed, std::string name) {
  // The common spoken shape: a quick start, a fall to 40% and a short release, so that attack and
  // skill cries sound like one speaker.
  const Envelope said{0.015f, 0.25f, 0.4f, 0.08f};
  // The case numbers are positions in Sounds::kBossVoices, so reordering that table would swap the
  // cries without any compile error. Kinds past 5 all end in the groan.
  switch (kind) {
    case 0: {  // normal attack: a short grunt on a thud
      Synth s(0.4);
      s.Tone(Throat(v, 0, 0.22, 1.2f, 0.8f, said));
      s.Noise({.length = 0.08, .amp = 0.3f, .env = Pluck(0.05f), .brightness = 0.3f, .seed = seed});
      return Finish(s, std::move(name), kVoicePeak);
    }
    case 1: {  // first skill: a rising call
      Synth s(0.55);
      s.Tone(Throat(v, 0, 0.4, 0.9f, 1.4f, said));
      return Finish(s, std::move(name), kVoicePeak);
    }
    case 2: {  // second skill: two syllables
      Synth s(0.62);
      s.Tone(Throat(v, 0, 0.18, 1.1f, 1.0f, said));
      // The second syllable starts 0.07 s after the first one's length ends, higher and with a
      // deeper fall, which gives the call its stress.
      s.Tone(Throat(v, 0.25, 0.25, 1.3f, 0.9f, said));
      return Finish(s, std::move(name), kVoicePeak);
    }
    case 3: {  // ultimate: a long roar over a fifth
      Synth s(1.25);
      const Envelope roar{0.1f, 0.0f, 1.0f, 0.25f};
      s.Tone(Throat(v, 0, 0.9, 1.0f, 0.85f, roar));
      // Begins at 1.5 times the voice, a pure fifth, and is lowered from Throat()'s 0.5 to 0.3 so
      // that the main voice stays in front.
      Note fifth = Throat(v, 0, 0.9, 1.5f, 1.3f, roar);
      fifth.amp = 0.3f;
      s.Tone(fifth);
      s.Noise({.length = 0.9, .amp = 0.25f, .env = roar, .brightness = 0.2f, .seed = seed});
      return Finish(s, std::move(name), kVoicePeak);
    }
    case 4: {  // hurt: a yelp that falls
      Synth s(0.34);
      // The variant shifts only where the yelp starts: 1.6 for the plain cry, 1.75 for variant 1,
      // 1.45 for -1. They all fall to 0.9.
      const float from = 1.6f + 0.15f * static_cast<float>(hurtVariant);
      s.Tone(Throat(v, 0, 0.2, from, 0.9f, {0.005f, 0.15f, 0.3f, 0.08f}));
      // A negative variant wraps in the cast, and the unsigned sum wraps back: seed 200 with
      // variant -1 gives 199.
      s.Noise({.length = 0.05, .amp = 0.25f, .env = Pluck(0.03f), .brightness = 0.5f,
               .seed = seed + static_cast<uint32_t>(hurtVariant)});
      return Finish(s, std::move(name), kVoicePeak);
    }
    case 5: {  // win: a laugh of falling pulses
      Synth s(0.75);
      for (int i = 0; i < 4; ++i) {
        // Each pulse starts a little lower, at 1.3, 1.248, 1.196 and 1.144 times the pitch, and
        // slips another 8% while it sounds. The pulses are 0.13 s apart and 0.08 s long, so there
        // is a breath between them.
        const float step = 1.3f * (1.0f - 0.04f * static_cast<float>(i));
        s.Tone(Throat(v, 0.13 * i, 0.08, step, step * 0.92f, {0.01f, 0.06f, 0.3f, 0.03f}));
      }
      return Finish(s, std::move(name), kVoicePeak);
    }
    default: {  // lose: a long groan sinking away
      Synth s(1.05);
      Note groan = Throat(v, 0, 0.8, 1.1f, 0.45f, {0.03f, 0.6f, 0.3f, 0.2f});
      groan.vibratoHz = 4;
      // Doubles the boss's wobble, with a floor so that the profile without vibrato still
      // trembles, at 0.04; a profile of 0.05 reaches 0.1.
      groan.vibratoDepth = std::max(v.vibrato, 0.02f) * 2;
      s.Tone(groan);
      return Finish(s, std::move(name), kVoicePeak);
    }
  }
}

// Registers each boss with each voice kind, then the numbered hurt cries, then the slimes. Clip
// names are put together from the tables in Sounds, so a new entry there adds clips without new
// code here.
void AddBossVoices(SoundBank& bank) {
  for (size_t b = 0; b < Sounds::kBosses.size(); ++b) {
    const VoiceProfile profile = kVoiceProfiles[b];
    // Steps of 10 keep the bosses' noise apart: 100 for the first, 110 for the second. The kinds
    // of one boss share its seed.
    const uint32_t seed = 100u + 10u * static_cast<uint32_t>(b);
    const std::string boss(Sounds::kBosses[b]);
    for (size_t kind = 0; kind < Sounds::kBossVoices.size(); ++kind) {
      // The profile is copied into the recipe, which therefore depends on neither the loop nor the
      // table row. Variant 0 is the plain cry.
      Add(bank, boss + std::string(Sounds::kBossVoices[kind]),
          [profile, kind, seed](std::string name) { return BossVoice(profile, kind, 0, seed, std::move(name)); });
    }
  }
  for (const auto& numbered : Sounds::kBossesWithNumberedHurt) {
    size_t b = 0;
    while (Sounds::kBosses[b] != numbered.boss) ++b;
    // The position found in kBosses picks the profile, so a boss's numbered cries use the same
    // throat as its other voices. Bosses listed with numbered cries have to be in kBosses as well.
    const VoiceProfile profile = kVoiceProfiles[b];
    for (int n = 1; n <= numbered.count; ++n) {
      Add(bank, std::string(numbered.boss) + "_Hurt_" + std::to_string(n), [profile, n](std::string name) {
        // Variants alternate above and below the plain cry.
        const int variant = n % 2 == 1 ? n / 2 + 1 : -n / 2;
        return BossVoice(profile, 4, variant, 200, std::move(name));
      });
    }
  }

  // Slimes: wobbly, high and round.
  Add(bank, std::string(Sounds::kSlimeHurt), [](std::string name) {
    Synth s(0.3);
    s.Tone({.length = 0.2, .freq = 700, .freqEnd = 350, .amp = 0.5f, .env = {0.005f, 0.12f, 0.3f, 0.06f},
            .vibratoHz = 25,
            .vibratoDepth = 0.08f});
    return Finish(s, std::move(name), kVoicePeak);
  });
  Add(bank, std::string(Sounds::kSlimeWin), [](std::string name) {
    Synth s(0.6);
    for (int i = 0; i < 3; ++i) {
      // Three hops starting at 400, 500 and 600 Hz, each leaping up by half, so the last one ends
      // at 900 Hz.
      const float f = 400.0f * (1.0f + 0.25f * static_cast<float>(i));
      s.Tone({.start = 0.14 * i, .length = 0.1, .freq = f, .freqEnd = f * 1.5f, .amp = 0.5f, .env = Pluck(0.06f),
              .vibratoHz = 20, .vibratoDepth = 0.04f});
    }
    return Finish(s, std::move(name), kVoicePeak);
  });
  Add(bank, std::string(Sounds::kSlimeLose), [](std::string name) {
    Synth s(0.95);
    s.Tone({.length = 0.75, .freq = 500, .freqEnd = 120, .amp = 0.5f, .env = {0.01f, 0.5f, 0.4f, 0.15f},
            .vibratoHz = 14,
            .vibratoDepth = 0.07f});
    return Finish(s, std::move(name), kVoicePeak);
  });
  for (size_t i = 0; i < Sounds::kSlimes.size(); ++i) {
    // Slimes share one attack and differ by 40 Hz steps in pitch: 300 Hz for the first, 340 Hz for
    // the second. The leap triples it, to 900 and 1020 Hz.
    const float pitch = 300.0f + 40.0f * static_cast<float>(i);
    const uint32_t seed = 300u + static_cast<uint32_t>(i);
    Add(bank, std::string(Sounds::kSlimes[i]) + "_Attack", [pitch, seed](std::string name) {
      Synth s(0.35);
      s.Tone({.length = 0.12, .freq = pitch, .freqEnd = pitch * 3, .amp = 0.5f, .env = Pluck(0.08f), .vibratoHz = 22,
              .vibratoDepth = 0.05f});
      // The splat starts at 0.12 s, when the leap's length is over, so it is heard as the landing.
      s.Noise({.start = 0.12, .length = 0.1, .amp = 0.4f, .env = Pluck(0.05f), .brightness = 0.15f, .seed = seed});
      return Finish(s, std::move(name), kVoicePeak);
    });
  }
}

// ---- Rewards and jingles -----------------------------------------------------------------------

void AddRewards(SoundBank& bank) {
  Add(bank, std::string(Sounds::kCoin), [](std::string name) {
    Synth s(0.32);
    s.Tone({.length = 0.06, .freq = Midi(83), .amp = 0.4f, .wave = Wave::Square, .env = Hold(0.002f, 0.01f),
            .brightness = 0.5f});
    // Five semitones above the first note and starting the moment its 0.06 s are up. The first is
    // held and cut short, this one rings out, which gives the familiar coin "ba-ding".
    s.Tone({.start = 0.06, .length = 0.16, .freq = Midi(88), .amp = 0.4f, .wave = Wave::Square, .env = Pluck(0.08f),
            .brightness = 0.5f});
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kReward), [](std::string name) {
    Synth s(0.95);
    Arpeggio(s, 0, 0.05, {72, 76, 79, 84}, 0.35f, 0.1f);
    // The arpeggio's last note starts at 0.15 s; the chord enters at 0.22 s from that same top
    // note, 84, and carries the harmony upwards.
    s.Chord({.start = 0.22, .length = 0.45, .amp = 0.2f, .wave = Wave::Triangle, .env = {0.02f, 0.0f, 1.0f, 0.25f},
             .vibratoHz = 6, .vibratoDepth = 0.005f},
            {Midi(84), Midi(88), Midi(91)});
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kOpenChest), [](std::string name) {
    Synth s(1.1);
    // A slow creak: a low saw with strong, fast vibrato for 0.3 s. The puff of air follows at 0.3
    // s, and the sparkle at 0.4 s, before the air's 0.15 s are over.
    s.Tone({.length = 0.3, .freq = 90, .freqEnd = 130, .amp = 0.35f, .wave = Wave::Saw, .env = Hold(0.02f, 0.05f),
            .vibratoHz = 17, .vibratoDepth = 0.08f, .brightness = 0.1f});
    s.Noise({.start = 0.3, .length = 0.15, .amp = 0.4f, .env = {0.03f, 0.0f, 1.0f, 0.1f}, .brightness = 0.1f,
             .brightnessEnd = 0.5f, .seed = 401});
    Arpeggio(s, 0.4, 0.06, {84, 88, 91, 96}, 0.3f, 0.12f);
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kJingleWin), [](std::string name) {
    Synth s(1.8);
    double t = 0;
    for (float n : {72.0f, 76.0f, 79.0f}) {
      s.Tone({.start = t, .length = 0.1, .freq = Midi(n), .amp = 0.35f, .wave = Wave::Square,
              .env = Hold(0.005f, 0.03f),
              .brightness = 0.35f});
      t += 0.12;
    }
    // `t` has advanced by three steps of 0.12 s, so the chord falls on 0.36 s. The bass and the
    // tinkles are placed from `t` as well, and adding a lead-in note moves them all; the clip
    // length must then grow too.
    s.Chord({.start = t, .length = 0.9, .amp = 0.25f, .wave = Wave::Square, .env = {0.01f, 0.5f, 0.6f, 0.35f},
             .vibratoHz = 5.5f, .vibratoDepth = 0.006f, .brightness = 0.3f},
            {Midi(72), Midi(76), Midi(79), Midi(84)});
    s.Tone({.start = t, .length = 0.9, .freq = Midi(48), .amp = 0.4f, .wave = Wave::Triangle,
            .env = {0.01f, 0.6f, 0.5f, 0.35f}});
    Tinkles(s, t + 0.1, {{0.0, 96}, {0.15, 100}, {0.3, 103}, {0.45, 108}}, 0.15f);
    return Finish(s, std::move(name));
  });
  Add(bank, std::string(Sounds::kJingleLose), [](std::string name) {
    Synth s(2.2);
    double t = 0;
    for (float n : {67.0f, 66.0f, 65.0f}) {
      s.Tone({.start = t, .length = 0.3, .freq = Midi(n), .amp = 0.4f, .wave = Wave::Saw,
              .env = {0.02f, 0.3f, 0.6f, 0.05f},
              .brightness = 0.15f});
      t += 0.38;
    }
    // The three notes before it step down by semitones from 67 to 65; this one, at 1.14 s, goes on
    // to 64 and sags another quarter tone while it is held, so the tune droops instead of coming
    // to rest.
    s.Tone({.start = t, .length = 0.9, .freq = Midi(64), .freqEnd = Midi(63.5f), .amp = 0.4f, .wave = Wave::Saw,
            .env = {0.02f, 0.8f, 0.5f, 0.2f}, .vibratoHz = 5, .vibratoDepth = 0.012f, .brightness = 0.15f});
    s.Tone({.start = t, .length = 0.9, .freq = Midi(40), .amp = 0.35f, .wave = Wave::Triangle,
            .env = {0.02f, 0.8f, 0.5f, 0.2f}});
    return Finish(s, std::move(name));
  });
}

// ---- Music -------------------------------------------------------------------------------------

// A bar of the chord progression: the bass root and the chord tones (MIDI notes).
struct Bar {
  // A MIDI note as well; both loops play it an octave higher, so 36 sounds as 48.
  float root;
  std::array<float, 3> chord;
};

// Lobby: an easy I-vi-IV-V in C at 96 beats a minute, pads, a bell tune and soft hats.
AudioClip LobbyLoop(std::string name) {
  // A beat lasts 0.625 s, a bar 2.5 s and the sixteen beats 10 s. The clip is exactly four bars
  // long, so that the repeat falls on the beat.
  constexpr double kBeat = 60.0 / 96.0;
  constexpr Bar kBars[] = {{36, {60, 64, 67}}, {33, {57, 60, 64}}, {29, {53, 57, 60}}, {31, {55, 59, 62}}};
  constexpr float kTune[16] = {76, 79, 81, 79, 76, 72, 74, 76, 77, 81, 79, 77, 74, 76, 74, 71};
  Synth s(16 * kBeat, 2, true);
  for (int bar = 0; bar < 4; ++bar) {
    const Bar& b = kBars[bar];
    const double at = 4 * kBeat * bar;
    for (int i = 0; i < 3; ++i) {
      // Held for 2.3 of the bar's 2.5 s; the 0.45 s release and 0.3 s attack soften the change to
      // the next chord. The three voices are spread over pans of -0.4, 0 and 0.4.
      s.Tone({.start = at, .length = 4 * kBeat - 0.2, .freq = Midi(b.chord[static_cast<size_t>(i)]), .amp = 0.1f,
              .wave = Wave::Triangle, .env = Hold(0.3f, 0.45f), .vibratoHz = 4.5f, .vibratoDepth = 0.003f,
              .brightness = 0.3f, .pan = static_cast<float>(i - 1) * 0.4f});
    }
    for (int beat : {0, 2}) {
      s.Tone({.start = at + beat * kBeat, .length = 1.6 * kBeat, .freq = Midi(b.root + 12), .amp = 0.3f,
              .env = {0.01f, 0.4f, 0.35f, 0.1f}});
      s.Tone({.start = at + beat * kBeat, .length = 0.12, .freq = 110, .freqEnd = 45, .amp = 0.25f,
              .env = Pluck(0.06f)});
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      // Stepping by two through three chord tones gives 0, 2, 1, 0, 2, 1, 0, 2, a rolling pattern
      // that does not line up with the beat, played an octave above the pads.
      const float note = b.chord[static_cast<size_t>((eighth * 2) % 3)] + 12;
      s.Tone({.start = at + eighth * kBeat / 2, .length = 0.3, .freq = Midi(note), .amp = 0.07f, .wave = Wave::Triangle,
              .env = Pluck(0.12f), .pan = 0.35f});
      if (eighth % 2 == 1) {
        // Hats fall only on the off-beats. bar * 8 + eighth is different for each of them, so no
        // two share a seed.
        s.Noise({.start = at + eighth * kBeat / 2, .length = 0.01, .amp = 0.04f, .env = Pluck(0.015f, 0.01f),
                 .brightness = 0.9f, .seed = 500u + static_cast<uint32_t>(bar * 8 + eighth), .pan = -0.3f});
      }
    }
    for (int beat = 0; beat < 4; ++beat) {
      // One tune note per beat, four to a bar: bar 2, beat 1 reads index 9, which is 81. A change
      // in the number of bars needs a tune table of matching length.
      const float note = kTune[bar * 4 + beat];
      s.Tone({.start = at + beat * kBeat, .length = 0.9 * kBeat, .freq = Midi(note), .amp = 0.14f,
              .env = Pluck(0.3f, 0.1f),
              .pan = -0.15f});
      s.Tone({.start = at + beat * kBeat, .length = 0.5 * kBeat, .freq = Midi(note + 12), .amp = 0.04f,
              .env = Pluck(0.12f), .pan = -0.15f});
    }
  }
  return s.Finish(std::move(name), kMusicPeak);
}

// Battle: a driving i-VI-VII-V in A minor at 140 beats a minute, eighth-note bass, drums and stabs.
AudioClip BattleLoop(std::string name) {
  // About 0.43 s a beat, which makes the sixteen beats last some 6.86 s.
  constexpr double kBeat = 60.0 / 140.0;
  // The last chord contains 68, a semitone under the 69 of the first bar, which pulls the ear back
  // to the start when the loop comes round.
  constexpr Bar kBars[] = {{33, {69, 72, 76}}, {29, {65, 69, 72}}, {31, {67, 71, 74}}, {28, {68, 71, 76}}};
  // Positions in beats within the bar. kStabNotes holds the chord tone for each position, so the
  // two tables must keep the same length; the loop takes its count from this one.
  constexpr double kStabs[] = {0, 0.75, 1.5, 2.5, 3, 3.5};
  constexpr size_t kStabNotes[] = {0, 2, 1, 0, 1, 2};
  Synth s(16 * kBeat, 2, true);
  for (int bar = 0; bar < 4; ++bar) {
    const Bar& b = kBars[bar];
    const double at = 4 * kBeat * bar;
    for (int eighth = 0; eighth < 8; ++eighth) {
      const double t = at + eighth * kBeat / 2;
      // The fourth eighth of each half bar jumps an octave: the first bar plays 45, 45, 45, 57
      // twice.
      const float root = b.root + 12 + (eighth % 4 == 3 ? 12.0f : 0.0f);
      // Ends 0.02 s before the next eighth, which equals the release, so repeated notes stay
      // separate.
      s.Tone({.start = t, .length = kBeat / 2 - 0.02, .freq = Midi(root), .amp = 0.3f, .wave = Wave::Saw,
              .env = {0.003f, 0.12f, 0.3f, 0.02f}, .brightness = 0.12f});
      s.Noise({.start = t, .length = 0.01, .amp = 0.06f, .env = Pluck(0.012f, 0.01f), .brightness = 0.95f,
               .seed = 600u + static_cast<uint32_t>(bar * 8 + eighth), .pan = eighth % 2 == 0 ? 0.3f : -0.3f});
    }
    for (int beat = 0; beat < 4; ++beat) {
      const double t = at + beat * kBeat;
      s.Tone({.start = t, .length = 0.12, .freq = 150, .freqEnd = 45, .amp = 0.55f, .env = Pluck(0.07f, 0.04f)});
      // Counting from 0, beats 1 and 3 carry the snare, made of noise plus a short 200 Hz body, on
      // top of the kick that sounds on all four.
      if (beat % 2 == 1) {
        s.Noise({.start = t, .length = 0.1, .amp = 0.25f, .env = Pluck(0.06f, 0.04f), .brightness = 0.5f,
                 .seed = 700u + static_cast<uint32_t>(bar * 4 + beat)});
        s.Tone({.start = t, .length = 0.06, .freq = 200, .freqEnd = 160, .amp = 0.15f, .env = Pluck(0.04f)});
      }
    }
    for (size_t i = 0; i < std::size(kStabs); ++i) {
      s.Tone({.start = at + kStabs[i] * kBeat, .length = 0.12, .freq = Midi(b.chord[kStabNotes[i]]), .amp = 0.11f,
              .wave = Wave::Square, .env = {0.003f, 0.08f, 0.4f, 0.04f}, .brightness = 0.3f, .pan = 0.25f});
    }
    // The same chord an octave lower and very quiet fills the space behind the stabs, panned to
    // the opposite side from them.
    s.Chord({.start = at, .length = 4 * kBeat - 0.1, .amp = 0.045f, .wave = Wave::Saw, .env = Hold(0.15f, 0.2f),
             .vibratoHz = 5, .vibratoDepth = 0.004f, .brightness = 0.06f, .pan = -0.3f},
            {Midi(b.chord[0] - 12), Midi(b.chord[1] - 12), Midi(b.chord[2] - 12)});
  }
  return s.Finish(std::move(name), kMusicPeak);
}

}  // namespace

// LobbyLoop and BattleLoop already have a recipe's form, name in and clip out, so they are
// registered directly without a lambda around them.
void AddGameSounds(SoundBank& bank) {
  AddInterface(bank);
  AddBoard(bank);
  AddBattle(bank);
  AddSkillEffects(bank);
  AddBossVoices(bank);
  AddRewards(bank);
  bank.AddRecipe(std::string(Sounds::kMusicLobby), LobbyLoop);
  bank.AddRecipe(std::string(Sounds::kMusicBattle), BattleLoop);
}

}  // namespace Engine
