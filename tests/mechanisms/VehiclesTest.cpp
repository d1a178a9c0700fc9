/*
 * Runs cars, shuttles, rafts, rope cars, ball carriers and water in simulated frames and checks
 * where bodies end up and how fast they move. Scenes are built in code: a test creates objects,
 * fills in component fields, runs a frame so the components start, then switches a vehicle or
 * steers the ball and lets time pass. Tests that loop over cases reset the world on each pass and
 * build it again. The rope car's sound and the water splashes use a sound fixture, because there
 * the effects heard are part of the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/EventDispatcher.h"
#include "core/EventStruct.h"
#include "data/Map.h"
#include "engine/i18n/Localization.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "mechanisms/BoachLevel.h"
#include "mechanisms/BoatCS.h"
#include "mechanisms/CarNormal.h"
#include "mechanisms/CarRope.h"
#include "mechanisms/CarSwitch.h"
#include "mechanisms/DriverPerent.h"
#include "mechanisms/MakeBallParent.h"
#include "mechanisms/MakeParent.h"
#include "mechanisms/MoveObstacle.h"
#include "mechanisms/MoveVelocity.h"
#include "mechanisms/SplashFX.h"
#include "mechanisms/StopCar.h"
#include "mechanisms/WaterEffects.h"
#include "mechanisms/WheelSpin.h"
#include "sound/AudioRecycle.h"
#include "tests/ball/BallScene.h"
#include "tests/sound/SoundTestSupport.h"

namespace {

using balltest::kFrame;

// car and carBody point at the vehicle built last, by Car or by the test itself. After a
// World::Reset they have to be set again before FrontX or a speed check uses them.
class VehiclesTest : public balltest::BallScene {
 protected:
  // A car body floating (no gravity) at `at`, 2 × 1, with sensor points at its ends, driven
  // right at `speed`.
  CarNormal* Car(Vector2 at, float speed, bool canMoveBack) {
    car = Box("Car", at, {2.f, 1.f});
    carBody = car->AddComponent<Rigidbody2D>();
    carBody->SetGravityScale(0.f);
    carBody->SetFreezeRotation(true);
    auto* mover = car->AddComponent<MoveVelocity>();
    mover->direction = {1.f, 0.f};
    mover->speed = speed;
    // moveVelocity is left unset here because the mover sits on the same object. The buffer test,
    // which keeps its mover on a child, has to assign the field by hand.
    auto* c = car->AddComponent<CarNormal>();
    GameObject* front = GameObject::Create("Front", car->transform());
    // The body reaches 1 unit to either side, so a sensor at 1.05 lies just outside the car's own
    // box and does not start within it.
    front->transform()->SetLocalPosition({1.05f, 0.f, 0.f});
    GameObject* back = GameObject::Create("Back", car->transform());
    back->transform()->SetLocalPosition({-1.05f, 0.f, 0.f});
    c->right = front;
    c->left = back;
    c->CanMoveBack = canMoveBack;
    return c;
  }
  float FrontX() const { return car->transform()->position().x + 1.f; }

  GameObject* car = nullptr;
  Rigidbody2D* carBody = nullptr;
};

TEST_F(VehiclesTest, ACarSlowsToAQuarterOnceAWallIsWithinItsSensorsReach) {
  CarNormal* c = Car({0.f, 2.f}, 2.f, false);
  Box("Wall", {8.5f, 2.f}, {1.f, 4.f});  // its face at x = 8
  Run(kFrame);
  c->OnOff(true);
  // lastFar is overwritten on each far frame and ends as the last speed before the slowdown.
  // firstNear is taken once, with 0 standing for not yet taken, which works because the car is
  // still moving then.
  float lastFar = 0.f, firstNear = 0.f;
  // The frame limit ends the loop if the car never gets there, and the 7.9 ends it just short of
  // the wall's face at 8.
  for (int i = 0; i < 300 && FrontX() < 7.9f; ++i) {
    World::Get().Frame(kFrame);
    const float gap = 8.f - FrontX();
    const float vx = carBody->velocity().x;
    // Frames close to the sensing limit are left out on both sides. The sensor sits 0.05 ahead of
    // the front and the speed changes between frames, so a sample there could show either speed.
    if (gap > CarNormal::kSenseDistance + 0.15f) lastFar = vx;
    else if (gap < CarNormal::kSenseDistance - 0.1f && firstNear == 0.f) firstNear = vx;
  }
  EXPECT_NEAR(lastFar, 2.f, 1e-3f) << "full speed while the way is clear";
  EXPECT_NEAR(firstNear, 0.5f, 1e-3f) << "a quarter once the wall is near";
  EXPECT_LT(FrontX(), 8.01f);
}

// Trigger zones ahead (a coin, a flag, the ball's hearing range) are not in a car's way.
TEST_F(VehiclesTest, ACarDrivesThroughTriggerZonesAtFullSpeed) {
  CarNormal* c = Car({0.f, 2.f}, 2.f, false);
  // The zone spans x = 2.5 to 5.5. The front starts at 1 and reaches about 3 after 60 frames, so
  // the car has both approached the zone and entered it when its speed is read.
  Box("Zone", {4.f, 2.f}, {3.f, 3.f}, 0.f, /*trigger=*/true);
  Run(kFrame);
  c->OnOff(true);
  for (int i = 0; i < 60; ++i) World::Get().Frame(kFrame);
  EXPECT_NEAR(carBody->velocity().x, 2.f, 1e-3f) << "still full speed inside the zone";
  EXPECT_GT(FrontX(), 2.9f) << "a second at 2 m/s";
}

