/*
 * Turns a JSON description into a Patch and a Patch into 16-bit samples, in two separate passes.
 * Parse walks the JSON with a Parser, which fills the Patch while problems gather in a
 * FieldReader; a Patch comes back only when that list stays empty, so its ranges have been checked
 * before it is rendered. Render then mixes in floats, calling RenderVoice once per layer of an
 * effect or once per note of a tune, and scales and clamps to integers only at the end.
 */
#include "engine/audio/Synth.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>

#include "engine/content/ComponentType.h"
#include "engine/content/ContentLoader.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Keys shared by effects, layers and instruments. A key that ReadVoice learns to read has to be
// added here too, or CheckKeys reports it as unknown.
const std::initializer_list<std::string_view> kVoiceKeys = {"waveform", "frequency", "duty",    "envelope", "volume",
                                                            "vibrato",  "arpeggio",  "lowpass", "highpass", "seed"};

// Reports each key outside `allowed` and goes on, so a misspelt name is caught instead of silently
// leaving a default in place. "comment" passes in each object checked here.
void CheckKeys(const Json& obj, std::vector<std::string_view> allowed, FieldReader& r, std::string_view what) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& k = it.key();
    if (k == "comment") continue;
    if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) {
      r.Push(k);
      r.Error("unknown field \"" + k + "\" of " + std::string(what));
      r.Pop();
    }
  }
}

std::vector<std::string_view> With(std::initializer_list<std::string_view> base,
                                   std::initializer_list<std::string_view> more) {
  std::vector<std::string_view> v(base);
  v.insert(v.end(), more);
  return v;
}

// Reads a number in [lo, hi]; reports a missing required one, a wrong type or a value out of range.
bool Num(const Json& o, const char* key, float& out, FieldReader& r, float lo, float hi, bool required = false) {
  // A false result covers both an absent key and a bad value, and `out` is left alone in either
  // case. Defaults therefore live in the caller's variable.
  auto it = o.find(key);
  if (it == o.end()) {
    if (required) r.Error(std::string("missing \"") + key + "\"");
    return false;
  }
  r.Push(key);
  bool ok = false;
  if (!it->is_number()) {
    r.Error("expected a number, got " + JsonTypeName(*it));
  } else {
    const float v = it->get<float>();
    // Negating the whole range test also refuses NaN, which fails both comparisons.
    if (!(v >= lo && v <= hi)) r.Error(fmt::format("must be between {:g} and {:g}, got {:g}", lo, hi, v));
    else {
      out = v;
      ok = true;
    }
  }
  r.Pop();
  return ok;
}

bool ExpectObject(const Json& v, FieldReader& r) {
  if (v.is_object()) return true;
  r.Error("expected an object, got " + JsonTypeName(v));
  return false;
}

