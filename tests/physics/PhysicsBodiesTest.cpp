// Bodies and their Transforms: types switched at run time, platforms and parents that carry
// bodies, teleports, write-back, mass and forces, and colliders joining and leaving bodies.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "tests/physics/PhysicsScene.h"

using namespace physics_test;

namespace {

class PhysicsBodyTest : public PhysicsFixture {};

// Moves its object by `velocity` through the Transform: every frame like a tween, or in
// every physics step like a mover working in FixedUpdate.
class TransformMover : public Component {
 public:
  Vector2 velocity;
  bool inFixedStep = false;
  // Update and FixedUpdate share Move(), and inFixedStep lets just one of them act, so the object
  // is never moved twice for the same time.
  void Update() override {
    if (!inFixedStep) Move(World::Get().Time().deltaTime);
  }
  void FixedUpdate() override {
    if (inFixedStep) Move(World::Get().Time().fixedDeltaTime);
  }

 private:
  // Writes nothing but the Transform, so the physics has to find out about the motion by itself.
  // The position is local, which makes velocity relative to the parent, and z is kept.
  void Move(float dt) {
    Transform* t = transform();
    const Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
  }
};

float Y(GameObject* g) { return g->transform()->position().y; }
float X(GameObject* g) { return g->transform()->position().x; }

TEST_F(PhysicsBodyTest, BodyTypeCanBeSwitchedWhileRunning) {
  GameObject* ball = MakeBall({0.f, 10.f});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  StepPhysics(25);  // half a second of falling
  const float fallen = 10.f - Y(ball);
  // 25 steps of 0.02 s are half a second, and ½ × 9.81 × 0.25 is about 1.23 m. Stepping adds the
  // speed before it moves the body, which gives about 1.28, hence the wide tolerance.
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.15f);

  rb->SetBodyType(RigidbodyType2D::Static);
  // Turning static clears the velocity at once, without a step.
  EXPECT_EQ(rb->velocity(), Vector2{});
  const float heldAt = Y(ball);
  StepPhysics(25);
  // Compared exactly, since a static body may not drift even by rounding.
  EXPECT_EQ(Y(ball), heldAt) << "a static body does not move";

  rb->SetBodyType(RigidbodyType2D::Kinematic);
  EXPECT_TRUE(rb->isKinematic());
  rb->SetVelocity({2.f, 0.f});
  StepPhysics(50);
  EXPECT_NEAR(X(ball), 2.f, 1e-4f) << "kinematic: its velocity, no gravity";
  EXPECT_NEAR(Y(ball), heldAt, 1e-5f);

  rb->SetIsKinematic(false);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
  // The 2 m/s from the kinematic phase is cleared, so the fall starts from rest.
  rb->SetVelocity({});
  StepPhysics(25);
  // Half a second from rest is about 1.2 m, so 0.9 leaves room while still ruling out a body that
  // stayed kinematic.
  EXPECT_LT(Y(ball), heldAt - 0.9f) << "falls again from where it was";
  EXPECT_NEAR(rb->mass(), 1.f, 1e-6f) << "the set mass survives the switches";
}

TEST_F(PhysicsBodyTest, KinematicBodyPushesDynamicOnesAndIsNotPushedBack) {
  GameObject* ground = MakeGround(0.f);
  (void)ground;
  GameObject* pusher = MakeBox({-3.f, 0.5f}, {1.f, 1.f}, "Pusher", RigidbodyType2D::Kinematic);
  GameObject* crate = MakeBox({0.f, 0.5f}, {1.f, 1.f}, "Crate");
  // At 50 times the default mass, the crate would slow a pusher that could be pushed back.
  crate->GetComponent<Rigidbody2D>()->SetMass(50.f);
  pusher->GetComponent<Rigidbody2D>()->SetVelocity({2.f, 0.f});
  StepPhysics(100);  // 2 s: 4 m
  EXPECT_NEAR(X(pusher), 1.f, 1e-3f);
  EXPECT_NEAR(pusher->GetComponent<Rigidbody2D>()->velocity().x, 2.f, 1e-5f);
  // The pusher ends at x = 1 with its front face at 1.5, so a crate half a metre to each side must
  // have its centre near 2.
  EXPECT_GT(X(crate), 1.9f) << "the heavy crate was shoved ahead";
}