TEST_F(VehiclesTest, ACarSwitchedOffStopsOrDrivesBack) {
  for (bool canMoveBack : {false, true}) {
    SCOPED_TRACE(canMoveBack ? "CanMoveBack" : "no CanMoveBack");
    World::Reset();
    // SetUp ran only once, before the loop, so each pass has to prepare the fresh world itself,
    // tween system included.
    World::Get().System<TweenSystem>();
    CarNormal* c = Car({0.f, 2.f}, 2.f, canMoveBack);
    Run(kFrame);
    c->OnOff(true);
    Run(0.5);
    const float x = car->transform()->position().x;
    c->OnOff(false);
    Run(0.5);
    if (canMoveBack) {
      EXPECT_NEAR(carBody->velocity().x, -2.f, 1e-3f);
      // Half a second at -2 covers about 1 unit; asking for 0.8 leaves some room for the
      // turn-round.
      EXPECT_LT(car->transform()->position().x, x - 0.8f);
    } else {
      EXPECT_EQ(carBody->velocity(), (Vector2{0.f, 0.f}));
      EXPECT_NEAR(car->transform()->position().x, x, 0.05f) << "stopped at once";
    }
  }
}

TEST_F(VehiclesTest, ASwitchedShuttleDrivesForwardWhenOnAndBackWhenOff) {
  // No sensors and no stop: off sends it home, the way a ferry between two banks works.
  car = Box("Shuttle", {0.f, 2.f}, {2.f, 1.f});
  carBody = car->AddComponent<Rigidbody2D>();
  carBody->SetGravityScale(0.f);
  carBody->SetFreezeRotation(true);
  auto* mover = car->AddComponent<MoveVelocity>();
  mover->direction = {0.f, 1.f};
  mover->speed = 1.5f;
  auto* shuttle = car->AddComponent<CarSwitch>();
  Run(kFrame);
  EXPECT_EQ(carBody->velocity(), (Vector2{0.f, 0.f})) << "it waits for its switch";
  IOnOffSwitch* device = shuttle;  // as the switches see it
  device->OnOff(true);
  Run(0.5);
  EXPECT_NEAR(carBody->velocity().y, 1.5f, 1e-3f);
  const float top = car->transform()->position().y;
  // Starting at y = 2, half a second at 1.5 brings it to about 2.75. The way back is checked in
  // the same manner, with 0.6 asked for out of 0.75.
  EXPECT_GT(top, 2.6f);
  device->OnOff(false);
  Run(0.5);
  EXPECT_NEAR(carBody->velocity().y, -1.5f, 1e-3f) << "off drives it back, it does not stop";
  EXPECT_LT(car->transform()->position().y, top - 0.6f);
  // A second off must not act as a toggle: the shuttle is already heading home and has to keep
  // both its direction and its speed.
  device->OnOff(false);
  Run(0.1);
  EXPECT_NEAR(carBody->velocity().y, -1.5f, 1e-3f) << "off again keeps it going home";
}

TEST_F(VehiclesTest, ACarsWheelsTurnWithItsSpeedAndStandWhenItStops) {
  CarNormal* c = Car({0.f, 2.f}, 2.f, false);
  GameObject* wheel = GameObject::Create("Wheel", car->transform());
  auto* spin = wheel->AddComponent<WheelSpin>();
  spin->radius = 0.4f;
  Run(kFrame);
  EXPECT_EQ(spin->TurnRate(), 0.f) << "a car at rest";
  c->OnOff(true);
  Run(0.5);
  // 2 units/s on a wheel of radius 0.4: 5 rad/s, clockwise going right.
  EXPECT_NEAR(spin->TurnRate(), -5.f * 57.29578f, 0.5f);
  c->OnOff(false);
  Run(kFrame);
  // Read one frame after the switch-off, when the car has stopped, so the angle can be compared
  // exactly with the one 0.3 s later.
  const float angle = wheel->transform()->localEulerAngles().z;
  Run(0.3);
  EXPECT_EQ(wheel->transform()->localEulerAngles().z, angle);
}

