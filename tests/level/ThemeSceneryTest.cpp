// The theme's camera backdrop and the parallax layers.
#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraController.h"
#include "engine/render/SpriteRenderer.h"
#include "level/ParallaxBackground.h"
#include "level/ThemeByCamera.h"

namespace {

// Checks the two parts of the scenery: a selector that dresses four camera layers and their
// repeaters from the row of the level's theme, and a parallax layer that follows the camera by a
// share and wraps by its width. The selector tests build an inactive holder, wake it with
// SetActive, then set the theme and call ChangeTheme by hand. The parallax tests have their own
// fixture below and work by running frames, since the layer moves during the frame update.
class ThemeSceneryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    PrefabLibrary::Clear();
  }
  void TearDown() override { World::Reset(); }

  // A camera with four repeaters and the four layers; the selector is made inactive so that
  // the test sets its theme before it wakes.
  ThemeByCamera* MakeSelector(std::vector<Theme> themes, std::vector<std::string> middle) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<Camera>();
    cam = camera->AddComponent<CameraController>();
    // One repeater slot for each layer, in the same order as the layers: 0 sky, 1 cloud, 2 middle,
    // 3 near.
    cam->backgrounds.resize(4);
    for (const char* name : {"Sky", "Cloud", "Middle", "Near"}) {
      GameObject* layer = GameObject::Create(name);
      // A stand-out name, so any other picture found later was put there by the selector.
      layer->AddComponent<SpriteRenderer>()->sprite = "laid_out";
      // A second call in the same test appends four more, but the selector is still given entries
      // 0 to 3, the first set.
      layers.push_back(layer);
    }
    GameObject* holder = GameObject::Create("Theme");
    holder->SetActive(false);
    ThemeByCamera* t = holder->AddComponent<ThemeByCamera>();
    t->cam = cam;
    t->themes = std::move(themes);
    t->sky = layers[0];
    t->cloud = layers[1];
    t->middle = layers[2];
    t->near = layers[3];
    // Entry i of each picture list goes with themes[i]; entries past the last theme are not
    // reached.
    t->skySprite = {"sky_a", "sky_b"};
    t->cloudSprite = {"cloud_a", "cloud_b"};
    t->middleSprite = std::move(middle);
    t->nearSprite = {"near_a", "near_b"};
    return t;
  }
  const std::string& Picture(int layer) const { return layers[static_cast<size_t>(layer)]->GetComponent<SpriteRenderer>()->sprite; }

  CameraController* cam = nullptr;
  std::vector<GameObject*> layers;
};

TEST_F(ThemeSceneryTest, TheLevelsThemePicksItsRowOfTheTable) {
  ThemeByCamera* t = MakeSelector({Theme::GrassField, Theme::Deep_Forest}, {"mid_a", "mid_b"});
  t->currentTheme = Theme::Deep_Forest;
  t->gameObject()->SetActive(true);  // wakes: fills the table and applies it
  // Awake takes the level flow's theme when there is one; here there is none.
  t->currentTheme = Theme::Deep_Forest;
  t->ChangeTheme();
  // Deep_Forest is second in the list, so its row is 1 and each layer gets the second picture.
  EXPECT_EQ(t->AppliedRow(), 1);
  EXPECT_EQ(Picture(0), "sky_b");
  EXPECT_EQ(Picture(2), "mid_b");
  const Vector3 skyScale = layers[0]->transform()->localScale();
  // The test supplies only pictures; scale, position and tile size come from the table the
  // selector fills when it wakes.
  EXPECT_FLOAT_EQ(skyScale.x, 50.f);
  EXPECT_FLOAT_EQ(layers[3]->transform()->position().y, -2.5f);
  EXPECT_FLOAT_EQ(cam->Background(2)->tileSize.x, 20.48f);
  // Half the tile height, negated: this row's middle tile is 12.92 high, which gives -6.46.
  EXPECT_FLOAT_EQ(cam->Background(2)->bottomLeft.y, -6.46f);
  // Holds for the whole table: each tile is centred on the origin, so its bottom left corner is
  // minus half its size on both axes.
  for (size_t row = 0; row < 2; ++row)
    for (size_t layer = 0; layer < 4; ++layer) {
      EXPECT_FLOAT_EQ(t->listBottomLeft[row][layer].x, -t->listObjectSize[row][layer].x * 0.5f);
      EXPECT_FLOAT_EQ(t->listBottomLeft[row][layer].y, -t->listObjectSize[row][layer].y * 0.5f);
    }
}

TEST_F(ThemeSceneryTest, InTheEditorTheChosenThemeDecidesWhateverTheLevel) {
  ThemeByCamera* t = MakeSelector({Theme::GrassField, Theme::Deep_Forest}, {"mid_a", "mid_b"});
  t->gameObject()->SetActive(true);
  // Set after waking, so it is the ChangeTheme call below that has to prefer selectTheme, row 0,
  // over currentTheme, row 1.
  t->inEditor = true;
  t->selectTheme = Theme::GrassField;
  t->currentTheme = Theme::Deep_Forest;
  t->ChangeTheme();
  EXPECT_EQ(t->AppliedRow(), 0);
  EXPECT_EQ(Picture(1), "cloud_a");
  EXPECT_FLOAT_EQ(layers[1]->transform()->position().y, 4.13f);
  EXPECT_FLOAT_EQ(cam->Background(0)->tileSize.x, 25.6f);
}

