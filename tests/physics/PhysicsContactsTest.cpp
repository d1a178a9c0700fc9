// Contact and trigger events: order, data, and what happens when colliders, bodies and
// objects change or go away in the middle of a contact.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/physics/PhysicsScene.h"

using namespace physics_test;

namespace {

// Each test builds a small scene, hangs recorders on the objects, steps physics and compares the
// text the hooks wrote. The recorders of both sides append to one shared log, so the order of its
// lines is the order of delivery across objects as well as within one. The recorders' own lists,
// such as collisions, hold the event data that the text leaves out.
class PhysicsContactTest : public PhysicsFixture {
 protected:
  // Passed to the recorders, which write to it for as long as they live. Tests clear it between
  // phases so that an exact comparison covers only the steps since; the recorders' collisions
  // lists are not emptied by that.
  std::vector<std::string> log;

  // Lines of the log that mention `what`, in order.
  std::vector<std::string> Lines(const std::string& what) const {
    // A plain substring match, so spaces and hyphens matter: " enter " finds "Ball enter Ground"
    // but not "Ball trigger-enter Zone", while "enter" finds both.
    std::vector<std::string> out;
    for (const auto& l : log)
      if (l.find(what) != std::string::npos) out.push_back(l);
    return out;
  }
  // Steps until the log gains a line, at most `limit` steps; true when it did.
  bool StepUntil(const std::string& line, int limit = 200) {
    // The check comes before the step, so a line already in the log returns true at once without
    // stepping. To wait for the same event a second time, clear the log first. On success no
    // further step is taken, so the log ends with the events of the step that brought the line.
    for (int i = 0; i < limit; ++i) {
      if (std::find(log.begin(), log.end(), line) != log.end()) return true;
      StepPhysics(1);
    }
    // The loop looks only before each step, so what the last step logged is seen here.
    return std::find(log.begin(), log.end(), line) != log.end();
  }
};

// Takes its own copy, so the caller's log stays whole. Tests use it to drop stays where only the
// changes of state matter. The word is matched anywhere in the line, object names included.
std::vector<std::string> Without(std::vector<std::string> lines, const std::string& word) {
  // remove_if moves the kept lines forward in their old order and erase cuts the tail, so the
  // result can still be compared for order.
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(word) != std::string::npos; }),
              lines.end());
  return lines;
}

TEST_F(PhysicsContactTest, LandingBeginsStaysAndEndsOnBothSidesInOrder) {
  GameObject* ground = MakeGround(0.f);
  GameObject* ball = MakeBall({0.f, 2.f});
  ContactRecorder* groundRec = Record(ground, log);
  ContactRecorder* ballRec = Record(ball, log);

  ASSERT_TRUE(StepUntil("Ball enter Ground"));
  // The ground's collider was made first, so its side hears each event first.
  ASSERT_EQ(log.size(), 2u);
  // Exactly two lines also means that the step which begins a contact sends an enter and no stay.
  EXPECT_EQ(log[0], "Ground enter Ball");
  EXPECT_EQ(log[1], "Ball enter Ground");

  StepPhysics(10);
  // Ten steps after the enter give ten stays, one for each step on each side.
  EXPECT_EQ(groundRec->Count("stay Ball"), 10);
  EXPECT_EQ(ballRec->Count("stay Ground"), 10);
  EXPECT_EQ(ballRec->Count("enter Ground"), 1);

  // Moving the body ends nothing by itself; the exits come out of the next step, which finds the
  // pair apart. They are the last two lines, so that step adds no stay after them.
  ball->GetComponent<Rigidbody2D>()->SetPosition({0.f, 3.f});
  StepPhysics(1);
  EXPECT_EQ(log[log.size() - 2], "Ground exit Ball");
  EXPECT_EQ(log.back(), "Ball exit Ground");
  const size_t before = log.size();
  StepPhysics(3);
  EXPECT_EQ(log.size(), before) << "nothing after the exit while apart";
}