TEST_F(VehiclesTest, ALevelLabelShowsTheGlobalLevelNumber) {
  // The word comes from the localization table, so the expected label is right in whichever
  // language is active.
  const std::string word = Localization::Get("level");
  struct Case {
    const char* name;
    bool underMap;
    Theme theme;
    int levelMap;
    const char* number;
  };
  // levelMap counts from 0 within its theme, while the label counts from 1 over the whole game: 14
  // in the grass field gives 15, and 2 in the deep forest gives 33, so 30 levels come before that
  // theme.
  for (const Case& c : {Case{"grass field", true, Theme::GrassField, 14, "15"},
                        Case{"deep forest", true, Theme::Deep_Forest, 2, "33"},
                        Case{"not in a level", false, Theme::GrassField, 0, ""}}) {
    SCOPED_TRACE(c.name);
    World::Reset();
    GameObject* level = GameObject::Create("Level");
    if (c.underMap) {
      Map* map = level->AddComponent<Map>();
      map->SetTheme(c.theme);
      map->SetLevelMap(c.levelMap);
    }
    GameObject* sign = GameObject::Create("Sign", level->transform());
    Text* text = sign->AddComponent<Text>();
    text->SetText("keep");
    auto* label = sign->AddComponent<BoachLevel>();
    Run(kFrame);
    EXPECT_EQ(text->text, c.underMap ? word + " " + c.number : "keep") << "a label outside a level is left alone";
    // Outside a level the label supplies no value for MAP_LEVEL, and the placeholder then stays in
    // the text as it was written.
    const std::string built = Localization::ApplyParameters(
        "Level {MAP_LEVEL}", [&](std::string_view name) { return label->TrainLocalize(name); });
    EXPECT_EQ(built, c.underMap ? std::string("Level ") + c.number : "Level {MAP_LEVEL}");
    EXPECT_EQ(label->TrainLocalize("OTHER"), std::nullopt);
  }
}

TEST_F(VehiclesTest, VehiclesAreBackWhereTheyStartedWhenTheBallIsRevived) {
  // The ball fell off half-way: revived at the checkpoint before them, it must find them
  // waiting, or it has no way over.
  CarNormal* c = Car({0.f, 2.f}, 2.f, false);
  GameObject* raft = Box("Raft", {-10.f, 2.f}, {3.f, 0.4f});
  auto* raftBody = raft->AddComponent<Rigidbody2D>();
  raftBody->SetGravityScale(0.f);
  raft->AddComponent<DriverPerent>();
  Ball* ball = MakeBall({-20.f, 0.5f});
  Ground(30.f)->transform()->SetPosition({-20.f, -0.5f, 0.f});
  // This frame has to come before anything moves, so that the vehicles have started at the places
  // they are later sent back to.
  Run(kFrame);
  c->OnOff(true);
  raft->transform()->SetPosition({-6.f, 2.f, 0.f});  // where the ball drove it
  Run(1.0);
  ASSERT_GT(car->transform()->position().x, 1.5f);
  // The ball rides the car when the fall happens: it is let go, not dragged home with it.
  ball->transform()->SetParent(car->transform(), true);
  EventDispatcher::Dispatch(EventStruct::ReLife{});
  // Checked with no frame in between: the ball has to be let go during the dispatch itself. If it
  // were still a child when the car is put back, it would be carried along.
  EXPECT_EQ(ball->transform()->parent(), nullptr);
  Run(0.2);
  EXPECT_NEAR(car->transform()->position().x, 0.f, 1e-3f);
  EXPECT_EQ(carBody->velocity(), (Vector2{0.f, 0.f})) << "stopped until its switch drives it again";
  EXPECT_NEAR(raft->transform()->position().x, -10.f, 1e-3f);
  EXPECT_NEAR(raftBody->velocity().x, 0.f, 1e-3f);
}

