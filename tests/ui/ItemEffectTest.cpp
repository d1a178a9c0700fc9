/*
 * Drives ItemEffect through a reward cell built from inline JSON: Show plays the chest's opening,
 * and about half a second later the reward takes the chest's place with one sound. The fixture
 * sets up a world with a catalogue, a silent clip and a small chest skeleton, and the tests then
 * advance it in fixed 1/60 s frames. What a test checks is read back through the live effect
 * object, so the helpers work only while that object and its references exist. SetUp changes
 * process-wide settings as well as the world, and TearDown resets them for the next test.
 */
#include "ui/ItemEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "sound/AudioRecycle.h"
#include "sound/SoundManager.h"
#include "tests/data/DataTestSupport.h"

namespace {

// Simulated length of one frame, handed to World::Frame; waits in these tests are counted in such
// frames and do not depend on how fast the machine runs.
constexpr double kFrame = 1.0 / 60.0;
// The length of the chest's opening animation.
constexpr double kOpenSeconds = 0.5;

// A grid cell of the reward page: a chest that opens over a reward display. The chest is
// authored hidden, so the first reveal has to build it.
constexpr const char* kCell = R"({
  "name": "RewardCanvas",
  "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Cell",
      "components": [ { "type": "RectTransform", "sizeDelta": [220, 220] },
                      { "type": "ItemEffect", "skletonGraphic": "Cell/Chest", "anim_Open": "Open",
                        "itemShow": "Cell/Reward" } ],
      "children": [
        { "name": "Chest", "active": false,
          "components": [ { "type": "RectTransform" },
                          { "type": "SkeletonGraphic", "skeletonData": "reward_chest",
                            "startingAnimation": "Idle", "startingLoop": true, "skeletonScale": 200 } ] },
        { "name": "Reward",
          "components": [ { "type": "RectTransform" },
                          { "type": "ItemStackShow", "icon": "Cell/Reward/Icon",
                            "txtAmount": "Cell/Reward/Amount", "addBefor": "x" } ],
          "children": [
            { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
            { "name": "Amount", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] } ] }
  ]
})";

// The raw pointers held here refer to objects that live in the world. After a test destroys the
// canvas or the sound object, effect or sound must not be used again.
class ItemEffectTest : public testing::Test {
 protected:
  // The catalogue, the skeleton file, the clip and the sound manager are all in place before the
  // cell gets its first frame. A failed ASSERT here skips the test body, but TearDown still runs.
  void SetUp() override {
    World::Reset();
    PlayerPrefs::DeleteAll();
    Platform::SetSystemLanguageForTests("English");
    Canvas::SetScreenSizeOverride(Vector2{1920.f, 1080.f});
    Time::SetTimeScale(1.f);

    // The random suffix keeps test processes that run side by side out of each other's folder.
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("rq_item_effect_" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the cache is pointed at the folder. The Open animation must keep the name used by
    // anim_Open in kCell and the 0.5 s length of kOpenSeconds.
    std::ofstream(folder / "reward_chest.json") << R"({
      "parts": { "box": { "art": "chest", "size": [1, 1] } },
      "bones": [ { "name": "root" }, { "name": "lid", "parent": "root", "position": [0, 0.5] } ],
      "slots": [ { "name": "box", "bone": "root", "attachment": "box" } ],
      "animations": {
        "Idle": { "duration": 1.0 },
        "Open": { "duration": 0.5, "bones": { "lid": { "rotate": [ { "time": 0, "value": 0 },
                                                                    { "time": 0.5, "value": 80 } ] } } } } })";
    SkeletonDataCache::SetFolder(folder);
    AudioClipLibrary::Add(std::make_shared<AudioClip>("ui_open", std::vector<int16_t>(2 * 44100, 0)));

    data = GameObject::Create("Data")->AddComponent<DataManager>();
    const std::vector<std::string> problems = data->LoadCatalogs(datatest::Fixtures() / "content");
    // The streamed message is evaluated only on failure, so front() is not reached when the list
    // is empty.
    ASSERT_TRUE(problems.empty()) << problems.front();

    GameObject* soundObject = GameObject::Create("SoundManager");
    // The object stays inactive while it is put together, so onOpen already has its value when the
    // manager becomes active.
    soundObject->SetActive(false);
    sound = soundObject->AddComponent<SoundManager>();
    sound->onOpen = "ui_open";
    soundObject->SetActive(true);

