/*
 * Checks the sound manager from the outside: the tune for a tag and theme, the clip for a sound
 * tag, the music and sound switches, the pool of players, and the service that level code calls. A
 * typical test makes a manager and perhaps a level, sends a request, steps a frame and then
 * compares two views: what the manager holds and what AudioSystem is playing. Players go from a
 * request to a voice and back into QueueSound, so the pool tests depend on how much time is
 * stepped between requests.
 */
#include "sound/SoundManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ball/AudioButton.h"
#include "engine/core/Log.h"
#include "core/LevelAudio.h"
#include "tests/sound/SoundTestSupport.h"

namespace {

using soundtest::MusicClip;
using soundtest::SoundFixture;
using soundtest::Step;
using soundtest::StepSeconds;
using MusicTag = SoundManager::MusicTag;
using SoundTag = SoundManager::SoundTag;

class SoundManagerTest : public SoundFixture {};

// ---- music -------------------------------------------------------------------------------

struct MusicCase {
  // Becomes part of the test name, so it may hold letters, digits and underscores only.
  const char* name;
  MusicTag tag;
  Theme theme;
  bool withBoss;
  const char* expected;  // "" = no tune
};

class SoundManagerMusicTest : public SoundFixture, public testing::WithParamInterface<MusicCase> {};

TEST_P(SoundManagerMusicTest, PlaysTheTuneOfTheTag) {
  const MusicCase& c = GetParam();
  SoundManager* m = MakeManager();
  // The level has to exist before PlayMusic, because the Theme tag takes its tune from the level's
  // theme.
  MakeLevel(c.theme, c.withBoss);
  m->PlayMusic(c.tag);
  Step();
  // The channel's clip shows what was chosen and MusicClip what is heard; a tune chosen but not
  // started would pass the first check and fail the second.
  EXPECT_EQ(m->audioMusic->clip, c.expected);
  EXPECT_EQ(MusicClip(), c.expected);
  // Wrapped in std::string because comparing two char pointers would compare addresses, not text.
  EXPECT_EQ(AudioSystem::Get().IsMusicPlaying(), std::string(c.expected) != "");
}

// Home and GrassTheme use the same level theme, so the tag alone must make the difference. Factory
// has no entry in the test table: the expected clip is empty and no music plays.
INSTANTIATE_TEST_SUITE_P(
    Tags, SoundManagerMusicTest,
    testing::Values(MusicCase{"Home", MusicTag::Home, Theme::GrassField, false, "tune_home"},
                    MusicCase{"Boss", MusicTag::PkBoss, Theme::GrassField, true, "tune_boss"},
                    MusicCase{"GrassTheme", MusicTag::Theme, Theme::GrassField, false, "tune_grass"},
                    MusicCase{"ForestTheme", MusicTag::Theme, Theme::Deep_Forest, false, "tune_forest"},
                    MusicCase{"ThemeWithoutEntry", MusicTag::Theme, Theme::Factory, false, ""}),
    [](const testing::TestParamInfo<MusicCase>& p) { return std::string(p.param.name); });

TEST_F(SoundManagerTest, ThemeMusicRemembersTheThemeEntry) {
  SoundManager* m = MakeManager();
  // Null until theme music has been asked for.
  EXPECT_EQ(m->CurSoundTheme(), nullptr);
  MakeLevel(Theme::Deep_Forest);
  m->PlayMusic(MusicTag::Theme);
  ASSERT_NE(m->CurSoundTheme(), nullptr);
  EXPECT_EQ(m->CurSoundTheme()->Theme(), Theme::Deep_Forest);
  EXPECT_EQ(m->CurSoundTheme()->Music(), "tune_forest");

  // Deep_Forest's entry is still remembered at this point, so a lookup that merely skipped a
  // missing theme would leave it in place and fail.
  MakeLevel(Theme::Factory);
  m->PlayMusic(MusicTag::Theme);
  EXPECT_EQ(m->CurSoundTheme(), nullptr) << "a theme without an entry leaves nothing of the last one";
}

TEST_F(SoundManagerTest, MusicOffTakesTheTuneWithoutPlayingIt) {
  SoundManager* m = MakeManager();
  MakeLevel(Theme::GrassField);
  m->PlayMusic(MusicTag::Home);
  Step();
  ASSERT_TRUE(AudioSystem::Get().IsMusicPlaying());

  // Only the setting changes and MusicOnOff is not called, so PlayMusic itself has to notice the
  // switch and end the home tune.
  Settings().OnMusic = false;
  m->PlayMusic(MusicTag::Theme);
  Step();
  EXPECT_FALSE(AudioSystem::Get().IsMusicPlaying()) << "the home tune stops too";
  // The clip is stored even in silence; without it, MusicOnOff(true) below would bring back the
  // home tune or nothing.
  EXPECT_EQ(m->audioMusic->clip, "tune_grass");

  // The player switches music on: the tune of the level plays.
  Settings().OnMusic = true;
  m->MusicOnOff(true);
  Step();
  EXPECT_TRUE(AudioSystem::Get().IsMusicPlaying());
  EXPECT_EQ(MusicClip(), "tune_grass");
}

TEST_F(SoundManagerTest, MusicOnOffStopsAndRestartsFromTheBeginning) {
  SoundManager* m = MakeManager();
  MakeLevel(Theme::GrassField);
  m->PlayMusic(MusicTag::Theme);
  StepSeconds(1.0);
  // Slightly less than the full second is asked for, so a start one frame late still passes.
  EXPECT_GT(AudioSystem::Get().MusicTime(), 0.9f);

  m->MusicOnOff(false);
  Step();
  EXPECT_FALSE(AudioSystem::Get().IsMusicPlaying());

  m->MusicOnOff(true);
  Step();
  EXPECT_TRUE(AudioSystem::Get().IsMusicPlaying());
  // Tells a restart from a resume: a resumed tune would stand at about 1 s.
  EXPECT_LT(AudioSystem::Get().MusicTime(), 0.1f);
  EXPECT_EQ(MusicClip(), "tune_grass");
}

TEST_F(SoundManagerTest, MusicOnOffWithNoTuneYetStaysSilent) {
  SoundManager* m = MakeManager();
  // No tune has been requested, so the channel has no clip and switching music on must not start
  // anything.
  m->MusicOnOff(true);
  Step();
  EXPECT_FALSE(AudioSystem::Get().IsMusicPlaying());
}

// ---- interface sounds ----------------------------------------------------------------------

struct TagCase {
  SoundTag tag;
  const char* clip;
};

class SoundManagerTagTest : public SoundFixture, public testing::WithParamInterface<TagCase> {};

TEST_P(SoundManagerTagTest, PlaysTheClipOfTheTagOnce) {
  SoundManager* m = MakeManager();
  m->PlaySound(GetParam().tag);
  Step();
  // Fatal, like the two checks on the players below, so that Children()[0] is not read from an
  // empty list.
  ASSERT_EQ(AudioSystem::Get().BusyVoiceCount(), 1);
  ASSERT_EQ(m->PlayerCount(), 1);
  EXPECT_EQ(m->ClipOf(GetParam().tag), GetParam().clip);
  ASSERT_EQ(m->posAudioSound->Children().size(), 1u);
  EXPECT_EQ(m->posAudioSound->Children()[0]->gameObject()->GetComponent<AudioRecycle>()->Clip(), GetParam().clip);
  // Long enough for the interface clips to end, so a sound started as a loop would still hold its
  // voice and stay out of the queue.
  StepSeconds(0.6);
  EXPECT_EQ(AudioSystem::Get().BusyVoiceCount(), 0) << "played once";
  EXPECT_EQ(m->QueueSound().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Tags, SoundManagerTagTest,
                         testing::Values(TagCase{SoundTag::OnClick, "ui_click"}, TagCase{SoundTag::OnBuy, "ui_buy"},
                                         TagCase{SoundTag::OnClaim, "ui_claim"}, TagCase{SoundTag::OnOpen, "ui_open"},
                                         TagCase{SoundTag::GetCoin, "ui_coin"}, TagCase{SoundTag::Win, "ui_win"},
                                         TagCase{SoundTag::Loser, "ui_lose"}));

TEST_F(SoundManagerTest, TagsOutsideTheTablePlayNothing) {
  SoundManager* m = MakeManager();
  // -1 and 7 lie just outside the range of the seven tags above and 100 far beyond it; each must
  // be refused before a clip is looked up or a player made.
  for (int value : {-1, 7, 100}) m->PlaySound(static_cast<SoundTag>(value));
  Step();
  EXPECT_EQ(AudioSystem::Get().BusyVoiceCount(), 0);
  EXPECT_EQ(m->PlayerCount(), 0);
}

TEST_F(SoundManagerTest, TagNamesAreTheContentNames) {
  EXPECT_EQ(SoundManager::SoundTagByName("GetCoin"), SoundTag::GetCoin);
  EXPECT_EQ(SoundManager::SoundTagByName("Loser"), SoundTag::Loser);
  // Names are case-sensitive: "GetCoin" is the tag, while getCoin is the manager's field that
  // holds the clip.
  EXPECT_EQ(SoundManager::SoundTagByName("getCoin"), std::nullopt);
  EXPECT_EQ(SoundManager::SoundTagByName(""), std::nullopt);
}

// ---- gating by the sound switch ------------------------------------------------------------

TEST_F(SoundManagerTest, SoundOffOrAnEmptyClipGivesNoPlayer) {
  SoundManager* m = MakeManager();
  // Null is a normal answer from PlaySound, so callers that keep the player, above all for a loop,
  // must check it before use.
  EXPECT_EQ(m->PlaySound("", false), nullptr);
  EXPECT_EQ(m->PlaySound("", true), nullptr);

  Settings().OnSound = false;
  EXPECT_EQ(m->PlaySound("half", false), nullptr);
  EXPECT_EQ(m->PlaySound("half", true), nullptr);
  m->PlaySound(SoundTag::OnClick);
  Step();
  EXPECT_EQ(AudioSystem::Get().BusyVoiceCount(), 0);
  EXPECT_EQ(m->PlayerCount(), 0) << "no player is even made";

  Settings().OnSound = true;
  // No call tells the manager about the change, so it must read the setting at each request.
  EXPECT_NE(m->PlaySound("half", false), nullptr);
}

TEST_F(SoundManagerTest, MusicAndSoundSwitchesAreIndependent) {
  SoundManager* m = MakeManager();
  // Each switch is turned off in turn while the other kind of sound is requested.
  Settings().OnMusic = false;
  EXPECT_NE(m->PlaySound("half", false), nullptr);
  Settings().OnMusic = true;
  Settings().OnSound = false;
  m->PlayMusic(MusicTag::Home);
  Step();
  EXPECT_TRUE(AudioSystem::Get().IsMusicPlaying());
}

// ---- the pool --------------------------------------------------------------------------------

TEST_F(SoundManagerTest, AFinishedPlayerIsReusedAndAPlayingOneIsNot) {
  SoundManager* m = MakeManager();
  AudioRecycle* first = m->PlaySound("half", false);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject()->activeSelf()) << "copies of the hidden template are shown";
  EXPECT_EQ(first->transform()->parent(), m->posAudioSound.Get());
  EXPECT_FLOAT_EQ(first->audioSource->volume, 0.7f) << "made from the template";

  // Ten frames are well within the half-second clip, so the first player is still busy. The gap
  // also makes it finish before the second, which fixes their order in the queue.
  Step(10);
  AudioRecycle* second = m->PlaySound("half", false);
  EXPECT_NE(second, first) << "the first still plays";
  EXPECT_EQ(m->PlayerCount(), 2);

  StepSeconds(0.6);
  ASSERT_EQ(m->QueueSound().size(), 2u);
  EXPECT_EQ(m->QueueSound().front().Get(), first) << "freed first, at the head";
  // The queue is first in, first out, so the two players come back in the order in which they were
  // freed.
  EXPECT_EQ(m->PlaySound("half", false), first);
  EXPECT_EQ(m->PlaySound("half", false), second);
  EXPECT_EQ(m->PlayerCount(), 2) << "the pool did not grow";
}

TEST_F(SoundManagerTest, TwoSoundsInOneFrameUseTwoPlayersThatBothComeBack) {
  SoundManager* m = MakeManager();
  AudioRecycle* a = m->PlaySound("half", false);
  // No frame has passed since the first request, so a player must count as taken from the moment
  // it is handed out, not from when its voice starts.
  AudioRecycle* b = m->PlaySound("second", false);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  Step();
  EXPECT_EQ(AudioSystem::Get().BusyVoiceCount(), 2);

  // At 0.6 s only the half-second clip is over; the further 0.5 s makes 1.1 s and covers the
  // one-second clip.
  StepSeconds(0.6);
  ASSERT_EQ(m->QueueSound().size(), 1u);
  EXPECT_EQ(m->QueueSound().front().Get(), a);
  StepSeconds(0.5);
  ASSERT_EQ(m->QueueSound().size(), 2u);
  EXPECT_EQ(m->QueueSound().back().Get(), b);
}

TEST_F(SoundManagerTest, ALoopedSoundKeepsItsPlayerUntilStopped) {
  SoundManager* m = MakeManager();
  AudioRecycle* loop = m->PlaySound("half", true);
  ASSERT_NE(loop, nullptr);
  // Four lengths of the half-second clip: a return timed by clip length would have freed the
  // player long ago.
  StepSeconds(2.0);
  EXPECT_TRUE(loop->audioSource->isPlaying());
  EXPECT_TRUE(m->QueueSound().empty());
  EXPECT_NE(m->PlaySound("half", false), loop);

  loop->Stop();
  Step();
  EXPECT_FALSE(loop->audioSource->isPlaying());
  ASSERT_FALSE(m->QueueSound().empty());
  // Reads the back because the one-shot requested above could also be in the queue; the loop was
  // freed last.
  EXPECT_EQ(m->QueueSound().back().Get(), loop);
}

TEST_F(SoundManagerTest, APlayerDestroyedInThePoolIsSkipped) {
  SoundManager* m = MakeManager();
  AudioRecycle* a = m->PlaySound("half", false);
  StepSeconds(0.6);
  ASSERT_EQ(m->QueueSound().size(), 1u);
  // Its entry in the queue outlives the player, so the next request must pass over it and make a
  // new one.
  Destroy(a->gameObject());
  Step();
  AudioRecycle* b = m->PlaySound("half", false);
  ASSERT_NE(b, nullptr);
  // The count covers players made, not players alive: the destroyed one and its replacement give
  // 2.
  EXPECT_EQ(m->PlayerCount(), 2);
}

TEST_F(SoundManagerTest, WithoutATemplateAPlainPlayerIsMade) {
  SoundManager* m = MakeManager();
  // Two fallbacks in one: without a template the player is built from nothing, and without
  // posAudioSound it goes directly under the manager.
  m->audioSound_Pref = nullptr;
  m->posAudioSound = nullptr;
  AudioRecycle* player = m->PlaySound("half", false);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->transform()->parent(), m->transform());
  EXPECT_NE(player->audioSource.Get(), nullptr);
  Step();
  EXPECT_EQ(AudioSystem::Get().BusyVoiceCount(), 1);
}

