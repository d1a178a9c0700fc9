/*
 * These tests check the camera's conversions between world and screen and the controller that
 * moves it: following targets, keeping within boundaries, shaking and playing cinematic pans. Each
 * one builds its scene in a freshly reset World, sets the controller's fields directly and steps
 * whole frames of a sixtieth of a second. The expected positions are therefore worked out from
 * frame counts. Most numbers rest on the default view of 1280x720 at size 5, which is 72 pixels
 * per unit and half a view of 8.89 by 5 units. The shake is read from the camera's view offset,
 * apart from its position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraController.h"
#include "engine/render/Graphics.h"

namespace {

// Camera maths needs no screen: before Graphics starts the screen reads as 1280x720.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override {
    // ShakeClockFollowsThePreset ends with the scale at 0, so it is put back here rather than in
    // that test.
    Time::SetTimeScale(1.f);
    World::Reset();
  }

  // The tag matters to the test of Camera::main(), which expects this camera to win over an
  // untagged one. The depth of -10 is what the follow test later expects to find unchanged.
  Camera* MakeCamera(Vector2 pos = {}, float size = 5.f) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({pos.x, pos.y, -10.f});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = size;
    return cam;
  }
  // The controller goes on the camera's own object; on an object without a Camera it only logs an
  // error, as the last test shows.
  CameraController* MakeFollow(Camera* cam) { return cam->gameObject()->AddComponent<CameraController>(); }
  static Vector2 Pos(Component* c) { return c->transform()->position().xy(); }
  // Steps are fixed at 1/60 s, so 30 frames are half a second whatever the speed of the machine.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Frame(1.0 / 60.0);
  }
};

// Pixels per unit are 360 / size * zoom. In the sixth case size 10 gives 36, so a point 36 pixels
// right of and 36 below the centre lies one unit right of and one below the camera: (3, 4) becomes
// (4, 3).
TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
  struct Case {
    Vector2 camera;
    float size;
    Vector2 screen;
    Vector2 world;
    float zoom;
  };
  // 1280x720 at size 5: 72 pixels per unit, centre (640, 360), y down on screen.
  const Case cases[] = {
      {{0, 0}, 5.f, {640, 360}, {0, 0}, 1.f},
      {{0, 0}, 5.f, {712, 288}, {1, 1}, 1.f},
      {{0, 0}, 5.f, {0, 0}, {-640.f / 72.f, 5.f}, 1.f},
      {{0, 0}, 5.f, {1280, 720}, {640.f / 72.f, -5.f}, 1.f},
      {{100, -20}, 5.f, {640, 360}, {100, -20}, 1.f},
      {{3, 4}, 10.f, {676, 396}, {4, 3}, 1.f},
      {{0, 0}, 5.f, {784, 216}, {1, 1}, 2.f},  // zoomed in twice: 144 px per unit
  };
  for (const Case& c : cases) {
    // The camera of the previous case must go, or several tagged ones would pile up.
    World::Reset();
    Camera* cam = MakeCamera(c.camera, c.size);
    cam->SetZoom(c.zoom);
    const Vector2 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    const Vector2 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    // A point outside the table goes there and back, so the two conversions are also held against
    // each other and not only against the listed numbers.
    const Vector2 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(Vector2{0.37f, -2.5f}));
    EXPECT_NEAR(back.x, 0.37f, 1e-4f);
    EXPECT_NEAR(back.y, -2.5f, 1e-4f);
  }
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* other = GameObject::Create("Other");
  auto* first = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);
  Camera* tagged = MakeCamera();
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  // The tagged camera still exists but is disabled, so once the other has gone the answer must be
  // null and not the disabled one.
  Destroy(other);
  Frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
}

// The clamp works on the camera's centre, so each limit is moved inward by half the view. With the
// right limit at 30, a centre of 29 would show up to 37.89 and is brought back to 21.11. Between
// -2 and 30 the height leaves centres from 3 to 25.
TEST_F(CameraTest, BoundsKeepTheViewInside) {
  Camera* cam = MakeCamera();  // half view 8.89 x 5
  CameraController* f = MakeFollow(cam);
  const float hw = 640.f / 72.f;
  struct Case {
    bool l, r, b, t;
    float left, right, bottom, top;
    Vector2 in;
    Vector2 out;
  };
  const Case cases[] = {
      {false, false, false, false, 0, 0, 0, 0, {50, -50}, {50, -50}},
      {false, true, false, false, 0, 30, 0, 0, {29, 0}, {30 - hw, 0}},
      {false, true, false, false, 0, 30, 0, 0, {10, 0}, {10, 0}},
      {true, false, false, false, -5, 0, 0, 0, {-20, 3}, {-5 + hw, 3}},
      {true, true, false, false, 0, 10, 0, 0, {100, 0}, {5, 0}},  // bounds narrower than the view: centred
      {false, false, true, true, 0, 0, -2, 30, {0, -10}, {0, 3}},
      {false, false, true, true, 0, 0, -2, 30, {0, 40}, {0, 25}},
  };
  for (const Case& c : cases) {
    // One controller serves all the cases, so every flag and limit is written each time. The
    // limits of switched-off sides are 0 and must have no effect, as the first case shows with
    // (50, -50) unchanged.
    f->useLeftBoundary = c.l;
    f->useRightBoundary = c.r;
    f->useBottomBoundary = c.b;
    f->useTopBoundary = c.t;
    f->leftBoundary = c.left;
    f->rightBoundary = c.right;
    f->bottomBoundary = c.bottom;
    f->topBoundary = c.top;
    const Vector2 got = f->ClampToBounds(c.in);
    EXPECT_NEAR(got.x, c.out.x, 1e-4f) << c.in.x << "," << c.in.y;
    EXPECT_NEAR(got.y, c.out.y, 1e-4f) << c.in.x << "," << c.in.y;
  }
}

TEST_F(CameraTest, FollowSmoothlyConvergesAndStopsAtTheRightBoundary) {
  Camera* cam = MakeCamera();
  CameraController* f = MakeFollow(cam);
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({6.f, 2.f, 0.f});
  f->RemoveAllCameraTargets();
  f->AddCameraTarget(ball->transform());
  Frames(1);
  const Vector2 afterOne = Pos(cam);
  EXPECT_GT(afterOne.x, 0.f);
  EXPECT_LT(afterOne.x, 6.f) << "smoothing: not there at once";
  float lastGap = 1e9f;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    const float gap = Vector2::Distance(Pos(cam), {6.f, 2.f});
    EXPECT_LE(gap, lastGap + 1e-6f) << "never moves away";
    lastGap = gap;
  }
  EXPECT_LT(lastGap, 0.01f);
  EXPECT_FLOAT_EQ(cam->transform()->position().z, -10.f) << "depth is kept";

  // Nothing in this test sets useRightBoundary to true, so the stop below depends on this call
  // switching the limit on. The camera stands near x = 6, where the view reaches 14.89; it has to
  // move back to 3.11 although the ball goes right.
  f->SetRightBoundary(12.f);
  ball->transform()->SetPosition({40.f, 2.f, 0.f});
  Frames(120);
  EXPECT_NEAR(Pos(cam).x, 12.f - 640.f / 72.f, 1e-3f);
  EXPECT_LE(cam->ViewRect().x + cam->ViewRect().width, 12.f + 1e-3f);

  // Zero smoothing snaps; no targets holds still.
  f->horizontalFollowSmoothness = f->verticalFollowSmoothness = 0.f;
  // With the limit still on, the camera would be held at 3.11 and could not reach the ball at 20.
  f->useRightBoundary = false;
  ball->transform()->SetPosition({20.f, -1.f, 0.f});
  Frames(1);
  EXPECT_NEAR(Pos(cam).x, 20.f, 1e-4f);
  EXPECT_NEAR(Pos(cam).y, -1.f, 1e-4f);
  f->RemoveAllCameraTargets();
  ball->transform()->SetPosition({0.f, 0.f, 0.f});
  Frames(10);
  EXPECT_NEAR(Pos(cam).x, 20.f, 1e-4f);
}

// Each axis is a mean weighted by influence: x is (0 * 1 + 10 * 1) / 2 = 5, while y counts only A,
// since B's vertical influence is 0.
TEST_F(CameraTest, TargetsBlendByInfluenceAndAnOutsideMoveIsKept) {
  Camera* cam = MakeCamera();
  CameraController* f = MakeFollow(cam);
  f->horizontalFollowSmoothness = f->verticalFollowSmoothness = 0.f;
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->transform()->SetPosition({0.f, 0.f, 0.f});
  b->transform()->SetPosition({10.f, 4.f, 0.f});
  f->AddCameraTarget(a->transform());
  f->AddCameraTarget(b->transform(), 1.f, 0.f);  // pulls only sideways
  Frames(1);
  EXPECT_NEAR(Pos(cam).x, 5.f, 1e-4f);
  EXPECT_NEAR(Pos(cam).y, 0.f, 1e-4f);

  // Removing with a blend time eases the pull out, then the target is gone.
  f->RemoveCameraTarget(b->transform(), 0.5f);
  // A quarter of a second is half the blend, so B still pulls a little; the 30 frames after it
  // pass the end, and its entry must then have left the list.
  Frames(15);
  EXPECT_GT(Pos(cam).x, 0.2f);
  EXPECT_LT(Pos(cam).x, 5.f);
  Frames(30);
  EXPECT_NEAR(Pos(cam).x, 0.f, 1e-4f);
  EXPECT_EQ(f->targets.size(), 1u);

  // A level reload puts the camera back at the origin from outside; following goes on
  // from there instead of snapping back to a remembered spot.
  f->horizontalFollowSmoothness = f->verticalFollowSmoothness = 1.f;
  a->transform()->SetPosition({3.f, 0.f, 0.f});
  Frames(30);
  // The camera was close to 3 by now. After one smoothed step from the origin it may be only
  // slightly above 0; a controller working from its own stored position would put it back near 3.
  cam->transform()->SetPosition({0.f, 0.f, -10.f});
  Frames(1);
  EXPECT_LT(Pos(cam).x, 0.2f);
  EXPECT_GT(Pos(cam).x, 0.f);
  // A destroyed target no longer pulls.
  Destroy(a);
  // B was removed earlier, so with A destroyed no target is left and the camera has to stand
  // still.
  Frames(5);
  const Vector2 still = Pos(cam);
  Frames(5);
  EXPECT_NEAR(Pos(cam).x, still.x, 1e-5f);
}

TEST_F(CameraTest, ShakePresetsStayWithinTheirStrengthAndEnd) {
  Camera* cam = MakeCamera();
  CameraController* f = MakeFollow(cam);
  ASSERT_FALSE(f->shakePresets.empty());
  EXPECT_EQ(f->shakePresets[0].name, "Earthquake");
  CameraController::ShakePreset test;
  test.name = "Test";
  test.strength = {0.5f, 0.2f};
  test.duration = 0.5f;
  test.frequency = 25.f;
  f->shakePresets.push_back(test);

  struct Case {
    const char* name;
    Vector2 strength;
    float duration;
  };
  for (const Case& c : {Case{"Earthquake", f->shakePresets[0].strength, f->shakePresets[0].duration},
                        Case{"Test", test.strength, test.duration}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(f->Shake(c.name));
    float maxX = 0.f, maxY = 0.f;
    // One frame more than the duration needs, so the shake is over when the checks below run: 0.5
    // s gives 30 + 1 = 31 frames.
    const int frames = static_cast<int>(std::ceil(c.duration * 60.f)) + 1;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      maxX = std::max(maxX, std::fabs(cam->viewOffset().x));
      maxY = std::max(maxY, std::fabs(cam->viewOffset().y));
    }
    EXPECT_GT(maxX, 0.f);
    EXPECT_LE(maxX, c.strength.x + 1e-5f);
    EXPECT_LE(maxY, c.strength.y + 1e-5f);
    EXPECT_FALSE(f->IsShaking());
    EXPECT_EQ(cam->viewOffset(), Vector2{}) << "ends still";
    EXPECT_EQ(Pos(cam), Vector2{}) << "shaking never moves the camera itself";
  }

  // An unknown name starts nothing, returns false and is named in the error.
  LogCapture log;
  EXPECT_FALSE(f->Shake("Quake"));
  EXPECT_TRUE(log.Contains("Quake", LogLevel::Error));
}

// The last field of a preset picks its clock: false counts game time, true counts real time.
// Thirty frames are 0.5 s, well past the 0.2 s duration, so only a stopped clock can keep a shake
// going.
TEST_F(CameraTest, ShakeClockFollowsThePreset) {
  Camera* cam = MakeCamera();
  CameraController* f = MakeFollow(cam);
  f->shakePresets = {{"Game", {0.3f, 0.3f}, 0.2f, 20.f, false}, {"Real", {0.3f, 0.3f}, 0.2f, 20.f, true}};
  Time::SetTimeScale(0.f);
  f->Shake("Game");
  Frames(30);
  EXPECT_TRUE(f->IsShaking()) << "game time stands still while paused";
  // Ends the frozen shake, so that the last check speaks only of "Real".
  f->StopShaking();
  f->Shake("Real");
  Frames(30);
  EXPECT_FALSE(f->IsShaking()) << "real time goes on";
}

// The camera starts at the origin with its view reaching 8.89, and no target is added. The very
// first frame must therefore already bring the view inside, and a strength of 1 unit must not push
// it out again.
TEST_F(CameraTest, ShakeAtTheBoundaryDoesNotShowBeyondIt) {
  Camera* cam = MakeCamera();
  CameraController* f = MakeFollow(cam);
  f->useRightBoundary = true;
  f->rightBoundary = 0.f;
  f->shakePresets = {{"Big", {1.f, 1.f}, 1.f, 10.f, false}};
  f->Shake("Big");
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    EXPECT_LE(cam->ViewRect().x + cam->ViewRect().width, 1e-3f);
  }
}

TEST_F(CameraTest, CinematicTravelsHoldsAndReturnsToFollowing) {
  Camera* cam = MakeCamera();
  CameraController* f = MakeFollow(cam);
  // Without smoothing the camera sits exactly on its goal, so only the pan's own timing shapes the
  // path.
  f->horizontalFollowSmoothness = f->verticalFollowSmoothness = 0.f;
  GameObject* ball = GameObject::Create("Ball");
  GameObject* door = GameObject::Create("Door");
  door->transform()->SetPosition({10.f, 3.f, 0.f});
  f->AddCameraTarget(ball->transform());
  Frames(1);
  f->AddCinematicTarget(door->transform(), 1.f, 0.1f, 1.f, CameraController::Ease::EaseOut);
  f->PlayCinematic();
  EXPECT_TRUE(f->IsPlayingCinematic());
  Frames(30);  // half way in time, further in distance with ease-out
  EXPECT_GT(Pos(cam).x, 5.f);
  EXPECT_LT(Pos(cam).x, 10.f);
  Frames(31);  // 1.02 s: holding at the target
  EXPECT_NEAR(Pos(cam).x, 10.f, 1e-4f);
  EXPECT_NEAR(Pos(cam).y, 3.f, 1e-4f);
  ball->transform()->SetPosition({-2.f, 0.f, 0.f});  // the ball moved meanwhile
  // In all 129 frames, or 2.15 s, have run by then, against the 2.1 s of travel, hold and return.
  Frames(6 + 60 + 2);  // hold ends, then the return takes the ease-in time again
  EXPECT_FALSE(f->IsPlayingCinematic());
  EXPECT_NEAR(Pos(cam).x, -2.f, 1e-4f) << "back on the ball where it is now";
  EXPECT_FLOAT_EQ(cam->zoom(), 1.f);

  // A second pan replacing the first, with a zoom; a destroyed target is skipped.
  f->cinematicTargets.erase(f->cinematicTargets.begin());
  // The destroyed target must cost no time. At frame 40 (0.67 s) the camera should be in the
  // door's hold, from 0.5 to 1 s; had the first entry used its 0.6 s, the camera would still be
  // travelling.
  GameObject* gone = GameObject::Create("Gone");
  f->AddCinematicTarget(gone->transform(), 0.5f, 0.1f);
  f->AddCinematicTarget(door->transform(), 0.5f, 0.5f, 2.f);
  // Travel and hold take 1 s and the last check comes at 1.33 s, so a return of 0.5 s would not be
  // finished in time.
  f->cinematicEndDuration = 0.f;
  Destroy(gone);
  f->PlayCinematic();
  Frames(40);
  EXPECT_NEAR(Pos(cam).x, 10.f, 1e-4f);
  EXPECT_NEAR(cam->zoom(), 2.f, 1e-4f);
  Frames(40);
  EXPECT_FALSE(f->IsPlayingCinematic());
  EXPECT_NEAR(Pos(cam).x, -2.f, 1e-4f);
  EXPECT_FLOAT_EQ(cam->zoom(), 1.f);
}

TEST_F(CameraTest, BackgroundLayerIndicesAreChecked) {
  CameraController* f = MakeFollow(MakeCamera());
  // Stops the test here if there are fewer layers, before backgrounds[3] is read. The valid
  // indices are 0 to 3, so 4 and -1 below lie just outside either end.
  ASSERT_EQ(f->BackgroundCount(), 4);
  EXPECT_EQ(f->backgrounds[0].name, "sky");
  EXPECT_EQ(f->backgrounds[3].name, "near");
  f->SetBackgroundTileSize(2, {21.6f, 7.14f});
  f->SetBackgroundBottomLeft(2, {-10.8f, -3.57f});
  EXPECT_EQ(f->backgrounds[2].tileSize, (Vector2{21.6f, 7.14f}));
  EXPECT_EQ(f->backgrounds[2].bottomLeft, (Vector2{-10.8f, -3.57f}));
  LogCapture log;
  f->SetBackgroundTileSize(4, {1, 1});
  f->SetBackgroundBottomLeft(-1, {1, 1});
  EXPECT_TRUE(log.Contains("no background layer 4", LogLevel::Error));
  EXPECT_TRUE(log.Contains("no background layer -1", LogLevel::Error));
}

TEST_F(CameraTest, ControllerWithoutCameraReportsOnce) {
  GameObject* go = GameObject::Create("Lonely");
  go->AddComponent<CameraController>();
  // Capturing starts after the component is added, so the one line counted must come from the
  // frames, and the other two frames must stay silent.
  LogCapture log;
  Frames(3);
  int count = 0;
  for (const auto& line : log.Lines()) count += line.text.find("has no Camera") != std::string::npos;
  EXPECT_EQ(count, 1);
}

}  // namespace
