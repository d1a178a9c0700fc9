// The ray fans level objects look through.
#include "ball/Raycaster2D.h"

#include <gtest/gtest.h>

#include "ball/BunchRayCast.h"
#include "tests/ball/BallScene.h"

namespace {

using balltest::BallScene;

// Tests the two components that look along a row of parallel rays. Raycaster2D casts when asked,
// can ignore one collider, and then gives its hits as colliders or as components found on them.
// BunchRayCast looks on its own each frame and keeps one seen object per ray. The tests first pin
// down where the rays start, then place boxes in the path of chosen rays, so the results' order
// shows which ray saw what.
class Raycaster2DTest : public BallScene {
 protected:
  // Looks on all layers, so nothing placed in a test is filtered out by layer.
  Raycaster2D* Fan(Vector2 at, float degrees, Vector2 offset, int rays, float spacing, int length = 10) {
    GameObject* go = GameObject::Create("Eye");
    go->transform()->SetPosition({at.x, at.y, 0.f});
    go->transform()->SetLocalEulerAngles({0.f, 0.f, degrees});
    auto* fan = go->AddComponent<Raycaster2D>();
    fan->layerMask = Physics2D::AllLayers;
    fan->offset = offset;
    fan->rayCount = rays;
    fan->raySpacing = spacing;
    fan->distance = length;
    return fan;
  }
};

// An empty component that serves only as the type to search for among the hit objects.
class Marker : public Component {};

struct FanCase {
  float degrees;
  int rays;
  std::vector<Vector2> origins;
};

class FanOriginTest : public Raycaster2DTest, public ::testing::WithParamInterface<FanCase> {};

// Ray i starts (i - rays / 2) spacings from the offset point, with whole-number division. At a
// spacing of 0.25, three rays lie at -0.25, 0 and 0.25, while four lie at -0.5, -0.25, 0 and 0.25,
// one more below than above.
TEST_P(FanOriginTest, RaysStackAlongTheObjectsUpAxisAroundTheOffset) {
  const FanCase c = GetParam();
  Raycaster2D* fan = Fan({1.f, 2.f}, c.degrees, {0.5f, 0.f}, c.rays, 0.25f);
  ASSERT_EQ(static_cast<int>(c.origins.size()), c.rays);
  for (int i = 0; i < c.rays; ++i) {
    EXPECT_NEAR(fan->RayOrigin(i).x, c.origins[static_cast<size_t>(i)].x, 1e-4f) << "ray " << i;
    EXPECT_NEAR(fan->RayOrigin(i).y, c.origins[static_cast<size_t>(i)].y, 1e-4f) << "ray " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, FanOriginTest,
    ::testing::Values(FanCase{0.f, 3, {{1.5f, 1.75f}, {1.5f, 2.f}, {1.5f, 2.25f}}},
                      FanCase{0.f, 4, {{1.5f, 1.5f}, {1.5f, 1.75f}, {1.5f, 2.f}, {1.5f, 2.25f}}},
                      // Turned a quarter: the fan lies along -x, the offset points up.
                      FanCase{90.f, 3, {{1.25f, 2.5f}, {1.f, 2.5f}, {0.75f, 2.5f}}}));

TEST_F(Raycaster2DTest, EveryRayLooksToTheWorldsRightWhateverTheTurn) {
  // The quarter turn lays the three origins along the x axis at y = 0. If the rays turned with the
  // object they would go up and meet the other box.
  Raycaster2D* fan = Fan({0.f, 0.f}, 90.f, {0.f, 0.f}, 3, 1.f);
  GameObject* right = Box("Right", {5.f, 0.f}, {1.f, 5.f});
  Box("Above", {0.f, 5.f}, {5.f, 1.f});
  fan->Cast();
  const std::vector<Collider2D*> hit = fan->GetHitColliders();
  ASSERT_EQ(hit.size(), 3u);
  for (Collider2D* c : hit) EXPECT_EQ(c->gameObject(), right);
}

TEST_F(Raycaster2DTest, SelectsTheFirstHitThatIsNotIgnoredAndKeepsRayOrder) {
  // The rays run at y = -1, 0 and 1 and reach 6 m. The far box begins at x = 7.5, so the middle
  // ray falls short of it.
  Raycaster2D* fan = Fan({0.f, 0.f}, 0.f, {0.f, 0.f}, 3, 1.f, 6);
  auto* own = fan->gameObject()->AddComponent<BoxCollider2D>();  // the rays start inside it
  GameObject* low = Box("Low", {3.f, -1.f}, {1.f, 0.5f});
  GameObject* high = Box("High", {3.f, 1.f}, {1.f, 0.5f});
  Box("TooFar", {8.f, 0.f}, {1.f, 0.5f});

  fan->Cast(own);
  std::vector<Collider2D*> hit = fan->GetHitColliders();
  ASSERT_EQ(hit.size(), 2u) << "the middle ray passes the ignored collider and reaches nothing within 6 m";
  EXPECT_EQ(hit[0]->gameObject(), low);
  EXPECT_EQ(hit[1]->gameObject(), high);
  // A selected index of -1 marks a ray that has no accepted hit; such a ray adds nothing to the
  // collider list.
  EXPECT_EQ(fan->Rays()[1].selected, -1);

  fan->Cast();
  hit = fan->GetHitColliders();
  ASSERT_EQ(hit.size(), 3u);
  EXPECT_EQ(hit[1], own) << "nothing ignored: the first hit is taken";
}

// The rays run at y = -1, 0 and 1, one for each arrangement set up below. When a hit collider
// belongs to a body, only the body's object is searched, so the lid's marker is passed over and
// two targets remain.
TEST_F(Raycaster2DTest, TargetsComeFromTheHitBodyOrElseFromTheHitCollider) {
  Raycaster2D* fan = Fan({0.f, 0.f}, 0.f, {0.f, 0.f}, 3, 1.f);
  // Ray 0: a body whose object carries the marker, hit through a collider on a child.
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->transform()->SetPosition({3.f, -1.f, 0.f});
  auto* enemyBody = enemy->AddComponent<Rigidbody2D>();
  enemyBody->SetBodyType(RigidbodyType2D::Kinematic);
  auto* enemyMarker = enemy->AddComponent<Marker>();
  GameObject* shell = GameObject::Create("Shell", enemy->transform());
  shell->AddComponent<BoxCollider2D>()->SetSize({1.f, 0.5f});
  // Ray 1: a static collider that carries the marker itself.
  GameObject* sign = Box("Sign", {3.f, 0.f}, {1.f, 0.5f});
  auto* signMarker = sign->AddComponent<Marker>();
  // Ray 2: a body without the marker; the marker on its collider's object does not count.
  GameObject* crate = GameObject::Create("Crate");
  crate->transform()->SetPosition({3.f, 1.f, 0.f});
  crate->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* lid = GameObject::Create("Lid", crate->transform());
  lid->AddComponent<BoxCollider2D>()->SetSize({1.f, 0.5f});
  lid->AddComponent<Marker>();

  fan->Cast();
  const std::vector<Marker*> targets = fan->GetTargets<Marker>();
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0], enemyMarker);
  EXPECT_EQ(targets[1], signMarker);
}