// A ball with its rotation locked (as the ball is until it is first steered) or a crate: a
// free ball would roll on a platform that starts moving under it, as balls do.
GameObject* Rider(bool ball) {
  // The platform's top is at 0.25, so a ball of radius 0.5 starts 0.01 above it. The smaller crate
  // starts about a quarter of a metre up and drops, which is why callers let the rider settle
  // first.
  GameObject* g = ball ? MakeBall({0.f, 0.76f}, 0.5f, "Rider") : MakeBox({0.f, 0.76f}, {0.5f, 0.5f}, "Rider");
  g->GetComponent<Rigidbody2D>()->SetFreezeRotation(true);
  g->GetComponent<Collider2D>()->SetFriction(1.f);
  return g;
}

// The platform is kinematic and its velocity stays zero in scripts' eyes, so the rider can only be
// carried if the physics derives the motion from the change of the Transform.
TEST_F(PhysicsBodyTest, PlatformMovedByItsTransformCarriesWhatStandsOnIt) {
  struct Case {
    const char* name;
    Vector2 velocity;
    bool ball;
    bool inFixedStep;
    float slip;  // how far the rider may fall behind sideways (m)
  };
  // Moved every frame (60 Hz) the platform advances in uneven physics steps (50 Hz) of one or
  // two frames; friction cannot follow every jolt, so a rider goes a little slower.
  const Case cases[] = {
      {"sideways, in the physics step", {2.f, 0.f}, true, true, 0.25f},
      {"sideways crate, in the physics step", {-2.f, 0.f}, false, true, 0.25f},
      {"diagonal, in the physics step", {1.5f, 0.8f}, false, true, 0.25f},
      {"sideways, every frame", {2.f, 0.f}, true, false, 1.f},
      {"up, every frame", {0.f, 1.f}, true, false, 0.f},
      {"down, every frame", {0.f, -0.5f}, false, false, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test, so each starts with an empty world.
    World::Reset();
    GameObject* platform = MakeBox({0.f, 0.f}, {6.f, 0.5f}, "Platform", RigidbodyType2D::Kinematic);
    platform->GetComponent<Collider2D>()->SetFriction(1.f);
    GameObject* rider = Rider(c.ball);
    StepPhysics(30);  // settle
    // Taken once the rider has come to rest and before the mover is added, so the settling drop is
    // not counted as travel.
    const Vector2 start = rider->transform()->position().xy();
    auto* mover = platform->AddComponent<TransformMover>();
    mover->velocity = c.velocity;
    mover->inFixedStep = c.inFixedStep;
    for (int i = 0; i < 120; ++i) World::Get().Frame(1.0 / 60.0);  // 2 s
    // Stopping the mover before the extra step lets the last move reach the body without adding a
    // new one.
    mover->velocity = {};
    StepPhysics(1);  // a frame's move may still wait for its step
    const Vector2 platformMoved = platform->transform()->position().xy();
    EXPECT_NEAR(platformMoved.x, c.velocity.x * 2.f, 0.05f);
    EXPECT_NEAR(platformMoved.y, c.velocity.y * 2.f, 0.05f);
    // Exact equality: a body that merely chased its target would leave a small difference, and
    // that would add up over a long run.
    EXPECT_EQ(platform->GetComponent<Rigidbody2D>()->position(), platformMoved)
        << "the body ends each step exactly where its Transform was put";
    EXPECT_EQ(platform->GetComponent<Rigidbody2D>()->velocity(), Vector2{}) << "scripts never set a velocity";
    const Vector2 now = rider->transform()->position().xy();
    // Friction needs a moment to bring the rider up to speed: v² / 2µg = 0.2 m at 2 m/s.
    EXPECT_NEAR(now.x - start.x, platformMoved.x, c.slip + 1e-3f);
    // Rules out both a rider that sinks into a rising platform and one left in the air above a
    // falling one.
    EXPECT_NEAR(now.y - start.y, platformMoved.y, 0.05f) << "still resting on top";
  }
}

TEST_F(PhysicsBodyTest, MovePositionCarriesTheBallAndEndsOnTarget) {
  GameObject* platform = MakeBox({0.f, 0.f}, {6.f, 0.5f}, "Platform", RigidbodyType2D::Kinematic);
  platform->GetComponent<Collider2D>()->SetFriction(1.f);
  GameObject* ball = Rider(true);
  auto* rb = platform->GetComponent<Rigidbody2D>();
  StepPhysics(20);
  for (int i = 1; i <= 50; ++i) {
    // Steps of 0.04 and 0.02 m at 50 Hz are 2 m/s sideways and 1 m/s up, which friction has to
    // pass on to the ball.
    rb->MovePosition({0.04f * static_cast<float>(i), 0.02f * static_cast<float>(i)});
    StepPhysics(1);
    // An ASSERT, so the first step that misses its target ends the test instead of repeating the
    // failure fifty times.
    ASSERT_NEAR(rb->position().x, 0.04f * static_cast<float>(i), 1e-5f);
  }
  EXPECT_NEAR(X(platform), 2.f, 1e-4f) << "the Transform follows";
  EXPECT_NEAR(Y(platform), 1.f, 1e-4f);
  // MovePosition moves the body for a step but leaves no velocity behind for scripts to read.
  EXPECT_EQ(rb->velocity(), Vector2{});
  EXPECT_NEAR(X(ball), 2.f, 0.1f);
  // The start height of 0.76 plus the platform's rise of 1.
  EXPECT_NEAR(Y(ball), 1.76f, 0.05f);
  // A single step is enough to reach the whole 30 degrees, and the Transform has it after the same
  // step.
  rb->MoveRotation(30.f);
  StepPhysics(1);
  EXPECT_NEAR(rb->rotation(), 30.f, 1e-3f);
  EXPECT_NEAR(platform->transform()->eulerAngles().z, 30.f, 1e-3f);
}

TEST_F(PhysicsBodyTest, DynamicBodyRidesAlongWithAMovingParent) {
  // The carrier has no body or collider, so the ball can follow it only through the parent link,
  // not by contact.
  GameObject* carrier = GameObject::Create("Carrier");
  GameObject* ball = MakeBall({1.f, 2.f});
  ball->transform()->SetParent(carrier->transform());
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // Without gravity any movement of the ball comes from the carrier.
  rb->SetGravityScale(0.f);
  auto* mover = carrier->AddComponent<TransformMover>();
  mover->velocity = {3.f, 1.f};
  for (int i = 0; i < 60; ++i) World::Get().Frame(1.0 / 60.0);
  EXPECT_NEAR(X(carrier), 3.f, 1e-4f);
  // One second at (3, 1) takes the ball from (1, 2) to (4, 3).
  EXPECT_NEAR(X(ball), 4.f, 0.02f);
  EXPECT_NEAR(Y(ball), 3.f, 0.02f);
  EXPECT_NEAR(ball->transform()->localPosition().x, 1.f, 0.02f) << "it keeps its place on the carrier";
  EXPECT_LT(rb->velocity().Magnitude(), 0.01f) << "the carrier's motion is not added to its own velocity";

  // A jump of the carrier moves the ball the same way, without flinging it.
  carrier->transform()->SetPosition({40.f, 0.f, 0.f});
  // The mover stops, so the step that follows holds nothing but the jump. The ball keeps its
  // offset of 1 and lands at 41.
  mover->velocity = {};
  StepPhysics(1);
  EXPECT_NEAR(X(ball), 41.f, 0.02f);
  EXPECT_LT(rb->velocity().Magnitude(), 0.01f);
}

// The parent's motion has to go through the collision solver. Written straight into the position,
// it would take the ball to x = 6, beyond the wall.
TEST_F(PhysicsBodyTest, RidingBodyStillCollidesOnTheWay) {
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition({3.f, 0.f, 0.f});
  wall->AddComponent<BoxCollider2D>()->SetSize({0.5f, 4.f});
  GameObject* carrier = GameObject::Create("Carrier");
  GameObject* ball = MakeBall({0.f, 0.f});
  ball->transform()->SetParent(carrier->transform());
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
  carrier->AddComponent<TransformMover>()->velocity = {4.f, 0.f};
  for (int i = 0; i < 90; ++i) World::Get().Frame(1.0 / 60.0);  // the carrier goes 6 m
  // The wall's near face is at 3 - 0.25 = 2.75, so a ball of radius 0.5 stops with its centre near
  // 2.25. The carrier keeps pulling, which accounts for the slack.
  EXPECT_LT(X(ball), 2.35f) << "stopped at the wall (pressed a little into it) instead of passing through";
  EXPECT_GT(X(ball), 2.1f);
}

// Both ways of being carried apply at once here: the parent link and the contact with a moving
// platform. Added together they would lift the ball off or slide it forward.
TEST_F(PhysicsBodyTest, BallParentedToAPlatformMovedByTransformIsNotCarriedTwice) {
  GameObject* platform = MakeBox({0.f, 0.f}, {4.f, 0.5f}, "Platform", RigidbodyType2D::Kinematic);
  GameObject* ball = MakeBall({0.5f, 0.76f});
  StepPhysics(30);
  // Parented after it has settled, so the local position read next is its true resting place on
  // the platform.
  ball->transform()->SetParent(platform->transform());
  const Vector3 local = ball->transform()->localPosition();
  platform->AddComponent<TransformMover>()->velocity = {1.f, 1.5f};
  for (int i = 0; i < 120; ++i) World::Get().Frame(1.0 / 60.0);
  // Compared in the platform's space, where a ball carried exactly once does not move at all.
  const Vector3 now = ball->transform()->localPosition();
  EXPECT_NEAR(now.x, local.x, 0.05f);
  EXPECT_NEAR(now.y, local.y, 0.02f) << "rides on the platform, neither lifted off nor sunk in";
  EXPECT_LT(ball->GetComponent<Rigidbody2D>()->velocity().Magnitude(), 0.1f);
}

TEST_F(PhysicsBodyTest, ChildBodyRidesAParentBodyMovingInTheSimulation) {
  // A carrier driven by its velocity, the ball parented to it while standing on it: the ball
  // keeps its place on the carrier instead of being left behind (or rolling off).
  GameObject* carrier = MakeBox({0.f, 0.f}, {4.f, 0.5f}, "Carrier", RigidbodyType2D::Kinematic);
  GameObject* ball = MakeBall({1.f, 0.76f});
  StepPhysics(20);
  ball->transform()->SetParent(carrier->transform());
  const Vector3 local = ball->transform()->localPosition();
  auto* crb = carrier->GetComponent<Rigidbody2D>();
  // This time the parent moves inside the physics step by its own velocity, not by a script
  // writing its Transform.
  crb->SetVelocity({3.f, 1.f});
  StepPhysics(50);
  EXPECT_NEAR(X(carrier), 3.f, 1e-3f);
  EXPECT_NEAR(ball->transform()->localPosition().x, local.x, 0.01f);
  EXPECT_NEAR(ball->transform()->localPosition().y, local.y, 0.01f);
  EXPECT_LT(ball->GetComponent<Rigidbody2D>()->velocity().Magnitude(), 0.05f) << "its own velocity, relative to the carrier";

  // A turning parent swings the child round with it.
  crb->SetVelocity({});
  GameObject* wheel = MakeBall({10.f, 0.f}, 0.2f, "Wheel", RigidbodyType2D::Kinematic);
  GameObject* seat = MakeBall({12.f, 0.f}, 0.2f, "Seat");
  seat->transform()->SetParent(wheel->transform());
  // With no gravity and no contact, the parent's turn is all that moves the seat.
  seat->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
  seat->GetComponent<Rigidbody2D>()->SetAngularDrag(3.f);  // damping acts on its own spin only
  seat->GetComponent<Rigidbody2D>()->SetDrag(3.f);
  wheel->GetComponent<Rigidbody2D>()->SetAngularVelocity(90.f);
  StepPhysics(50);  // a quarter turn
  // The seat starts 2 m to the right of the wheel. A quarter turn at 90 degrees per second takes
  // it from (12, 0) to (10, 2), at the same distance.
  EXPECT_NEAR(X(seat), 10.f, 0.1f);
  EXPECT_NEAR(Y(seat), 2.f, 0.1f);
  EXPECT_NEAR(seat->transform()->localPosition().x, 2.f, 0.1f);
  EXPECT_NEAR(seat->transform()->eulerAngles().z, 90.f, 0.5f) << "and turns it with it";
}

TEST_F(PhysicsBodyTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
  GameObject* ball = MakeBall({0.f, 0.f});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0.f);
  rb->SetVelocity({1.f, 0.f});
  StepPhysics(5);
  ball->transform()->SetPosition({10.f, 5.f, 0.f});
  StepPhysics(1);
  // The step runs from the new place: 10 plus 1 m/s for 0.02 s. Had the jump been read as motion,
  // the velocity checked below would be huge.
  EXPECT_NEAR(X(ball), 10.02f, 1e-4f);
  EXPECT_NEAR(Y(ball), 5.f, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 1.f, 1e-5f);
  // Unlike a write to the Transform, which the body takes up in the next step, SetPosition changes
  // body and Transform at once, so no step is needed here.
  rb->SetPosition({-3.f, 0.f});
  EXPECT_EQ(rb->position(), Vector2(-3.f, 0.f));
  EXPECT_EQ(ball->transform()->position().xy(), Vector2(-3.f, 0.f)) << "both at once";
}