TEST_F(VehiclesTest, ABufferSwitchesOffTheCarThatRunsIntoIt) {
  // The car's chassis is a part of the car: the buffer switches the car it belongs to.
  GameObject* root = GameObject::Create("Car");
  CarNormal* c = root->AddComponent<CarNormal>();
  GameObject* chassis = Box("Chassis", {0.f, 2.f}, {2.f, 1.f});
  chassis->transform()->SetParent(root->transform(), true);
  auto* rb = chassis->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.f);
  auto* mover = chassis->AddComponent<MoveVelocity>();
  mover->speed = 3.f;
  c->moveVelocity = mover;
  // The buffer's near face is at x = 4.75 and the chassis reaches 1 ahead of its centre, so
  // contact comes with the centre near 3.75. That is why the final check asks for less than 4.
  Box("Buffer", {5.f, 2.f}, {0.5f, 2.f})->AddComponent<StopCar>();
  Run(kFrame);
  c->OnOff(true);
  // Without this check the wait below could succeed at once on a car that had never started.
  ASSERT_TRUE(mover->Move);
  ASSERT_TRUE(RunUntil([&] { return !mover->Move; }, 3.0)) << "never switched off";
  EXPECT_LT(chassis->transform()->position().x, 4.f);
}

TEST_F(VehiclesTest, TheBallRidesACarrierAndIsLetGoWhenItLeavesIt) {
  GameObject* deck = Box("Deck", {0.f, 0.f}, {4.f, 0.4f});
  auto* rb = deck->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  deck->AddComponent<MakeBallParent>();
  Ball* ball = MakeBall({0.f, 1.f});
  ASSERT_TRUE(RunUntil([&] { return ball->transform()->parent() == deck->transform(); }, 1.0));
  EXPECT_TRUE(ball->IsCarried()) << "the fall-out zone leaves a carried ball alone";
  EXPECT_EQ(ball->transform()->localPosition().z, 0.f);
  // Sixty frames of 0.05 shift the deck by 3 units. The deck is moved through its transform, so
  // the ball follows as its child and needs no push from friction.
  for (int i = 0; i < 60; ++i) {
    deck->transform()->SetPosition(deck->transform()->position() + Vector3{0.05f, 0.f, 0.f});
    World::Get().Frame(kFrame);
  }
  EXPECT_NEAR(ball->transform()->position().x, 3.f, 0.3f) << "it went along";
  EXPECT_EQ(ball->transform()->parent(), deck->transform());
  // Taking off lets it go.
  ball->BallMove()->JumpAddForce(1.f);
  ASSERT_TRUE(RunUntil([&] { return ball->transform()->parent() == nullptr; }, 0.5));
  EXPECT_FALSE(ball->IsCarried());
  // A ball let go by a carrier must come away with its own size, so its local scale has to be
  // exactly one once it has no parent.
  EXPECT_EQ(ball->transform()->localScale(), Vector3::one());
}

TEST_F(VehiclesTest, ACarrierPicksUpOnlyWhatLandsOnIt) {
  struct Case {
    const char* name;
    Vector2 at;
    Vector2 velocity;
    bool adopted;
  };
  // Each crate has 0.9 units to go before it touches the deck. At speed 6 the rising one gets
  // there in 0.15 s, and under ordinary gravity the falling one needs about 0.43 s, both inside
  // the 0.6 s run.
  for (const Case& c : {Case{"from above", {0.f, 1.5f}, {0.f, 0.f}, true},
                        Case{"from below", {0.f, -1.5f}, {0.f, 6.f}, false}}) {
    SCOPED_TRACE(c.name);
    World::Reset();
    World::Get().System<TweenSystem>();
    GameObject* deck = Box("Deck", {0.f, 0.f}, {4.f, 0.4f});
    deck->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    deck->AddComponent<MakeParent>();
    GameObject* crate = Box("Crate", c.at, {0.8f, 0.8f});
    auto* crateBody = crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<MoveObstacle>();
    // Gravity is taken off the rising crate so that it meets the underside at its full speed.
    if (c.velocity.y > 0.f) crateBody->SetGravityScale(0.f);
    Run(kFrame);
    // Given only after the first frame, so the carrier and the crate have started before the crate
    // sets off.
    crateBody->SetVelocity(c.velocity);
    Run(0.6);
    EXPECT_EQ(crate->transform()->parent() == deck->transform(), c.adopted);
  }
}