// ---- singleton and hooks -----------------------------------------------------------------------

TEST_F(SoundManagerTest, AnswersTheLevelAndButtonCallsWhileItLives) {
  SoundManager* m = MakeManager();
  MakeLevel(Theme::GrassField);
  // These calls go through LevelAudio, which reaches the manager by way of the ILevelAudio service
  // and not through the pointer held here.
  LevelAudio::PlayMusic(LevelAudio::Music::Theme);
  Step();
  EXPECT_EQ(MusicClip(), "tune_grass");
  LevelAudio::PlayMusic(LevelAudio::Music::PkBoss);
  Step();
  EXPECT_EQ(MusicClip(), "tune_boss");
  LevelAudio::MusicOnOff(false);
  Step();
  EXPECT_FALSE(AudioSystem::Get().IsMusicPlaying());

  LevelAudio::PlaySound("half");
  LevelAudio::PlaySoundTag("GetCoin");
  ASSERT_NE(World::Get().Services().Get<ILevelAudio>(), nullptr);
  // Buttons pass the tag as a plain int and content passes its name; with the clip played by name,
  // that makes three requests, three voices and three players.
  LevelAudio::PlayUiSound(static_cast<int>(SoundTag::OnClick));
  Step();
  EXPECT_EQ(AudioSystem::Get().BusyVoiceCount(), 3);
  EXPECT_EQ(m->PlayerCount(), 3);

  {
    LogCapture log;
    // An unknown name must appear in the warning itself, so that a typing error in content can be
    // found.
    LevelAudio::PlaySoundTag("NoSuchTag");
    EXPECT_TRUE(log.Contains("NoSuchTag", LogLevel::Warning));
  }

  Destroy(m->gameObject());
  // The step lets the destruction take place; only then must the service be gone.
  Step();
  EXPECT_EQ(World::Get().Services().Get<ILevelAudio>(), nullptr);
}