    const LoadResult loaded = ContentLoader::LoadText(kCell, "reward_cell.json");
    ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "no root" : loaded.errors.front());
    canvas = loaded.root;
    effect = canvas->transform()->Find("Cell")->gameObject()->GetComponent<ItemEffect>();
    ASSERT_NE(effect, nullptr);
    // One frame lets the loaded cell start before a test calls Show on it.
    Step();
  }
  // The world goes first, while the clips and skeleton data its objects refer to still exist. The
  // cache is turned away from the temporary folder and emptied before that folder is deleted.
  void TearDown() override {
    World::Reset();
    Time::SetTimeScale(1.f);
    AudioClipLibrary::Clear();
    SkeletonDataCache::SetFolder(ContentLoader::Root() / "anim");
    SkeletonDataCache::Clear();
    std::filesystem::remove_all(folder);
    Canvas::SetScreenSizeOverride(std::nullopt);
    PlayerPrefs::DeleteAll();
    Platform::ResetForTests();
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) World::Get().Frame(kFrame);
  }
  // Rounds to the nearest frame instead of truncating: 0.4 s divided by 1/60 should give 24, and a
  // quotient slightly below it would otherwise lose a frame.
  static void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

  // Needs a non-null skletonGraphic, as do ChestVisible and ChestTrack.
  GameObject* Chest() const { return effect->skletonGraphic->gameObject(); }
  GameObject* Reward() const { return effect->itemShow->gameObject(); }
  // Reads the state in the hierarchy, so it is also false when the reward itself is active but the
  // cell above it is hidden.
  bool RewardVisible() const { return Reward()->activeInHierarchy(); }
  bool ChestVisible() const { return Chest()->activeInHierarchy(); }
  // Returns null both when the graphic has no animation state yet and when nothing plays on track
  // 0, so callers check it before reading the entry.
  const TrackEntry* ChestTrack() const {
    AnimationState* state = effect->skletonGraphic->GetAnimationState();
    return state ? state->GetCurrent(0) : nullptr;
  }
  // Opening sounds started so far (each clip lasts 2 s, so no player is reused meanwhile).
  int OpenSounds() const {
    int count = 0;
    for (AudioRecycle* player : FindObjectsOfType<AudioRecycle>())
      if (player->Clip() == "ui_open") ++count;
    return count;
  }

  std::filesystem::path folder;
  DataManager* data = nullptr;
  SoundManager* sound = nullptr;
  GameObject* canvas = nullptr;
  ItemEffect* effect = nullptr;
};

// The reveal waits for the opening in real time: it ends on time whether or not the game
// is paused.
class ItemEffectClockTest : public ItemEffectTest, public testing::WithParamInterface<float> {};

TEST_P(ItemEffectClockTest, TheRewardAppearsWhenTheChestHasOpened) {
  Time::SetTimeScale(GetParam());
  effect->Show(ItemStack(ItemID::Coin, 300));
  EXPECT_FALSE(RewardVisible());
  EXPECT_TRUE(ChestVisible());
  ASSERT_NE(ChestTrack(), nullptr) << "a chest that was never shown is built for its first reveal";
  EXPECT_EQ(ChestTrack()->AnimationName(), "Open");
  EXPECT_FALSE(ChestTrack()->Loop());

  // 24 frames, or 0.4 s: the opening is still playing, so neither the swap nor the sound may have
  // happened.
  StepSeconds(kOpenSeconds - 0.1);
  EXPECT_FALSE(RewardVisible());
  EXPECT_TRUE(ChestVisible());
  EXPECT_EQ(OpenSounds(), 0);

  // Nine more frames make 33, or 0.55 s, just past the 30 frames of the opening. The margin keeps
  // the check off the exact frame on which the wait ends.
  StepSeconds(0.15);
  EXPECT_TRUE(RewardVisible());
  EXPECT_FALSE(ChestVisible());
  EXPECT_EQ(OpenSounds(), 1);
  EXPECT_EQ(effect->itemShow->icon->sprite, "icon_coin");
  EXPECT_EQ(effect->itemShow->txtAmount->text, "x300");

  StepSeconds(1.0);
  EXPECT_EQ(OpenSounds(), 1) << "one sound per reveal";
  EXPECT_TRUE(RewardVisible());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ItemEffectClockTest, testing::Values(1.f, 0.f),
                         [](const testing::TestParamInfo<float>& tpi) {
                           // Turns the time scale into a readable test name; 0 is the paused case.
                           return tpi.param == 0.f ? std::string("Paused") : std::string("Running");
                         });

// A pack supplies its own icon, while the amount comes from the first entry of its reward list:
// 500 coins give x500 and the heart behind them is not shown.
TEST_F(ItemEffectTest, APackIsRevealedWithItsPictureAndFirstReward) {
  effect->Show(Pack("pack_coins", "pack coins", "", {{ItemID::Coin, 500}, {ItemID::Heart, 1}},
                    Price(Price::PriceType::ADS, {})));
  EXPECT_FALSE(RewardVisible());
  StepSeconds(kOpenSeconds + 0.05);
  EXPECT_TRUE(RewardVisible());
  EXPECT_EQ(effect->itemShow->icon->sprite, "pack_coins");
  EXPECT_EQ(effect->itemShow->txtAmount->text, "x500");
}