TEST_F(VehiclesTest, ARaftMovesAlongItsOwnWayWhileSteeredAndNotAgainstABound) {
  for (bool atBound : {false, true}) {
    SCOPED_TRACE(atBound ? "against a bound" : "free");
    World::Reset();
    World::Get().System<TweenSystem>();
    GameObject* raft = Box("Raft", {0.f, 0.f}, {3.f, 0.4f});
    auto* rb = raft->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    rb->SetFreezeRotation(true);
    // The raft is made heavy so that the rolling ball hardly shifts it, and the distance measured
    // comes from the raft's own drive.
    rb->SetMass(100.f);
    auto* driver = raft->AddComponent<DriverPerent>();
    driver->direction = {2.f, 0.f};
    // The bank's near face is at x = 1.5, exactly where the raft ends. It is a trigger and cannot
    // block the raft physically, so a raft that stays put does so because of the Bound tag.
    if (atBound) Box("Bank", {1.5f + 0.5f, 0.f}, {1.f, 1.f}, 0.f, true)->tag = "Bound";
    Ball* ball = MakeBall({0.f, 1.f});
    ASSERT_TRUE(RunUntil([&] { return driver->IsMoving(); }, 1.0)) << "the ball came aboard";
    EXPECT_EQ(driver->IsGround(), atBound);
    const float x = raft->transform()->position().x;
    // Held to the left: the raft still goes its own way.
    ball->BallMove()->MoveLeft();
    Run(0.3);  // before it rolls off the raft's end
    if (atBound) {
      EXPECT_NEAR(raft->transform()->position().x, x, 0.05f);
      EXPECT_FALSE(driver->IsActivePerent());
    } else {
      // 2 units/s for 0.3 s gives the 0.6, to the right although the ball is steered left.
      // Steering decides whether the raft is driven, and its direction field decides where to.
      EXPECT_NEAR(raft->transform()->position().x, x + 0.6f, 0.1f);
      EXPECT_EQ(ball->transform()->parent(), raft->transform());
    }
    ball->BallMove()->Stop();
    const float stopped = raft->transform()->position().x;
    Run(0.3);
    EXPECT_NEAR(raft->transform()->position().x, stopped, 0.05f) << "no direction held, no drive";
  }
}

TEST_F(VehiclesTest, AFloatingRaftKeepsToTheWaterWhileItIsDriven) {
  // A pool whose surface is at y = 0; the ball sinks in it, the raft floats.
  GameObject* water = Box("Water", {0.f, -3.f}, {40.f, 6.f}, 0.f, true);
  water->tag = "Water";
  auto* buoy = water->AddComponent<BuoyancyEffector2D>();
  buoy->surfaceLevel = 0.f;
  buoy->density = 1.f;
  buoy->linearDrag = 1.5f;
  GameObject* raft = Box("Raft", {0.f, 0.1f}, {4.f, 0.6f});
  auto* rb = raft->AddComponent<Rigidbody2D>();
  // As the shipped raft: heavy under the water's push, so that it sits stiffly.
  rb->SetMass(0.8f);
  rb->SetGravityScale(15.f);
  rb->SetDrag(8.f);
  rb->SetFreezeRotation(true);
  auto* driver = raft->AddComponent<DriverPerent>();
  driver->direction = {2.f, 0.f};
  // The post at its front that keeps a ball pushing ahead aboard.
  Box("Post", {1.85f, 0.7f}, {0.3f, 0.7f})->transform()->SetParent(raft->transform(), true);
  Run(1.5);
  // The resting heights, first empty and then laden, are measured once the raft has settled. Later
  // checks compare with them and not with fixed numbers, so they hold wherever the buoyancy
  // balances.
  const float empty = raft->transform()->position().y;
  EXPECT_GT(empty, 0.f) << "it floats high with nobody aboard";
  EXPECT_LT(empty, 0.3f);
  Ball* ball = MakeBall({-1.f, 1.2f});
  ASSERT_TRUE(RunUntil([&] { return driver->IsMoving(); }, 1.0)) << "the ball came aboard";
  Run(1.0);
  const float laden = raft->transform()->position().y;
  EXPECT_LT(laden, empty - 0.02f) << "it dips under the ball";
  EXPECT_GT(laden, -0.3f) << "and still holds it above the water";
  const float x = raft->transform()->position().x;
  ball->BallMove()->MoveRight();
  // Both start far outside the possible range, so the first frame's height replaces each of them.
  float low = 10.f, high = -10.f;
  for (int i = 0; i < 45; ++i) {  // 0.75 s
    World::Get().Frame(kFrame);
    low = std::min(low, raft->transform()->position().y);
    high = std::max(high, raft->transform()->position().y);
  }
  // Its way at 2 units/s for 0.75 s, and a little more from the ball leaning on its post.
  const float moved = raft->transform()->position().x - x;
  // The drive alone gives 2 × 0.75 = 1.5, so the window from 1.4 to 1.9 leaves the ball's push
  // against the post up to about 0.4.
  EXPECT_GT(moved, 1.4f) << "driven at its own speed";
  EXPECT_LT(moved, 1.9f);
  EXPECT_GT(low, laden - 0.2f) << "driving does not push it under";
  EXPECT_LT(high, laden + 0.2f) << "nor lift it out";
  EXPECT_EQ(ball->transform()->parent(), raft->transform());
  // The raft is 4 long, so a ball centre within 1.9 of the raft's centre is still above the deck.
  EXPECT_NEAR(ball->transform()->position().x - raft->transform()->position().x, 0.f, 1.9f) << "still aboard";
  ball->BallMove()->Stop();
  Run(0.5);
  EXPECT_LT(std::fabs(rb->velocity().x), 0.05f) << "let go, it lies moored instead of drifting on";
  EXPECT_GT(ball->transform()->position().y, raft->transform()->position().y);
}