TEST_F(SoundManagerTest, ADuplicateManagerLeavesTheFirstConnected) {
  SoundManager* first = MakeManager();
  LogCapture log;
  MakeManager();
  Step();
  EXPECT_EQ(SoundManager::Instance(), first);
  ASSERT_NE(World::Get().Services().Get<ILevelAudio>(), nullptr)
      << "the duplicate's removal must not cut the survivor's service";
  // Sent through the service, the request must reach the first manager, whose own player count
  // shows that it did.
  LevelAudio::PlaySound("half");
  EXPECT_EQ(first->PlayerCount(), 1);
}

TEST_F(SoundManagerTest, AMissingMusicChannelIsMadeOnTheManager) {
  GameObject* root = GameObject::Create("Bare");
  // The component is added without MakeManager, so nothing has set a channel; it must exist as
  // soon as AddComponent returns.
  auto* m = root->AddComponent<SoundManager>();
  ASSERT_NE(m->audioMusic.Get(), nullptr);
  EXPECT_TRUE(m->audioMusic->music);
  // Set after the manager woke, which works because the clip name is read when the tune is
  // requested.
  m->music_Home = "tune_home";
  m->PlayMusic(MusicTag::Home);
  Step();
  EXPECT_EQ(MusicClip(), "tune_home");
}

TEST_F(SoundManagerTest, ThemesTableProblemsAreReportedWhenItWakes) {
  LogCapture log;
  GameObject* root = GameObject::Create("Bare");
  // Inactive first, so that AddComponent does not wake the manager. The table is filled next and
  // SetActive(true) then wakes it; on an active object the check would have seen an empty table.
  root->SetActive(false);
  auto* m = root->AddComponent<SoundManager>();
  SoundTheme a;
  a.theme = Theme::Factory;
  a.music = "tune_grass";
  // The copy keeps Factory and then loses its music, so this one entry, at index 1, must cause two
  // separate warnings.
  SoundTheme b = a;
  b.music = "";
  m->soundThemeData.lstSoundTheme = {a, b};
  root->SetActive(true);
  EXPECT_TRUE(log.Contains("lstSoundTheme/1: theme Factory is listed again", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("lstSoundTheme/1: theme Factory has no music", LogLevel::Warning));
  // Neither entry is for GrassField, so themes left out of the table are reported as well as
  // faulty entries.
  EXPECT_TRUE(log.Contains("theme GrassField has no entry", LogLevel::Warning));
}

}  // namespace