TEST_F(PhysicsContactTest, CollisionDataDescribesTheOtherSideAndPointsAtTheReceiver) {
  GameObject* ground = MakeGround(0.f);
  // Off centre on purpose: a contact point at x = 0.3 cannot be confused with the origin or with
  // the ground's position.
  GameObject* ball = MakeBall({0.3f, 1.3f});
  ContactRecorder* groundRec = Record(ground, log);
  ContactRecorder* ballRec = Record(ball, log);
  ASSERT_TRUE(StepUntil("Ball enter Ground"));

  // The first recorded collision is the enter. This and `theirs` below are references into the
  // recorders' lists, so both are read only before the next step adds to those lists.
  const Collision2D& mine = ballRec->collisions.front();
  EXPECT_EQ(mine.collider, ground->GetComponent<Collider2D>());
  // The plain names mean the other side and the "other" names mean the receiver: for the ball,
  // collider is the ground's and otherCollider its own.
  EXPECT_EQ(mine.otherCollider, ball->GetComponent<Collider2D>());
  EXPECT_EQ(mine.rigidbody, nullptr) << "the ground has no body";
  EXPECT_EQ(mine.otherRigidbody, ball->GetComponent<Rigidbody2D>());
  EXPECT_EQ(mine.gameObject, ground);
  EXPECT_EQ(mine.transform, ground->transform());
  ASSERT_GE(mine.contactCount, 1);
  EXPECT_NEAR(mine.GetContact(0).normal.x, 0.f, 1e-4f);
  EXPECT_NEAR(mine.GetContact(0).normal.y, 1.f, 1e-4f) << "from the ground towards the ball";
  EXPECT_NEAR(mine.GetContact(0).point.x, 0.3f, 1e-3f);
  EXPECT_NEAR(mine.GetContact(0).point.y, 0.f, 0.02f);
  EXPECT_LT(mine.GetContact(0).separation, 0.01f);
  // It fell 0.8 m before touching: about 4 m/s, as the ground approaches it.
  EXPECT_GT(mine.relativeVelocity.y, 3.5f);
  // The sign shows the order of subtraction, the other side's velocity minus the receiver's: 0 -
  // (-4) = +4 for the ball.
  EXPECT_LT(mine.relativeVelocity.y, 4.5f);
  EXPECT_EQ(mine.contacts().size(), static_cast<size_t>(mine.contactCount));

  const Collision2D& theirs = groundRec->collisions.front();
  EXPECT_EQ(theirs.collider, ball->GetComponent<Collider2D>());
  EXPECT_EQ(theirs.rigidbody, ball->GetComponent<Rigidbody2D>());
  EXPECT_EQ(theirs.otherRigidbody, nullptr);
  EXPECT_EQ(theirs.gameObject, ball);
  EXPECT_NEAR(theirs.GetContact(0).normal.y, -1.f, 1e-4f) << "from the ball towards the ground";
  // Both sides describe the same moment, so the ground gets the same vector with its sign turned.
  EXPECT_EQ(theirs.relativeVelocity, -mine.relativeVelocity);
  StepPhysics(1);
  // Read from the stay after the enter, when the solver has had to carry the ball.
  EXPECT_GT(groundRec->collisions.back().GetContact(0).normalImpulse, 0.f) << "the ground holds the ball up";

  // Resting contact: the relative velocity is read after the step, so it dies away.
  StepPhysics(20);
  EXPECT_LT(ballRec->collisions.back().relativeVelocity.Magnitude(), 0.05f);
  ball->GetComponent<Rigidbody2D>()->SetPosition({0.f, 3.f});
  StepPhysics(1);
  // A handler that shares code between stays and exits has to look at contactCount before it asks
  // for a point.
  EXPECT_EQ(ballRec->collisions.back().contactCount, 0) << "exits carry no points";
}

TEST_F(PhysicsContactTest, ABoxLandingFlatReportsTwoPoints) {
  MakeGround(0.f);
  GameObject* box = MakeBox({0.f, 1.f}, {1.f, 1.f});
  ContactRecorder* rec = Record(box, log);
  ASSERT_TRUE(StepUntil("Box enter Ground"));
  // StepUntil stops at the enter; five more steps make the last record a stay of the settled box.
  StepPhysics(5);
  const Collision2D& c = rec->collisions.back();
  ASSERT_EQ(c.contactCount, 2);
  // The points are the ends of the bottom edge, at about x = -0.5 and x = 0.5, so 1 apart. The
  // absolute value keeps the check free of which one is listed first.
  EXPECT_NEAR(std::fabs(c.GetContact(0).point.x - c.GetContact(1).point.x), 1.f, 0.03f);
}