struct Rng {
  uint32_t state;
  // Xorshift never leaves state 0, so a zero seed is swapped for a non-zero one; otherwise the
  // noise would be one constant value.
  explicit Rng(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float Next() {  // xorshift32, -1..1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 4294967295.f * 2.f - 1.f;
  }
};

// Adds one voice, sounding for `total` seconds (held for `hold`), into `out` from sample
// `offset`; with `wrap` what runs past the end comes back in at the start.
void RenderVoice(const Synth::Voice& v, float f0, float f1, float hold, float total, uint32_t seed, float gain,
                 std::vector<float>& out, size_t offset, bool wrap) {
  // An empty buffer would make the wrap below a modulo by zero.
  if (out.empty()) return;
  const double sr = Synth::kSampleRate;
  const auto n = static_cast<size_t>(std::lround(total * sr));
  const bool modulated = v.vibratoDepth != 0.f || !v.arpeggio.empty();
  // Smoothing factor of a one-pole filter: 4000 Hz gives 1 - exp(-0.57), about 0.43, so each
  // sample moves the filter 43% of the way to its input.
  const float lpA = v.lowpass > 0.f ? 1.f - static_cast<float>(std::exp(-kTwoPi * v.lowpass / sr)) : 1.f;
  const float hpA = v.highpass > 0.f ? 1.f - static_cast<float>(std::exp(-kTwoPi * v.highpass / sr)) : 0.f;
  const double ratio = f0 > 0.f ? static_cast<double>(f1) / f0 : 1.0;
  Rng rng(seed);
  float noise = rng.Next();
  double phase = 0.0;
  float low = 0.f, highLow = 0.f;
  double f = f0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sr;
    // The pitch moves slowly next to the wave itself: working it out every 16 samples
    // (0.4 ms) is inaudible and makes long loops several times cheaper to make.
    if ((i & 15u) == 0) {
      // `u` runs from 0 to 1 over the whole sound. A sweep from 300 to 900 Hz is at 600 Hz halfway
      // when linear, but at 300 * 3^0.5, about 520 Hz, when exponential.
      const double u = total > 0.f ? t / total : 0.0;
      f = v.exponentialSweep ? f0 * std::pow(ratio, u) : f0 + (f1 - f0) * u;
      if (modulated) {
        double semis = 0.0;
        // Steps through the offsets and starts over: with notes [0, 4, 7] and a step of 0.05 s, t
        // = 0.12 gives index 2, so 7 semitones up, and t = 0.17 gives 3 % 3 = 0.
        if (!v.arpeggio.empty())
          semis += v.arpeggio[static_cast<size_t>(t / v.arpeggioStep) % v.arpeggio.size()];
        if (v.vibratoDepth != 0.f) semis += v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t);
        // Arpeggio and vibrato add up in semitones and become a factor only here; 12 semitones
        // double the frequency.
        f *= std::exp2(semis / 12.0);
      }
    }
    // Accumulating the phase, instead of working it out from the time, keeps the wave continuous
    // when the frequency changes.
    phase += f / sr;
    if (phase >= 1.0) {
      // The floor is needed because more than one cycle can pass in a sample: 22050 Hz raised 24
      // semitones by vibrato is 88200 Hz, two cycles each sample.
      phase -= std::floor(phase);
      // Noise holds one random value per cycle, so the frequency sets how often it changes.
      if (v.waveform == Synth::Waveform::Noise) noise = rng.Next();
    }
    float osc = 0.f;
    switch (v.waveform) {
      case Synth::Waveform::Sine: osc = static_cast<float>(std::sin(kTwoPi * phase)); break;
      case Synth::Waveform::Square: osc = phase < v.duty ? 1.f : -1.f; break;
      case Synth::Waveform::Triangle: osc = static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0); break;
      case Synth::Waveform::Saw: osc = static_cast<float>(2.0 * phase - 1.0); break;
      case Synth::Waveform::Noise: osc = noise; break;
    }
    float x = osc * v.envelope.Level(static_cast<float>(t), hold) * v.volume * gain;
    if (v.lowpass > 0.f) {
      low += lpA * (x - low);
      x = low;
    }
    if (v.highpass > 0.f) {
      // The highpass keeps a lowpassed copy and subtracts it, leaving what changes faster than the
      // cutoff.
      highLow += hpA * (x - highLow);
      x -= highLow;
    }
    // A wrapped tail is added to what is already at the loop's start, and the modulo copes even
    // with a tail longer than the loop. Without wrap, delay and length are rounded separately, so
    // the last sample can fall just past the buffer and is dropped.
    size_t idx = offset + i;
    if (wrap) idx %= out.size();
    else if (idx >= out.size()) break;
    out[idx] += x;
  }
}

// Fills a Patch from JSON, going on with defaults after a problem so that one run reports more
// than the first. The FieldReader is held by reference and must outlive the parser. Each Push
// needs its Pop on every path, or later errors carry the wrong location.
class Parser {
 public:
  explicit Parser(FieldReader& reader) : r(reader) {}

