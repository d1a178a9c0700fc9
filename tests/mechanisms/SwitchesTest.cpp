/*
 * Moves colliders onto and off plates, pads, buttons, levers and combination locks, and checks
 * what the devices wired to them do. Most scenes are JSON texts whose fields name other objects by
 * path, so a passing test also shows that the links were resolved. A test loads its scene, looks
 * up components, then alternates Put or Away with Run, because contacts and timed routines take
 * effect only as frames pass. Results are read from the switch's own state, from the calls a
 * recording device kept, or from the bodies and transforms that moved. The last test feeds in
 * broken texts and reads the loader's errors instead.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "mechanisms/ComboSwitch.h"
#include "mechanisms/ItemDropSwitch.h"
#include "mechanisms/MovePointSwitch.h"
#include "mechanisms/SwitchBase.h"
#include "mechanisms/SwitchButton.h"
#include "mechanisms/SwitchCS.h"
#include "mechanisms/SwitchDrag.h"
#include "mechanisms/SwitchLever.h"
#include "mechanisms/Watermill.h"
#include "tests/mechanisms/MechanismScene.h"

namespace {

using mechtest::MechanismScene;
using mechtest::RecordingDevice;

// Two linked plates driving three devices 0.2 s apart; plate knobs rest at local height 0.
constexpr const char* kPlates = R"({ "name": "Fixture", "children": [
  { "name": "Dev1" }, { "name": "Dev2" }, { "name": "Dev3" },
  { "name": "Plate", "position": [0, 0],
    "components": [ { "type": "BoxCollider2D", "size": [1, 0.5], "isTrigger": true },
                    { "type": "SwitchCS", "lstObj": ["Dev1", "Dev2", "", "Dev3"], "timeDelay": 0.2,
                      "knot": "Plate/Knob", "others": ["Plate2"] } ],
    "children": [ { "name": "Knob" } ] },
  { "name": "Plate2", "position": [5, 0],
    "components": [ { "type": "BoxCollider2D", "size": [1, 0.5], "isTrigger": true },
                    { "type": "SwitchCS", "lstObj": ["Dev1", "Dev2", "Dev3"], "timeDelay": 0.2,
                      "knot": "Plate2/Knob", "others": ["Plate"] } ],
    "children": [ { "name": "Knob" } ] } ] })";

// Fixture for the two linked plates. On and Off add up calls over the three devices, so a full
// pass of one routine shows as 3, and a plate that wrongly drove its devices a second time would
// show as 6.
class PlateTest : public MechanismScene {
 protected:
  void SetUp() override {
    MechanismScene::SetUp();
    Load(kPlates);
    for (const char* d : {"Dev1", "Dev2", "Dev3"}) devices.push_back(Device(d));
    plate = Get<SwitchCS>("Plate");
    plate2 = Get<SwitchCS>("Plate2");
    Run(0.1);
  }
  // Counts the calls received, not the present state: a device switched on twice adds two. That is
  // what lets a test prove a second press drove nothing.
  int On() const {
    int n = 0;
    for (auto* d : devices) n += d->Count(true);
    return n;
  }
  int Off() const {
    int n = 0;
    for (auto* d : devices) n += d->Count(false);
    return n;
  }
  // Reads the local height, so the result does not depend on where the plate stands and 0 means
  // the resting place on either plate.
  static float KnobY(SwitchCS* p) { return p->knot.Get()->localPosition().y; }

  // Kept in the order Dev1, Dev2, Dev3, which is also the order of both lstObj lists. The timing
  // checks rely on this when they compare one index with the next.
  std::vector<RecordingDevice*> devices;
  SwitchCS* plate = nullptr;
  SwitchCS* plate2 = nullptr;
};

TEST_F(PlateTest, TwoCollidersKeepThePlateDownUntilBothHaveLeft) {
  GameObject* ball = Presser("Ball");
  GameObject* box = Presser("Box");
  Put(ball, {0.f, 0.f});
  // Long enough for the contact to register, yet shorter than the knob's way down, so the status
  // is already true while no device has been called.
  Run(0.05);
  EXPECT_TRUE(plate->Status());
  EXPECT_EQ(On(), 0) << "the devices wait for the knob";
  // The last device follows the first by 2 × 0.2 = 0.4 s, so one second covers the knob's travel
  // and the whole pass.
  Run(1.0);
  EXPECT_EQ(On(), 3) << "one after the other, the empty entry passed over";
  EXPECT_FLOAT_EQ(KnobY(plate), SwitchCS::kKnobDown);
  Put(box, {0.2f, 0.f});
  Run(0.2);
  EXPECT_EQ(plate->amountObjPress, 2);
  // The ball pressed first and leaves first. The count only falls from 2 to 1, so neither the knob
  // nor the devices may react until the box goes too.
  Away(ball);
  Run(1.0);
  EXPECT_EQ(Off(), 0);
  EXPECT_TRUE(plate->Status());
  EXPECT_FLOAT_EQ(KnobY(plate), SwitchCS::kKnobDown);
  Away(box);
  Run(1.0);
  EXPECT_EQ(Off(), 3);
  EXPECT_FALSE(plate->Status());
  EXPECT_EQ(plate->amountObjPress, 0);
  EXPECT_FLOAT_EQ(KnobY(plate), 0.f);
  // Still 3 at the end: the box's arrival and the ball's departure in between must not have
  // started another on-pass.
  EXPECT_EQ(On(), 3);
}

TEST_F(PlateTest, LinkedPlatesActAsOneSwitch) {
  GameObject* a = Presser();
  GameObject* b = Presser();
  Put(a, {0.f, 0.f});
  Run(1.0);
  ASSERT_EQ(On(), 3);
  // Plate2 lists the same three devices, so if it drove them as well the total would rise from 3
  // to 6.
  Put(b, {5.f, 0.f});
  Run(1.0);
  EXPECT_TRUE(plate2->Status());
  EXPECT_FLOAT_EQ(KnobY(plate2), SwitchCS::kKnobDown) << "its knob goes down";
  EXPECT_EQ(On(), 3) << "but it drives nothing again";
  // The first plate's knob follows its own load and rises, while the devices follow the pair and
  // stay on because b still rests on Plate2.
  Away(a);
  Run(1.0);
  EXPECT_FLOAT_EQ(KnobY(plate), 0.f);
  EXPECT_EQ(Off(), 0) << "the linked plate still holds the devices";
  Away(b);
  Run(1.0);
  EXPECT_EQ(Off(), 3) << "the last plate released turns them off";
}

TEST_F(PlateTest, AQuickPressAndReleaseRunsBothRoutinesSideBySide) {
  GameObject* a = Presser();
  Put(a, {0.f, 0.f});
  // Releasing after 0.15 s lets both routines overlap. If the knob takes time K each way, the
  // on-calls fall at K, K + 0.2 and K + 0.4, and the first off-call at about K + 0.15, well before
  // the third on-call.
  Run(0.15);
  Away(a);
  Run(1.5);
  for (RecordingDevice* d : devices) {
    // Must be an ASSERT, since the next lines index calls[0] and calls[1] and would read past the
    // end of a shorter list.
    ASSERT_EQ(d->calls.size(), 2u);
    EXPECT_TRUE(d->calls[0].on);
    EXPECT_FALSE(d->calls[1].on) << "each device ends off";
  }
  // The off-routine began before the on-routine had reached the last device.
  EXPECT_LT(devices[0]->calls[1].at, devices[2]->calls[0].at);
  // The tolerance of 0.04 s leaves room for a wait that ends on a frame instead of at the exact
  // moment.
  EXPECT_NEAR(devices[1]->calls[0].at - devices[0]->calls[0].at, 0.2, 0.04);
  EXPECT_NEAR(devices[1]->calls[1].at - devices[0]->calls[1].at, 0.2, 0.04);
}

// Both switches drive the same Dev, so its call list runs on from the pad's part into the drag
// switch's part. The drag switch sits below a holder at x = 10, which makes local zero the place
// it must return to.
TEST_F(MechanismScene, APlainSwitchAndADragSwitch) {
  Load(R"({ "name": "F", "children": [ { "name": "Dev" },
    { "name": "Pad", "components": [ { "type": "BoxCollider2D", "isTrigger": true }, { "type": "SwitchBase", "lstObj": ["Dev"] } ] },
    { "name": "Holder", "position": [10, 0], "children": [ { "name": "Drag",
        "components": [ { "type": "BoxCollider2D", "isTrigger": true }, { "type": "SwitchDrag", "lstObj": ["Dev"] } ] } ] } ] })");
  RecordingDevice* dev = Device("Dev");
  GameObject* p = Presser();
  Put(p, {0.f, 0.f});
  Run(0.1);
  EXPECT_TRUE(Get<SwitchBase>("Pad")->Status());
  Away(p);
  Run(0.1);
  EXPECT_FALSE(Get<SwitchBase>("Pad")->Status());
  ASSERT_EQ(dev->calls.size(), 2u);
  EXPECT_TRUE(dev->calls[0].on);
  EXPECT_FALSE(dev->calls[1].on);

  SwitchDrag* drag = Get<SwitchDrag>("Holder/Drag");
  GameObject* on = Presser("On");
  GameObject* off = Presser("Off");
  GameObject* other = Presser("Ball");
  Put(other, {10.f, 0.f});
  Run(0.1);
  EXPECT_EQ(dev->calls.size(), 2u) << "only the markers throw it";
  Put(on, {10.f, 0.f});
  Run(0.1);
  EXPECT_TRUE(drag->Status());
  Away(on);
  Run(0.1);
  EXPECT_TRUE(drag->Status()) << "leaving does nothing";
  // The On marker has already left, so this shows that it takes the arrival of the Off marker to
  // clear the status.
  Put(off, {10.f, 0.f});
  Run(0.1);
  EXPECT_FALSE(drag->Status());
  // One on and one off came from the pad, and one of each from the drag switch, which gives two
  // and two. The ball added none.
  EXPECT_EQ(dev->Count(true), 2);
  EXPECT_EQ(dev->Count(false), 2);
  drag->transform()->SetLocalPosition({0.5f, 0.3f, 0.f});
  Run(0.05);
  EXPECT_EQ(drag->transform()->localPosition(), Vector3::zero()) << "pinned to its holder";
}

// Three plain pads make the code: the first and the third down, the second up.
constexpr const char* kCombo = R"({ "name": "F", "children": [ { "name": "Door" }, { "name": "Open" },
  { "name": "Lock", "components": [ { "type": "ComboSwitch", "lstObj": ["Door"],
      "lstSwitchCode": [ { "switchBase": "S1", "status": true }, { "switchBase": "S2", "status": false },
                         { "switchBase": "S3", "status": true } ] } ] },
  { "name": "Always", "components": [ { "type": "ComboSwitch", "lstObj": ["Open"] } ] },
  { "name": "S1", "position": [0, 0], "children": [ { "name": "Pad", "components": [
      { "type": "BoxCollider2D", "isTrigger": true }, { "type": "SwitchBase", "lstObj": ["Lock", "Always"] } ] } ] },
  { "name": "S2", "position": [4, 0], "children": [ { "name": "Pad", "components": [
      { "type": "BoxCollider2D", "isTrigger": true }, { "type": "SwitchBase", "lstObj": ["Lock", "Always"] } ] } ] },
  { "name": "S3", "position": [8, 0], "children": [ { "name": "Pad", "components": [
      { "type": "BoxCollider2D", "isTrigger": true }, { "type": "SwitchBase", "lstObj": ["Lock", "Always"] } ] } ] } ] })";

// Each pad reports to both locks, and a lock works out its answer anew at every report. The code
// entries name S1 to S3 while the SwitchBase sits on a Pad child, so the reference has to reach
// below the named object.
TEST_F(MechanismScene, ACombinationOpensOnlyWhenEverySwitchStandsRight) {
  Load(kCombo);
  RecordingDevice* door = Device("Door");
  RecordingDevice* open = Device("Open");
  GameObject* a = Presser();
  GameObject* b = Presser();
  GameObject* c = Presser();
  Put(a, {0.f, 0.f});
  Run(0.2);
  // With only the first pad down, the first and second entries match but the third does not. The
  // lock still passes the result on, as an off call, so the door has one call and not none.
  ASSERT_EQ(door->calls.size(), 1u);
  EXPECT_FALSE(door->calls.back().on);
  Put(c, {8.f, 0.f});
  Run(0.2);
  ASSERT_EQ(door->calls.size(), 2u);
  EXPECT_TRUE(door->calls.back().on) << "first and third down, second up";
  EXPECT_TRUE(Get<ComboSwitch>("Lock")->Correct());
  Put(b, {4.f, 0.f});
  Run(0.2);
  EXPECT_FALSE(door->calls.back().on) << "the second one down spoils it";
  Away(b);
  Run(0.2);
  EXPECT_TRUE(door->calls.back().on);
  // The lock without a code is open at every call, whatever the switches did.
  EXPECT_EQ(open->Count(true), 4);
  // Four pad changes reach this lock: a down, c down, b down and b up. Each one gives an on call,
  // so the off count stays at zero.
  EXPECT_EQ(open->Count(false), 0);
}

// A watermill driven by two buttons and a lever; the buttons' knobs rest at local height 0.
constexpr const char* kMill = R"({ "name": "F", "children": [
  { "name": "Mill", "position": [0, 10],
    "components": [ { "type": "Rigidbody2D", "bodyType": "Kinematic" }, { "type": "BoxCollider2D", "size": [3, 0.3] },
                    { "type": "Watermill", "speed": 90, "listSwitch": ["A", "B", "Lever"] } ] },
  { "name": "A", "position": [0, 0], "components": [ { "type": "BoxCollider2D", "isTrigger": true },
      { "type": "SwitchButton", "movePlatforms": ["Mill"], "buttonTrans": "A/Button" } ],
    "children": [ { "name": "Button" } ] },
  { "name": "B", "position": [4, 0], "components": [ { "type": "BoxCollider2D", "isTrigger": true },
      { "type": "SwitchButton", "movePlatforms": ["Mill"], "buttonTrans": "B/Button" } ],
    "children": [ { "name": "Button" } ] },
  { "name": "Lever", "position": [8, 0], "components": [ { "type": "BoxCollider2D", "isTrigger": true },
      { "type": "SwitchLever", "movePlatforms": ["Mill"], "targetCinematic": "Mill", "cinematicMoveSeconds": 1.5 } ] } ] })";

using Dir = MovePlatform::MovePlatformDirection;

// A and B share one mill. The steps press A, try B while A holds the mill, release both, then
// press B again to show that being kept out leaves no lasting mark on it.
TEST_F(MechanismScene, AButtonSendsItsPlatformsOverAndBackAndKeepsOutWhileAnotherHoldsThem) {
  Load(kMill);
  Watermill* mill = Get<Watermill>("Mill");
  SwitchButton* a = Get<SwitchButton>("A");
  SwitchButton* b = Get<SwitchButton>("B");
  GameObject* pa = Presser();
  GameObject* pb = Presser();
  Run(0.1);
  Put(pa, {0.f, 0.f});
  Run(0.3);
  EXPECT_TRUE(a->status);
  EXPECT_EQ(mill->direction, Dir::END);
  EXPECT_NEAR(mill->GetComponent<Rigidbody2D>()->angularVelocity(), 90.f, 1e-3f);
  EXPECT_FLOAT_EQ(a->buttonTrans.Get()->localPosition().y, SwitchButton::kButtonDown);

  Put(pb, {4.f, 0.f});
  Run(0.3);
  EXPECT_TRUE(b->turnOnByOther());
  // B must leave the count alone on entry, because it also ignores the matching exit below.
  // Counting only one of the two would leave the number wrong for the next press.
  EXPECT_EQ(b->colliderNumber, 0) << "held by A: B ignores the collider entirely";
  EXPECT_FLOAT_EQ(b->buttonTrans.Get()->localPosition().y, 0.f) << "its button does not even move";
  EXPECT_FALSE(b->status);
  Away(pb);
  Run(0.2);
  EXPECT_EQ(b->colliderNumber, 0);

  // B was emptied before A lets go, so the press on B that follows is a fresh entry and not a
  // collider that had been waiting there.
  Away(pa);
  Run(0.3);
  EXPECT_FALSE(a->status);
  EXPECT_EQ(mill->direction, Dir::START);
  EXPECT_FLOAT_EQ(mill->GetComponent<Rigidbody2D>()->angularVelocity(), 0.f);
  EXPECT_FLOAT_EQ(a->buttonTrans.Get()->localPosition().y, 0.f);

  Put(pb, {4.f, 0.f});
  Run(0.3);
  EXPECT_TRUE(b->status) << "free again once A let go";
  EXPECT_EQ(mill->direction, Dir::END);
}

TEST_F(MechanismScene, ALeverSwallowsItsFirstEntryOnlyItsMarkersMovePlatformsAndTheCameraShowsTheTarget) {
  Load(kMill);
  auto* camera = GameObject::Create("Camera")->AddComponent<mechtest::RecordingCamera>();
  // Registered under the interface type before any marker arrives, so that the lever's camera
  // requests end up in the recorder's travels.
  World::Get().Services().Provide<ICinematicCamera>(camera);
  Watermill* mill = Get<Watermill>("Mill");
  SwitchLever* lever = Get<SwitchLever>("Lever");
  GameObject* on = Presser("On");
  GameObject* off = Presser("Off");
  GameObject* ball = Presser("Ball");
  Run(0.1);
  Put(on, {8.f, 0.f});
  Run(0.2);
  EXPECT_TRUE(lever->init);
  EXPECT_EQ(mill->direction, Dir::START) << "the first entry is the handle's own resting overlap";
  EXPECT_TRUE(camera->travels.empty());
  Away(on);
  Run(0.2);
  // The lever reacts to an entry, so the marker has to leave and come back. With init already set,
  // this second entry counts.
  Put(on, {8.f, 0.f});
  Run(0.2);
  EXPECT_EQ(mill->direction, Dir::END);
  ASSERT_EQ(camera->travels.size(), 1u);
  // The pair holds the target and the seconds, taken from the lever's targetCinematic and
  // cinematicMoveSeconds fields in kMill.
  EXPECT_EQ(camera->travels[0].first, mill->transform());
  EXPECT_FLOAT_EQ(camera->travels[0].second, 1.5f);
  Put(ball, {8.f, 0.5f});
  Run(0.2);
  EXPECT_EQ(mill->direction, Dir::END) << "any other name only clicks";
  EXPECT_EQ(camera->travels.size(), 1u);
  // The On marker is still in place here. What sends the mill back is the entry of a marker, not
  // which of the two is present.
  Put(off, {8.f, -0.5f});
  Run(0.2);
  EXPECT_EQ(mill->direction, Dir::START) << "either marker sends the platform to its other end";
  EXPECT_EQ(camera->travels.size(), 2u);
}

// Door's part travels 3 up at speed 2 and may return; Stuck's part travels 2 sideways at speed 4
// and may not. Crate is a trigger hanging at height 5 until switched on. The end points are
// children, so the tests compare local positions.
constexpr const char* kDoor = R"({ "name": "F", "children": [
  { "name": "Door", "position": [3, 0], "components": [ { "type": "MovePointSwitch", "movedPart": "Door/Part",
      "endPoint": "Door/End", "speed": 2, "MoveBack": true } ],
    "children": [ { "name": "Part" }, { "name": "End", "position": [0, 3] } ] },
  { "name": "Stuck", "components": [ { "type": "MovePointSwitch", "movedPart": "Stuck/Part",
      "endPoint": "Stuck/End", "speed": 4, "MoveBack": false } ],
    "children": [ { "name": "Part" }, { "name": "End", "position": [2, 0] } ] },
  { "name": "Crate", "position": [0, 5], "components": [ { "type": "Rigidbody2D" },
      { "type": "BoxCollider2D", "isTrigger": true }, { "type": "ItemDropSwitch" } ] } ] })";

TEST_F(MechanismScene, DevicesAnswerOnAndOffThroughTheirContract) {
  Load(kDoor);
  Run(0.1);
  IOnOffSwitch* door = Find("Door")->GetComponent<IOnOffSwitch>();
  Transform* part = Find("Door/Part")->transform();
  door->OnOff(true);
  Run(0.5);
  const float y = part->localPosition().y;
  EXPECT_NEAR(y, 1.f, 0.1f) << "at 2 units a second";
  door->OnOff(true);
  Run(1.0);
  EXPECT_FLOAT_EQ(part->localPosition().y, y) << "a second on while moving stops it where it is";
  // Stopped at about 1, the part needs roughly half a second back at speed 2, so one second is
  // ample. The full way of 3 used next takes 1.5 s out of the 2 s allowed.
  door->OnOff(false);
  Run(1.0);
  EXPECT_NEAR(part->localPosition().y, 0.f, 1e-4f);
  door->OnOff(true);
  Run(2.0);
  EXPECT_NEAR(part->localPosition().y, 3.f, 1e-4f);
  door->OnOff(true);
  Run(0.5);
  EXPECT_NEAR(part->localPosition().y, 3.f, 1e-4f) << "arrived, a second on does nothing";

  IOnOffSwitch* stuck = Find("Stuck")->GetComponent<IOnOffSwitch>();
  stuck->OnOff(true);
  Run(1.0);
  stuck->OnOff(false);
  Run(1.0);
  EXPECT_NEAR(Find("Stuck/Part")->transform()->localPosition().x, 2.f, 1e-4f) << "no MoveBack: it stays";

  GameObject* crate = Find("Crate");
  auto* body = crate->GetComponent<Rigidbody2D>();
  EXPECT_EQ(body->bodyType(), RigidbodyType2D::Static) << "held until switched on";
  crate->GetComponent<IOnOffSwitch>()->OnOff(false);
  Run(0.3);
  EXPECT_FLOAT_EQ(crate->transform()->position().y, 5.f);
  crate->GetComponent<IOnOffSwitch>()->OnOff(true);
  // With ordinary gravity of 9.81, half a second of free fall covers about 1.2 units, from 5 to
  // roughly 3.8, which is below the limit of 4.
  Run(0.5);
  EXPECT_LT(crate->transform()->position().y, 4.f) << "it drops";
}

// The crate is never switched on here, so it hangs at (0, 5) while both pressers overlap it. The
// box leaves first, with the ball still inside, to separate the two exits.
TEST_F(MechanismScene, ADroppedItemTurnsSolidOnceTheBallHasLeftIt) {
  Load(kDoor);
  GameObject* ball = Presser("Ball");
  ball->tag = "Player";
  GameObject* other = Presser("Box");
  Put(ball, {0.f, 5.f});
  Put(other, {0.f, 5.f});
  Run(0.1);
  auto* box = Find("Crate")->GetComponent<BoxCollider2D>();
  Away(other);
  Run(0.1);
  EXPECT_TRUE(box->isTrigger()) << "only the ball's leaving counts";
  Away(ball);
  Run(0.1);
  EXPECT_FALSE(box->isTrigger());
}

TEST_F(MechanismScene, BadSwitchFieldsAreReportedWithFileAndPath) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Each text breaks one field: a word for a number, a path to no object, an unknown direction, a
  // misnamed member, a boolean for a number, and a reference to an object without the wanted
  // component. The expected part carries the path of the fault, where /movePlatforms/0 is the
  // first list entry.
  const Case cases[] = {
      {R"({"components": [{"type": "SwitchCS", "timeDelay": "soon"}]})", "fixture.json: /components/0/timeDelay"},
      {R"({"components": [{"type": "SwitchButton", "movePlatforms": ["Nope"]}]})",
       "/components/0/movePlatforms/0: no object at path \"Nope\""},
      {R"({"components": [{"type": "Elevator", "direction": "UP"}]})", "/components/0/direction: unknown value \"UP\""},
      {R"({"components": [{"type": "ComboSwitch", "lstSwitchCode": [{"switch": "."}]}]})",
       "/components/0/lstSwitchCode/0/switch: unknown field"},
      {R"({"components": [{"type": "SwitchLever", "cinematicMoveSeconds": true}]})",
       "/components/0/cinematicMoveSeconds"},
      {R"({"name": "R", "components": [{"type": "RotateWood", "listSwitch": ["."]}]})",
       "/components/0/listSwitch/0: object \".\" has no component of the referenced type"},
  };
  for (const Case& c : cases) {
    World::Reset();
    LoadResult r = ContentLoader::LoadText(c.text, "fixture.json");
    bool found = false;
    // Searches every reported error, so a text may yield further messages without failing the
    // case. Only the first one is printed when nothing matches.
    for (const std::string& e : r.errors) found |= e.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.text << "\n got: " << (r.errors.empty() ? "no error" : r.errors.front());
  }
}

}  // namespace