TEST_F(PhysicsContactTest, TriggerEntersStaysAndExitsForBothSides) {
  GameObject* zone = GameObject::Create("Zone");
  zone->transform()->SetPosition({0.f, 0.f, 0.f});
  auto* box = zone->AddComponent<BoxCollider2D>();
  // Centred on the origin, the zone covers y from -1 to 1. A ball of radius 0.25 overlaps it from
  // about y = 1.25 down to y = -1.25, which gives it many steps of stays.
  box->SetSize({4.f, 2.f});
  box->SetIsTrigger(true);
  GameObject* ball = MakeBall({0.f, 3.f}, 0.25f);
  ContactRecorder* zoneRec = Record(zone, log);
  ContactRecorder* ballRec = Record(ball, log);

  ASSERT_TRUE(StepUntil("Zone trigger-exit Ball"));
  EXPECT_EQ(zoneRec->Count("trigger-enter Ball"), 1);
  EXPECT_EQ(ballRec->Count("trigger-enter Zone"), 1);
  // The wait was for the zone's line, yet the ball's exit is already here: both sides are told in
  // the same step.
  EXPECT_EQ(ballRec->Count("trigger-exit Zone"), 1);
  EXPECT_GT(ballRec->Count("trigger-stay Zone"), 3);
  // The spaces keep "trigger-enter" lines out of the match.
  EXPECT_TRUE(Lines(" enter ").empty()) << "no solid contact with a trigger";
  EXPECT_TRUE(Lines("Ball exit").empty());
  // Enter before every stay, exit after all of them.
  const auto ballLines = Lines("Ball trigger");
  EXPECT_EQ(ballLines.front(), "Ball trigger-enter Zone");
  EXPECT_EQ(ballLines.back(), "Ball trigger-exit Zone");
  EXPECT_EQ(zoneRec->triggerOthers.front(), ball->GetComponent<Collider2D>());
  EXPECT_EQ(ballRec->triggerOthers.front(), box);
  // The exit needs the ball's centre below about -1.25, so a ball that the zone had held up could
  // not pass this.
  EXPECT_LT(ball->transform()->position().y, -1.f) << "the ball fell through";
}

TEST_F(PhysicsContactTest, EventsReachTheBodysObjectForChildColliders) {
  MakeGround(0.f);
  GameObject* cart = GameObject::Create("Cart");
  cart->transform()->SetPosition({0.f, 2.f, 0.f});
  // The body sits on the parent and the only collider on the child, so the two objects are reached
  // by different ways: the wheel through its collider, the cart through the body that collider is
  // attached to.
  cart->AddComponent<Rigidbody2D>();
  GameObject* wheel = GameObject::Create("Wheel", cart->transform());
  wheel->transform()->SetLocalPosition({0.f, -0.5f, 0.f});
  wheel->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  ContactRecorder* cartRec = Record(cart, log);
  ContactRecorder* wheelRec = Record(wheel, log);
  ASSERT_TRUE(StepUntil("Cart enter Ground"));
  EXPECT_EQ(wheelRec->Count("enter Ground"), 1);
  // The cart hears the event, but otherCollider still names the wheel's shape, which tells a
  // handler which part was hit.
  EXPECT_EQ(cartRec->collisions.front().otherCollider, wheel->GetComponent<Collider2D>());
  EXPECT_EQ(cartRec->collisions.front().otherRigidbody, cart->GetComponent<Rigidbody2D>());
  EXPECT_EQ(wheel->GetComponent<Collider2D>()->attachedRigidbody(), cart->GetComponent<Rigidbody2D>());
  // And the other side names the body's object, not the wheel.
  GameObject* ground = World::Get().FindObjectByName("Ground");
  // Added while the contact is running, so what it records on the next step is a stay. The data
  // under test is the same as for an enter.
  ContactRecorder* groundRec = Record(ground, log);
  StepPhysics(1);
  ASSERT_FALSE(groundRec->collisions.empty());
  EXPECT_EQ(groundRec->collisions.back().gameObject, cart);
  EXPECT_EQ(groundRec->collisions.back().collider, wheel->GetComponent<Collider2D>());
}

