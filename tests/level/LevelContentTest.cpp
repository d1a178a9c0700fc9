// The level's prefabs and art load cleanly and are wired the way the level code expects.
#include <gtest/gtest.h>

#include <filesystem>

#include "ball/BoundCS.h"
#include "ball/ButtonKey.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/CheckPoint.h"
#include "level/CollectItemController.h"
#include "level/GateCS.h"
#include "mechanisms/CoinCS.h"
#include "mechanisms/HeartCS.h"
#include "tests/level/LevelTestSupport.h"

namespace {

// Adds nothing to the shared fixture; the name groups the content tests.
class LevelContentTest : public leveltest::LevelFixture {};

TEST_F(LevelContentTest, EveryLevelPrefabLoadsWithoutAProblem) {
  for (const char* name : {"hud", "pause", "gate", "checkpoint", "coin", "heart", "fallzone"}) {
    SCOPED_TRACE(name);
    // A fresh capture for each prefab, so an error is reported under the name in the trace.
    LogCapture log;
    // Loads by path instead of through PrefabLibrary, because the LoadResult carries the list of
    // errors to print.
    const LoadResult loaded = ContentLoader::LoadFile(ContentLoader::PathOf(std::string("prefabs/") + name + ".json"));
    EXPECT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "no root" : loaded.errors.front());
    // A load can succeed and still log an error, so the log is checked as well as the result.
    for (const LogCapture::Line& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
}

TEST_F(LevelContentTest, EveryPictureTheLevelPrefabsNameExists) {
  for (const char* name : {"hud", "pause", "gate", "checkpoint", "coin", "heart"}) {
    SCOPED_TRACE(name);
    GameObject* root = PrefabLibrary::Instantiate(name);
    // Stops the test here on a missing prefab, since root is dereferenced on the next line.
    ASSERT_NE(root, nullptr);
    for (SpriteRenderer* sprite : root->GetComponentsInChildren<SpriteRenderer>(true))
      EXPECT_TRUE(ArtLibrary::Exists(sprite->sprite)) << sprite->sprite;
    // An image may go without a picture, so an empty name is skipped. A sprite renderer gets no
    // such allowance above.
    for (Image* image : root->GetComponentsInChildren<Image>(true))
      if (!image->sprite.empty()) {
        EXPECT_TRUE(ArtLibrary::Exists(image->sprite)) << image->sprite;
      }
  }
  // The opposite direction: starts from the files in the folder, so art that no prefab names is
  // checked too. The extension is dropped, so a file coin.svg would be looked up as level/coin.
  for (const auto& entry : std::filesystem::directory_iterator(ArtLibrary::Folder() / "level")) {
    const std::string art = "level/" + entry.path().stem().string();
    EXPECT_TRUE(ArtLibrary::Exists(art)) << art << " does not read as an SVG picture";
  }
}

TEST_F(LevelContentTest, TheGateKeepsItsTwoTriggerAreasOnItsOwnObject) {
  GameObject* gateObject = PrefabLibrary::Instantiate("gate");
  GateCS* gate = gateObject->GetComponent<GateCS>();
  ASSERT_NE(gate, nullptr);
  // Both areas must be present before the lines below follow the references.
  ASSERT_NE(gate->col_Open.Get(), nullptr);
  ASSERT_NE(gate->col_Finish.Get(), nullptr);
  EXPECT_EQ(gate->col_Open->gameObject(), gateObject);
  EXPECT_EQ(gate->col_Finish->gameObject(), gateObject);
  EXPECT_TRUE(gate->col_Open->isTrigger());
  EXPECT_TRUE(gate->col_Finish->isTrigger());
  EXPECT_FALSE(gate->col_Finish->enabled()) << "the gate starts closed";
  // These are the sprites that FadeInAppear fades in on a boss level.
  EXPECT_EQ(gate->sprites.size(), 4u);
  EXPECT_NE(gate->anim.Get(), nullptr);
}

TEST_F(LevelContentTest, PickupsAndZonesReactToTheBall) {
  GameObject* coin = PrefabLibrary::Instantiate("coin");
  EXPECT_EQ(coin->tag, "Coin") << "the magnet finds coins by their tag";
  EXPECT_TRUE(coin->GetComponent<CircleCollider2D>()->isTrigger());
  EXPECT_NE(coin->GetComponent<ITriggerBall>(), nullptr);
  GameObject* heart = PrefabLibrary::Instantiate("heart");
  // The lookup by interface accepts any component that reacts to the ball; the cast proves that
  // the one found is the heart's.
  EXPECT_NE(dynamic_cast<HeartCS*>(heart->GetComponent<ITriggerBall>()), nullptr);
  GameObject* zone = PrefabLibrary::Instantiate("fallzone");
  EXPECT_NE(zone->GetComponent<BoundCS>(), nullptr);
  EXPECT_TRUE(zone->GetComponent<BoxCollider2D>()->isTrigger());
  GameObject* flag = PrefabLibrary::Instantiate("checkpoint");
  CheckPoint* point = flag->GetComponent<CheckPoint>();
  // Ends the test before the missing component could be dereferenced.
  ASSERT_NE(point, nullptr);
  EXPECT_NE(point->flag.Get(), flag->transform()) << "the flag spins, not its trigger area";
  EXPECT_FALSE(point->img->activeSelf());
}

TEST_F(LevelContentTest, TheHudControlsAreThumbSizedInTheLowerCorners) {
  BuildLevelScene();
  // One step runs before the frames are measured.
  leveltest::Step();
  // The limits below are shares of this size: 0.6 of the height is 648, 0.7 of the width is 1344
  // and 0.35 is 672.
  const Vector2 screen{1920.f, 1080.f};
  struct Control {
    Component* control;
    bool right;
  };
  // Left and right belong in the left corner, under one thumb; jump belongs in the right one.
  for (const Control c : {Control{hud->btn_Left.Get(), false}, Control{hud->btn_Right.Get(), false},
                          Control{hud->btn_Jump.Get(), true}}) {
    ASSERT_NE(c.control, nullptr);
    const Rect r = RectTransform::FrameOf(c.control->transform()).ScreenRect();
    SCOPED_TRACE(c.control->gameObject()->name);
    EXPECT_GE(r.width, 200.f);
    EXPECT_GE(r.height, 200.f);
    // Screen y grows downwards, so this compares the control's bottom edge with 648. Its top edge
    // may lie higher.
    EXPECT_GT(r.y + r.height, screen.y * 0.6f) << "in the lower part of the screen";
    if (c.right) {
      EXPECT_GT(r.x, screen.x * 0.7f);
    } else {
      // The right edge counts here, so the whole button must end before x = 672.
      EXPECT_LT(r.x + r.width, screen.x * 0.35f);
    }
  }
  EXPECT_NE(CollectItemController::Instance(), nullptr);
  EXPECT_FALSE(pause->gameObject()->activeSelf()) << "the pause page starts hidden";
}

}  // namespace
