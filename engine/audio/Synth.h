#pragma once
// Turns the small parameter files of content/audio/ into sound: 16-bit mono PCM at 44.1 kHz,
// the same samples on every run (noise comes from a seeded generator).
//
// A sound effect (every field but "duration" is optional):
//   { "waveform": "square",                 // sine | square | triangle | saw | noise
//     "duration": 0.25,                     // seconds, release included
//     "frequency": 440 | { "start": 300, "end": 900, "curve": "linear" | "exp" },
//     "duty": 0.5,                          // square only: share of the cycle that is high
//     "envelope": { "attack": 0.005, "decay": 0.05, "sustain": 0.6, "release": 0.1 },
//     "vibrato": { "rate": 6, "depth": 0.3 },               // Hz, semitones
//     "arpeggio": { "notes": [0, 4, 7], "step": 0.05 },     // semitone offsets, seconds each
//     "lowpass": 4000, "highpass": 100,                     // one-pole filters, cutoff Hz
//     "volume": 0.6, "seed": 1 }
// or several voices mixed: { "volume": 0.8, "layers": [ { ...voice..., "delay": 0.05 }, ... ] }.
//
// A music loop:
//   { "type": "music", "tempo": 112,        // beats per minute
//     "length": 32,                         // beats in the loop (default: the longest channel)
//     "volume": 0.5,
//     "instruments": { "lead": { "waveform": "square", "duty": 0.25, "gate": 0.8, ...voice fields } },
//     "channels": [ { "instrument": "lead", "step": 0.5, "volume": 1,
//                     "notes": "E5 G5 A5:2 r | C6 B5:0.5 x" } ] }
// Notes are NAME[#|b]OCTAVE (A4 = 440 Hz), "r" or "-" for a rest, "x" for a hit at the
// instrument's own frequency; ":beats" gives a length other than the channel's "step";
// "|" is only for the reader. A note sounds for gate × its length, then releases; tails that
// run past the loop's end come back in at its start, so the loop joins without a click.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Synth {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr float kMaxSoundSeconds = 30.f;
  static constexpr float kMaxMusicSeconds = 180.f;

  enum class Waveform { Sine, Square, Triangle, Saw, Noise };

  struct Envelope {
    float attack = 0.005f;
    float decay = 0.f;
    float sustain = 1.f;
    float release = 0.02f;
    // Level at `t` seconds of a note held for `hold` seconds (release starts there).
    float Level(float t, float hold) const;
  };

  struct Voice {
    Waveform waveform = Waveform::Square;
    float frequency = 440.f;
    float frequencyEnd = 440.f;  // the sweep's end (same as frequency: no sweep)
    bool exponentialSweep = false;
    float duty = 0.5f;
    Envelope envelope;
    float volume = 1.f;
    float vibratoRate = 0.f;
    float vibratoDepth = 0.f;  // semitones
    std::vector<float> arpeggio;  // semitones
    float arpeggioStep = 0.05f;
    float lowpass = 0.f;  // 0: off
    float highpass = 0.f;
    float delay = 0.f;  // layers of a sound effect
    float duration = 0.f;  // sound effects: the whole sound
    float gate = 0.9f;  // instruments: share of a note's length that is held
    uint32_t seed = 1;
  };

  struct Note {
    float start = 0.f;  // seconds into the loop
    float hold = 0.f;  // seconds held before the release
    float frequency = 440.f;
  };

  struct Channel {
    Voice instrument;
    std::vector<Note> notes;
    float volume = 1.f;
  };

  struct Patch {
    bool music = false;
    float volume = 1.f;
    std::vector<Voice> layers;  // sound effects
    float tempo = 120.f;  // music
    float loopSeconds = 0.f;
    std::vector<Channel> channels;
    float Duration() const;
  };

  // Every problem goes to `errors` as "<file>: <json path>: <what>"; nothing on failure.
  static std::optional<Patch> Parse(const nlohmann::json& json, const std::string& fileName,
                                    std::vector<std::string>& errors);
  static std::optional<Patch> LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

  static std::vector<int16_t> Render(const Patch& patch);
  // How many samples Render makes, without making them.
  static size_t SampleCount(const Patch& patch);

  // Frequency of a note name such as "A4", "C#5" or "Bb3"; nullopt when it is not one.
  static std::optional<float> NoteFrequency(std::string_view name);
};