TEST_F(ItemEffectTest, SetupBeforeActiveHidesBothAndCallsOffARevealUnderWay) {
  effect->SetupBeforActive();
  EXPECT_FALSE(RewardVisible());
  EXPECT_FALSE(ChestVisible());

  effect->Show(ItemStack(ItemID::Heart, 2));
  // Twelve frames in, the reveal is still pending, so the second SetupBeforActive has a running
  // wait to cancel.
  StepSeconds(0.2);
  effect->SetupBeforActive();
  EXPECT_FALSE(RewardVisible());
  EXPECT_FALSE(ChestVisible());
  StepSeconds(1.0);
  EXPECT_FALSE(RewardVisible()) << "a reveal called off must not pop the reward up later";
  EXPECT_EQ(OpenSounds(), 0);
}

TEST_F(ItemEffectTest, ShowingAgainStartsTheOpeningOver) {
  effect->Show(ItemStack(ItemID::Coin, 10));
  StepSeconds(0.3);
  effect->Show(ItemStack(ItemID::Heart, 1));
  // A track time of zero right after the second Show proves that the animation was rewound and not
  // left running from 0.3 s.
  EXPECT_EQ(ChestTrack()->TrackTime(), 0.f);
  // Now 0.6 s have passed since the first Show but only 0.3 s since the second. A surviving first
  // wait would have shown the reward by this point.
  StepSeconds(0.3);
  EXPECT_FALSE(RewardVisible()) << "the first wait was replaced";
  // 18 + 15 = 33 frames after the second Show, so its own wait has ended, and the single sound
  // confirms that the first one never finished.
  StepSeconds(0.25);
  EXPECT_TRUE(RewardVisible());
  EXPECT_EQ(effect->itemShow->icon->sprite, "icon_heart");
  EXPECT_EQ(OpenSounds(), 1);
}

// Hiding the cell cancels the pending reveal for good: showing the cell again does not resume it,
// but a new Show works as usual.
TEST_F(ItemEffectTest, AHiddenCellStopsItsReveal) {
  effect->Show(ItemStack(ItemID::Coin, 10));
  StepSeconds(0.2);
  effect->gameObject()->SetActive(false);
  StepSeconds(1.0);
  effect->gameObject()->SetActive(true);
  EXPECT_FALSE(RewardVisible());
  EXPECT_EQ(OpenSounds(), 0);

  effect->Show(ItemStack(ItemID::Coin, 10));
  StepSeconds(kOpenSeconds + 0.05);
  EXPECT_TRUE(RewardVisible());
}

TEST_F(ItemEffectTest, ACellDestroyedDuringItsRevealLeavesNothingRunning) {
  const int before = Tween::ActiveCount();
  effect->Show(ItemStack(ItemID::Coin, 10));
  // A pending reveal accounts for exactly one active tween, which is what makes the count a fair
  // test for leftovers after the destruction.
  EXPECT_EQ(Tween::ActiveCount(), before + 1);
  Destroy(canvas);
  Step();
  EXPECT_EQ(Tween::ActiveCount(), before);
  StepSeconds(1.0);  // a pending reveal would reach a freed cell (the sanitizer build catches it)
  EXPECT_EQ(OpenSounds(), 0);
}

TEST_F(ItemEffectTest, WithoutAnOpeningToPlayTheRewardShowsAtOnce) {
  {
    effect->anim_Open = "Opne";  // misspelt in the content
    // The capture exists before Show is called, so the error logged during that call falls within
    // it.
    LogCapture log;
    effect->Show(ItemStack(ItemID::Coin, 7));
    EXPECT_TRUE(log.Contains("Opne", LogLevel::Error));
  }
  // No frame has run since Show, so the fallback is immediate, and it still hides the chest and
  // plays the sound.
  EXPECT_TRUE(RewardVisible());
  EXPECT_FALSE(ChestVisible());
  EXPECT_EQ(OpenSounds(), 1);

  // From here on ChestVisible and ChestTrack cannot be called, since both go through this
  // reference.
  effect->skletonGraphic = nullptr;
  effect->Show(ItemStack(ItemID::Heart, 3));
  EXPECT_TRUE(RewardVisible());
  EXPECT_EQ(effect->itemShow->txtAmount->text, "x3");
}

// The sound is optional: the swap from chest to reward must complete when no SoundManager exists.
TEST_F(ItemEffectTest, WithoutASoundManagerTheRevealStillHappens) {
  Destroy(sound->gameObject());
  Step();
  effect->Show(ItemStack(ItemID::Coin, 1));
  StepSeconds(kOpenSeconds + 0.05);
  EXPECT_TRUE(RewardVisible());
  EXPECT_FALSE(ChestVisible());
}

}  // namespace
