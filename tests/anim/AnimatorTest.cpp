/*
 * Checks animation state machines from their JSON description to the visible result. Controllers
 * are written to a temporary folder, an Animator loads one by name, parameters set by the test
 * pick transitions, and stepping the World moves everything forward. Results are read from the
 * state name, from track 0 of the object's skeleton, or from child objects and component fields
 * that a state keys directly. The World and the folders of both loaders are shared by the whole
 * process, so the fixture sets them up and puts them back. The last tests use no World and parse
 * deliberately broken controllers to check the error messages.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/anim/TestSkeleton.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Idle and Attack switch on a bool, while Hit is reached by a trigger and left by exit time. Only
// Idle leads to Hit, which lets a trigger be left waiting in Attack. No transition uses Rage; it
// serves the tests of defaults, types and comparisons.
const char* kBossController = R"({
  "parameters": { "Attack": "bool", "Hit": "trigger", "Rage": { "type": "float", "default": 0.5 } },
  "entry": "Idle",
  "states": {
    "Idle": { "animation": "walk", "loop": true },
    "Attack": { "animation": "blink", "loop": true },
    "Hit": { "animation": "jump", "loop": false }
  },
  "transitions": [
    { "from": "Idle", "to": "Attack", "when": ["Attack"] },
    { "from": "Attack", "to": "Idle", "when": ["!Attack"] },
    { "from": "Idle", "to": "Hit", "when": ["Hit"] },
    { "from": "Hit", "to": "Idle", "exitTime": 1 }
  ]
})";

// This controller plays no skeleton animation: its states key child objects found by path. The "*"
// transitions apply from any state, and "Status == 1" stays true while Blink runs, so the clip can
// advance only if the state is not entered again each frame.
const char* kWheelController = R"({
  "parameters": { "Status": "int" },
  "entry": "Off",
  "states": {
    "Off": { "tracks": [ { "path": "Lamp", "property": "active", "keys": [ { "time": 0, "value": false } ] } ] },
    "Blink": { "duration": 1, "loop": true, "tracks": [
      { "path": "Lamp", "property": "active", "keys": [ { "time": 0, "value": true }, { "time": 0.5, "value": false } ] },
      { "path": "Lamp/Glow", "property": "position", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [2, 4] } ] },
      { "path": "Lamp/Glow", "property": "scale", "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 3 } ] },
      { "path": "Lamp/Glow", "property": "SpriteRenderer.color",
        "keys": [ { "time": 0, "value": "#ffffff00" }, { "time": 1, "value": "#ffffffff" } ] } ] }
  },
  "transitions": [
    { "from": "*", "to": "Blink", "when": ["Status == 1"] },
    { "from": "*", "to": "Off", "when": ["Status != 1"] }
  ]
})";

class AnimatorTest : public testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    std::random_device rd;
    // The random suffix keeps test processes that run side by side from writing to, or deleting,
    // each other's files.
    folder = std::filesystem::temp_directory_path() / ("rq_animator_" + std::to_string(rd()));
    std::filesystem::create_directories(folder / "controllers");
    // Each temporary stream closes at the end of its statement, so the contents are on file before
    // a loader opens them. The file names matter: "boss" and "wheel" are the names the tests put
    // in `controller`.
    std::ofstream(folder / "test.json") << kTestSkeletonJson;
    std::ofstream(folder / "controllers" / "boss.json") << kBossController;
    std::ofstream(folder / "controllers" / "wheel.json") << kWheelController;
    SkeletonDataCache::SetFolder(folder);
    AnimatorController::SetFolder(folder / "controllers");
  }
  // The World is emptied first, so no object from the test is left when the folders change and the
  // files are deleted. Putting the folders back keeps later tests in this process from looking in
  // a folder that is gone.
  void TearDown() override {
    World::Reset();
    SkeletonDataCache::SetFolder(ContentLoader::Root() / "anim");
    AnimatorController::SetFolder(ContentLoader::Root() / "anim" / "controllers");
    std::filesystem::remove_all(folder);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
  }
  // A boss: skeleton first or animator first, it must not matter.
  Animator* MakeBoss(bool animatorFirst = false) {
    GameObject* go = GameObject::Create("Boss");
    Animator* a = nullptr;
    // The comma keeps both assignments under the one `if`. The same line appears again below for
    // the other order, and exactly one of the two runs.
    if (animatorFirst) a = go->AddComponent<Animator>(), a->controller = "boss";
    skeleton = go->AddComponent<SkeletonAnimation>();
    skeleton->skeletonDataName = "test";
    skeleton->Initialize(true);
    if (!animatorFirst) a = go->AddComponent<Animator>(), a->controller = "boss";
    // The controller name was set after the component had been added, so it has to be bound
    // explicitly.
    a->Rebind();
    a->SetEnabled(false);  // enter the entry state with the fields set, as content would
    a->SetEnabled(true);
    return a;
  }
  // Reads track 0 and gives an empty string when nothing plays there. MakeBoss must have run
  // first, since it sets `skeleton`.
  std::string Playing() const {
    auto* e = skeleton->GetAnimationState()->GetCurrent(0);
    return e ? e->AnimationName() : "";
  }
  std::filesystem::path folder;
  SkeletonAnimation* skeleton = nullptr;
};

TEST_F(AnimatorTest, BoolParametersSwitchStatesAndTheirAnimations) {
  for (bool animatorFirst : {false, true}) {
    // Clears the boss of the previous round. `skeleton` then points to a component of the old
    // World until MakeBoss sets it again.
    World::Reset();
    Animator* a = MakeBoss(animatorFirst);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(Playing(), "walk");
    a->SetBool("Attack", true);
    EXPECT_TRUE(a->GetBool("Attack"));
    Frames(1);
    EXPECT_EQ(a->CurrentStateName(), "Attack");
    EXPECT_EQ(Playing(), "blink");
    Frames(10);
    EXPECT_EQ(a->CurrentStateName(), "Attack") << "stays while the condition holds";
    a->SetBool("Attack", false);
    Frames(1);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(Playing(), "walk");
  }
}

TEST_F(AnimatorTest, TriggersWaitUntilATransitionUsesThem) {
  Animator* a = MakeBoss();
  a->SetBool("Attack", true);
  Frames(1);
  a->SetTrigger("Hit");  // nothing leaves Attack on Hit
  Frames(5);
  EXPECT_EQ(a->CurrentStateName(), "Attack");
  a->SetBool("Attack", false);
  // The waiting trigger and the cleared bool would allow Attack to Idle to Hit in one go. The two
  // single frames show that each step takes its own.
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Idle") << "one transition per frame";
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Hit") << "the waiting trigger is used now";
  EXPECT_EQ(Playing(), "jump");
  // The jump lasts 0.5 s, or 30 frames, and the frame that entered Hit does not count towards it:
  // after 29 more the state holds, and the 30th reaches exit time 1.
  Frames(29);
  EXPECT_EQ(a->CurrentStateName(), "Hit");
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Idle") << "exit time 1: after the 0.5 s jump played once";
  Frames(5);
  EXPECT_EQ(a->CurrentStateName(), "Idle") << "the trigger was used up";

  // No frame runs between the two calls, so the reset must remove the trigger before a transition
  // can use it.
  a->SetTrigger("Hit");
  a->ResetTrigger("Hit");
  Frames(2);
  EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ParametersOfOtherNamesOrTypesAreReportedAndIgnored) {
  Animator* a = MakeBoss();
  LogCapture log;
  a->SetBool("Atack", true);
  EXPECT_TRUE(log.Contains("Animator on \"Boss\" (controller \"boss\"): no parameter \"Atack\"", LogLevel::Warning));
  a->SetBool("Hit", true);
  EXPECT_TRUE(log.Contains("parameter \"Hit\" is a trigger, not a bool", LogLevel::Warning));
  EXPECT_FALSE(a->GetBool("Hit"));
  EXPECT_FLOAT_EQ(a->GetFloat("Rage"), 0.5f) << "default from the controller";
  a->SetFloat("Rage", 2.f);
  EXPECT_FLOAT_EQ(a->GetFloat("Rage"), 2.f);
  // Reading a float parameter as an integer gives 0 and not its value 2, so the getters do not
  // convert between types.
  EXPECT_EQ(a->GetInteger("Rage"), 0);
  EXPECT_TRUE(a->HasParameter("Attack"));
  EXPECT_FALSE(a->HasParameter("Atack"));
  // If SetBool on "Hit" had fired the trigger, these frames would have moved the animator from
  // Idle to Hit.
  Frames(2);
  EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, DisablingReturnsToTheEntryStateUnlessKept) {
  Animator* a = MakeBoss();
  std::vector<std::string> entered;
  // The listener is added after MakeBoss has entered Idle, so the record starts with Attack. The
  // Idle that follows comes from enabling the animator again.
  a->stateEntered.push_back([&](const std::string& s) { entered.push_back(s); });
  a->SetBool("Attack", true);
  Frames(1);
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  // Parameters go back to their defaults together with the state. Were Attack still true, the next
  // frame would leave Idle again.
  EXPECT_FALSE(a->GetBool("Attack"));
  EXPECT_EQ(entered, (std::vector<std::string>{"Attack", "Idle"}));

  a->keepStateOnDisable = true;
  a->SetBool("Attack", true);
  Frames(1);
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_EQ(a->CurrentStateName(), "Attack");
  EXPECT_TRUE(a->GetBool("Attack"));

  // Play needs neither a transition nor a frame: the current state is Attack, which has no
  // transition to Hit, yet the skeleton's animation changes at once.
  EXPECT_TRUE(a->Play("Hit"));
  EXPECT_EQ(Playing(), "jump");
  LogCapture log;
  EXPECT_FALSE(a->Play("Dance"));
  EXPECT_TRUE(log.Contains("no state \"Dance\"", LogLevel::Error));
}

TEST_F(AnimatorTest, PropertyTracksKeyChildrenAndComponentFields) {
  GameObject* wheel = GameObject::Create("Wheel");
  GameObject* lamp = GameObject::Create("Lamp", wheel->transform());
  GameObject* glow = GameObject::Create("Glow", lamp->transform());
  auto* sprite = glow->AddComponent<SpriteRenderer>();
  auto* a = wheel->AddComponent<Animator>();
  a->controller = "wheel";
  // Lamp and Glow have to exist by now, because binding looks up the paths of the tracks, starting
  // from the animator's own object, and reports those it cannot find.
  a->Rebind();
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_EQ(a->CurrentStateName(), "Off");
  // No frame has run yet, so entering a state already applies its keys at time 0.
  EXPECT_FALSE(lamp->activeSelf());

  a->SetInteger("Status", 1);
  EXPECT_EQ(a->GetInteger("Status"), 1);
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Blink");
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_FLOAT_EQ(sprite->color.a, 0.f);
  // These 15 frames reach 0.25 s of the 1 s clip. Position goes from (0, 0) to (2, 4), giving
  // (0.5, 1); scale goes from 1 to 3, giving 1.5; alpha goes from 0 to 1, giving 0.25. Bool keys
  // do not blend: the lamp stays on until the key at 0.5.
  Frames(15);  // a quarter of the way through the clip
  EXPECT_NEAR(glow->transform()->localPosition().x, 0.5f, 1e-3f);
  EXPECT_NEAR(glow->transform()->localPosition().y, 1.f, 1e-3f);
  EXPECT_NEAR(glow->transform()->localScale().x, 1.5f, 1e-3f);
  EXPECT_NEAR(sprite->color.a, 0.25f, 1e-3f);
  Frames(15);
  EXPECT_FALSE(lamp->activeSelf()) << "switched off half-way through";
  // Sixty frames after entry the clip has run its full second and wraps to time 0, where the
  // lamp's first key switches it on.
  Frames(30);
  EXPECT_TRUE(lamp->activeSelf()) << "the clip loops";

  // Any value but 1 satisfies "Status != 1"; 2 shows that the way back does not depend on the
  // parameter returning to 0.
  a->SetInteger("Status", 2);
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Off");
  EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(AnimatorTest, MissingPiecesAreReported) {
  LogCapture log;
  auto* a = GameObject::Create("Lonely")->AddComponent<Animator>();
  a->controller = "boss";
  a->Rebind();
  EXPECT_TRUE(log.Contains("Animator on \"Lonely\" (controller \"boss\"): its states play skeleton animations but the "
                           "object has no skeleton",
                           LogLevel::Error));
  // This object has no children, so the paths in the controller lead nowhere. The message names
  // the state and the full path.
  auto* w = GameObject::Create("Wheel")->AddComponent<Animator>();
  w->controller = "wheel";
  w->Rebind();
  EXPECT_TRUE(log.Contains("state \"Blink\": no object at \"Lamp/Glow\"", LogLevel::Error));
  auto* n = GameObject::Create("Nothing")->AddComponent<Animator>();
  n->controller = "absent";
  n->Rebind();
  EXPECT_FALSE(n->IsBound());
  EXPECT_TRUE(log.Contains("absent.json: cannot be opened", LogLevel::Error));
  // Without a controller there is no parameter to look up, so the setter logs an error, whereas an
  // unknown name in a running controller is a warning.
  n->SetBool("Attack", true);
  EXPECT_TRUE(log.Contains("SetBool(\"Attack\") before a controller is running", LogLevel::Error));
  // Nothing is checked afterwards: the point is that the World can still step with three animators
  // that lack something they need.
  Frames(2);
}

// One change to a valid controller: the JSON pointer of the place, the JSON text to put there, and
// how the resulting error must begin.
struct BadCase {
  const char* pointer;
  const char* value;  // nullptr removes the value
  const char* message;
};

TEST(AnimatorControllerTest, BadControllersNameFileAndPath) {
  const BadCase cases[] = {
      {"/transitions/0/to", R"("Atack")", "bad.json: /transitions/0/to: no state named \"Atack\""},
      {"/transitions/0/from", R"("Sleep")", "bad.json: /transitions/0/from: no state named \"Sleep\""},
      {"/transitions/0/when/0", R"("Atack")", "bad.json: /transitions/0/when/0: no parameter named \"Atack\""},
      {"/transitions/0/when/0", R"("Rage >= 1")", "bad.json: /transitions/0/when/0: unknown comparison \">=\""},
      {"/transitions/0/when/0", R"("Rage == 1")", "bad.json: /transitions/0/when/0: float parameters compare with"},
      {"/transitions/0/when/0", R"("Rage > much")", "bad.json: /transitions/0/when/0: \"much\" is not a number"},
      {"/transitions/0/when/0", R"("!Hit")", "bad.json: /transitions/0/when/0: a trigger cannot be negated"},
      {"/transitions/0/when/0", R"("Rage")", "bad.json: /transitions/0/when/0: \"Rage\" is a number"},
      {"/transitions/0/when/0", R"("Attack == 1")", "bad.json: /transitions/0/when/0: expected \"Name\""},
      {"/transitions/0/when", "[]", "bad.json: /transitions/0: a transition needs conditions"},
      {"/transitions/0/when", R"("Attack")", "bad.json: /transitions/0/when: expected an array of conditions"},
      {"/transitions/0/delay", "1", "bad.json: /transitions/0/delay: unknown field \"delay\" of transition"},
      {"/entry", nullptr, "bad.json: /: missing \"entry\""},
      {"/entry", R"("Start")", "bad.json: /entry: no state named \"Start\""},
      {"/parameters/Attack", R"("boolean")", "bad.json: /parameters/Attack: expected a parameter type"},
      {"/parameters/Attack", R"({ "type": "bool", "default": 1 })",
       "bad.json: /parameters/Attack/default: default does not fit"},
      {"/states/Idle/animation", nullptr, "bad.json: /states/Idle: a state needs an \"animation\""},
      {"/states/Idle/track", "-1", "bad.json: /states/Idle/track: must not be negative"},
  };
  // Each case starts from a freshly parsed valid controller and changes a single place, so changes
  // do not add up and the error can be traced to that one.
  for (const auto& c : cases) {
    Json j = Json::parse(kBossController);
    const Json::json_pointer ptr(c.pointer);
    // Indexing by pointer creates a member that is not there yet, which is how the "delay" and
    // "track" cases add a field. Removal goes through the parent, since a value is erased from the
    // object that holds it.
    if (c.value) j[ptr] = Json::parse(c.value);
    else j[ptr.parent_pointer()].erase(ptr.back());
    std::vector<std::string> errors;
    EXPECT_FALSE(AnimatorController::Parse(j, "bad.json", errors)) << c.pointer;
    bool found = false;
    // `rfind` with position 0 matches only at the start of the text, so the table can leave off
    // the end of a message. Every error is searched, because the expected one need not be the
    // first.
    for (const auto& e : errors) found = found || e.rfind(c.message, 0) == 0;
    EXPECT_TRUE(found) << "expected: " << c.message << "\ngot: " << (errors.empty() ? "(nothing)" : errors.front());
  }
}

TEST(AnimatorControllerTest, BadPropertyTracksNameFileAndPath) {
  // Some cases depend on values that stay in the controller: time 0 for the second key equals the
  // first key's time, so equal times are refused too, and a duration of 0.5 is too short because
  // other keys lie at 1.
  const BadCase cases[] = {
      {"/states/Blink/tracks/0/property", R"("visible")", "bad.json: /states/Blink/tracks/0/property: expected \"active\""},
      {"/states/Blink/tracks/3/property", R"("SpriteRenderer.colour")",
       "bad.json: /states/Blink/tracks/3/property: component type \"SpriteRenderer\" has no field \"colour\""},
      {"/states/Blink/tracks/3/property", R"("Glowing.color")",
       "bad.json: /states/Blink/tracks/3/property: no component type \"Glowing\""},
      {"/states/Blink/tracks/0/keys/1/value", "0", "bad.json: /states/Blink/tracks/0/keys/1/value: expected true or false"},
      {"/states/Blink/tracks/1/keys/1/value", "[2, 4, 6, 8]",
       "bad.json: /states/Blink/tracks/1/keys/1/value: expected [x, y] or [x, y, z]"},
      {"/states/Blink/tracks/3/keys/1/value", "0.5",
       "bad.json: /states/Blink/tracks/3/keys/1/value: every key of a track needs the same kind of value"},
      {"/states/Blink/tracks/1/keys/1/time", "0", "bad.json: /states/Blink/tracks/1/keys/1/time: keys must be in"},
      {"/states/Blink/duration", "0.5", "bad.json: /states/Blink/duration: is shorter than the last key"},
      {"/states/Blink/tracks/2/keys", "[]", "bad.json: /states/Blink/tracks/2/keys: expected a non-empty array"},
  };
  for (const auto& c : cases) {
    Json j = Json::parse(kWheelController);
    // All cases here replace a value, so this loop has no branch for removal; a row with a null
    // value would need the handling used in the test above.
    j[Json::json_pointer(c.pointer)] = Json::parse(c.value);
    std::vector<std::string> errors;
    EXPECT_FALSE(AnimatorController::Parse(j, "bad.json", errors)) << c.pointer;
    bool found = false;
    for (const auto& e : errors) found = found || e.rfind(c.message, 0) == 0;
    EXPECT_TRUE(found) << "expected: " << c.message << "\ngot: " << (errors.empty() ? "(nothing)" : errors.front());
  }
}

}  // namespace