TEST_F(VehiclesTest, ARopeCarRunsDownItsCableWithItsCabinAndStopsAtTheBuffer) {
  // A cable falling 0.1 per unit; the buffer near its low end.
  GameObject* cable = GameObject::Create("Cable");
  // The line through these points is y = -0.1x, the slope that the wheel heights below are worked
  // out from.
  cable->AddComponent<EdgeCollider2D>()->SetPoints({{-2.f, 0.2f}, {20.f, -2.f}});
  GameObject* root = GameObject::Create("RopeCar");
  auto* rope = root->AddComponent<CarRope>();
  Rigidbody2D* wheels[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* w = GameObject::Create(i ? "WheelL" : "WheelR", root->transform());
    const float wx = i ? -0.6f : 0.6f;
    // Sets each wheel its radius of 0.3 plus 0.01 above the cable. For the front one at x = 0.6
    // that is -0.06 + 0.31 = 0.25, so it starts just clear of the cable and not inside it.
    w->transform()->SetPosition({wx, -0.1f * wx + 0.31f, 0.f});
    wheels[i] = w->AddComponent<Rigidbody2D>();
    wheels[i]->SetFreezeRotation(true);
    wheels[i]->SetDrag(0.35f);
    auto* pulley = w->AddComponent<CircleCollider2D>();
    pulley->SetRadius(0.3f);
    // With rotation frozen and no friction, the slope alone pulls the wheels along.
    pulley->SetSharedMaterial(PhysicsMaterial2D{0.f, 0.f});  // they slide on the cable
  }
  rope->wheelR = wheels[0];
  rope->wheelL = wheels[1];
  GameObject* cabin = Box("Cabin", {0.f, -2.3f}, {2.8f, 0.2f});
  cabin->transform()->SetParent(root->transform(), true);
  auto* cabinBody = cabin->AddComponent<Rigidbody2D>();
  cabinBody->SetBodyType(RigidbodyType2D::Kinematic);
  rope->cabin = cabinBody;
  Box("Buffer", {8.f, -0.2f}, {0.3f, 0.8f})->AddComponent<StopCar>();
  Run(0.5);
  EXPECT_NEAR(cabin->transform()->position().x, 0.f, 1e-4f) << "held at the start until switched on";
  // Measures the cabin from the midpoint of the two wheels. An unchanged offset means the
  // kinematic cabin follows its pulleys, whatever distance they have run.
  auto offset = [&] {
    return cabin->transform()->position().xy() - (wheels[0]->position() + wheels[1]->position()) * 0.5f;
  };
  const Vector2 hang = offset();
  rope->OnOff(true);
  Run(2.0);
  EXPECT_GT(cabin->transform()->position().x, 1.2f) << "it ran down the cable";
  EXPECT_NEAR(offset().x, hang.x, 0.1f) << "the cabin hangs under its pulleys";
  EXPECT_NEAR(offset().y, hang.y, 0.1f);
  ASSERT_TRUE(RunUntil([&] { return !rope->status; }, 10.0)) << "the buffer stops it";
  EXPECT_EQ(wheels[0]->bodyType(), RigidbodyType2D::Static);
  const float stopped = cabin->transform()->position().x;
  Run(0.5);
  EXPECT_NEAR(cabin->transform()->position().x, stopped, 0.05f);
  // The front pulley's centre is 0.6 ahead of the cabin and its radius is 0.3. With the buffer's
  // near face at 7.85, the cabin should stop near 6.95, below the limit of 7.1.
  EXPECT_LT(stopped, 8.f - 0.6f - 0.3f) << "stopped where the front pulley met the buffer";
  // Revival has to undo both the travel and the release: the cabin returns to x = 0 and the wheels
  // are static again until the next switch-on.
  EventDispatcher::Dispatch(EventStruct::ReLife{});
  Run(0.5);
  EXPECT_NEAR(cabin->transform()->position().x, 0.f, 1e-3f) << "back at the top of its cable, locked";
  EXPECT_EQ(wheels[1]->bodyType(), RigidbodyType2D::Static);
}

// Adds nothing of its own to the sound fixture; it only gives the rope car's sound test a suite
// name of its own.
class RopeCarTest : public soundtest::SoundFixture {};