TEST_F(PhysicsContactTest, PairsAreDeliveredInCreationOrder) {
  GameObject* ground = MakeGround(0.f);
  GameObject* b1 = MakeBall({-3.f, 1.f}, 0.5f, "B1");
  GameObject* b2 = MakeBall({3.f, 1.f}, 0.5f, "B2");
  // The recorders are added in an order unlike that of the objects, so an order taken from the
  // components would show up in the log.
  Record(b2, log);
  Record(ground, log);
  Record(b1, log);
  ASSERT_TRUE(StepUntil("B2 enter Ground"));
  // Both balls fall from the same height and land in the same step. Had B1 landed a step earlier,
  // its stays would stand between the enters.
  const std::vector<std::string> expected = {"Ground enter B1", "B1 enter Ground", "Ground enter B2", "B2 enter Ground"};
  EXPECT_EQ(log, expected) << "by the colliders' creation, not by the order of the recorders";
}

TEST_F(PhysicsContactTest, DisablingAColliderEndsItsContactsAndEnablingBeginsThemAgain) {
  GameObject* ground = MakeGround(0.f);
  // With a radius of 0.5 this leaves a gap of 0.005, so contact comes almost at once and with
  // hardly any impact.
  GameObject* ball = MakeBall({0.f, 0.505f});
  Record(ground, log);
  Record(ball, log);
  ASSERT_TRUE(StepUntil("Ball enter Ground"));
  StepPhysics(60);
  // The sleep matters: the next steps check that a change to the ground's collider reaches a pair
  // whose only body is at rest.
  ASSERT_TRUE(ball->GetComponent<Rigidbody2D>()->IsSleeping()) << "resting long enough to sleep";

  // Off and on again between two steps: the old contact ends and a new one begins.
  log.clear();
  auto* groundBox = ground->GetComponent<BoxCollider2D>();
  // The collider ends in the state it began in, so comparing states at the next step would show no
  // change. The switch itself has to end the old pair, and the exits come before the new enters.
  groundBox->SetEnabled(false);
  groundBox->SetEnabled(true);
  StepPhysics(1);
  const std::vector<std::string> expected = {"Ground exit Ball", "Ball exit Ground", "Ground enter Ball",
                                             "Ball enter Ground"};
  EXPECT_EQ(log, expected);

  StepPhysics(60);
  // The new contact has to fall asleep as well, so that the final switch-off is again made under a
  // sleeping body.
  ASSERT_TRUE(ball->GetComponent<Rigidbody2D>()->IsSleeping());
  log.clear();
  groundBox->SetEnabled(false);
  StepPhysics(1);
  EXPECT_EQ(Without(log, "stay"), (std::vector<std::string>{"Ground exit Ball", "Ball exit Ground"}))
      << "the ground's own components still hear it: only the collider was switched off";
  // A disabled collider keeps no shapes in the physics world, though the component itself remains.
  EXPECT_EQ(groundBox->shapeCount(), 0);
  StepPhysics(30);
  EXPECT_LT(ball->transform()->position().y, -1.f) << "nothing holds the ball up, and it was woken to notice";
  EXPECT_EQ(Lines("enter").size(), 0u);
}

TEST_F(PhysicsContactTest, DestroyedObjectEndsItsContactsWithoutReachingItsComponents) {
  GameObject* ground = MakeGround(0.f);
  GameObject* ball = MakeBall({0.f, 0.505f});
  ContactRecorder* groundRec = Record(ground, log);
  Record(ball, log);
  ASSERT_TRUE(StepUntil("Ball enter Ground"));
  StepPhysics(2);
  log.clear();
  // The log and this list are separate, so both are emptied to leave only what follows the
  // destruction.
  groundRec->collisions.clear();

  Destroy(ball);  // goes at the end of this frame
  World::Get().Frame(1.0 / 60.0);
  StepPhysics(1);
  // The ball's recorder went with it, so only the ground's side is left to hear the exit, and the
  // missing partner is written as "null".
  ASSERT_EQ(Without(log, "stay"), std::vector<std::string>{"Ground exit null"});
  const Collision2D& exit = groundRec->collisions.back();
  EXPECT_EQ(exit.collider, nullptr) << "the ball is gone";
  EXPECT_EQ(exit.gameObject, nullptr);
  EXPECT_EQ(exit.rigidbody, nullptr);
  // The receiver's own side is still filled in, so a handler can tell which of its colliders lost
  // the contact.
  EXPECT_EQ(exit.otherCollider, ground->GetComponent<Collider2D>());
  EXPECT_EQ(Physics().contactPairCount(), 0u);
  // The ground has no body, so the ball's was the only one to remove.
  EXPECT_EQ(Physics().bodyCount(), 0u);
}