TEST_F(Raycaster2DTest, ResultsReadEmptyOnceTheHitObjectIsGone) {
  Raycaster2D* fan = Fan({0.f, 0.f}, 0.f, {0.f, 0.f}, 1, 1.f);
  GameObject* wall = Box("Wall", {3.f, 0.f}, {1.f, 1.f});
  wall->AddComponent<Marker>();
  fan->Cast();
  ASSERT_EQ(fan->GetHitColliders().size(), 1u);
  Destroy(wall);
  // The destruction takes effect during this frame. No new cast is made, so the stored results
  // themselves must notice that the wall is gone.
  Run(balltest::kFrame);
  EXPECT_TRUE(fan->GetHitColliders().empty());
  EXPECT_TRUE(fan->GetTargets<Marker>().empty());
}

class BunchRayCastTest : public BallScene {
 protected:
  // The component casts during the frame by itself, so the tests set it up and run frames instead
  // of asking for a cast.
  BunchRayCast* Bunch(Vector2 at, Vector2 direction, int rays, float space, Vector2 offset = {}) {
    GameObject* go = GameObject::Create("Look");
    go->transform()->SetPosition({at.x, at.y, 0.f});
    auto* bunch = go->AddComponent<BunchRayCast>();
    bunch->direction = direction;
    bunch->numberRaycast = rays;
    bunch->space = space;
    bunch->offset = offset;
    bunch->distance = 10.f;
    bunch->layerMask = Physics2D::AllLayers;
    return bunch;
  }
};