  // The fields every voice (sound, layer or instrument) may have.
  void ReadVoice(const Json& o, Synth::Voice& v, bool& hasFrequency) {
    if (auto w = o.find("waveform"); w != o.end()) {
      r.Push("waveform");
      static const std::map<std::string, Synth::Waveform, std::less<>> kNames = {
          {"sine", Synth::Waveform::Sine},
          {"square", Synth::Waveform::Square},
          {"triangle", Synth::Waveform::Triangle},
          {"saw", Synth::Waveform::Saw},
          {"noise", Synth::Waveform::Noise}};
      // A value that is not a string takes the same route as an unknown name, so get<std::string>
      // is not called on it and cannot throw.
      auto found = w->is_string() ? kNames.find(w->get<std::string>()) : kNames.end();
      if (found == kNames.end()) r.Error("expected \"sine\", \"square\", \"triangle\", \"saw\" or \"noise\"");
      else v.waveform = found->second;
      r.Pop();
    }
    hasFrequency = false;
    if (auto f = o.find("frequency"); f != o.end()) {
      // Set by the key's presence, even when its value is bad, so that an "x" note does not add a
      // second complaint about a missing frequency.
      hasFrequency = true;
      if (f->is_object()) {
        r.Push("frequency");
        CheckKeys(*f, {"start", "end", "curve"}, r, "frequency sweep");
        Num(*f, "start", v.frequency, r, 1.f, 22050.f, true);
        // "end" is optional and starts out equal to "start", so leaving it out gives no sweep.
        v.frequencyEnd = v.frequency;
        Num(*f, "end", v.frequencyEnd, r, 1.f, 22050.f);
        if (auto c = f->find("curve"); c != f->end()) {
          r.Push("curve");
          if (*c == "exp") v.exponentialSweep = true;
          else if (*c != "linear") r.Error("expected \"linear\" or \"exp\"");
          r.Pop();
        }
        r.Pop();
      } else if (Num(o, "frequency", v.frequency, r, 1.f, 22050.f)) {
        // Without this a plain 300 would sweep towards the default end of 440 Hz.
        v.frequencyEnd = v.frequency;
      }
    }
    Num(o, "duty", v.duty, r, 0.01f, 0.99f);
    Num(o, "volume", v.volume, r, 0.f, 1.f);
    Num(o, "lowpass", v.lowpass, r, 1.f, 22050.f);
    Num(o, "highpass", v.highpass, r, 1.f, 22050.f);
    float seed = 1.f;
    if (Num(o, "seed", seed, r, 0.f, 4294967295.f)) v.seed = static_cast<uint32_t>(seed);
    if (auto e = o.find("envelope"); e != o.end()) {
      r.Push("envelope");
      if (ExpectObject(*e, r)) {
        CheckKeys(*e, {"attack", "decay", "sustain", "release"}, r, "envelope");
        Num(*e, "attack", v.envelope.attack, r, 0.f, 60.f);
        Num(*e, "decay", v.envelope.decay, r, 0.f, 60.f);
        Num(*e, "sustain", v.envelope.sustain, r, 0.f, 1.f);
        Num(*e, "release", v.envelope.release, r, 0.f, 60.f);
      }
      r.Pop();
    }
    if (auto vib = o.find("vibrato"); vib != o.end()) {
      r.Push("vibrato");
      if (ExpectObject(*vib, r)) {
        CheckKeys(*vib, {"rate", "depth"}, r, "vibrato");
        Num(*vib, "rate", v.vibratoRate, r, 0.f, 100.f, true);
        Num(*vib, "depth", v.vibratoDepth, r, 0.f, 24.f, true);
      }
      r.Pop();
    }
    if (auto a = o.find("arpeggio"); a != o.end()) {
      r.Push("arpeggio");
      if (ExpectObject(*a, r)) {
        CheckKeys(*a, {"notes", "step"}, r, "arpeggio");
        Num(*a, "step", v.arpeggioStep, r, 0.001f, 10.f, true);
        auto notes = a->find("notes");
        r.Push("notes");
        if (notes == a->end() || !notes->is_array() || notes->empty()) {
          r.Error("expected a non-empty array of semitone offsets");
        } else {
          for (size_t i = 0; i < notes->size(); ++i) {
            if (!(*notes)[i].is_number()) {
              r.Push(i);
              r.Error("expected a number of semitones, got " + JsonTypeName((*notes)[i]));
              r.Pop();
            } else {
              v.arpeggio.push_back((*notes)[i].get<float>());
            }
          }
        }
        r.Pop();
      }
      r.Pop();
    }
  }