TEST_F(PhysicsContactTest, DeactivatedObjectHearsNothingButItsPartnerHearsTheExit) {
  GameObject* ground = MakeGround(0.f);
  GameObject* coin = GameObject::Create("Coin");
  coin->transform()->SetPosition({0.f, 1.f, 0.f});
  auto* coinShape = coin->AddComponent<CircleCollider2D>();
  coinShape->SetIsTrigger(true);
  // The ball's top is at about 1.005, just over the coin's centre at y = 1, so they overlap while
  // the ball rests on the ground.
  GameObject* ball = MakeBall({0.f, 0.505f});
  Record(ground, log);
  Record(coin, log);
  ContactRecorder* ballRec = Record(ball, log);
  ASSERT_TRUE(StepUntil("Ball trigger-enter Coin"));
  log.clear();
  coin->SetActive(false);
  StepPhysics(1);
  EXPECT_EQ(Without(log, "stay"), std::vector<std::string>{"Ball trigger-exit Coin"});
  // Unlike after a destruction, the exit carries a real pointer here, because a deactivated object
  // keeps its components.
  EXPECT_EQ(ballRec->triggerOthers.back(), coinShape) << "the coin still exists";
}

TEST_F(PhysicsContactTest, DisabledComponentsGetNoEvents) {
  MakeGround(0.f);
  GameObject* ball = MakeBall({0.f, 1.f});
  ContactRecorder* rec = Record(ball, log);
  rec->SetEnabled(false);
  StepPhysics(60);
  EXPECT_TRUE(log.empty());
  rec->SetEnabled(true);
  StepPhysics(1);
  // No enter is made up for a late listener, so a handler must be ready for a stay without an
  // enter before it.
  EXPECT_EQ(log, std::vector<std::string>{"Ball stay Ground"}) << "the contact began while it was off";
}

// Components that hear only some hooks (the others are Component's empty ones, which physics
// learns to pass over), among others that hear everything or nothing.
class Deaf : public Component {};

// Overrides the exit alone, so enters and stays land in the base class's empty hooks. It shows
// that being passed over for those does not cost it the exit.
class HearsCollisionExit : public Component {
 public:
  // Not owned, and used without a check, so it must be set before the first step that can deliver
  // an exit.
  std::vector<std::string>* out = nullptr;
  void OnCollisionExit2D(const Collision2D& c) override { out->push_back("X exit " + NameOf(c.collider)); }
};

// The trigger counterpart: it hears enters and is deaf to the stays and exits that come between
// them.
class HearsTriggerEnter : public Component {
 public:
  std::vector<std::string>* out = nullptr;
  void OnTriggerEnter2D(Collider2D* other) override { out->push_back("T trigger-enter " + NameOf(other)); }
};

TEST_F(PhysicsContactTest, ListenersHearTheirHooksInComponentOrderAmongDeafOnes) {
  GameObject* ground = MakeGround(0.f);
  ground->AddComponent<Deaf>();
  Record(ground, log, "G");
  GameObject* ball = MakeBall({0.f, 2.f});
  ball->AddComponent<Deaf>();
  Record(ball, log, "R1");
  ball->AddComponent<HearsCollisionExit>()->out = &log;
  ball->AddComponent<Deaf>();
  // The ball's components now stand as Deaf, R1, exit-only, Deaf, R2, which is the order the lines
  // below must keep.
  Record(ball, log, "R2");

  // R2 is the last listener on the side that hears last, so its line means the whole step has been
  // logged.
  ASSERT_TRUE(StepUntil("R2 enter Ground"));
  StepPhysics(2);
  EXPECT_EQ(log, (std::vector<std::string>{"G enter Ball", "R1 enter Ground", "R2 enter Ground", "G stay Ball",
                                           "R1 stay Ground", "R2 stay Ground", "G stay Ball", "R1 stay Ground",
                                           "R2 stay Ground"}))
      << "the exit-only one has been offered an enter and stays, and hears none of them";

  // Apart and down again: the exit reaches it every time, in its place among the others.
  for (int round = 0; round < 2; ++round) {
    // Also needed for StepUntil below: with the enter of the earlier landing still in the log, it
    // would return without a step.
    log.clear();
    ball->GetComponent<Rigidbody2D>()->SetPosition({0.f, 2.f});
    StepPhysics(1);
    EXPECT_EQ(log, (std::vector<std::string>{"G exit Ball", "R1 exit Ground", "X exit Ground", "R2 exit Ground"}))
        << "round " << round;
    // Lands the ball again, which offers the exit-only component another enter before the next
    // round asks for its exit.
    ASSERT_TRUE(StepUntil("R2 enter Ground"));
  }
}

