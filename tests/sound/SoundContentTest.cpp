// The shipped sounds and the sound manager's prefab: every clip parses and renders to
// something audible and unclipped, of a sensible length, and everything the prefab names exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "tests/sound/SoundTestSupport.h"

namespace {

namespace fs = std::filesystem;

fs::path AudioFolder() { return fs::path(RQ_SOURCE_DIR) / "content/audio"; }

// Lists the .json patches directly inside the folder, without subfolders or .wav files. It runs
// while the tests are being registered, before any fixture exists, and a missing folder makes the
// iterator throw.
std::vector<std::string> ShippedClips() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(AudioFolder()))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting keeps the test order the same on each machine.
  std::sort(names.begin(), names.end());
  return names;
}

// A .wav counts here too, so the prefab may name a recorded clip although ShippedClips lists
// patches alone.
bool ClipExists(const std::string& name) {
  return fs::exists(AudioFolder() / (name + ".json")) || fs::exists(AudioFolder() / (name + ".wav"));
}

// Levels are shares of full scale, where 1 is a sample of 32767; clippedShare is a share of the
// sample count.
struct Levels {
  float peak = 0.f;
  float rms = 0.f;
  double clippedShare = 0.0;
};

// Empty input returns zeros instead of dividing by zero, and a clip without samples then fails the
// length and peak limits.
Levels Measure(const std::vector<int16_t>& pcm) {
  Levels l;
  double sum = 0.0;
  size_t clipped = 0;
  for (int16_t s : pcm) {
    // The cast comes before abs so that -32768, which has no positive int16_t counterpart, is
    // handled; it gives slightly more than 1.
    const float x = std::abs(static_cast<float>(s)) / 32767.f;
    l.peak = std::max(l.peak, x);
    // Summed in double because a long tune adds up so many small squares that a float total would
    // lose precision.
    sum += static_cast<double>(x) * x;
    // 0.999 of full scale means samples of 32735 and above count as clipped.
    if (x >= 0.999f) ++clipped;
  }
  if (!pcm.empty()) {
    l.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(pcm.size())));
    l.clippedShare = static_cast<double>(clipped) / static_cast<double>(pcm.size());
  }
  return l;
}

// Sounds stay short; a tune loops for long enough not to nag, short enough to load quickly.
constexpr float kMaxSoundSeconds = 4.f;
constexpr float kMinLoopSeconds = 8.f;
constexpr float kMaxLoopSeconds = 40.f;

// Each clip is a test of its own, so a bad one fails under its own name and the rest still run.
class ShippedClipTest : public testing::TestWithParam<std::string> {};

TEST_P(ShippedClipTest, ParsesAndRendersAudiblyWithoutClipping) {
  const fs::path file = AudioFolder() / (GetParam() + ".json");
  std::vector<std::string> errors;
  const auto patch = Synth::LoadFile(file, errors);
  // Must be fatal: the patch is dereferenced below. The errors are checked separately, because a
  // patch can come back along with complaints.
  ASSERT_TRUE(patch.has_value()) << (errors.empty() ? "no patch" : errors.front());
  EXPECT_TRUE(errors.empty());

  const std::vector<int16_t> pcm = Synth::Render(*patch);
  // Each value counts as one moment of sound, so as many samples as kSampleRate make one second.
  const float seconds = static_cast<float>(pcm.size()) / Synth::kSampleRate;
  // The patch's own music flag picks the limits, so a tune without the flag would be held to the
  // four-second limit for sounds.
  if (patch->music) {
    EXPECT_GE(seconds, kMinLoopSeconds);
    EXPECT_LE(seconds, kMaxLoopSeconds);
  } else {
    EXPECT_GT(seconds, 0.02f);
    EXPECT_LE(seconds, kMaxSoundSeconds);
  }
  const Levels l = Measure(pcm);
  // Both bounds apply to music and effects alike; the upper one is a sample of about 31129, which
  // leaves some headroom when voices are mixed.
  EXPECT_GE(l.peak, 0.08f) << "too quiet to be heard next to the rest";
  EXPECT_LE(l.peak, 0.95f) << "too loud: it would clip on a busy frame";
  EXPECT_EQ(l.clippedShare, 0.0);
  if (patch->music) {
    // Music sits under the effects: a steady, moderate level.
    EXPECT_GE(l.rms, 0.03f);
    EXPECT_LE(l.rms, 0.25f);
  }
  // The levels go into the test report, so clips can be compared when one is being balanced.
  RecordProperty("peak", std::to_string(l.peak));
  RecordProperty("rms", std::to_string(l.rms));
}

// The folder is read at registration, so a new patch is tested without an edit here.
INSTANTIATE_TEST_SUITE_P(ContentAudio, ShippedClipTest, testing::ValuesIn(ShippedClips()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           // Two clip names that differ only in punctuation would become the same
                           // test name, which GoogleTest rejects.
                           std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                           return name;
                         });

// ---- the sound manager prefab ------------------------------------------------------------------

