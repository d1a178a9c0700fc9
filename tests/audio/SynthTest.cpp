/*
 * Checks the path from a JSON sound description to playable samples: Synth::Parse turns the text
 * into a patch or a list of errors, and Synth::Render turns the patch into 16-bit samples. Most
 * tests work on text written in place, and one goes through the sound files in the content folder.
 * The last part covers AudioClipLibrary, which finds a sound by name in a folder, builds the clip
 * once and shares it. That folder is global state, so its fixture switches to a temporary one and
 * back again.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

namespace {

// Errors fail the test without stopping it. A default patch then stands in for the missing one, so
// callers can render the result without checking it.
Synth::Patch ParseOk(const char* text) {
  std::vector<std::string> errors;
  auto patch = Synth::Parse(Json::parse(text), "test.json", errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  return patch.value_or(Synth::Patch{});
}

// For text that is well-formed JSON but wrong as a sound. Parse must return no patch at all, not a
// partly filled one.
std::vector<std::string> ParseErrors(const std::string& text) {
  std::vector<std::string> errors;
  auto patch = Synth::Parse(Json::parse(text), "bad.json", errors);
  EXPECT_FALSE(patch.has_value());
  return errors;
}

// Gives the largest sample size in [from, to) as a share of full scale: a loudest sample of -16384
// gives about 0.5. An end past the samples is cut to their number, and an empty range gives 0.
float Peak(const std::vector<int16_t>& pcm, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to && i < pcm.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
  return peak / 32767.f;
}

TEST(SynthTest, SameFileRendersTheSameSamplesEveryTime) {
  const char* noise = R"({ "waveform": "noise", "frequency": 9000, "duration": 0.2, "seed": 42,
                           "lowpass": 3000, "vibrato": { "rate": 5, "depth": 1 } })";
  const auto a = Synth::Render(ParseOk(noise));
  const auto b = Synth::Render(ParseOk(noise));
  EXPECT_EQ(a, b);
  // Two silent renders would be equal as well, so the noise must also be audible.
  EXPECT_GT(Peak(a, 0, a.size()), 0.05f);

  const auto other = Synth::Render(ParseOk(R"({ "waveform": "noise", "frequency": 9000, "duration": 0.2, "seed": 43,
                                                 "lowpass": 3000, "vibrato": { "rate": 5, "depth": 1 } })"));
  EXPECT_NE(a, other) << "the seed picks the noise";
}

struct DurationCase {
  const char* name;
  const char* json;
  double seconds;
};

TEST(SynthTest, ClipLastsWhatTheFileSays) {
  // Layers end with the latest one: 0.15 s delay plus 0.2 s is 0.35 s, although the first ends at
  // 0.1 s. In music, 8 beats at tempo 120 take 8 * 60 / 120 = 4 s. Without a length the longest
  // channel decides: one note of 3 beats at tempo 60 lasts 3 s, while three notes of half a beat
  // last 1.5 s.
  const DurationCase cases[] = {
      {"plain", R"({ "duration": 0.25 })", 0.25},
      {"layers end with the latest", R"({ "layers": [ { "duration": 0.1 }, { "duration": 0.2, "delay": 0.15 } ] })",
       0.35},
      {"shared layer duration", R"({ "duration": 0.3, "layers": [ { "frequency": 200 }, { "frequency": 300 } ] })", 0.3},
      {"music: length in beats", R"({ "type": "music", "tempo": 120, "length": 8, "instruments": { "a": {} },
                                     "channels": [ { "instrument": "a", "notes": "C4 D4" } ] })",
       4.0},
      {"music: longest channel", R"({ "type": "music", "tempo": 60, "instruments": { "a": {} },
                                      "channels": [ { "instrument": "a", "notes": "C4:3" },
                                                    { "instrument": "a", "step": 0.5, "notes": "C4 D4 E4" } ] })",
       3.0},
  };
  for (const auto& c : cases) {
    const auto pcm = Synth::Render(ParseOk(c.json));
    // Rounded, not cut off, because a product such as 0.35 times the rate can land just below a
    // whole number and lose a sample.
    EXPECT_EQ(pcm.size(), static_cast<size_t>(std::lround(c.seconds * Synth::kSampleRate))) << c.name;
  }
}

// t is the time since the note began, hold the time at which it is let go, and level the expected
// result.
struct EnvelopeCase {
  float t;
  float hold;
  float level;
};

TEST(SynthTest, EnvelopeRisesDecaysHoldsAndReleases) {
  Synth::Envelope env;
  env.attack = 0.1f;
  env.decay = 0.1f;
  env.sustain = 0.5f;
  env.release = 0.2f;
  // Attack takes the level from 0 to 1 in 0.1 s and decay brings it to 0.5 in another 0.1 s, so t
  // = 0.15 gives 0.75. With hold 0.5 the release runs from 0.5 to 0.7 and is half done at 0.6,
  // which gives 0.25. A note let go at 0.05 has reached 0.5, and 0.1 s later half of that is left.
  const EnvelopeCase cases[] = {
      {0.f, 0.5f, 0.f},      {0.05f, 0.5f, 0.5f},  {0.1f, 0.5f, 1.f},  {0.15f, 0.5f, 0.75f},
      {0.2f, 0.5f, 0.5f},    {0.4f, 0.5f, 0.5f},   {0.6f, 0.5f, 0.25f}, {0.7f, 0.5f, 0.f},
      {1.f, 0.5f, 0.f},      // long after the release
      {0.05f, 0.05f, 0.5f},  // let go during the attack: releases from where it got to
      {0.15f, 0.05f, 0.25f},
  };
  for (const auto& c : cases) EXPECT_NEAR(env.Level(c.t, c.hold), c.level, 1e-4f) << "t=" << c.t << " hold=" << c.hold;
}

TEST(SynthTest, RenderedSquareFollowsTheEnvelope) {
  // A square wave swings between +1 and -1, so the sample size is the envelope times the volume.
  const auto pcm = Synth::Render(ParseOk(R"({ "waveform": "square", "frequency": 100, "duration": 1.0, "volume": 0.8,
      "envelope": { "attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2 } })"));
  // A single sample is enough here, since the sign is dropped and both halves of the square have
  // the same size. t must stay below the 1 s duration.
  const auto at = [&](double t) {
    return std::abs(pcm[static_cast<size_t>(t * Synth::kSampleRate)]) / 32767.f;
  };
  EXPECT_NEAR(at(0.05), 0.8f * 0.5f, 0.01f);
  EXPECT_NEAR(at(0.1), 0.8f, 0.01f);
  EXPECT_NEAR(at(0.15), 0.8f * 0.75f, 0.01f);
  EXPECT_NEAR(at(0.5), 0.8f * 0.5f, 0.01f);
  EXPECT_NEAR(at(0.9), 0.8f * 0.25f, 0.01f);  // half-way through the release (it starts at 0.8)
  EXPECT_LT(at(0.9999), 0.01f);
}

// A sharp and the flat of the note above it are the same pitch, so A#4 and Bb4 must agree.
TEST(SynthTest, FrequencyOfNotes) {
  const std::pair<const char*, float> known[] = {{"A4", 440.f}, {"C4", 261.626f}, {"A#4", 466.164f},
                                                 {"Bb4", 466.164f}, {"C0", 16.352f}, {"B8", 7902.13f}};
  for (const auto& [name, hz] : known) {
    auto f = Synth::NoteFrequency(name);
    ASSERT_TRUE(f.has_value()) << name;
    // The tolerance grows with the pitch: about 0.0016 Hz for C0 but 0.79 Hz for B8, where the
    // table gives only two decimals.
    EXPECT_NEAR(*f, hz, hz * 1e-4f) << name;
  }
  // Letters run from A to G in upper case, and a name needs exactly one octave digit, no higher
  // than 8.
  for (const char* bad : {"H4", "A", "A9", "c4", "A#", "A44", ""}) EXPECT_FALSE(Synth::NoteFrequency(bad)) << bad;
}

TEST(SynthTest, MusicTailsWrapToTheLoopStart) {
  // One note on the last beat whose release runs past the end: it must be heard at the start,
  // where the loop itself is silent.
  const auto pcm = Synth::Render(ParseOk(R"({ "type": "music", "tempo": 60, "length": 2,
      "instruments": { "a": { "waveform": "square", "gate": 1, "envelope": { "attack": 0.001, "release": 0.5 } } },
      "channels": [ { "instrument": "a", "notes": "r A4" } ] })"));
  // At tempo 60 a beat is one second. The rest fills the first, and the note sounds from 1 s to 2
  // s because gate 1 holds it for its whole beat. Its 0.5 s release must be folded back to the
  // start, not added to the length.
  ASSERT_EQ(pcm.size(), 2u * Synth::kSampleRate);
  EXPECT_GT(Peak(pcm, 0, Synth::kSampleRate / 10), 0.5f) << "tail of the last note at the loop start";
  // The tail is over at 0.5 s and the note begins at 1 s, so 0.6 s to 0.9 s lies clear of both.
  EXPECT_LT(Peak(pcm, Synth::kSampleRate * 6 / 10, Synth::kSampleRate * 9 / 10), 0.001f) << "the rest stays silent";
}

// where must open the message, while what may stand anywhere in it.
struct BadCase {
  const char* json;
  const char* where;  // JSON path in the message
  const char* what;
};

TEST(SynthTest, BadParameterFilesNameTheFileAndTheField) {
  // Paths count array entries from 0, but the message about a note counts from 1, so H4 in "C4 H4"
  // is note 2 of channel 0. Some faults lie between fields and are reported on their parent:
  // attack and release of 0.08 s each need 0.16 s, more than the 0.1 s duration, so the path is
  // /envelope.
  const BadCase cases[] = {
      {R"({ "waveform": "square" })", "bad.json: /: ", "missing \"duration\""},
      {R"({ "duration": 0.2, "waveform": "sqare" })", "bad.json: /waveform: ", "expected \"sine\""},
      {R"({ "duration": -1 })", "bad.json: /duration: ", "must be between"},
      {R"({ "duration": 0.2, "envelope": { "attack": "fast" } })", "bad.json: /envelope/attack: ", "expected a number"},
      {R"({ "duration": 0.2, "volum": 1 })", "bad.json: /volum: ", "unknown field"},
      {R"({ "duration": 0.1, "envelope": { "attack": 0.08, "release": 0.08 } })", "bad.json: /envelope: ",
       "longer than the duration"},
      {R"({ "duration": 0.2, "frequency": { "end": 300 } })", "bad.json: /frequency: ", "missing \"start\""},
      {R"({ "duration": 0.2, "arpeggio": { "notes": [0, "up"], "step": 0.1 } })", "bad.json: /arpeggio/notes/1: ",
       "semitones"},
      {R"({ "layers": [ { "duration": 0.1, "frequency": "high" } ] })", "bad.json: /layers/0/frequency: ",
       "expected a number"},
      {R"({ "layers": [ { "frequency": 300 } ] })", "bad.json: /layers/0: ", "missing \"duration\""},
      {R"({ "duration": 0.2, "layers": [ {} ], "waveform": "sine" })", "bad.json: /waveform: ", "unknown field"},
      {R"({ "type": "song", "duration": 1 })", "bad.json: /type: ", "\"sound\" or \"music\""},
      {R"({ "duration": 40 })", "bad.json: /duration: ", "must be between"},
      {R"({ "type": "music", "tempo": 120, "instruments": { "a": {} },
            "channels": [ { "instrument": "a", "notes": "C4 H4" } ] })",
       "bad.json: /channels/0/notes: ", "note 2 \"H4\""},
      {R"({ "type": "music", "tempo": 120, "instruments": { "a": {} },
            "channels": [ { "instrument": "b", "notes": "C4" } ] })",
       "bad.json: /channels/0/instrument: ", "no instrument named \"b\""},
      {R"({ "type": "music", "tempo": 120, "instruments": { "a": {} },
            "channels": [ { "instrument": "a", "notes": "x" } ] })",
       "bad.json: /channels/0/notes: ", "own frequency"},
      {R"({ "type": "music", "tempo": 120, "length": 2, "instruments": { "a": {} },
            "channels": [ { "instrument": "a", "notes": "C4 C4 C4" } ] })",
       "bad.json: /channels/0: ", "longer than the 2-beat loop"},
      {R"({ "type": "music", "tempo": 120, "instruments": { "a": {} },
            "channels": [ { "instrument": "a", "notes": "C4:0" } ] })",
       "bad.json: /channels/0/notes: ", "positive number of beats"},
      {R"({ "type": "music", "instruments": { "a": {} }, "channels": [ { "instrument": "a", "notes": "C4" } ] })",
       "bad.json: /: ", "missing \"tempo\""},
      {R"({ "type": "music", "tempo": 120, "instruments": { "a": { "gate": 2 } },
            "channels": [ { "instrument": "a", "notes": "C4" } ] })",
       "bad.json: /instruments/a/gate: ", "must be between"},
  };
  for (const auto& c : cases) {
    const auto errors = ParseErrors(c.json);
    bool found = false;
    // Any of the reported errors may match, so a file may produce further messages without failing
    // its case.
    for (const auto& e : errors) found = found || (e.find(c.where) == 0 && e.find(c.what) != std::string::npos);
    EXPECT_TRUE(found) << "expected \"" << c.where << "..." << c.what << "\" for " << c.json << "\ngot: "
                       << (errors.empty() ? "(nothing)" : errors.front());
  }
}

TEST(SynthTest, ShippedSoundsLoadAndAreAudible) {
  const auto folder = ContentLoader::Root() / "audio";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    ++count;
    std::vector<std::string> errors;
    auto patch = Synth::LoadFile(entry.path(), errors);
    // Rendering needs a patch, so the test stops at the first file that does not load.
    ASSERT_TRUE(patch.has_value()) << entry.path() << ": " << (errors.empty() ? "" : errors.front());
    const auto pcm = Synth::Render(*patch);
    EXPECT_GT(Peak(pcm, 0, pcm.size()), 0.05f) << entry.path();
    // A peak at full scale is taken as a sign that the mix was cut off.
    EXPECT_LT(Peak(pcm, 0, pcm.size()), 1.f) << entry.path() << " clips";
  }
  // Without this an empty folder would pass, since the loop would check nothing.
  EXPECT_GE(count, 4);
}

class AudioClipLibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("rq_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    AudioClipLibrary::SetFolder(folder);
  }
  void TearDown() override {
    // The library keeps its folder between tests, so it goes back to the shipped sounds before the
    // temporary files are removed.
    AudioClipLibrary::SetFolder(ContentLoader::Root() / "audio");
    std::filesystem::remove_all(folder);
  }
  // The stream is a temporary and closes at the end of the statement, so the file is complete when
  // the library reads it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }
  std::filesystem::path folder;
};

TEST_F(AudioClipLibraryTest, LoadsOnceAndSharesTheClip) {
  Write("beep.json", R"({ "duration": 0.1 })");
  auto a = AudioClipLibrary::Get("beep");
  ASSERT_TRUE(a);
  EXPECT_NEAR(a->Length(), 0.1f, 1e-4f);
  // Compares the pointers, so an equal clip built a second time would fail.
  EXPECT_EQ(AudioClipLibrary::Get("beep"), a);
}

TEST_F(AudioClipLibraryTest, ProblemsAreReportedOnceWithTheFile) {
  Write("broken.json", "{ \"duration\": 0.1,\n  \"waveform\": }");
  Write("wrong.json", R"({ "duration": "long" })");
  LogCapture log;
  EXPECT_FALSE(AudioClipLibrary::Get("broken"));
  EXPECT_FALSE(AudioClipLibrary::Get("wrong"));
  EXPECT_FALSE(AudioClipLibrary::Get("absent"));
  EXPECT_TRUE(log.Contains("broken.json: line 2", LogLevel::Error));
  EXPECT_TRUE(log.Contains("wrong.json: /duration: expected a number", LogLevel::Error));
  EXPECT_TRUE(log.Contains("sound \"absent\"", LogLevel::Error));
  EXPECT_TRUE(log.Contains("absent.json", LogLevel::Error));
  // Taken after all three failures. Asking again must return nothing and add no line, which keeps
  // a sound requested every frame from flooding the log.
  const size_t lines = log.Lines().size();
  EXPECT_FALSE(AudioClipLibrary::Get("wrong"));
  EXPECT_FALSE(AudioClipLibrary::Get("absent"));
  EXPECT_EQ(log.Lines().size(), lines) << "a failed sound is reported once";
}

TEST_F(AudioClipLibraryTest, WavFilesAreConvertedToTheClipFormat) {
  // 0.5 s of 8-bit stereo at 22050 Hz: rate, width and channels all differ from a clip's.
  const uint32_t rate = 22050, frames = rate / 2, bytes = frames * 2;
  std::ofstream out(folder / "tone.wav", std::ios::binary);
  // Both helpers write the number as it lies in memory, which is the order WAV expects on
  // little-endian machines.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
  // the data header, then the samples. With 11025 frames of 2 bytes that is 36 + 22050 = 22086.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(2), u32(rate), u32(rate * 2), u16(2), u16(8);
  out.write("data", 4);
  u32(bytes);
  for (uint32_t i = 0; i < frames; ++i) {
    // 8-bit WAV samples are unsigned around 128, so 200 and 56 are 72 steps above and below
    // silence. That is 72 / 128 = 0.56 of full scale, just over the 0.5 asked for below.
    const char s = static_cast<char>(i % 50 < 25 ? 200 : 56);
    out.put(s), out.put(s);
  }
  // Flushes the samples to disk before the library opens the file.
  out.close();
  auto clip = AudioClipLibrary::Get("tone");
  ASSERT_TRUE(clip);
  // The wide tolerance leaves room for a few samples gained or lost when the rate is converted.
  EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
  EXPECT_GT(Peak(clip->Samples(), 0, clip->Samples().size()), 0.5f);

  std::ofstream(folder / "junk.wav") << "not a wave file";
  LogCapture log;
  EXPECT_FALSE(AudioClipLibrary::Get("junk"));
  EXPECT_TRUE(log.Contains("junk.wav: not a readable WAV file", LogLevel::Error));
}

}  // namespace
