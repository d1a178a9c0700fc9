// Physics components written in content and copied by Instantiate.
#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "tests/physics/PhysicsScene.h"

using namespace physics_test;

namespace {

// Loads scenes from JSON text through ContentLoader::LoadText and checks the physics components by
// reading their settings back and by stepping the simulation. Objects loaded normally are
// simulated at once, while templates enter the simulation only through the copies Instantiate
// makes. Problems in the text are reported along two paths, the errors in LoadResult and the log.
// The base fixture resets the World around each test, so no bodies carry over.
class PhysicsContentTest : public PhysicsFixture {};

// Shared by the load and Instantiate tests, so a changed number must be changed in their checks
// too. Ground is 1 high and centred at y = -0.5, which puts its top face at y = 0.
constexpr const char* kLevel = R"({
  "name": "Level",
  "children": [
    {"name": "Ground", "position": [0, -0.5], "layer": 8, "components": [
      {"type": "BoxCollider2D", "size": [40, 1], "material": {"friction": 0.8, "bounciness": 0.1}}]},
    {"name": "Ball", "position": [0, 3], "components": [
      {"type": "CircleCollider2D", "radius": 0.25, "density": 2, "offset": [0, 0.1]},
      {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 2.5, "gravityScale": 0.5, "drag": 0.1,
       "angularDrag": 0.2, "freezeRotation": true, "useAutoMass": false}]},
    {"name": "Lift", "position": [5, 0], "components": [
      {"type": "BoxCollider2D", "size": [2, 0.2], "edgeRadius": 0.05},
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "simulated": false}]},
    {"name": "Water", "position": [-5, -2], "components": [
      {"type": "BoxCollider2D", "isTrigger": true, "size": [4, 2]},
      {"type": "BuoyancyEffector2D", "surfaceLevel": -1, "density": 3, "linearDrag": 0.5, "angularDrag": 0.25}]},
    {"name": "Hill", "position": [10, 0], "components": [
      {"type": "PolygonCollider2D", "points": [[-2, 0], [2, 0], [1, 1], [0, 0.5], [-1, 1]]}]},
    {"name": "Path", "components": [{"type": "EdgeCollider2D", "points": [[-20, 5], [-10, 5], [-5, 6]]}]}
  ]
})";

TEST_F(PhysicsContentTest, FieldsAreReadFromContent) {
  LoadResult r = ContentLoader::LoadText(kLevel, "level.json");
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
  Transform* root = r.root->transform();
  auto* ground = root->Find("Ground")->gameObject()->GetComponent<BoxCollider2D>();
  EXPECT_EQ(ground->size(), Vector2(40.f, 1.f));
  EXPECT_FLOAT_EQ(ground->friction(), 0.8f);
  EXPECT_FLOAT_EQ(ground->bounciness(), 0.1f);
  GameObject* ball = root->Find("Ball")->gameObject();
  auto* rb = ball->GetComponent<Rigidbody2D>();
  auto* circle = ball->GetComponent<CircleCollider2D>();
  EXPECT_FLOAT_EQ(circle->radius(), 0.25f);
  EXPECT_FLOAT_EQ(circle->density(), 2.f);
  EXPECT_EQ(circle->offset(), Vector2(0.f, 0.1f));
  EXPECT_FLOAT_EQ(rb->mass(), 2.5f);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_FLOAT_EQ(rb->drag(), 0.1f);
  EXPECT_FLOAT_EQ(rb->angularDrag(), 0.2f);
  EXPECT_TRUE(rb->freezeRotation());
  // The content lists the collider before the body, so the link must be made even though the
  // Rigidbody2D comes later.
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  auto* lift = root->Find("Lift")->gameObject()->GetComponent<Rigidbody2D>();
  EXPECT_TRUE(lift->isKinematic());
  EXPECT_FALSE(lift->simulated());
  EXPECT_FLOAT_EQ(root->Find("Lift")->gameObject()->GetComponent<BoxCollider2D>()->edgeRadius(), 0.05f);
  auto* water = root->Find("Water")->gameObject()->GetComponent<BuoyancyEffector2D>();
  EXPECT_FLOAT_EQ(water->surfaceLevel, -1.f);
  EXPECT_FLOAT_EQ(water->density, 3.f);
  EXPECT_TRUE(root->Find("Water")->gameObject()->GetComponent<Collider2D>()->isTrigger());
  // Two hills with a notch between them: three convex pieces meeting at the notch.
  EXPECT_EQ(root->Find("Hill")->gameObject()->GetComponent<PolygonCollider2D>()->shapeCount(), 3);
  EXPECT_EQ(root->Find("Path")->gameObject()->GetComponent<EdgeCollider2D>()->points().size(), 3u);

  // And it plays: the ball falls at half gravity onto the ground.
  StepPhysics(100);
  // The circle's centre rests one radius, 0.25, above the ground and sits 0.1 above the object's
  // position, so the object ends at 0.15. freezeRotation keeps that offset pointing up.
  EXPECT_NEAR(ball->transform()->position().y, 0.25f - 0.1f, 0.02f);
  // Hill stands at x = 10 with its notch vertex at local (0, 0.5). If the outline were filled out
  // to its convex hull, the ray would stop at y = 1.
  EXPECT_NEAR(Physics2D::Raycast({10.f, 3.f}, {0.f, -1.f}).point.y, 0.5f, 1e-3f) << "the hill's notch";
}