  // Render takes the release out of the duration, so attack and release must both fit in it. The
  // defaults count too: at 0.005 + 0.02 s, a sound shorter than 0.025 s needs its own envelope.
  // The small margin absorbs float rounding.
  void CheckEnvelopeFits(const Synth::Voice& v, float duration) {
    if (v.envelope.attack + v.envelope.release > duration + 1e-6f) {
      r.Push("envelope");
      r.Error(fmt::format("attack + release ({:g} s) is longer than the duration ({:g} s)",
                          v.envelope.attack + v.envelope.release, duration));
      r.Pop();
    }
  }

  void ParseSound(const Json& j, Synth::Patch& p) {
    float sharedDuration = 0.f;
    Num(j, "volume", p.volume, r, 0.f, 1.f);
    if (auto layers = j.find("layers"); layers != j.end()) {
      CheckKeys(j, {"type", "volume", "duration", "layers"}, r, "layered sound (voice fields go in the layers)");
      Num(j, "duration", sharedDuration, r, 0.001f, Synth::kMaxSoundSeconds);
      r.Push("layers");
      if (!layers->is_array() || layers->empty()) r.Error("expected a non-empty array of voices");
      else
        for (size_t i = 0; i < layers->size(); ++i) {
          r.Push(i);
          if (ExpectObject((*layers)[i], r)) {
            CheckKeys((*layers)[i], With(kVoiceKeys, {"duration", "delay"}), r, "voice");
            Synth::Voice v;
            // Different seeds keep noise layers from playing identical noise: layer 0 gets 1,
            // layer 1 gets 7920. Set before ParseLayer, so a "seed" in the file replaces it.
            v.seed = 1 + static_cast<uint32_t>(i) * 7919u;
            ParseLayer((*layers)[i], v, sharedDuration);
            p.layers.push_back(std::move(v));
          }
          r.Pop();
        }
      r.Pop();
    } else {
      CheckKeys(j, With(kVoiceKeys, {"type", "duration"}), r, "sound");
      Synth::Voice v;
      ParseLayer(j, v, 0.f);
      // ReadVoice has read the same key that already went into the patch; keeping it would apply
      // it twice, turning 0.5 into 0.25.
      v.volume = 1.f;  // the top-level volume is the patch's
      p.layers.push_back(std::move(v));
    }
    if (p.Duration() > Synth::kMaxSoundSeconds)
      r.Error(fmt::format("the sound lasts {:g} s, more than {:g} s", p.Duration(), Synth::kMaxSoundSeconds));
  }

  void ParseLayer(const Json& o, Synth::Voice& v, float sharedDuration) {
    bool hasFrequency = false;
    ReadVoice(o, v, hasFrequency);
    // The shared duration is the default, and a layer must give its own only when there is none.
    // Num also returns false for an absent key, so the second test decides whether there is a
    // length to go on with.
    v.duration = sharedDuration;
    if (!Num(o, "duration", v.duration, r, 0.001f, Synth::kMaxSoundSeconds, sharedDuration <= 0.f) &&
        v.duration <= 0.f)
      return;
    Num(o, "delay", v.delay, r, 0.f, Synth::kMaxSoundSeconds);
    CheckEnvelopeFits(v, v.duration);
  }