TEST_F(PhysicsBodyTest, RotationIsWrittenToTheTransformUnderARotatedParent) {
  GameObject* frame = GameObject::Create("Frame");
  frame->transform()->SetLocalEulerAngles({0.f, 0.f, 30.f});
  frame->transform()->SetPosition({5.f, 0.f, 0.f});
  GameObject* wheel = MakeBox({6.f, 0.f}, {1.f, 1.f}, "Wheel");
  wheel->transform()->SetParent(frame->transform());
  // Zero in the parent's space is 30 degrees in the world, so body and Transform differ until the
  // next step.
  wheel->transform()->SetLocalEulerAngles({});  // now turned with the frame
  auto* rb = wheel->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0.f);
  // Without damping the spin stays at 90 degrees per second, so one second gives exactly a quarter
  // turn.
  rb->SetAngularDrag(0.f);
  StepPhysics(1);
  EXPECT_NEAR(rb->rotation(), 30.f, 1e-3f) << "the body took the new rotation from the Transform";
  rb->SetAngularVelocity(90.f);
  StepPhysics(50);
  EXPECT_NEAR(rb->rotation(), 120.f, 0.01f);
  EXPECT_NEAR(wheel->transform()->eulerAngles().z, 120.f, 0.01f);
  // The body turns in world space to 30 + 90 = 120, and the parent's 30 has to be taken off again
  // when the local angle is written.
  EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 90.f, 0.01f);
  EXPECT_NEAR(X(wheel), 6.f, 1e-4f);
  EXPECT_NEAR(rb->angularVelocity(), 90.f, 1e-3f);
}

