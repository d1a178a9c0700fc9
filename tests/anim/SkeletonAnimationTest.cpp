/*
 * Drives skeleton components through world frames and checks the skin, clock, listeners and pixels
 * that come out. A test fills in the component's public fields first and then calls
 * Initialize(true), which builds the skeleton and its animation state from them; later changes to
 * the skin or starting animation fields wait for the next such call. The first fixture needs no
 * drawing, while the second adds a small skeleton file of its own to the render scene and reads
 * pixels back. The world and the cache's folder are static state, so the TearDown methods put them
 * back for the tests that follow.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include "engine/anim/SkeletonDataCache.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/render/RenderTestScene.h"

namespace {

// Fixed step, so a frame count gives an exact time: 6 frames are 0.1 s and 30 frames are 0.5 s.
constexpr double kFrame = 1.0 / 60.0;

// The world is reset both before and after a test, so objects left by an earlier one cannot add to
// the frames run here.
class SkeletonAnimationTest : public testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
  }
  // The fields must be set before Initialize(true), which reads them. The world owns the object;
  // the returned pointer is good until the next World::Reset.
  static SkeletonAnimation* MakeBall(const char* skin = "7", const char* anim = "Idle_Play") {
    auto* a = GameObject::Create("Ball")->AddComponent<SkeletonAnimation>();
    a->skeletonDataName = "ball";
    a->initialSkinName = skin;
    a->startingAnimation = anim;
    a->startingLoop = true;
    a->Initialize(true);
    return a;
  }
};

TEST_F(SkeletonAnimationTest, StartsWithItsSkinAndAnimation) {
  SkeletonAnimation* a = MakeBall("7", "Run_Play");
  ASSERT_TRUE(a->IsValid());
  EXPECT_EQ(a->GetSkeleton()->SkinName(), "7");
  ASSERT_NE(a->GetAnimationState()->GetCurrent(0), nullptr);
  EXPECT_EQ(a->GetAnimationState()->GetCurrent(0)->AnimationName(), "Run_Play");
  EXPECT_TRUE(a->GetAnimationState()->GetCurrent(0)->Loop());
  EXPECT_EQ(a->GetSkeletonData()->Name(), "ball");
  // The lookup by base type must give the very same component, not just one of the right kind.
  EXPECT_EQ(a->gameObject()->GetComponent<SkeletonRenderer>(), a) << "reachable through the shared base";
  EXPECT_EQ(a->SkeletonObject(), a->gameObject());
}

TEST_F(SkeletonAnimationTest, SkinsByNameAndReinitialisingGoesBackToTheInitialOne) {
  SkeletonAnimation* a = MakeBall("7");
  EXPECT_TRUE(a->SetSkin("12"));
  EXPECT_EQ(a->GetSkeleton()->SkinName(), "12");
  LogCapture log;
  // A refused skin returns false, logs an error naming both skeleton and skin, and leaves the skin
  // worn before, here "12".
  EXPECT_FALSE(a->SetSkin("99"));
  EXPECT_TRUE(log.Contains("skeleton \"ball\": no skin \"99\"", LogLevel::Error));
  EXPECT_EQ(a->GetSkeleton()->SkinName(), "12");

  // Moves the state away from its starting values, so the checks below can tell a real rebuild
  // from a skeleton that was left alone.
  a->GetAnimationState()->SetAnimation(0, "Win", true);
  a->initialSkinName = "3";
  a->startingAnimation = "Idle_Home";
  // Overwriting drops both the skin "12" set at run time and the "Win" track, and starts again
  // from the changed fields at track time 0.
  a->Initialize(true);
  EXPECT_EQ(a->GetSkeleton()->SkinName(), "3");
  EXPECT_EQ(a->GetAnimationState()->GetCurrent(0)->AnimationName(), "Idle_Home");
  EXPECT_FLOAT_EQ(a->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.f);
  EXPECT_TRUE(a->Initialize(false)) << "without overwrite the skeleton stays";
  EXPECT_EQ(a->GetAnimationState()->GetCurrent(0)->AnimationName(), "Idle_Home");
}

TEST_F(SkeletonAnimationTest, RunsInGameTimeUnlessToldOtherwise) {
  SkeletonAnimation* game = MakeBall();
  SkeletonAnimation* real = MakeBall();
  // Set after Initialize on purpose: the clock choice and the time scale are picked up while
  // frames run and need no rebuild.
  real->unscaledTime = true;
  SkeletonAnimation* fast = MakeBall();
  fast->timeScale = 2.f;
  Frames(6);
  // 6 frames of 1/60 s give 0.1 s, and timeScale 2 doubles that to 0.2 s. The tolerance absorbs
  // float rounding summed over the frames.
  EXPECT_NEAR(game->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.1f, 1e-4f);
  EXPECT_NEAR(fast->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.2f, 1e-4f);
  // With the game's clock stopped, the second 6 frames add nothing to the scaled skeleton but
  // another 0.1 s to the unscaled one, which reaches 0.2 s.
  Time::SetTimeScale(0.f);
  Frames(6);
  EXPECT_NEAR(game->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.1f, 1e-4f) << "paused with the game";
  EXPECT_NEAR(real->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.2f, 1e-4f) << "real time goes on";
}

TEST_F(SkeletonAnimationTest, OpacityIsTheSkeletonsColourAlpha) {
  SkeletonAnimation* a = MakeBall();
  a->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(a->GetSkeleton()->A(), 0.5f);
  EXPECT_FLOAT_EQ(a->Alpha(), 0.5f);
  // Writing to the skeleton directly shows in the component's Alpha(), but does not change the
  // colour the component keeps. That is why the rebuild below returns to 0.5 and not to 0.25.
  a->GetSkeleton()->SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(a->Alpha(), 0.25f);
  a->Initialize(true);
  EXPECT_FLOAT_EQ(a->Alpha(), 0.5f) << "re-initialising takes the component's colour again";
}

TEST_F(SkeletonAnimationTest, CompletionFollowsTheFrames) {
  SkeletonAnimation* a = MakeBall("0", "");
  int done = 0;
  auto hit = a->GetAnimationState()->SetAnimation(0, "Hit_Play", false);
  hit->complete.push_back([&](TrackEntry&) { ++done; });
  // 29 frames are about 0.483 s, just short of the end; the 30th brings the track to 0.5 s and
  // fires the listener once.
  Frames(29);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 1) << "Hit_Play lasts 0.5 s";
}

TEST_F(SkeletonAnimationTest, ListenersMayReinitialiseTheSkeleton) {
  SkeletonAnimation* a = MakeBall("0", "");
  int done = 0;
  auto hit = a->GetAnimationState()->SetAnimation(0, "Hit_Play", false);
  // Replaces the animation state from inside that state's own callback, twice over. The state
  // being left must survive until its listeners have been called, or the loop over them would run
  // on freed memory.
  hit->complete.push_back([&](TrackEntry&) {
    ++done;
    a->startingAnimation = "Win";
    a->Initialize(true);  // the state that is calling this listener is replaced
    a->Initialize(true);
  });
  // Adds 10 where the first listener adds 1, so the total of 11 proves that each ran exactly once
  // and that the old entry still answered IsComplete() after the rebuild.
  hit->complete.push_back([&](TrackEntry& e) { done += e.IsComplete() ? 10 : 0; });
  Frames(31);
  EXPECT_EQ(done, 11) << "both listeners of the old state still ran";
  EXPECT_EQ(a->GetAnimationState()->GetCurrent(0)->AnimationName(), "Win");
  EXPECT_EQ(hit->AnimationName(), "Hit_Play") << "a kept entry stays readable";
}

TEST_F(SkeletonAnimationTest, BuiltFromContentAndCopied) {
  // Nothing here calls Initialize: loading from content must leave the component valid by itself.
  // The colour's last byte is the alpha, 0x80 / 255 = 0.502, hence the tolerance of 0.01 below.
  LoadResult r = ContentLoader::LoadText(R"({ "name": "Ball", "components": [
      { "type": "SkeletonAnimation", "skeletonData": "ball", "initialSkinName": "21",
        "startingAnimation": "Win", "startingLoop": true, "sortingOrder": 5, "color": "#ffffff80" } ] })",
                                         "ball_test.json");
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
  auto* a = r.root->GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(a && a->IsValid());
  EXPECT_EQ(a->GetSkeleton()->SkinName(), "21");
  EXPECT_EQ(a->sortingOrder, 5);
  EXPECT_NEAR(a->Alpha(), 0.5f, 0.01f);
  // Moves the original's track off zero, so a track time of 0 in the copy shows that it starts its
  // animation afresh and does not inherit the progress.
  Frames(3);
  GameObject* copy = Instantiate(r.root);
  auto* b = copy->GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(b && b->IsValid());
  EXPECT_NE(b->GetSkeleton(), a->GetSkeleton()) << "each copy poses its own skeleton";
  EXPECT_EQ(b->GetSkeleton()->SkinName(), "21");
  EXPECT_FLOAT_EQ(b->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.f);
}

TEST_F(SkeletonAnimationTest, MissingDataShowsNothingAndIsReportedOnce) {
  LogCapture log;
  auto* a = GameObject::Create("Ghost")->AddComponent<SkeletonAnimation>();
  a->skeletonDataName = "no_such_skeleton";
  EXPECT_FALSE(a->Initialize(true));
  EXPECT_FALSE(a->Initialize(true));
  EXPECT_FALSE(a->IsValid());
  EXPECT_EQ(a->GetAnimationState(), nullptr);
  // Without a skeleton, calls that need one fail quietly by their return value.
  EXPECT_FALSE(a->SetSkin("1"));
  Frames(2);
  int errors = 0;
  // Each matching line adds 1. Two Initialize calls, a SetSkin and two frames may together leave
  // just one line about the file.
  for (const auto& l : log.Lines()) errors += l.text.find("no_such_skeleton.json") != std::string::npos;
  EXPECT_EQ(errors, 1);
}

// Drawing: flat test pictures (from the render tests' scene) so pixels can be checked exactly.
class SkeletonDrawTest : public RenderTestScene {
 protected:
  // The base SetUp comes first because the folder used below belongs to it.
  void SetUp() override {
    RenderTestScene::SetUp();
    WriteSvg("white", "<rect width='100' height='100' fill='#ffffff'/>");
    folderAnim = folder / "anim";
    std::filesystem::create_directories(folderAnim);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the cache can read it. The tile's pivot [0, 0.5] is the middle of its left edge, so
    // it extends only to the right of its bone.
    std::ofstream(folderAnim / "draw.json") << R"({
      "parts": { "red": { "art": "red", "size": [1, 1] }, "tile": { "art": "white", "size": [2, 1], "pivot": [0, 0.5] },
                 "dot": { "art": "green", "size": [0.5, 0.5] } },
      "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "position": [2, 0] } ],
      "slots": [ { "name": "back", "bone": "root", "attachment": "red" },
                 { "name": "front", "bone": "root", "attachment": "dot" },
                 { "name": "arm", "bone": "arm", "attachment": "tile" } ],
      "skins": { "default": {}, "blue": { "arm": { "part": "tile", "color": "#0000ff" } } },
      "animations": { "hide": { "slots": { "front": { "attachment": [ { "time": 0, "value": null } ] } } } }
    })";
    SkeletonDataCache::SetFolder(folderAnim);
  }
  // The cache is pointed back at the real data before the base class takes its scene down, so
  // later tests do not look in this test's folder.
  void TearDown() override {
    SkeletonDataCache::SetFolder(ContentLoader::Root() / "anim");
    RenderTestScene::TearDown();
  }
  std::filesystem::path folderAnim;
};

TEST_F(SkeletonDrawTest, SlotsAreDrawnOnTheirBonesInOrderWithSkinTints) {
  Camera* cam = MakeCamera({0, 0}, 4.f);
  cam->backgroundColor = Color::black();
  GameObject* go = GameObject::Create("Thing");
  // Puts the root bone at x = -2 and the arm bone, 2 units on, at x = 0. The tile then covers x
  // from 0 to 2 and y from -0.5 to 0.5.
  go->transform()->SetPosition({-2, 0, 0});
  auto* a = go->AddComponent<SkeletonAnimation>();
  a->skeletonDataName = "draw";
  ASSERT_TRUE(a->Initialize(true));
  Frame();
  const auto px = [&](float x, float y) { return PixelAt(cam->WorldToScreenPoint(Vector2{x, y})); };
  EXPECT_TRUE(Near(px(-2.f, 0.f), 0, 255, 0)) << "the front slot covers the back one: " << ShowRgba(px(-2.f, 0.f));
  // The point is 0.4 from the centre on both axes: inside the red square's half size of 0.5,
  // outside the green dot's 0.25.
  EXPECT_TRUE(Near(px(-2.4f, 0.4f), 255, 0, 0)) << "the back slot shows around it: " << ShowRgba(px(-2.4f, 0.4f));
  EXPECT_TRUE(Near(px(0.5f, 0.f), 255, 255, 255)) << "the arm starts at its bone, 2 units on";
  EXPECT_TRUE(Near(px(-0.2f, 0.f), 0, 0, 0)) << "background left of the arm's pivot";

  a->SetSkin("blue");
  a->GetAnimationState()->SetAnimation(0, "hide", false);
  // A quarter turn about (-2, 0) carries the arm bone to (-2, 2), so the tile now runs from y = 2
  // to y = 4 and (-2, 3) is its middle.
  go->transform()->SetLocalEulerAngles({0, 0, 90});  // the arm now points up
  Frame();
  EXPECT_TRUE(Near(px(-2.f, 3.f), 0, 0, 255)) << "tinted by the skin: " << ShowRgba(px(-2.f, 3.f));
  EXPECT_TRUE(Near(px(0.5f, 0.f), 0, 0, 0)) << "the arm turned with the object";
  // The "hide" animation keys a null attachment at time 0, which empties the front slot and
  // uncovers the red square behind it.
  EXPECT_TRUE(Near(px(-2.f, 0.f), 255, 0, 0)) << "the animation hid the front slot";

  a->SetAlpha(0.f);
  Frame();
  EXPECT_TRUE(Near(px(-2.f, 0.f), 0, 0, 0)) << "an invisible skeleton draws nothing";
}

// What a skeleton asks for ahead of its drawing (made in the background behind the cover)
// must be exactly what its drawing then uses.
TEST_F(SkeletonDrawTest, ThePicturesItAsksForAheadAreTheOnesItsDrawingUses) {
  Camera* cam = MakeCamera({0, 0}, 4.f);
  GameObject* go = GameObject::Create("Thing");
  go->transform()->SetPosition({-2, 0, 0});
  // The turn and the uneven size keep the check from holding only for an upright object at scale
  // 1.
  go->transform()->SetLocalEulerAngles({0, 0, 30});
  go->transform()->SetLocalScale({1.3f, 1.3f, 1.f});
  auto* a = go->AddComponent<SkeletonAnimation>();
  a->skeletonDataName = "draw";
  ASSERT_TRUE(a->Initialize(true));
  // No frame runs in this test, so the pose has to be applied by hand before pictures are asked
  // for.
  a->ApplyPose();
  const RenderView view = cam->View(Graphics::ScreenSize());
  std::vector<ArtLibrary::Want> wants;
  a->WantPictures(view, wants);
  ASSERT_EQ(wants.size(), 3u) << "one for each slot shown";
  // None may exist yet; otherwise the same check after Render would pass without the drawing
  // having made anything.
  for (const ArtLibrary::Want& w : wants) EXPECT_FALSE(ArtLibrary::Has(w)) << w.name;
  a->Render(view);
  for (const ArtLibrary::Want& w : wants) EXPECT_TRUE(ArtLibrary::Has(w)) << w.name << " is what the drawing made";

  a->SetAlpha(0.f);
  wants.clear();
  a->WantPictures(view, wants);
  EXPECT_TRUE(wants.empty()) << "an invisible skeleton asks for nothing";
}

TEST_F(SkeletonDrawTest, BoundsCoverWhatIsDrawn) {
  auto* a = GameObject::Create("Thing")->AddComponent<SkeletonAnimation>();
  a->skeletonDataName = "draw";
  ASSERT_TRUE(a->Initialize(true));
  // The red square spans -0.5 to 0.5 on both axes and the tile x from 2 to 4, so the union is x
  // -0.5 to 4 and y -0.5 to 0.5. The comparisons allow looser bounds, but not tighter ones.
  Rect b;
  ASSERT_TRUE(a->WorldBounds(b));
  EXPECT_LE(b.x, -0.5f);
  EXPECT_GE(b.x + b.width, 4.f);
  EXPECT_LE(b.y, -0.5f);
  EXPECT_GE(b.y + b.height, 0.5f);
}

}  // namespace