  void ParseMusic(const Json& j, Synth::Patch& p) {
    p.music = true;
    CheckKeys(j, {"type", "tempo", "length", "volume", "instruments", "channels"}, r, "music");
    Num(j, "tempo", p.tempo, r, 20.f, 400.f, true);
    Num(j, "volume", p.volume, r, 0.f, 1.f);
    float lengthBeats = 0.f;
    const bool fixedLength = Num(j, "length", lengthBeats, r, 0.25f, 4096.f);
    // A missing or refused tempo leaves the Patch's default of 120 in place, so this does not
    // divide by zero; at 120 a beat lasts 0.5 s.
    const float secondsPerBeat = 60.f / p.tempo;

    struct Instrument {
      Synth::Voice voice;
      bool hasFrequency = false;
    };
    // Filled before the channels are read, because they look up their instrument here by name. The
    // map does not change after that, so pointers to its entries stay valid through the channel
    // loop.
    std::map<std::string, Instrument, std::less<>> instruments;
    if (auto ins = j.find("instruments"); ins != j.end()) {
      r.Push("instruments");
      if (ExpectObject(*ins, r))
        for (auto it = ins->begin(); it != ins->end(); ++it) {
          if (it.key() == "comment") continue;
          r.Push(it.key());
          if (ExpectObject(it.value(), r)) {
            CheckKeys(it.value(), With(kVoiceKeys, {"gate"}), r, "instrument");
            Instrument in;
            ReadVoice(it.value(), in.voice, in.hasFrequency);
            Num(it.value(), "gate", in.voice.gate, r, 0.01f, 1.f);
            instruments.emplace(it.key(), std::move(in));
          }
          r.Pop();
        }
      r.Pop();
    } else {
      r.Error("missing \"instruments\"");
    }

    auto chans = j.find("channels");
    if (chans == j.end()) {
      r.Error("missing \"channels\"");
      return;
    }
    r.Push("channels");
    std::vector<float> channelBeats;
    if (!chans->is_array() || chans->empty()) r.Error("expected a non-empty array of channels");
    else
      for (size_t c = 0; c < chans->size(); ++c) {
        r.Push(c);
        const Json& o = (*chans)[c];
        if (ExpectObject(o, r)) {
          CheckKeys(o, {"instrument", "notes", "step", "volume"}, r, "channel");
          Synth::Channel ch;
          const Instrument* in = nullptr;
          if (auto i = o.find("instrument"); i == o.end()) {
            r.Error("missing \"instrument\"");
          } else {
            r.Push("instrument");
            auto found = i->is_string() ? instruments.find(i->get<std::string>()) : instruments.end();
            if (found == instruments.end()) r.Error("no instrument named " + i->dump());
            else in = &found->second;
            r.Pop();
          }
          if (in) ch.instrument = in->voice;
          // Offsetting the seed by the channel number lets two channels share an instrument
          // without playing the same noise; channel 0 keeps the instrument's own seed.
          ch.instrument.seed = (in ? in->voice.seed : 1u) + static_cast<uint32_t>(c) * 104729u;
          float step = 1.f;
          Num(o, "step", step, r, 0.01f, 64.f);
          Num(o, "volume", ch.volume, r, 0.f, 1.f);
          float beats = 0.f;
          if (auto n = o.find("notes"); n == o.end()) {
            r.Error("missing \"notes\"");
          } else {
            r.Push("notes");
            if (!n->is_string()) r.Error("expected a text of notes such as \"C4 E4 G4:2 r\"");
            else beats = ParseNotes(n->get<std::string>(), step, secondsPerBeat, in ? &in->voice : nullptr,
                                    in && in->hasFrequency, ch);
            r.Pop();
          }
          channelBeats.push_back(beats);
          p.channels.push_back(std::move(ch));
        }
        r.Pop();
      }
    r.Pop();

    float longest = 0.f;
    for (float b : channelBeats) longest = std::max(longest, b);
    if (!fixedLength) lengthBeats = longest;
    // A channel that ends early is silent for the rest of the loop, but one that runs over is
    // refused, since its notes would wrap onto the start. The margin allows for rounding from
    // adding up many float lengths.
    for (size_t c = 0; c < channelBeats.size(); ++c)
      if (channelBeats[c] > lengthBeats + 1e-4f) {
        r.Push("channels");
        r.Push(c);
        r.Error(fmt::format("is {:g} beats long, longer than the {:g}-beat loop", channelBeats[c], lengthBeats));
        r.Pop();
        r.Pop();
      }
    p.loopSeconds = lengthBeats * secondsPerBeat;
    if (p.loopSeconds <= 0.f) r.Error("the loop is empty");
    if (p.loopSeconds > Synth::kMaxMusicSeconds)
      r.Error(fmt::format("the loop lasts {:g} s, more than {:g} s", p.loopSeconds, Synth::kMaxMusicSeconds));
  }