TEST_F(PhysicsBodyTest, MassForcesAndImpulses) {
  GameObject* box = MakeBox({0.f, 0.f}, {2.f, 1.f});
  auto* rb = box->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0.f);
  EXPECT_NEAR(rb->mass(), 1.f, 1e-6f) << "the set mass, whatever the size";
  rb->SetMass(4.f);
  rb->AddForce({8.f, 0.f}, ForceMode2D::Impulse);
  // An impulse acts at once, without a step: 8 N·s / 4 kg = 2 m/s.
  EXPECT_NEAR(rb->velocity().x, 2.f, 1e-5f);
  // A plain force waits for the step: 40 N / 4 kg × 0.02 s = 0.2 m/s.
  rb->AddForce({0.f, 40.f});  // N for one step of 0.02 s: 0.2 m/s
  StepPhysics(1);
  EXPECT_NEAR(rb->velocity().y, 0.2f, 1e-4f);
  StepPhysics(1);
  EXPECT_NEAR(rb->velocity().y, 0.2f, 1e-4f) << "a force lasts one step";

  rb->SetUseAutoMass(true);
  // A new density must be taken into the mass straight away while automatic mass is on.
  box->GetComponent<Collider2D>()->SetDensity(3.f);
  EXPECT_NEAR(rb->mass(), 6.f, 1e-4f) << "2 m² at 3 kg/m²";
  // A box's inertia about its centre: m (w² + h²) / 12.
  EXPECT_NEAR(rb->inertia(), 6.f * 5.f / 12.f, 1e-3f);
  rb->SetAngularVelocity(0.f);
  rb->AddTorque(2.5f, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->angularVelocity(), Mathf::Rad2Deg, 1e-2f) << "1 rad/s";

  // Brings back the 4 set by hand, so automatic mass must not overwrite the stored value.
  rb->SetUseAutoMass(false);
  rb->SetFreezeRotation(true);
  EXPECT_NEAR(rb->mass(), 4.f, 1e-6f) << "freezing the rotation keeps the set mass";
  EXPECT_EQ(rb->angularVelocity(), 0.f) << "and stops the spin";
  // The point is 1 m from the centre, so a body free to turn would start to spin.
  rb->AddForceAtPosition({0.f, 4.f}, {1.f, 0.f}, ForceMode2D::Impulse);
  EXPECT_EQ(rb->angularVelocity(), 0.f) << "a frozen body does not turn";
  EXPECT_NEAR(rb->velocity().y, 1.2f, 1e-4f) << "but it is pushed: 0.2 + 4 N·s / 4 kg";
}