TEST_F(PhysicsContactTest, ComponentsAddedOrSwitchedOnLaterHearTheRunningContact) {
  MakeGround(0.f);
  GameObject* ball = MakeBall({0.f, 0.505f});
  ball->AddComponent<Deaf>();
  ContactRecorder* first = Record(ball, log, "R1");
  StepPhysics(3);
  // Three steps give one enter and two stays, so the contact began in the first step.
  ASSERT_EQ(first->Count("stay Ground"), 2);

  // Added in the middle of the contact, after a deaf one of the same object was passed over.
  ball->AddComponent<Deaf>();
  // R2 comes after a second deaf component, so whatever was learned about the first one must not
  // hide listeners added behind it.
  ContactRecorder* second = Record(ball, log, "R2");
  log.clear();
  StepPhysics(1);
  EXPECT_EQ(log, (std::vector<std::string>{"R1 stay Ground", "R2 stay Ground"}));

  // Off: it hears nothing. On again: it hears the next stay, in its old place.
  first->SetEnabled(false);
  log.clear();
  StepPhysics(2);
  // Two steps, one line each.
  EXPECT_EQ(log, (std::vector<std::string>{"R2 stay Ground", "R2 stay Ground"}));
  first->SetEnabled(true);
  log.clear();
  StepPhysics(1);
  EXPECT_EQ(log, (std::vector<std::string>{"R1 stay Ground", "R2 stay Ground"}));

  // A component made while its object was inactive hears the contacts once the object is back.
  GameObject* rider = GameObject::Create("Rider", ball->transform());
  rider->SetActive(false);
  // Without a body of its own the rider's circle belongs to the ball's body, so bringing it back
  // changes the set of shapes under a running contact.
  rider->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  ContactRecorder* late = Record(rider, log, "R3");
  StepPhysics(2);
  EXPECT_TRUE(late->collisions.empty());
  rider->SetActive(true);
  log.clear();
  StepPhysics(1);
  // R1 and R2 still get one stay each: the pair with the ground went on without an exit or a new
  // enter.
  EXPECT_EQ(Without(log, "R3"), (std::vector<std::string>{"R1 stay Ground", "R2 stay Ground"}));
  // The steps since R2 was added are 1 + 2 + 1 + 2 + 1 = 7, each with one stay.
  EXPECT_EQ(second->collisions.size(), 7u) << "every step since it was added";
}

TEST_F(PhysicsContactTest, AComponentDeafToStaysStillHearsTheNextTriggersEnter) {
  auto zone = [](const char* name, float y) {
    GameObject* z = GameObject::Create(name);
    z->transform()->SetPosition({0.f, y, 0.f});
    auto* box = z->AddComponent<BoxCollider2D>();
    box->SetSize({4.f, 1.f});
    box->SetIsTrigger(true);
  };
  // Upper covers y from 2.5 to 3.5 and Lower from -0.5 to 0.5. The ball's radius is 0.2, so it
  // leaves Upper near y = 2.3 and meets Lower near y = 0.7, in one zone at a time.
  zone("Upper", 3.f);
  zone("Lower", 0.f);
  GameObject* ball = MakeBall({0.f, 5.f}, 0.2f);
  // Added before the recorder, so its line must come first at each enter.
  ball->AddComponent<HearsTriggerEnter>()->out = &log;
  ContactRecorder* rec = Record(ball, log, "R");
  ASSERT_TRUE(StepUntil("R trigger-exit Lower"));
  // Makes sure that stays really were offered between the two enters; without them the test would
  // prove nothing.
  EXPECT_GT(rec->Count("trigger-stay Upper"), 1);
  EXPECT_EQ(Lines("T "), (std::vector<std::string>{"T trigger-enter Upper", "T trigger-enter Lower"}));
  // Each enter reaches it just before the recorder after it.
  const auto enters = Lines("trigger-enter");
  EXPECT_EQ(enters, (std::vector<std::string>{"T trigger-enter Upper", "R trigger-enter Upper",
                                              "T trigger-enter Lower", "R trigger-enter Lower"}));
}

