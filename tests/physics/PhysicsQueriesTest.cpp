// Ray casts, circle sweeps and overlaps against layers and triggers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/physics/PhysicsScene.h"

using namespace physics_test;

namespace {

// Checks the Physics2D casts and overlaps against small scenes whose expected distances follow
// from the positions and sizes given. Most tests query straight after building the colliders,
// without a physics step; those about resting or moving bodies step first. Hits are identified by
// object name through NameOf, so the names within a scene must differ wherever a check has to tell
// objects apart. Single casts return the nearest hit, the All forms return a sorted list, and the
// NonAlloc forms fill a caller's array and return how many slots they used.
class PhysicsQueryTest : public PhysicsFixture {};

// Adds no Rigidbody2D, so a hit on such a box has a null rigidbody and reports the collider's own
// transform. The box reaches half its size to each side of `at`: centre 3 and width 1 put the left
// face at x = 2.5.
GameObject* StaticBox(Vector2 at, Vector2 size, int layer, const char* name, bool trigger = false) {
  GameObject* g = GameObject::Create(name);
  g->layer = layer;
  g->transform()->SetPosition({at.x, at.y, 0.f});
  auto* box = g->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return g;
}

TEST_F(PhysicsQueryTest, RaycastTakesTheNearestColliderOnTheMaskedLayers) {
  StaticBox({3.f, 0.f}, {1.f, 1.f}, 8, "Near");
  StaticBox({6.f, 0.f}, {1.f, 1.f}, 9, "Far");
  struct Case {
    int mask;
    const char* expected;
    float distance;
  };
  // The left faces are at 2.5 and 5.5. Masking to layer 9 must see past the nearer box on layer 8,
  // and layer 3 holds nothing, which the null name marks as an expected miss.
  const Case cases[] = {
      {Physics2D::AllLayers, "Near", 2.5f},
      {1 << 9, "Far", 5.5f},
      {Physics2D::GetMask({8, 9}), "Near", 2.5f},
      {1 << 3, nullptr, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    RaycastHit2D hit = Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 20.f, c.mask);
    // A miss has no collider, so the checks below, which dereference it, must be skipped.
    if (!c.expected) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(NameOf(hit.collider), c.expected);
    // Rays meet the polygon's outline, not Box2D's skin around it.
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // The fraction is measured against the length of the cast, not the distance to the collider's
    // far side: 2.5 of 20 gives 0.125.
    EXPECT_NEAR(hit.fraction, c.distance / 20.f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-5f);
    EXPECT_NEAR(hit.point.x, c.distance, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, hit.collider->transform());
  }
}

TEST_F(PhysicsQueryTest, RaycastStopsAtItsLengthAndIgnoresAZeroDirection) {
  StaticBox({3.f, 0.f}, {1.f, 1.f}, 0, "Box");
  // The box's face is at x = 2.5, so a length of 2.4 ends 0.1 short of it and 2.6 reaches 0.1 past
  // it.
  EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 2.4f));
  EXPECT_TRUE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 2.6f));
  EXPECT_TRUE(Physics2D::Raycast({0.f, 0.f}, {7.f, 0.f}, 2.6f)) << "direction need not be unit length";
  // A zero direction or a negative length gives a plain miss, so callers may pass either without
  // checking first.
  EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {0.f, 0.f}, 10.f));
  EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, -1.f));
  EXPECT_TRUE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f})) << "the default length is unlimited";
}