TEST_F(PhysicsBodyTest, DragGravityScaleAndSimulatedSwitch) {
  GameObject* a = MakeBall({0.f, 0.f}, 0.5f, "A");
  GameObject* b = MakeBall({5.f, 0.f}, 0.5f, "B");
  GameObject* c = MakeBall({10.f, 0.f}, 0.5f, "C");
  a->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
  b->GetComponent<Rigidbody2D>()->SetGravityScale(-1.f);
  auto* rc = c->GetComponent<Rigidbody2D>();
  rc->SetDrag(5.f);
  StepPhysics(50);
  EXPECT_EQ(Y(a), 0.f);
  // A gravity scale of -1 turns the fall round: ½ × 9.81 m up in one second.
  EXPECT_NEAR(Y(b), 0.5f * 9.81f, 0.2f) << "falls up";
  // Terminal speed g / drag = 1.96 m/s, reached in a fraction of the second.
  EXPECT_NEAR(Y(c), -1.57f, 0.05f);
  EXPECT_NEAR(c->GetComponent<Rigidbody2D>()->velocity().y, -1.96f, 0.02f);

  rc->SetSimulated(false);
  // Kept so that the query can ask at the ball's own centre, where it would be found if it were
  // still simulated.
  const float heldAt = Y(c);
  EXPECT_EQ(Physics2D::OverlapPoint({10.f, heldAt}), nullptr) << "out of the simulation, out of queries";
  StepPhysics(10);
  EXPECT_EQ(Y(c), heldAt);
  rc->SetSimulated(true);
  StepPhysics(1);
  EXPECT_LT(Y(c), heldAt) << "it kept its velocity";
}