  // Returns the channel's length in beats.
  float ParseNotes(const std::string& text, float step, float secondsPerBeat, const Synth::Voice* instrument,
                   bool instrumentHasFrequency, Synth::Channel& ch) {
    float beat = 0.f;
    size_t index = 0;
    size_t pos = 0;
    while (pos < text.size()) {
      while (pos < text.size() && (std::isspace(static_cast<unsigned char>(text[pos])) || text[pos] == '|')) ++pos;
      if (pos >= text.size()) break;
      size_t end = pos;
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '|') ++end;
      const std::string token = text.substr(pos, end - pos);
      pos = end;
      const size_t tokenIndex = index++;
      auto bad = [&](const std::string& why) {
        r.Error(fmt::format("note {} \"{}\": {}", tokenIndex + 1, token, why));
      };
      std::string name = token;
      float beats = step;
      if (auto colon = token.find(':'); colon != std::string::npos) {
        name = token.substr(0, colon);
        const std::string len = token.substr(colon + 1);
        try {
          size_t used = 0;
          beats = std::stof(len, &used);
          // stof stops at the first character it cannot use, so `used` exposes leftovers as in
          // "2x". Zero, negative and NaN lengths are sent to the same handler as stof's own
          // exceptions.
          if (used != len.size() || !(beats > 0.f)) throw std::invalid_argument(len);
        } catch (const std::exception&) {
          bad("the length after ':' must be a positive number of beats");
          continue;
        }
      }
      if (name == "r" || name == "-") {
        beat += beats;
        continue;
      }
      float freq = 0.f;
      if (name == "x") {
        if (!instrumentHasFrequency) {
          bad("\"x\" plays the instrument's own frequency, and it has none");
          // A refused note still takes up its time, so the channel's length does not come out
          // short because of it.
          beat += beats;
          continue;
        }
        // Only the start frequency is taken: Render gives each note a single pitch, so an
        // instrument's sweep has no effect in a tune.
        freq = instrument->frequency;
      } else if (auto f = Synth::NoteFrequency(name)) {
        freq = *f;
      } else {
        bad("not a note (C4, F#3, Bb5, r for a rest, x for a hit)");
        beat += beats;
        continue;
      }
      const float gate = instrument ? instrument->gate : 0.9f;
      // At 120 beats per minute a 2-beat note with a gate of 0.9 is held for 2 * 0.5 * 0.9 = 0.9
      // s, while `beat` moves on by the full 2 beats.
      ch.notes.push_back({beat * secondsPerBeat, beats * secondsPerBeat * gate, freq});
      beat += beats;
    }
    return beat;
  }

 private:
  FieldReader& r;
};

}  // namespace

// Follows attack, decay and sustain until `hold`, then fades in a straight line from the level
// reached there, which need not be the sustain level. With an attack of 0.1 and a hold of 0.05 the
// fade starts at 0.5, so a short note does not jump. Stages of zero length are passed over without
// dividing by them.
float Synth::Envelope::Level(float t, float hold) const {
  auto ads = [this](float x) {
    if (x < attack) return attack > 0.f ? x / attack : 1.f;
    x -= attack;
    if (x < decay) return 1.f - (1.f - sustain) * (x / decay);
    return sustain;
  };
  if (t < 0.f) return 0.f;
  if (t < hold) return ads(t);
  if (release <= 0.f) return 0.f;
  const float rel = (t - hold) / release;
  return rel >= 1.f ? 0.f : ads(hold) * (1.f - rel);
}

// A tune lasts exactly its loop, because tails wrap round. An effect lasts until its last layer
// ends: a delay of 0.05 with a duration of 0.25 gives 0.3 s.
float Synth::Patch::Duration() const {
  if (music) return loopSeconds;
  float d = 0.f;
  for (const auto& v : layers) d = std::max(d, v.delay + v.duration);
  return d;
}