TEST_F(RopeCarTest, TheRopeCarReleasesItsWheelsAndStartsItsSoundOnce) {
  soundtest::AddClip("rope_run", 1.0);
  SoundManager* sounds = MakeManager();
  GameObject* carObj = GameObject::Create("RopeCar");
  GameObject* wheels[2];
  for (int i = 0; i < 2; ++i) {
    wheels[i] = GameObject::Create(i ? "WheelL" : "WheelR", carObj->transform());
    wheels[i]->AddComponent<Rigidbody2D>();
    wheels[i]->AddComponent<CircleCollider2D>();
  }
  auto* rope = carObj->AddComponent<CarRope>();
  rope->wheelR = wheels[0]->GetComponent<Rigidbody2D>();
  rope->wheelL = wheels[1]->GetComponent<Rigidbody2D>();
  rope->soundMove = "rope_run";
  soundtest::Step();
  EXPECT_EQ(rope->wheelR->bodyType(), RigidbodyType2D::Static);
  // Counts the sources under the manager that are in use and hold the rope clip. Free sources are
  // passed over, because one waiting for reuse may still name its last clip.
  auto playing = [&] {
    int n = 0;
    for (Transform* t : sounds->posAudioSound->Children())
      if (const AudioRecycle* p = t->gameObject()->GetComponent<AudioRecycle>(); p && !p->IsFree() && p->Clip() == "rope_run")
        ++n;
    return n;
  };
  rope->OnOff(true);
  // The second on without an off between must neither start another sound nor disturb the wheels
  // that have already been released.
  rope->OnOff(true);
  soundtest::Step(3);
  EXPECT_EQ(playing(), 1) << "switched on twice, one sound";
  EXPECT_EQ(rope->wheelL->bodyType(), RigidbodyType2D::Dynamic);
  rope->OnOff(false);
  soundtest::Step(3);
  EXPECT_EQ(playing(), 0);
  EXPECT_EQ(rope->wheelL->bodyType(), RigidbodyType2D::Static);
  // Switching on after an off has to bring the sound back, so the guard against a second sound
  // must be cleared when the car stops.
  rope->OnOff(true);
  soundtest::Step(3);
  EXPECT_EQ(playing(), 1);
}

// Fixture with a shallow pool and four splashes made in advance. Body drops in a crate or a boat
// with a chosen mass and speed, and the tests read the count and the last splash from the water
// effects.
class WaterTest : public soundtest::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    World::Get().System<TweenSystem>();
    // A pool 20 wide whose surface is at y = 0.
    water = GameObject::Create("Water");
    water->tag = "Water";
    water->transform()->SetPosition({0.f, -2.f, 0.f});
    auto* area = water->AddComponent<BoxCollider2D>();
    area->SetSize({20.f, 4.f});
    area->SetIsTrigger(true);
    // The water is kept inactive while it is put together, so its components wake with the splash
    // prefab, the pool size and the range already set.
    water->SetActive(false);
    auto* buoy = water->AddComponent<BuoyancyEffector2D>();
    buoy->surfaceLevel = 0.f;
    GameObject* splash = GameObject::Create("Splash", water->transform());
    splash->SetActive(false);
    splash->AddComponent<ParticleSystem>()->playOnAwake = false;
    splash->AddComponent<AudioSource>();
    splash->AddComponent<SplashFX>();
    effects = water->AddComponent<WaterEffects>();
    effects->SplashFXPrefab = splash;
    effects->SplashFXPrecache = 4;
    // A range of 0 keeps the surface still at y = 0, so the splash tests can rely on its height.
    // The bobbing test sets a range of its own.
    effects->FloatingRange = 0.f;
    water->SetActive(true);
  }
  // A box body of `mass` at `at` moving at `velocity`, no gravity.
  Rigidbody2D* Body(Vector2 at, float mass, Vector2 velocity, bool boat = false) {
    GameObject* go = GameObject::Create(boat ? "Boat" : "Crate");
    go->transform()->SetPosition({at.x, at.y, 0.f});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    rb->SetMass(mass);
    go->AddComponent<BoxCollider2D>()->SetSize({boat ? 4.f : 1.f, 1.f});
    if (boat) go->AddComponent<BoatCS>();
    // The step lets the new body and its components start before it gets its speed, so it begins
    // to move from exactly the place asked for.
    soundtest::Step();
    rb->SetVelocity(velocity);
    return rb;
  }

  GameObject* water = nullptr;
  WaterEffects* effects = nullptr;
};