TEST_F(PhysicsBodyTest, SettingsMadeBeforeTheBodyExistsAreApplied) {
  GameObject* g = GameObject::Create("Late");
  // Inactive before the components are added, so the setters that follow have no simulated body to
  // write to and must keep their values.
  g->SetActive(false);
  g->AddComponent<CircleCollider2D>();
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetVelocity({3.f, 4.f});
  rb->SetAngularVelocity(45.f);
  rb->SetGravityScale(0.f);
  rb->SetMass(2.f);
  // 2 N·s / 2 kg adds 1 m/s to the 3 already set, so even an impulse has to be worked out before
  // the body is simulated.
  rb->AddForce({2.f, 0.f}, ForceMode2D::Impulse);
  EXPECT_EQ(rb->velocity(), Vector2(4.f, 4.f));
  g->SetActive(true);
  EXPECT_EQ(rb->velocity(), Vector2(4.f, 4.f));
  EXPECT_NEAR(rb->angularVelocity(), 45.f, 1e-4f);
  StepPhysics(50);
  // One second at 4 m/s, which shows that the stored velocity really drives the body and is not
  // just read back.
  EXPECT_NEAR(X(g), 4.f, 1e-3f);
  // Deactivating keeps the state for the next activation.
  g->SetActive(false);
  // Deactivating takes the body out of the simulation altogether, so the velocity read after
  // reactivation must have been kept by the component.
  EXPECT_EQ(Physics().bodyCount(), 0u);
  g->SetActive(true);
  EXPECT_NEAR(rb->velocity().x, 4.f, 1e-5f);
}