std::optional<Synth::Patch> Synth::Parse(const nlohmann::json& json, const std::string& fileName,
                                         std::vector<std::string>& errors) {
  FieldReader reader(fileName);
  Parser parser(reader);
  Patch patch;
  if (!json.is_object()) {
    reader.Error("expected an object, got " + JsonTypeName(json));
  } else {
    // A bad "type" is reported, and the rest is still read as a sound effect.
    std::string type = "sound";
    if (auto t = json.find("type"); t != json.end()) {
      reader.Push("type");
      if (!t->is_string() || (*t != "sound" && *t != "music")) reader.Error("expected \"sound\" or \"music\"");
      else type = t->get<std::string>();
      reader.Pop();
    }
    if (type == "music") parser.ParseMusic(json, patch);
    else parser.ParseSound(json, patch);
  }
  if (!reader.Errors().empty()) {
    errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
    return std::nullopt;
  }
  return patch;
}

std::optional<Synth::Patch> Synth::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  Json j;
  std::string error;
  if (!ContentLoader::ReadJsonFile(file, j, error)) {
    errors.push_back(error);
    return std::nullopt;
  }
  return Parse(j, file.string(), errors);
}

// Render sizes its buffer with this too, so the count and the output agree. 0.25 s gives 11025
// samples.
size_t Synth::SampleCount(const Patch& patch) {
  return static_cast<size_t>(std::lround(static_cast<double>(patch.Duration()) * kSampleRate));
}

std::vector<int16_t> Synth::Render(const Patch& patch) {
  const size_t total = SampleCount(patch);
  std::vector<float> mix(total, 0.f);
  if (patch.music) {
    for (const Channel& ch : patch.channels) {
      const Voice& v = ch.instrument;
      uint32_t noteSeed = v.seed;
      for (const Note& n : ch.notes) {
        const auto offset = static_cast<size_t>(std::lround(n.start * kSampleRate));
        RenderVoice(v, n.frequency, n.frequency, n.hold, n.hold + v.envelope.release, noteSeed, ch.volume, mix,
                    offset, true);
        // A new seed for each note makes repeated noise hits differ, while the sequence still
        // depends only on the patch. Unsigned overflow simply wraps.
        noteSeed = noteSeed * 1664525u + 1013904223u;
      }
    }
  } else {
    for (const Voice& v : patch.layers) {
      const auto offset = static_cast<size_t>(std::lround(v.delay * kSampleRate));
      // The duration includes the release: 0.25 s with a release of 0.1 s is held for 0.15 s.
      const float hold = std::max(v.duration - v.envelope.release, 0.f);
      RenderVoice(v, v.frequency, v.frequencyEnd, hold, v.duration, v.seed, 1.f, mix, offset, false);
    }
  }
  std::vector<int16_t> pcm(total);
  for (size_t i = 0; i < total; ++i) {
    // Clamped after the sum, since voices together can pass 1. Scaling by 32767 keeps both ends
    // within int16_t.
    const float s = std::clamp(mix[i] * patch.volume, -1.f, 1.f);
    pcm[i] = static_cast<int16_t>(std::lround(s * 32767.f));
  }
  return pcm;
}

// Works out the MIDI note number, then its distance from A4, number 69. Bb3 is 11 - 1 = 10
// semitones above C, so (3 + 1) * 12 + 10 = 58, 11 below A4 and about 233.1 Hz. Letters must be
// upper case, with at most one accidental and one octave digit from 0 to 8.
std::optional<float> Synth::NoteFrequency(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semis = kSemitones[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') semis += 1, ++i;
  else if (name[i] == 'b') semis -= 1, ++i;
  // The length test comes first, so "C#" is refused before name[i] is read past its end.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
  const int octave = name[i] - '0';
  const int midi = (octave + 1) * 12 + semis;
  return 440.f * static_cast<float>(std::exp2((midi - 69) / 12.0));
}