TEST_F(PhysicsQueryTest, RayStartingInsideAColliderHitsItAtDistanceZero) {
  StaticBox({0.f, 0.f}, {2.f, 2.f}, 0, "Inside");
  StaticBox({5.f, 0.f}, {1.f, 1.f}, 0, "Beyond");
  RaycastHit2D hit = Physics2D::Raycast({0.2f, 0.1f}, {1.f, 0.f}, 10.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(NameOf(hit.collider), "Inside");
  // With the origin inside the box there is no surface crossing to report, so the point is the
  // origin itself and the normal is the reverse of the ray's direction.
  EXPECT_EQ(hit.distance, 0.f);
  EXPECT_EQ(hit.fraction, 0.f);
  EXPECT_EQ(hit.point, Vector2(0.2f, 0.1f));
  EXPECT_EQ(hit.normal, Vector2(-1.f, 0.f));
  auto all = Physics2D::RaycastAll({0.2f, 0.1f}, {1.f, 0.f}, 10.f);
  ASSERT_EQ(all.size(), 2u) << "one hit per collider, even though the ray also leaves the first box";
  EXPECT_EQ(NameOf(all[1].collider), "Beyond");
}

TEST_F(PhysicsQueryTest, RaycastAllIsSortedAndGivesOneHitPerCollider) {
  // A U-shaped polygon is cut into several convex pieces; the ray crosses both arms.
  GameObject* u = GameObject::Create("U");
  // In world space the arms cover x 2..3 and 5..6, with a gap between them above y = 0. A ray
  // along y = 1 therefore enters the polygon twice, at distances 2 and 5, and only the nearer may
  // be kept.
  u->transform()->SetPosition({4.f, 0.f, 0.f});
  u->AddComponent<PolygonCollider2D>()->SetPoints(
      {{-2.f, -1.f}, {2.f, -1.f}, {2.f, 2.f}, {1.f, 2.f}, {1.f, 0.f}, {-1.f, 0.f}, {-1.f, 2.f}, {-2.f, 2.f}});
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition({9.f, 0.f, 0.f});
  // The edge is drawn upwards and has no thickness; the casts from the left and from the right
  // must each get a normal facing back at them.
  wall->AddComponent<EdgeCollider2D>()->SetPoints({{0.f, -5.f}, {0.f, 5.f}});
  StaticBox({1.f, 1.f}, {0.5f, 0.5f}, 0, "Trigger", true);

  auto hits = Physics2D::RaycastAll({0.f, 1.f}, {1.f, 0.f}, 20.f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(NameOf(hits[0].collider), "Trigger");
  EXPECT_TRUE(hits[0].collider->isTrigger()) << "queries include triggers; callers filter";
  EXPECT_EQ(NameOf(hits[1].collider), "U");
  EXPECT_NEAR(hits[1].distance, 2.f, 1e-4f) << "the first crossing of the U";
  EXPECT_EQ(NameOf(hits[2].collider), "Wall");
  EXPECT_NEAR(hits[2].distance, 9.f, 1e-4f);
  EXPECT_NEAR(hits[2].normal.x, -1.f, 1e-5f) << "edges face the ray whichever way they were drawn";
  // And from the other side.
  RaycastHit2D back = Physics2D::Raycast({12.f, 1.f}, {-1.f, 0.f}, 20.f);
  EXPECT_EQ(NameOf(back.collider), "Wall");
  EXPECT_NEAR(back.normal.x, 1.f, 1e-5f);

  // Three colliders lie on the ray but there are two slots: the nearest two are kept, the wall is
  // dropped, and the return value counts the slots filled.
  std::array<RaycastHit2D, 2> two;
  EXPECT_EQ(Physics2D::RaycastNonAlloc({0.f, 1.f}, {1.f, 0.f}, two, 20.f), 2);
  EXPECT_EQ(NameOf(two[1].collider), "U");
}

// A few result slots and a pile of triggers nearer than the ground: a cast told to pass
// through triggers must still reach the ground, whether it starts touching them or not.
TEST_F(PhysicsQueryTest, CastsThatPassThroughTriggersFindTheGroundUnderAStackOfThem) {
  MakeGround(0.f);
  // Centres climb from 0.4 to 0.85 and each coin is 0.6 high, so a circle of radius 0.5 at y =
  // 0.55 starts out touching all ten.
  for (int i = 0; i < 10; ++i) StaticBox({1.f, 0.4f + 0.05f * static_cast<float>(i)}, {1.f, 0.6f}, 0, "Coin", true);
  struct Case {
    const char* what;
    Vector2 from;
  };
  const Case cases[] = {{"from inside the pile", {1.f, 0.55f}}, {"from above the pile", {1.f, 3.f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fewer slots than the ten coins on purpose. If triggers were removed only after the slots had
    // been filled, coins would take all four and the ground would be lost.
    std::array<RaycastHit2D, 4> few;
    const int n = Physics2D::CircleCastNonAlloc(c.from, 0.5f, {0.f, -1.f}, few, 5.f, Physics2D::AllLayers,
                                                QueryTriggers::Ignore);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(NameOf(few[0].collider), "Ground");
    const int rays = Physics2D::RaycastNonAlloc(c.from, {0.f, -1.f}, few, 5.f, Physics2D::AllLayers,
                                                QueryTriggers::Ignore);
    ASSERT_EQ(rays, 1);
    EXPECT_EQ(NameOf(few[0].collider), "Ground");
    // Taking triggers in fills the slots with coins; the ground is out of reach of them.
    const int all = Physics2D::CircleCastNonAlloc(c.from, 0.5f, {0.f, -1.f}, few, 5.f);
    EXPECT_EQ(all, 4);
    for (int i = 0; i < all; ++i) EXPECT_TRUE(few[static_cast<size_t>(i)].collider->isTrigger());
  }
}

TEST_F(PhysicsQueryTest, CircleCastFindsTheGroundWithNormalAndCentroid) {
  MakeGround(0.f);
  // The centre starts at 3 and stops one radius above the ground at 0.5, so the circle travels
  // 2.5. The centroid is the circle's centre at that moment, while the point lies on the surface
  // it touched.
  RaycastHit2D hit = Physics2D::CircleCast({1.f, 3.f}, 0.5f, {0.f, -1.f}, 5.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(NameOf(hit.collider), "Ground");
  // The sweep stops where the circle reaches the box's outline (Box2D ignores the skin here).
  EXPECT_NEAR(hit.distance, 2.5f, 0.003f);
  EXPECT_NEAR(hit.centroid.y, 0.5f, 0.003f);
  EXPECT_NEAR(hit.centroid.x, 1.f, 1e-5f);
  EXPECT_NEAR(hit.normal.x, 0.f, 1e-5f);
  EXPECT_NEAR(hit.normal.y, 1.f, 1e-5f) << "normals point back at the caster";
  EXPECT_NEAR(hit.point.x, 1.f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.f, 0.011f);
  EXPECT_NEAR(hit.fraction, hit.distance / 5.f, 1e-6f);
}

TEST_F(PhysicsQueryTest, CircleCastAgainstACircleStopsWhereTheyTouch) {
  GameObject* pole = GameObject::Create("Pole");
  pole->transform()->SetPosition({4.f, 0.f, 0.f});
  pole->AddComponent<CircleCollider2D>()->SetRadius(1.f);
  RaycastHit2D hit = Physics2D::CircleCast({0.f, 0.f}, 0.5f, {1.f, 0.f}, 10.f);
  ASSERT_TRUE(hit);
  // Centres 1.5 apart on touching; Box2D lets the circles overlap by up to 0.01.
  EXPECT_NEAR(hit.centroid.x, 2.5f, 0.012f);
  EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
  // The contact point is on the pole's outline, its centre at 4 less its radius of 1.
  EXPECT_NEAR(hit.point.x, 3.f, 0.012f);
}

// The ball's ground test sweeps its own circle 0.02 m down from its centre: wherever the
// ball sits on or in the ground it must report the ground, and a start overlap reads 0.
TEST_F(PhysicsQueryTest, SweepStartingInOrOnTheGroundHitsAtDistanceZero) {
  MakeGround(0.f);
  struct Case {
    const char* name;
    float centreY;
    Vector2 direction;
    bool hit;
    // Upper limit for the hit distance. Zero also demands that the circle has not moved at all, so
    // the fraction must be 0 and the centroid must equal the origin.
    float maxDistance;
  };
  // The ground's top is at 0 and the radius is 0.5, so centreY less 0.5 is the gap. A gap of 0.001
  // already counts as touching and reads 0, 0.005 may read as itself, and 0.03 is beyond the 0.02
  // sweep.
  const Case cases[] = {
      {"resting depth (0.005 above the outline)", 0.505f, {0.f, -1.f}, true, 0.005f},
      {"pressed into the skin", 0.501f, {0.f, -1.f}, true, 0.f},
      {"sunk well into the box", 0.3f, {0.f, -1.f}, true, 0.f},
      {"centre below the top face", -0.2f, {0.f, -1.f}, true, 0.f},
      {"overlapping, sweeping away", 0.45f, {0.f, 1.f}, true, 0.f},
      {"overlapping, sweeping sideways", 0.45f, {1.f, 0.f}, true, 0.f},
      {"hovering 0.03 above the outline", 0.53f, {0.f, -1.f}, false, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit2D hit = Physics2D::CircleCast({2.f, c.centreY}, 0.5f, c.direction, 0.02f);
    ASSERT_EQ(static_cast<bool>(hit), c.hit);
    if (!c.hit) continue;
    EXPECT_EQ(NameOf(hit.collider), "Ground");
    EXPECT_LE(hit.distance, c.maxDistance + 1e-6f);
    EXPECT_GE(hit.distance, 0.f);
    if (c.maxDistance == 0.f) {
      EXPECT_EQ(hit.fraction, 0.f);
      EXPECT_EQ(hit.centroid, Vector2(2.f, c.centreY));
    }
    // This holds for the upward and sideways sweeps as well, so on a start overlap the normal has
    // to come from the shapes and not from the sweep direction.
    EXPECT_GT(hit.normal.y, 0.99f) << "the normal points out of the ground, towards the ball";
  }
}

// Box2D's shape cast gives up without a hit when its first guess already lies within reach
// (a circle overlapping another circle): that too must read as a hit at distance 0.
TEST_F(PhysicsQueryTest, SweepStartingInsideACircleHitsAtDistanceZero) {
  GameObject* rock = GameObject::Create("Rock");
  rock->transform()->SetPosition({0.f, 0.f, 0.f});
  rock->AddComponent<CircleCollider2D>()->SetRadius(1.f);
  struct Case {
    const char* name;
    Vector2 origin;
    Vector2 normal;
  };
  // The radii add up to 1.5, so a centre 1.48 from the rock's overlaps by 0.02 and one at 1.2 by
  // 0.3. The sweep points down in each case, yet the side case expects a sideways normal, taken
  // from the line between the centres.
  const Case cases[] = {
      {"pressed in from above", {0.f, 1.48f}, {0.f, 1.f}},
      {"overlapping from the side", {1.2f, 0.f}, {1.f, 0.f}},
      {"same centre", {0.f, 0.f}, {0.f, 1.f}},  // no direction to speak of: back against the sweep
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit2D hit = Physics2D::CircleCast(c.origin, 0.5f, {0.f, -1.f}, 0.02f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(NameOf(hit.collider), "Rock");
    EXPECT_EQ(hit.distance, 0.f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
  }
  EXPECT_FALSE(Physics2D::CircleCast({0.f, 1.6f}, 0.5f, {0.f, 1.f}, 0.02f)) << "apart and moving away";
}

TEST_F(PhysicsQueryTest, RestingBallSeesTheGroundWithAShortSweep) {
  MakeGround(0.f, 6);
  GameObject* ball = MakeBall({0.f, 1.f});
  // Keeps the ball off the ground's layer 6. The sweep starts at the ball's own centre, so without
  // the mask it would report the ball itself at distance 0.
  ball->layer = 1;
  StepPhysics(150);  // falls, settles, sleeps
  const Vector2 centre = ball->transform()->position().xy();
  EXPECT_NEAR(centre.y, 0.5f, 0.012f);
  RaycastHit2D down = Physics2D::CircleCast(centre, 0.5f, {0.f, -1.f}, 0.02f, 1 << 6);
  ASSERT_TRUE(down);
  EXPECT_EQ(NameOf(down.collider), "Ground");
  EXPECT_LE(down.distance, 0.0055f) << "Box2D rests it about 0.005 m above the box's outline";
  // Box2D rests the ball 0.005 m above the outline, outside the shape cast's start-overlap
  // tolerance: a sweep away from the ground does not see it.
  EXPECT_FALSE(Physics2D::CircleCast(centre, 0.5f, {0.f, 1.f}, 0.02f, 1 << 6));
  EXPECT_FALSE(Physics2D::CircleCast(centre, 0.5f, {0.f, -1.f}, 0.02f, 1 << 7)) << "wrong layer";
}

TEST_F(PhysicsQueryTest, CircleCastAllListsTriggersAndSolidsNearestFirst) {
  MakeGround(0.f);
  StaticBox({0.f, 3.f}, {4.f, 0.4f}, 0, "Water", true);
  StaticBox({0.f, 1.5f}, {0.2f, 0.2f}, 4, "Coin", true);
  // The circle's lower edge starts at y = 5.5 and the tops are at 3.2, 1.6 and 0, giving distances
  // of about 2.3, 3.9 and 5.5.
  auto hits = Physics2D::CircleCastAll({0.f, 6.f}, 0.5f, {0.f, -1.f}, 10.f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(NameOf(hits[0].collider), "Water");
  EXPECT_EQ(NameOf(hits[1].collider), "Coin");
  EXPECT_EQ(NameOf(hits[2].collider), "Ground");
  EXPECT_LT(hits[0].distance, hits[1].distance);
  EXPECT_LT(hits[1].distance, hits[2].distance);
  // The mask filters by layer, not by trigger: Water is a trigger too, but on layer 0, so it stays
  // in the list beside Ground.
  auto solidOnly = Physics2D::CircleCastAll({0.f, 6.f}, 0.5f, {0.f, -1.f}, 10.f, ~(1 << 4));
  EXPECT_EQ(solidOnly.size(), 2u) << "layer 4 (the coin) is masked out";
}

TEST_F(PhysicsQueryTest, OverlapsFindCollidersInCreationOrder) {
  StaticBox({0.f, 0.f}, {2.f, 2.f}, 0, "A");
  StaticBox({0.5f, 0.f}, {2.f, 2.f}, 3, "B", true);
  GameObject* c = GameObject::Create("C");
  c->transform()->SetPosition({5.f, 0.f, 0.f});
  c->AddComponent<CircleCollider2D>()->SetRadius(1.f);

  // A covers x -1..1 and B covers -0.5..1.5, so both hold this point. The single-result form
  // returns the one created first, and the mask is what brings out B.
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.6f, 0.f})), "A");
  EXPECT_EQ(Physics2D::OverlapPointAll({0.6f, 0.f}).size(), 2u);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.6f, 0.f}, 1 << 3)), "B");
  EXPECT_EQ(Physics2D::OverlapPoint({3.f, 3.f}), nullptr);
  // C's left edge is at x = 4: a radius of 0.6 reaches 4.1 and touches it, while 0.3 ends at 3.8.
  EXPECT_EQ(NameOf(Physics2D::OverlapCircle({3.5f, 0.f}, 0.6f)), "C");
  EXPECT_EQ(Physics2D::OverlapCircle({3.5f, 0.f}, 0.3f), nullptr);
  // This circle covers x 0.9..4.1, just enough to touch A's right edge at 1 and C's left edge at
  // 4.
  EXPECT_EQ(Physics2D::OverlapCircleAll({2.5f, 0.f}, 1.6f).size(), 3u);
  // A thin upright box at x = 2.9 falls between B and C; turned 90 degrees it spans x 0.9..4.9.
  EXPECT_EQ(Physics2D::OverlapBox({2.9f, 0.f}, {0.1f, 4.f}, 0.f), nullptr);
  // The turned box touches A, B and C; A is returned because it was created first, although B
  // reaches closer to the box's centre.
  EXPECT_EQ(NameOf(Physics2D::OverlapBox({2.9f, 0.f}, {0.1f, 4.f}, 90.f)), "A");
  EXPECT_EQ(Physics2D::OverlapBoxAll({2.9f, 0.f}, {0.1f, 4.f}, 90.f).size(), 3u);
  EXPECT_EQ(Physics2D::OverlapBoxAll({2.9f, 0.f}, {0.1f, 4.f}, 90.f, 1 << 3).size(), 1u);
}

TEST_F(PhysicsQueryTest, QueriesSeeCollidersMadeThisFrameAndBodiesWhereTheStepLeftThem) {
  GameObject* box = MakeBox({0.f, 0.f}, {1.f, 1.f}, "Mover", RigidbodyType2D::Kinematic);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.f, 0.f})), "Mover") << "no step has run yet";
  box->GetComponent<Rigidbody2D>()->SetVelocity({10.f, 0.f});
  // Five steps of 0.02 s at 10 m/s. The box then covers x 0.5..1.5, so the origin must be empty
  // again.
  StepPhysics(5);  // 1 m
  EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}), nullptr);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({1.f, 0.f})), "Mover");
  RaycastHit2D hit = Physics2D::Raycast({-5.f, 0.f}, {1.f, 0.f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.rigidbody, box->GetComponent<Rigidbody2D>());
  EXPECT_EQ(hit.transform, box->transform());
}

TEST_F(PhysicsQueryTest, HitOnAChildColliderReportsTheParentBody) {
  GameObject* car = MakeBox({0.f, 0.f}, {1.f, 1.f}, "Car", RigidbodyType2D::Kinematic);
  GameObject* bumper = GameObject::Create("Bumper", car->transform());
  bumper->transform()->SetLocalPosition({2.f, 0.f, 0.f});
  // Bumper has no Rigidbody2D of its own, so its collider belongs to the body on its parent, Car.
  bumper->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  RaycastHit2D hit = Physics2D::Raycast({5.f, 0.f}, {-1.f, 0.f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(NameOf(hit.collider), "Bumper");
  EXPECT_EQ(hit.rigidbody, car->GetComponent<Rigidbody2D>());
  // With a body present the hit's transform is the body's, not the collider's. Code that wants the
  // part that was struck must go through hit.collider.
  EXPECT_EQ(hit.transform, car->transform());
  // The circle's right edge is at 2 + 0.25 = 2.25, and the ray starts at x = 5.
  EXPECT_NEAR(hit.distance, 2.75f, 1e-4f);
}

}  // namespace