// Goes through the ways a collider's owner can change: a body added later, a nearer body added or
// removed, a new parent, and no body at all. A collider belongs to the nearest body at or above
// its object, and without one it is static.
TEST_F(PhysicsBodyTest, CollidersJoinTheNearestBodyWhateverTheOrder) {
  GameObject* g = GameObject::Create("Thing");
  auto* circle = g->AddComponent<CircleCollider2D>();
  GameObject* child = GameObject::Create("Part", g->transform());
  child->transform()->SetLocalPosition({1.f, 0.f, 0.f});
  auto* part = child->AddComponent<BoxCollider2D>();
  EXPECT_EQ(circle->attachedRigidbody(), nullptr) << "static until a body comes";
  auto* rb = g->AddComponent<Rigidbody2D>();
  // The new body takes over colliders that were there before it, on its own object and on the
  // child, without waiting for a step.
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  EXPECT_EQ(part->attachedRigidbody(), rb);
  EXPECT_EQ(rb->attachedColliders().size(), 2u);

  // A body of its own on the child takes the child's collider.
  auto* childBody = child->AddComponent<Rigidbody2D>();
  EXPECT_EQ(part->attachedRigidbody(), childBody);
  EXPECT_EQ(rb->attachedColliders().size(), 1u);

  // Moving the child under another object moves its collider to that body's care.
  Destroy(childBody);
  // The destroyed body is gone after a frame has run, so the child's collider is checked after it.
  World::Get().Frame(1.0 / 60.0);
  EXPECT_EQ(part->attachedRigidbody(), rb);
  GameObject* other = MakeBall({20.f, 0.f}, 0.5f, "Other");
  child->transform()->SetParent(other->transform());
  // A change of parent is taken up in the next physics step, unlike an added body, which takes its
  // colliders at once.
  StepPhysics(1);
  EXPECT_EQ(part->attachedRigidbody(), other->GetComponent<Rigidbody2D>());
  child->transform()->SetParent(nullptr);
  StepPhysics(1);
  EXPECT_EQ(part->attachedRigidbody(), nullptr);

  // Without its body the object's collider stays where it is, static.
  rb->SetGravityScale(0.f);
  Destroy(rb);
  World::Get().Frame(1.0 / 60.0);
  EXPECT_EQ(circle->attachedRigidbody(), nullptr);
  // The object has been falling during the earlier steps, so the query uses its current position,
  // not the origin.
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint(g->transform()->position().xy())), "Thing");
}