TEST_F(PhysicsContactTest, BodyTypeSwitchesKeepTouchingPairsInStay) {
  GameObject* ground = MakeGround(0.f);
  GameObject* crate = MakeBox({0.f, 0.5f}, {1.f, 1.f}, "Crate");
  // The crate's top is at y = 1 and the ball's bottom at 1.1, so the ball drops 0.1 onto the crate
  // within the 40 steps.
  GameObject* ball = MakeBall({0.f, 1.5f}, 0.4f);
  Record(ground, log);
  Record(crate, log);
  Record(ball, log);
  StepPhysics(40);
  // Two pairs, ground with crate and crate with ball, times two sides. Exactly four also means
  // that neither pair parted and met again.
  ASSERT_EQ(Lines(" enter ").size(), 4u);
  auto* rb = crate->GetComponent<Rigidbody2D>();

  log.clear();
  rb->SetBodyType(RigidbodyType2D::Static);
  StepPhysics(2);
  // Static against static ground cannot touch; the ball still rests on the crate.
  EXPECT_EQ(Without(log, "stay"), (std::vector<std::string>{"Ground exit Crate", "Crate exit Ground"}));
  // One stay for each of the two steps: the ball's pair lives through the switch, with no exit and
  // enter in between.
  EXPECT_EQ(Lines("Ball stay Crate").size(), 2u);
  // Turning static drops whatever velocity the crate had.
  EXPECT_EQ(rb->velocity(), Vector2{});

  log.clear();
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  StepPhysics(2);
  // Only the ground pair begins again. The ball's pair would show here if the switch had rebuilt
  // all of the crate's contacts.
  EXPECT_EQ(Without(log, "stay"), (std::vector<std::string>{"Ground enter Crate", "Crate enter Ground"}));
  EXPECT_EQ(Lines("Ball stay Crate").size(), 2u);
  EXPECT_TRUE(Lines("Ball exit").empty());
}

TEST_F(PhysicsContactTest, IgnoredLayersNeitherCollideNorReport) {
  GameObject* ground = MakeGround(0.f, 5);
  GameObject* ball = MakeBall({0.f, 0.505f});
  ball->layer = 3;
  Record(ground, log);
  Record(ball, log);
  ASSERT_TRUE(StepUntil("Ball enter Ground"));

  log.clear();
  Physics2D::IgnoreLayerCollision(3, 5);
  // Set as (3, 5) and read as (5, 3): the order of the layers makes no difference.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(5, 3));
  // Layer 3's mask holds one bit for each layer it collides with, so ignoring layer 5 clears bit
  // 5, whose value is 32.
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(3) & (1 << 5), 0);
  StepPhysics(1);
  // A contact already running ends at the next step, with exits on both sides, when its layers
  // become ignored.
  EXPECT_EQ(Without(log, "stay"), (std::vector<std::string>{"Ground exit Ball", "Ball exit Ground"}));
  StepPhysics(30);
  EXPECT_LT(ball->transform()->position().y, -1.f);

  // Back on, and a new ball on another layer that is then moved onto the ignored one.
  Physics2D::IgnoreLayerCollision(3, 5, false);
  GameObject* second = MakeBall({5.f, 0.505f}, 0.5f, "Second");
  second->layer = 0;
  // Set before the second ball's first step, so it falls through from the start.
  Physics2D::IgnoreLayerCollision(0, 5);
  StepPhysics(30);
  EXPECT_LT(second->transform()->position().y, -1.f);
  GameObject* third = MakeBall({-5.f, 0.505f}, 0.5f, "Third");
  third->layer = 2;
  StepPhysics(10);
  // Layer 2 still collides with layer 5, so this ball rests at its radius. That shows the ground
  // is working before the layer changes.
  EXPECT_NEAR(third->transform()->position().y, 0.5f, 0.02f);
  third->layer = 0;  // changed at run time
  StepPhysics(30);
  // Here the table stays as it was and the object moves to another layer, so the contact must be
  // judged again for that change too.
  EXPECT_LT(third->transform()->position().y, -1.f);
}