TEST_F(WaterTest, TheWaterKeepsAPoolOfSplashesAndBobsItsSurface) {
  EXPECT_EQ(effects->SplashCache().size(), 4u);
  effects->FloatingRange = 0.6f;
  effects->FloatingSpeed = 1.f;
  float low = 1.f, high = -1.f;
  for (int i = 0; i < 60; ++i) {
    soundtest::Step();
    const float s = water->GetComponent<BuoyancyEffector2D>()->surfaceLevel;
    low = std::min(low, s);
    high = std::max(high, s);
  }
  // The surface only dips below the recorded level: with a range of 0.6 it moves between 0 and
  // -0.6, not 0.6 to either side. Sixty steps are enough to meet both ends.
  EXPECT_NEAR(high, 0.f, 0.02f) << "the recorded level is the top of a bob";
  EXPECT_NEAR(low, -0.6f, 0.02f);
}

TEST_F(WaterTest, ASplashNeedsEnoughPowerAndPlaysAtTheBottomOfWhatFellIn) {
  struct Case {
    const char* name;
    float mass;
    float speed;
    bool splash;
  };
  // Power = mass × 0.1 × downward speed; the threshold is 0.1.
  for (const Case& c : {Case{"light and slow", 0.5f, 1.f, false}, Case{"just under", 1.f, 0.9f, false},
                        Case{"heavy", 2.f, 6.f, true}}) {
    SCOPED_TRACE(c.name);
    const int before = effects->SplashCount();
    Rigidbody2D* rb = Body({3.f, 0.8f}, c.mass, {0.f, -c.speed});
    soundtest::StepSeconds(0.3);
    EXPECT_EQ(effects->SplashCount() > before, c.splash);
    if (c.splash) {
      const SplashFX* fx = effects->LastSplash();
      ASSERT_NE(fx, nullptr);
      const float power = c.mass * 0.1f * c.speed;
      EXPECT_NEAR(fx->LastScale(), power, 0.1f);
      // Volume equals the scale and pitch is its inverse, so a bigger splash is louder and deeper:
      // a scale of 1.2 gives a pitch of about 0.83.
      EXPECT_NEAR(fx->LastVolume(), fx->LastScale(), 1e-5f);
      EXPECT_NEAR(fx->LastPitch(), 1.f / fx->LastScale(), 1e-5f);
      EXPECT_NEAR(fx->transform()->position().x, 3.f, 0.01f);
      EXPECT_LT(fx->transform()->position().y, 0.f) << "below the body's bottom as it touched the water";
    }
    ::Destroy(rb->gameObject());
    soundtest::Step();
  }
}

TEST_F(WaterTest, ABoatThrowsABowWaveAtItsFrontEdgeEveryStep) {
  Rigidbody2D* boat = Body({-5.f, 0.f}, 1.f, {3.f, 0.f}, true);
  const int before = effects->SplashCount();
  soundtest::Step(6);  // 0.1 s: five physics steps
  // About five physics steps fit into the six frames, one wave each. Asking for four allows for
  // how physics steps and frames line up.
  EXPECT_GE(effects->SplashCount() - before, 4);
  const SplashFX* fx = effects->LastSplash();
  ASSERT_NE(fx, nullptr);
  // The boat is 4 wide, so its edge is 2 ahead of its centre. Less the trim of 1, the wave belongs
  // 1 unit ahead.
  const float front = boat->transform()->position().x + 2.f - 1.f;  // half its width, less the boat trim
  EXPECT_NEAR(fx->transform()->position().x, front, 0.1f);
  EXPECT_NEAR(fx->LastScale(), 0.5f, 1e-3f) << "3 units per second is past the strongest bow wave";
  // Slower than 2 units per second: no bow wave.
  boat->SetVelocity({1.5f, 0.f});
  // One step passes at the new speed before the count is taken, so a wave still due from the fast
  // run is not held against the slow one.
  soundtest::Step();
  const int slow = effects->SplashCount();
  soundtest::Step(6);
  EXPECT_EQ(effects->SplashCount(), slow);
}

// Uses a boat and a crate with the same mass and speed as those that do splash in the tests above,
// so the sound setting is what makes the difference.
TEST_F(WaterTest, NoSplashPlaysWithTheSoundOff) {
  Settings().OnSound = false;
  Body({-5.f, 0.f}, 1.f, {3.f, 0.f}, true);
  Body({3.f, 0.8f}, 2.f, {0.f, -6.f});
  soundtest::StepSeconds(0.3);
  EXPECT_EQ(effects->SplashCount(), 0);
  // Asks the pooled effects themselves as well, which would reveal a splash that played without
  // being counted.
  for (const Ref<SplashFX>& fx : effects->SplashCache()) EXPECT_EQ(fx->Plays(), 0);
}

}  // namespace