TEST_F(PhysicsBodyTest, ShapesFollowTheTransformsScaleAndOffset) {
  GameObject* g = GameObject::Create("Scaled");
  g->transform()->SetLocalScale({2.f, 3.f, 1.f});
  auto* box = g->AddComponent<BoxCollider2D>();
  box->SetOffset({1.f, 0.f});
  // The offset is scaled to 2 and the half width to 1, so the box spans 1 to 3 before the skin is
  // added.
  EXPECT_NEAR(box->bounds().min.x, 1.f - 0.01f, 1e-4f) << "offset 1 × 2, half size 0.5 × 2, skin 0.01";
  EXPECT_NEAR(box->bounds().max.x, 3.01f, 1e-4f);
  EXPECT_NEAR(box->bounds().max.y, 1.51f, 1e-4f);
  g->transform()->SetLocalScale({1.f, 1.f, 1.f});
  // The shape is rebuilt in a step, so the bounds are read after it: 1 + 0.5 + 0.01 = 1.51.
  StepPhysics(1);
  EXPECT_NEAR(box->bounds().max.x, 1.51f, 1e-4f) << "rebuilt after the scale changed";
  // Mirrored: the offset goes to the other side.
  g->transform()->SetLocalEulerAngles({0.f, 180.f, 0.f});
  StepPhysics(1);
  // Half a turn about y flips x, so the centre goes to -1 and the far edge to -1.51.
  EXPECT_NEAR(box->bounds().min.x, -1.51f, 1e-4f);
  auto* circle = GameObject::Create("Round")->AddComponent<CircleCollider2D>();
  circle->transform()->SetLocalScale({1.f, 4.f, 1.f});
  circle->SetRadius(0.25f);
  // 0.25 × 4 = 1, with no skin added, unlike the box.
  EXPECT_NEAR(circle->bounds().max.y, 1.f, 1e-4f) << "circles take the larger scale";
}

TEST_F(PhysicsBodyTest, BadShapeDataIsReportedAndLeftOut) {
  // Has to exist before the first bad shape is made, or its message would be missed.
  LogCapture logs;
  GameObject* g = GameObject::Create("Broken");
  auto* circle = g->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.f);
  EXPECT_EQ(circle->shapeCount(), 0);
  EXPECT_TRUE(logs.Contains("CircleCollider2D on \"Broken\""));
  auto* edge = g->AddComponent<EdgeCollider2D>();
  // A single point makes no segment, so the edge ends up with no shape.
  edge->SetPoints({{0.f, 0.f}});
  EXPECT_EQ(edge->shapeCount(), 0);
  EXPECT_TRUE(logs.Contains("EdgeCollider2D on \"Broken\": needs at least two points"));
  auto* box = g->AddComponent<BoxCollider2D>();
  // One zero side is enough to leave the box without an area, even though the other is 2.
  box->SetSize({0.f, 2.f});
  EXPECT_EQ(box->shapeCount(), 0);
  // The body comes last and collects three colliders without a single shape between them, and it
  // must still take part in the simulation.
  auto* rb = g->AddComponent<Rigidbody2D>();
  StepPhysics(3);
  EXPECT_LT(rb->position().y, 0.f) << "a body without shapes still falls";
}

}  // namespace