// A handler that reacts to the first contact by switching the other collider off.
class SwitchOffOnContact : public Component {
 public:
  int enters = 0;
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++enters;
    // The collider can be null once the other object is gone, as the exit after a destruction
    // shows.
    if (c.collider) c.collider->SetEnabled(false);
  }
};

TEST_F(PhysicsContactTest, HandlersMayEndContactsWhileEventsAreDelivered) {
  GameObject* ground = MakeGround(0.f);
  GameObject* ball = MakeBall({0.f, 0.505f});
  // Added before the ball's recorder, so the ground is switched off between two deliveries of the
  // same enter.
  auto* sw = ball->AddComponent<SwitchOffOnContact>();
  Record(ground, log);
  Record(ball, log);
  StepPhysics(1);
  EXPECT_EQ(sw->enters, 1);
  // The ball's side heard its enter after the ground's; the ground collider is now off.
  StepPhysics(1);
  // The recorder behind the switching component still hears its enter, and the exits wait for the
  // next step instead of cutting into the running delivery.
  EXPECT_EQ(Without(log, "stay"), (std::vector<std::string>{"Ground enter Ball", "Ball enter Ground",
                                                             "Ground exit Ball", "Ball exit Ground"}));
  EXPECT_EQ(Physics().contactPairCount(), 0u);
}

TEST_F(PhysicsContactTest, ATriggerSwitchEndsTheSolidContactAndBeginsATriggerOne) {
  GameObject* ground = MakeGround(0.f);
  GameObject* ball = MakeBall({0.f, 0.505f});
  Record(ball, log);
  StepPhysics(5);
  log.clear();
  ground->GetComponent<Collider2D>()->SetIsTrigger(true);
  StepPhysics(1);
  // One step does both, the solid exit first, so a listener is not told of two kinds of contact
  // with the same collider at once.
  EXPECT_EQ(log, (std::vector<std::string>{"Ball exit Ground", "Ball trigger-enter Ground"}));
}

TEST_F(PhysicsContactTest, IsTouchingFollowsThePairs) {
  GameObject* ground = MakeGround(0.f, 5);
  GameObject* ball = MakeBall({0.f, 0.505f});
  auto* g = ground->GetComponent<Collider2D>();
  auto* b = ball->GetComponent<Collider2D>();
  // No step has run yet, so there is no pair to find.
  EXPECT_FALSE(b->IsTouching(g));
  StepPhysics(2);
  EXPECT_TRUE(b->IsTouching(g));
  EXPECT_TRUE(g->IsTouching(b));
  // The mask is tested against the layer of the other collider: the ground is on layer 5, so bit 5
  // matches and bit 4 does not.
  EXPECT_TRUE(b->IsTouchingLayers(1 << 5));
  EXPECT_FALSE(b->IsTouchingLayers(1 << 4));
  ball->GetComponent<Rigidbody2D>()->SetPosition({0.f, 5.f});
  // The step is what drops the pair after the move.
  StepPhysics(1);
  EXPECT_FALSE(b->IsTouching(g));
}

TEST_F(PhysicsContactTest, ResetDuringContactsLeavesNothingBehind) {
  MakeGround(0.f);
  // The balls stand 1 apart with a radius of 0.5, so neighbours just meet each other as well as
  // the ground. The recorders write to the fixture's log, which outlives the reset.
  for (int i = 0; i < 5; ++i) Record(MakeBall({static_cast<float>(i), 0.505f}), log);
  StepPhysics(3);
  World::Reset();  // objects go before the physics system; ASan watches for stale pointers
  MakeGround(0.f);
  MakeBall({0.f, 0.505f});
  StepPhysics(3);
  // One ball on one ground makes one pair; anything kept from the five earlier balls would raise
  // the count.
  EXPECT_EQ(Physics().contactPairCount(), 1u);
}

}  // namespace