TEST_F(PhysicsContentTest, InstantiateCopiesTheSettingsAndMakesANewBody) {
  LoadResult r = ContentLoader::LoadText(kLevel, "level.json", nullptr, true);
  ASSERT_TRUE(r.ok());
  GameObject* templ = r.root->transform()->Find("Ball")->gameObject();
  EXPECT_EQ(Physics().bodyCount(), 0u) << "templates take no part in the simulation";
  GameObject* copy = Instantiate(templ, nullptr, Vector3{4.f, 2.f, 0.f});
  GameObject* copy2 = Instantiate(templ, nullptr, Vector3{-4.f, 2.f, 0.f});
  auto* rb = copy->GetComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(rb->mass(), 2.5f);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_TRUE(rb->freezeRotation());
  EXPECT_FLOAT_EQ(copy->GetComponent<CircleCollider2D>()->radius(), 0.25f);
  EXPECT_EQ(Physics().bodyCount(), 2u);
  // Settings are copied but the Box2D body must not be: each copy needs its own to move
  // separately.
  EXPECT_NE(rb->Box2DBody(), copy2->GetComponent<Rigidbody2D>()->Box2DBody());
  EXPECT_EQ(rb->position(), Vector2(4.f, 2.f));
  StepPhysics(10);
  EXPECT_LT(rb->position().y, 2.f);
}

TEST_F(PhysicsContentTest, BadValuesAreReportedWithWhereTheyAre) {
  // Must exist before LoadText, or messages logged during the load would be missed.
  LogCapture logs;
  LoadResult r = ContentLoader::LoadText(R"({"name": "Bad", "components": [
      {"type": "Rigidbody2D", "bodyType": "Flying", "drag": -3, "mass": -1},
      {"type": "CircleCollider2D", "radius": "big"}]})",
                                         "bad.json");
  ASSERT_NE(r.root, nullptr);
  // An unknown enum name and a string in place of a number become load errors, in content order.
  // The negative drag and mass are readable numbers, so they are replaced and logged instead of
  // being counted here.
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_NE(r.errors[0].find("bad.json"), std::string::npos);
  EXPECT_NE(r.errors[0].find("bodyType"), std::string::npos);
  EXPECT_NE(r.errors[0].find("Flying"), std::string::npos);
  EXPECT_NE(r.errors[1].find("radius"), std::string::npos);
  auto* rb = r.root->GetComponent<Rigidbody2D>();
  EXPECT_TRUE(logs.Contains("Rigidbody2D on \"Bad\" (from bad.json: /): drag = -3 is not allowed; using 0"));
  EXPECT_TRUE(logs.Contains("Rigidbody2D on \"Bad\" (from bad.json: /): mass = -1 is not allowed; using 1"));
  EXPECT_EQ(rb->drag(), 0.f);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic) << "the default stays";
  // No position is written, so the body starts at y = 0; dropping below that shows it still
  // simulates with the replaced values.
  StepPhysics(2);
  EXPECT_LT(rb->position().y, 0.f);
}

}  // namespace