class SoundManagerPrefabTest : public soundtest::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    AudioClipLibrary::Clear();  // the shipped clips, not the test ones
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed load
  // therefore goes on to return null, and callers must assert on the pointer.
  SoundManager* Load() {
    const LoadResult loaded = ContentLoader::LoadFile(ContentLoader::PathOf("prefabs/soundmanager.json"));
    EXPECT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "no root" : loaded.errors.front());
    return loaded.root ? loaded.root->GetComponent<SoundManager>() : nullptr;
  }
};

TEST_F(SoundManagerPrefabTest, LoadsWithItsChannelPoolAndNoProblems) {
  // Capturing starts before Load so that warnings given while the prefab is built are seen too.
  LogCapture log;
  SoundManager* m = Load();
  ASSERT_NE(m, nullptr);
  for (const auto& line : log.Lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
  ASSERT_NE(m->audioMusic.Get(), nullptr);
  EXPECT_TRUE(m->audioMusic->music);
  EXPECT_TRUE(m->audioMusic->loop);
  ASSERT_NE(m->audioSound_Pref.Get(), nullptr);
  EXPECT_FALSE(m->audioSound_Pref->gameObject()->activeSelf()) << "the template never plays itself";
  ASSERT_NE(m->posAudioSound.Get(), nullptr);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(m->soundThemeData.Check().empty()) << m->soundThemeData.Check().front();
}

TEST_F(SoundManagerPrefabTest, EveryClipItNamesIsShipped) {
  SoundManager* m = Load();
  ASSERT_NE(m, nullptr);
  // Each clip travels with the field it came from, so a failure says which entry of the prefab to
  // correct.
  std::vector<std::pair<std::string, std::string>> named = {
      {"music_Home", m->music_Home}, {"sound_PkBoss", m->sound_PkBoss}, {"sound_Win", m->sound_Win},
      {"sound_Loser", m->sound_Loser}, {"onClick", m->onClick},       {"onBuy", m->onBuy},
      {"onClaim", m->onClaim},         {"onOpen", m->onOpen},         {"getCoin", m->getCoin}};
  for (const SoundTheme& t : m->soundThemeData.LstSoundTheme()) {
    named.emplace_back(ThemeName(t.theme) + " music", t.music);
    for (const std::string& clip : t.lstSound) named.emplace_back(ThemeName(t.theme) + " ambience", clip);
  }
  for (const auto& [field, clip] : named) {
    EXPECT_FALSE(clip.empty()) << field;
    EXPECT_TRUE(ClipExists(clip)) << field << ": " << clip;
  }
}

TEST_F(SoundManagerPrefabTest, EveryThemeHasItsOwnTuneAndAmbience) {
  SoundManager* m = Load();
  ASSERT_NE(m, nullptr);
  // The home and boss tunes go in first, so a theme that borrows one of them fails just like two
  // themes sharing a tune.
  std::set<std::string> tunes = {m->music_Home, m->sound_PkBoss};
  std::set<std::string> ambience;
  // Walks the Theme values below kThemeCount rather than the table's entries, so a theme added
  // without an entry fails here.
  for (int t = 0; t < kThemeCount; ++t) {
    const SoundTheme* entry = m->soundThemeData.GetMusicTheme(static_cast<Theme>(t));
    ASSERT_NE(entry, nullptr) << ThemeName(static_cast<Theme>(t));
    EXPECT_TRUE(tunes.insert(entry->music).second) << entry->music << " is used twice";
    EXPECT_GE(entry->lstSound.size(), 2u) << ThemeName(entry->theme);
    for (const std::string& clip : entry->lstSound)
      EXPECT_TRUE(ambience.insert(clip).second) << clip << " belongs to more than one theme";
  }
}

TEST_F(SoundManagerPrefabTest, PlaysTheShippedSounds) {
  SoundManager* m = Load();
  ASSERT_NE(m, nullptr);
  LogCapture log;
  MakeLevel(Theme::Dark_Dungeon);
  m->PlayMusic(SoundManager::MusicTag::Theme);
  AudioRecycle* coin = m->PlaySound(m->getCoin, false);
  soundtest::Step();
  EXPECT_TRUE(AudioSystem::Get().IsMusicPlaying());
  EXPECT_EQ(soundtest::MusicClip(), m->CurSoundTheme()->music);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->transform()->parent(), m->posAudioSound.Get());
  // The music is playing too but does not count as a busy voice, so the coin alone makes 1.
  EXPECT_EQ(AudioSystem::Get().BusyVoiceCount(), 1);
  for (const auto& line : log.Lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
}

TEST_F(SoundManagerPrefabTest, CanBeMadePartOfTheManagersObject) {
  const LoadResult loaded = ContentLoader::LoadText(
      R"({ "name": "Managers", "children": [ { "prefab": "soundmanager" } ] })", "managers-test.json");
  ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "no root" : loaded.errors.front());
  // Instance is read without a step in between, so loading alone must wake the nested manager.
  SoundManager* m = SoundManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->transform()->parent(), loaded.root->transform());
  ASSERT_NE(m->posAudioSound.Get(), nullptr);
  EXPECT_TRUE(m->posAudioSound->IsChildOf(m->transform())) << "references point inside the copy";
  ASSERT_NE(m->audioMusic.Get(), nullptr);
  EXPECT_EQ(m->audioMusic->gameObject(), m->gameObject());
}

}  // namespace