struct BunchCase {
  Vector2 direction;
  Vector2 across;  // the expected perpendicular
};

class BunchAcrossTest : public BunchRayCastTest, public ::testing::WithParamInterface<BunchCase> {};

// Three rays at a spacing of 0.5 start at -0.5, 0 and 0.5 along the perpendicular, with the middle
// one on the object.
TEST_P(BunchAcrossTest, RaysLieSideBySideAcrossTheDirection) {
  const BunchCase c = GetParam();
  BunchRayCast* bunch = Bunch({0.f, 0.f}, c.direction, 3, 0.5f);
  EXPECT_NEAR(bunch->PerDirectionNor().x, c.across.x, 1e-4f);
  EXPECT_NEAR(bunch->PerDirectionNor().y, c.across.y, 1e-4f);
  for (int i = 0; i < 3; ++i) {
    const Vector2 expected = c.across * (0.5f * static_cast<float>(i - 1));
    EXPECT_NEAR(bunch->RayOrigin(i).x, expected.x, 1e-4f);
    EXPECT_NEAR(bunch->RayOrigin(i).y, expected.y, 1e-4f);
  }
}

// The perpendicular has unit length whatever the direction's length, as the (-2, 0) case shows.
// Looking left or right gives the same upward one, so the rays keep their order from bottom to
// top.
INSTANTIATE_TEST_SUITE_P(Directions, BunchAcrossTest,
                         ::testing::Values(BunchCase{{1.f, 0.f}, {0.f, 1.f}}, BunchCase{{-2.f, 0.f}, {0.f, 1.f}},
                                           BunchCase{{0.f, 1.f}, {1.f, 0.f}},
                                           BunchCase{{1.f, 1.f}, {-0.70710678f, 0.70710678f}}));

TEST_F(BunchRayCastTest, EachFrameEveryRayReportsTheObjectItSees) {
  // Five rays 1 m apart looking right from (2, 0) - (1, 0): the row spans y = -2 .. 2 at x = 1.
  BunchRayCast* bunch = Bunch({2.f, 0.f}, {1.f, 0.f}, 5, 1.f, {1.f, 0.f});
  EXPECT_NEAR(bunch->RayOrigin(0).x, 1.f, 1e-4f);
  EXPECT_NEAR(bunch->RayOrigin(0).y, -2.f, 1e-4f);
  // Ray i runs at y = i - 2, so this box at y = 2 is for ray 4 and the post at y = -1 for ray 1.
  GameObject* ballLike = Box("Target", {6.f, 2.f}, {1.f, 1.f});
  GameObject* post = Box("Post", {4.f, -1.f}, {0.5f, 0.5f});
  Run(balltest::kFrame);
  // A reference to the component's own list, so the checks after the move read the new results
  // without fetching it again.
  const auto& look = bunch->LstObjlook();
  ASSERT_EQ(look.size(), 5u);
  EXPECT_EQ(look[0].Get(), nullptr);
  EXPECT_EQ(look[1].Get(), post);
  EXPECT_EQ(look[2].Get(), nullptr);
  EXPECT_EQ(look[3].Get(), nullptr);
  EXPECT_EQ(look[4].Get(), ballLike);

  // Moved to y = 0, the box spans -0.5 to 0.5 and can only be met by ray 2; ray 4 must clear its
  // old entry.
  ballLike->transform()->SetPosition({6.f, 0.f, 0.f});
  Run(balltest::kFrame * 3);
  EXPECT_EQ(look[4].Get(), nullptr);
  EXPECT_EQ(look[2].Get(), ballLike) << "the next frame sees where it went";
}

}  // namespace