TEST_F(ThemeSceneryTest, AnEmptyPictureHidesItsLayerButItsRepeaterStillGetsTheRow) {
  ThemeByCamera* t = MakeSelector({Theme::GrassField, Theme::Deep_Forest}, {"mid_a", ""});
  t->gameObject()->SetActive(true);
  t->currentTheme = Theme::Deep_Forest;
  t->ChangeTheme();
  EXPECT_FALSE(layers[2]->activeSelf());
  EXPECT_TRUE(layers[3]->activeSelf());
  EXPECT_FLOAT_EQ(cam->Background(2)->tileSize.y, 12.92f);
  // Going back matters because hiding turns the whole layer object off; the selector has to turn
  // it on again, not just swap the picture.
  t->currentTheme = Theme::GrassField;
  t->ChangeTheme();
  EXPECT_TRUE(layers[2]->activeSelf()) << "shown again for the row that has a picture";
  EXPECT_EQ(Picture(2), "mid_a");
}

TEST_F(ThemeSceneryTest, AThemeNotListedLeavesTheBackdropAsLaidOut) {
  ThemeByCamera* t = MakeSelector({Theme::GrassField}, {"mid_a"});
  t->gameObject()->SetActive(true);
  t->currentTheme = Theme::Factory;
  // Moved after waking, so a ChangeTheme that placed the layers anyway would overwrite the 3
  // checked below.
  layers[0]->transform()->SetPosition({3.f, 4.f, 0.f});
  // Read rather than assumed, since waking may already have applied a row.
  const int before = t->AppliedRow();
  t->ChangeTheme();
  EXPECT_EQ(t->AppliedRow(), before);
  EXPECT_FLOAT_EQ(layers[0]->transform()->position().x, 3.f);
  ThemeByCamera* none = MakeSelector({}, {});
  none->gameObject()->SetActive(true);
  // With no themes there is no row to apply, and -1 says so.
  EXPECT_EQ(none->AppliedRow(), -1);
}

// Layer runs one frame with the camera still at the origin, so the parallax starts from there, and
// each MoveCamera then runs exactly one more. The positions checked are thus the result of a
// single update.
class ParallaxTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
  ParallaxBackground* Layer(Vector2 percent, float width) {
    camera = GameObject::Create("Cam");
    GameObject* go = GameObject::Create("Far");
    auto* p = go->AddComponent<ParallaxBackground>();
    p->parallaxPercent = percent;
    p->cameraTransform = camera->transform();
    p->sizeImg = width;
    World::Get().Frame(1.0 / 60.0);
    return p;
  }
  void MoveCamera(float x, float y) {
    camera->transform()->SetPosition({x, y, 0.f});
    World::Get().Frame(1.0 / 60.0);
  }
  GameObject* camera = nullptr;
};

TEST_F(ParallaxTest, FullShareMovesWithTheCameraAndNoShareStandsButWraps) {
  ParallaxBackground* with = Layer({1.f, 1.f}, 100.f);
  MoveCamera(3.f, 2.f);
  EXPECT_FLOAT_EQ(with->transform()->position().x, 3.f);
  EXPECT_FLOAT_EQ(with->transform()->position().y, 2.f);

  // Destroys the first layer and its camera, so the pointer from the first half must not be used
  // from here on.
  World::Reset();
  ParallaxBackground* still = Layer({0.f, 0.f}, 10.f);
  MoveCamera(4.f, 2.f);
  EXPECT_FLOAT_EQ(still->transform()->position().x, 0.f);
  EXPECT_FLOAT_EQ(still->transform()->position().y, 0.f);
  // The wrap comes at half the width, here 5. The camera at 4 left the layer at 0; at 5.5 it is
  // past the limit and the layer moves one full width, to 10.
  MoveCamera(5.5f, 2.f);
  EXPECT_FLOAT_EQ(still->transform()->position().x, 10.f) << "half a width behind: it jumps ahead";
  // Now the camera is 11 to the left of the layer, again more than 5, so it steps back one width
  // to 0.
  MoveCamera(-1.f, 0.f);
  EXPECT_FLOAT_EQ(still->transform()->position().x, 0.f) << "and back";
}

TEST_F(ParallaxTest, AHalfShareFollowsHalfTheMovement) {
  ParallaxBackground* half = Layer({0.5f, 0.25f}, 100.f);
  // The shares apply per axis: 4 * 0.5 gives 2 across and 4 * 0.25 gives 1 up. The width of 100
  // keeps the wrap limit, 50, far out of reach.
  MoveCamera(4.f, 4.f);
  EXPECT_FLOAT_EQ(half->transform()->position().x, 2.f);
  EXPECT_FLOAT_EQ(half->transform()->position().y, 1.f);
}

TEST_F(ParallaxTest, ABigCameraMoveMakesOnlyOneJumpPerFrame) {
  ParallaxBackground* still = Layer({0.f, 0.f}, 10.f);
  // The camera is 35 away, three and a half widths. The first frame moves the layer to 10, and the
  // next, still 25 behind, to 20.
  MoveCamera(35.f, 0.f);
  EXPECT_FLOAT_EQ(still->transform()->position().x, 10.f);
  World::Get().Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(still->transform()->position().x, 20.f) << "it catches up one width a frame";
}

TEST_F(ParallaxTest, TheWidthComesFromItsOwnPicture) {
  camera = GameObject::Create("Cam");
  // The tag is what lets the layer find this camera, as cameraTransform is left unset here.
  camera->tag = "MainCamera";
  GameObject* go = GameObject::Create("Far");
  auto* picture = go->AddComponent<SpriteRenderer>();
  picture->sprite = "cloud";
  // Only the 12 matters to the wrap width; sizeImg is not set by the test, so the layer has to
  // read it from this renderer.
  picture->size = {12.f, 3.f};
  auto* p = go->AddComponent<ParallaxBackground>();
  World::Get().Frame(1.0 / 60.0);
  EXPECT_NEAR(p->sizeImg, 12.f, 1e-3f);
  EXPECT_EQ(p->cameraTransform.Get(), camera->transform()) << "the main camera by default";
}

}  // namespace
