/*
 * Steps a test world frame by frame and checks what the tween engine writes into transforms,
 * colours, plain values and callbacks. A typical case sets up its objects, starts a tween, runs
 * half its length to check the path and then the rest to check the landing. Most tweens ask for a
 * linear ease so that the halfway value is the plain midpoint. Nothing moves between frames, so
 * the calls that advance time decide what a check sees. The shake tests sample frame by frame
 * instead, and the delayed-call tests count frames against the game clock and the real-time clock.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "tests/tween/TweenFixture.h"

namespace {

class TweenTest : public TweenFixture {};

// A failure is reported at the line in here, not in the calling test, so it names the axis but not
// the caller.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, MoveGoesFromWhereTheObjectIsToTheTargetInWorldSpace) {
  Transform* parent = NewObject("Parent", {10.f, 0.f});
  // Scale and offset together make world and local numbers differ on both axes, so a tween that
  // mixed up the two spaces could not pass.
  parent->SetLocalScale({2.f, 2.f, 1.f});
  Transform* t = NewObject("Child");
  t->SetParent(parent, false);
  t->SetLocalPosition({1.f, 1.f});  // world (12, 2)
  // World x goes from 12 to 16, so the linear midpoint is 14.
  TweenHandle h = Tween::Move(t, {16.f, 2.f}, 1.f).SetEase(Ease::Linear);
  RunSeconds(0.5);
  ExpectNear(t->position(), {14.f, 2.f});
  EXPECT_TRUE(h.IsActive());
  RunSeconds(0.5);
  ExpectNear(t->position(), {16.f, 2.f});
  // The world target taken back through the parent: (16 - 10) / 2 = 3 and 2 / 2 = 1.
  ExpectNear(t->localPosition(), {3.f, 1.f});
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, LocalMoveIsRelativeToTheParentAndTheDefaultEaseIsOutQuad) {
  Transform* parent = NewObject("Parent", {5.f, 5.f});
  Transform* t = NewObject("Child");
  t->SetParent(parent, false);
  // No ease is set here on purpose: the halfway check below is what pins the default one.
  Tween::LocalMove(t, {4.f, 0.f}, 1.f);
  RunSeconds(0.5);
  ExpectNear(t->localPosition(), {3.f, 0.f});  // OutQuad(0.5) = 0.75 of the way
  RunSeconds(0.5);
  // Parent offset plus local target: 5 + 4 = 9 across, and 5 + 0 = 5 up.
  ExpectNear(t->position(), {9.f, 5.f});
}

TEST_F(TweenTest, OneAxisMovesLeaveTheOtherAxesToOtherMovers) {
  Transform* t = NewObject("Thing", {0.f, 0.f});
  Tween::MoveX(t, 10.f, 1.f).SetEase(Ease::Linear);
  Transform* u = NewObject("Other", {1.f, 0.f});
  Tween::LocalMoveY(u, -4.f, 1.f).SetEase(Ease::Linear);
  RunSeconds(0.5);
  // Another mover writes the free axis while the tween is half done. The 7 survives to the end
  // only if the tween leaves y as it finds it; one that wrote back a whole stored position would
  // reset y to 0.
  t->SetPosition({t->position().x, 7.f});
  // The same check with the axes swapped and in local space: x jumps from 1 to 3 while y is still
  // on its way to -4.
  u->SetLocalPosition({3.f, u->localPosition().y});
  RunSeconds(0.5);
  ExpectNear(t->position(), {10.f, 7.f});
  ExpectNear(u->localPosition(), {3.f, -4.f});
}

TEST_F(TweenTest, ScaleTweensTheLocalScale) {
  Transform* t = NewObject();
  // A single number stands for all three axes, z included: from 1 to 3, so 2 halfway.
  Tween::Scale(t, 3.f, 1.f).SetEase(Ease::Linear);
  Transform* u = NewObject();
  // With a vector each axis runs its own way: x falls from 1 to 0, y rises from 1 to 2 and z has
  // nowhere to go.
  Tween::Scale(u, Vector3(0.f, 2.f, 1.f), 1.f).SetEase(Ease::Linear);
  RunSeconds(0.5);
  ExpectNear(t->localScale(), {2.f, 2.f, 2.f});
  ExpectNear(u->localScale(), {0.5f, 1.5f, 1.f});
  RunSeconds(0.5);
  ExpectNear(t->localScale(), {3.f, 3.f, 3.f});
}

// Angles are degrees about z. The last two are the readings expected after half the tween and
// after all of it, and they are not folded into 0 to 360.
struct RotateCase {
  float from;
  float to;
  RotateMode mode;
  float halfWay;
  float end;
};

TEST_F(TweenTest, RotateTakesTheShortWayOrTheFullWay) {
  // Fast folds the difference to the shorter way: 0 to 270 becomes -90, and 350 to 10 becomes +20
  // and ends at 370. FastBeyond360 takes the difference as given, so 90 to -270 is a whole turn
  // backwards, passing -90 halfway.
  const RotateCase cases[] = {
      {0.f, 270.f, RotateMode::Fast, -45.f, -90.f},
      {350.f, 10.f, RotateMode::Fast, 360.f, 370.f},
      {0.f, 90.f, RotateMode::Fast, 45.f, 90.f},
      {0.f, 720.f, RotateMode::FastBeyond360, 360.f, 720.f},
      {0.f, 270.f, RotateMode::FastBeyond360, 135.f, 270.f},
      {90.f, -270.f, RotateMode::FastBeyond360, -90.f, -270.f},
  };
  for (const RotateCase& c : cases) {
    // Start over for each row, so that it does not build on the one before.
    World::Reset();
    Transform* t = NewObject();
    t->SetLocalEulerAngles({0.f, 0.f, c.from});
    Tween::Rotate(t, {0.f, 0.f, c.to}, 1.f, c.mode).SetEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_NEAR(t->eulerAngles().z, c.halfWay, 1e-3f) << c.from << " -> " << c.to;
    RunSeconds(0.5);
    EXPECT_NEAR(t->eulerAngles().z, c.end, 1e-3f) << c.from << " -> " << c.to;
  }
}

TEST_F(TweenTest, RotateWorksInWorldAnglesAndLocalRotateInLocalOnes) {
  Transform* parent = NewObject("Parent");
  parent->SetLocalEulerAngles({0.f, 0.f, 30.f});
  Transform* a = NewObject("A");
  a->SetParent(parent, false);
  Transform* b = NewObject("B");
  b->SetParent(parent, false);
  // The ease is left at its default because only the end is checked, and the ease does not change
  // where a tween lands.
  Tween::Rotate(a, {0.f, 0.f, 90.f}, 1.f);
  Tween::LocalRotate(b, {0.f, 0.f, 90.f}, 1.f);
  RunSeconds(1.0);
  EXPECT_NEAR(a->eulerAngles().z, 90.f, 1e-3f);
  // The parent already gives 30 of the 90 degrees, so 60 are left for the child itself.
  EXPECT_NEAR(a->localEulerAngles().z, 60.f, 1e-3f);
  EXPECT_NEAR(b->localEulerAngles().z, 90.f, 1e-3f);
}

TEST_F(TweenTest, RelativeTargetsAreOffsetsFromTheStart) {
  Transform* t = NewObject("Thing", {2.f, 1.f});
  t->SetLocalEulerAngles({0.f, 0.f, 10.f});
  // As an offset the target is (2, 1) + (1, -1) = (3, 0); taken as a place it would be (1, -1).
  Tween::LocalMove(t, {1.f, -1.f}, 1.f).SetRelative();
  // A relative full turn is kept whole instead of folding to no turn at all: 10 + 360 = 370, with
  // 190 halfway. It also shares the transform with the move above, and neither disturbs the other.
  Tween::LocalRotate(t, {0.f, 0.f, 360.f}, 1.f).SetRelative().SetEase(Ease::Linear);
  RunSeconds(0.5);
  EXPECT_NEAR(t->localEulerAngles().z, 190.f, 1e-3f);
  RunSeconds(0.5);
  ExpectNear(t->localPosition(), {3.f, 0.f});
  EXPECT_NEAR(t->localEulerAngles().z, 370.f, 1e-3f);
}

TEST_F(TweenTest, ZeroLengthTweensLandOnTheFirstFrameAndBadLengthsAreReported) {
  // Made before the tweens, so that the warnings they cause are there to look for.
  LogCapture log;
  Transform* t = NewObject();
  int completed = 0;
  Tween::LocalMove(t, {5.f, 0.f}, 0.f).OnComplete([&] { ++completed; });
  Transform* u = NewObject();
  // A negative length gives a warning and then behaves like a zero one: the object lands on the
  // first frame.
  Tween::LocalMove(u, {5.f, 0.f}, -1.f);
  // Endless loops of no length would use up no time and so never finish. The count of 0 below
  // shows that this tween ends as well.
  Tween::LocalMove(NewObject(), {1.f, 0.f}, 0.f).SetLoops(-1);
  Run(1);
  ExpectNear(t->localPosition(), {5.f, 0.f});
  ExpectNear(u->localPosition(), {5.f, 0.f});
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_TRUE(log.Contains("duration of -1", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("cannot loop forever", LogLevel::Warning));
}

TEST_F(TweenTest, MissingTargetsGiveAnEmptyHandleAndAWarning) {
  LogCapture log;
  EXPECT_FALSE(Tween::Move(nullptr, {}, 1.f).IsActive());
  EXPECT_FALSE(Tween::ShakeScale(nullptr, 1.f).IsActive());
  // The cast names the overload under test, since a bare nullptr carries no type to choose by.
  EXPECT_FALSE(Tween::Color(static_cast<IColorTarget*>(nullptr), Color::white(), 1.f).IsActive());
  EXPECT_FALSE(Tween::Float(0.f, 1.f, 1.f, nullptr).IsActive());
  // The setter is there but the getter is missing, and a tween that cannot read its start value is
  // turned down.
  EXPECT_FALSE(Tween::To(nullptr, [](float) {}, 1.f, 1.f).IsActive());
  // The refused calls must leave nothing behind to be stepped later.
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_TRUE(log.Contains("Tween.Move was given no transform", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("Tween.ShakeScale was given no transform", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("Tween.Float needs a function", LogLevel::Warning));
}

// ---- colours ------------------------------------------------------------------------------

class Tinted : public Component, public IColorTarget {
 public:
  Color GetColor() const override { return tint; }
  void SetColor(Color c) override { tint = c; }
  Color tint = Color::white();
};

// Does not implement IColorTarget, so a tween given one has just the public color field to work
// on.
class Painted : public Component {
 public:
  Color color = Color(1.f, 0.f, 0.f, 1.f);
};

// Not a component: nothing can tell when it is gone.
class LooseTint : public IColorTarget {
 public:
  Color GetColor() const override { return {}; }
  void SetColor(Color) override {}
};

void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST_F(TweenTest, ColourTweensReachColourTargetsPlainColourFieldsAndFunctions) {
  Tinted* tinted = GameObject::Create("Sprite")->AddComponent<Tinted>();
  Painted* painted = GameObject::Create("Image")->AddComponent<Painted>();
  Color loose = Color::black();
  Tween::Color(tinted, Color(0.f, 0.f, 1.f, 0.f), 1.f).SetEase(Ease::Linear);
  Tween::Color(painted, Color(1.f, 1.f, 1.f, 0.5f), 1.f).SetEase(Ease::Linear);
  // A getter and setter pair stands in for a target object. Both capture a local by reference, so
  // that local has to outlive the tween.
  Tween::Color([&] { return loose; }, [&](Color c) { loose = c; }, Color::white(), 1.f).SetEase(Ease::Linear);
  RunSeconds(0.5);
  // White to (0, 0, 1, 0): red, green and alpha are halfway down, while blue is already at its
  // target.
  ExpectColor(tinted->tint, Color(0.5f, 0.5f, 1.f, 0.5f));
  ExpectColor(painted->color, Color(1.f, 0.5f, 0.5f, 0.75f));
  ExpectColor(loose, Color(0.5f, 0.5f, 0.5f, 1.f));
  RunSeconds(0.5);
  ExpectColor(tinted->tint, Color(0.f, 0.f, 1.f, 0.f));
  ExpectColor(painted->color, Color(1.f, 1.f, 1.f, 0.5f));
  ExpectColor(loose, Color::white());
}

TEST_F(TweenTest, FadeOnlyTouchesAlphaSoAColourTweenCanRunBesideIt) {
  Tinted* tinted = GameObject::Create("Sprite")->AddComponent<Tinted>();
  Painted* painted = GameObject::Create("Image")->AddComponent<Painted>();
  Color loose = Color::white();
  Tween::Fade(tinted, 0.f, 1.f).SetEase(Ease::Linear);
  // The delay keeps this tween out of the first half, so the check at 0.5 seconds sees the fade
  // alone: alpha at 0.5 and the other channels still white.
  Tween::Color(tinted, Color(0.f, 0.f, 0.f, 1.f), 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
  Tween::Fade(painted, 0.f, 1.f).SetEase(Ease::Linear);
  Tween::Fade([&] { return loose; }, [&](Color c) { loose = c; }, 0.2f, 1.f).SetEase(Ease::Linear);
  RunSeconds(0.5);
  ExpectColor(tinted->tint, Color(1.f, 1.f, 1.f, 0.5f));
  ExpectColor(painted->color, Color(1.f, 0.f, 0.f, 0.5f));
  // Alpha runs from 1 to 0.2, so the midpoint is 0.6.
  ExpectColor(loose, Color(1.f, 1.f, 1.f, 0.6f));
  RunSeconds(0.5);
  // The colour tween, started later, owns alpha too; the fade is done.
  EXPECT_NEAR(tinted->tint.r, 0.5f, 1e-3f);
  ExpectColor(loose, Color(1.f, 1.f, 1.f, 0.2f));
}

TEST_F(TweenTest, AColourTargetThatIsNotAComponentIsRefused) {
  LogCapture log;
  LooseTint loose;
  EXPECT_FALSE(Tween::Fade(&loose, 0.f, 1.f).IsActive());
  EXPECT_TRUE(log.Contains("belongs to an object", LogLevel::Warning));
}

TEST_F(TweenTest, ColourTweensDieWithTheirComponent) {
  Tinted* tinted = GameObject::Create("Sprite")->AddComponent<Tinted>();
  Painted* painted = GameObject::Create("Image")->AddComponent<Painted>();
  TweenHandle a = Tween::Fade(tinted, 0.f, 1.f);
  TweenHandle b = Tween::Color(painted, Color::black(), 1.f);
  // Let both tweens get going first, so that they are cut off in mid-run and not before their
  // first step.
  Run(10);
  // Two ways for a component to go: by itself here, and along with its whole object on the next
  // line.
  Destroy(tinted);
  Destroy(painted->gameObject());
  Run(2);  // ASan: neither tween may touch its freed component
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

// ---- plain values -------------------------------------------------------------------------

TEST_F(TweenTest, FloatIntAndToHandTheirValuesOnEveryStep) {
  float f = -1.f;
  std::vector<int> ints;
  float volume = 0.2f;
  Tween::Float(10.f, 20.f, 1.f, [&](float v) { f = v; }).SetEase(Ease::Linear);
  Tween::Int(0, 7, 1.f, [&](int v) { ints.push_back(v); }).SetEase(Ease::Linear);
  // The start comes from the getter. With 0.6 read at the start the midpoint is 0.8; had the 0.2
  // been read when the tween was made, it would be 0.6.
  Tween::To([&] { return volume; }, [&](float v) { volume = v; }, 1.f, 1.f).SetEase(Ease::Linear);
  volume = 0.6f;  // read when the tween starts, not when it is made
  RunSeconds(0.5);
  EXPECT_NEAR(f, 15.f, 1e-3f);
  EXPECT_EQ(ints.back(), 4);  // 3.5 rounds up
  EXPECT_NEAR(volume, 0.8f, 1e-4f);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(f, 20.f);
  EXPECT_FLOAT_EQ(volume, 1.f);
  EXPECT_EQ(ints.back(), 7);
  // Repeats are fine, since 60 frames share eight whole numbers, but a step back is not.
  EXPECT_TRUE(std::is_sorted(ints.begin(), ints.end()));
  // The first frame is at about 7 / 60 = 0.12, which still rounds to 0.
  EXPECT_EQ(ints.front(), 0);
}

TEST_F(TweenTest, RelativeFloatAddsToItsStart) {
  float f = 0.f;
  // Relative makes the second number an offset: 5 + 3 = 8, not 3.
  Tween::Float(5.f, 3.f, 1.f, [&](float v) { f = v; }).SetRelative();
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(f, 8.f);
}

// ---- shakes -------------------------------------------------------------------------------

struct ShakeTrace {
  // Largest distance from rest in the first fifth of the frames: 0 to 11 when 60 are run.
  float maxEarly = 0.f;
  // The same for the last fifth: frames 48 to 59 of 60. Comparing it with the early one shows
  // whether the shake fades.
  float maxLate = 0.f;
  float maxAll = 0.f;
  int xSignChanges = 0;
};

// Advances the world itself, a sixtieth of a second per pass, so the frame count has to match the
// shake's length: 60 frames for one second. The rest value comes from the caller, and z is left
// out of the measurement.
ShakeTrace TraceShake(Transform* t, Vector3 rest, int frames, bool scale) {
  ShakeTrace trace;
  float lastX = 0.f;
  for (int i = 0; i < frames; ++i) {
    World::Get().Frame(1.0 / 60.0);
    const Vector3 v = scale ? t->localScale() : t->localPosition();
    const Vector2 offset = (v - rest).xy();
    const float m = offset.Magnitude();
    trace.maxAll = std::max(trace.maxAll, m);
    if (i < frames / 5) trace.maxEarly = std::max(trace.maxEarly, m);
    if (i >= frames * 4 / 5) trace.maxLate = std::max(trace.maxLate, m);
    // Samples close to zero are passed over and not remembered, so a slow crossing counts once:
    // 0.3, 0.0005, -0.2 is one change of side.
    if (std::fabs(offset.x) > 1e-3f) {
      // A lastX of 0 means that no clear sample has been seen yet, so the first one cannot count
      // as a change.
      if (lastX != 0.f && (offset.x > 0.f) != (lastX > 0.f)) ++trace.xSignChanges;
      lastX = offset.x;
    }
  }
  return trace;
}

TEST_F(TweenTest, ShakePositionStaysWithinItsStrengthCalmsDownAndComesBackToRest) {
  Transform* t = NewObject("Camera", {1.f, 2.f});
  TweenHandle h = Tween::ShakePosition(t, 1.f, 0.5f, 10, 90.f, true);
  const ShakeTrace trace = TraceShake(t, {1.f, 2.f}, 60, false);
  // The lower bound proves that the object really shakes; without it a tween that did nothing
  // would pass the upper bound.
  EXPECT_GT(trace.maxAll, 0.2f);
  EXPECT_LE(trace.maxAll, 0.5f + 1e-4f);
  EXPECT_LT(trace.maxLate, trace.maxEarly);
  ExpectNear(t->localPosition(), {1.f, 2.f});
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, ShakeVibratoSetsHowOftenItTurnsAndStrengthPicksTheAxes) {
  Transform* t = NewObject("Thing");
  Tween::ShakePosition(t, 1.f, Vector3(1.f, 0.f, 0.f), 10, 0.f, false);
  float maxY = 0.f;
  // This tween is a probe: it ignores its own value and uses the step callback to record the
  // largest y offset while the shake runs.
  Tween::Float(0.f, 1.f, 1.f, [&](float) { maxY = std::max(maxY, std::fabs(t->localPosition().y)); });
  const ShakeTrace trace = TraceShake(t, {}, 60, false);
  EXPECT_EQ(maxY, 0.f);
  // Ten spots a second, each on the other side: eight crossings between the nine inner spots.
  EXPECT_EQ(trace.xSignChanges, 8);
  // Without fading every spot is at full strength.
  EXPECT_GT(trace.maxAll, 0.9f);
  ExpectNear(t->localPosition(), {0.f, 0.f});
}

TEST_F(TweenTest, ShakeScaleComesBackToTheStartScale) {
  Transform* t = NewObject();
  // A rest scale other than 1 tells a return to the start scale from a reset to the default.
  t->SetLocalScale({2.f, 2.f, 1.f});
  Tween::ShakeScale(t, 0.5f, 0.3f);
  // Thirty frames are the half second that the shake lasts.
  const ShakeTrace shaking = TraceShake(t, {2.f, 2.f, 1.f}, 30, true);
  EXPECT_GT(shaking.maxAll, 0.05f);
  EXPECT_LE(shaking.maxAll, 0.3f + 1e-4f);
  ExpectNear(t->localScale(), {2.f, 2.f, 1.f});
}

// ---- delayed calls ------------------------------------------------------------------------

class DelayedCallTest : public TweenFixture {};

struct DelayedCase {
  bool realTime;
  float timeScale;
  int firesOnFrame;  // 0: never
};

TEST_F(DelayedCallTest, FiresAfterItsTimeOnItsClock) {
  const DelayedCase cases[] = {
      {false, 1.f, 120},
      {true, 1.f, 120},
      {true, 0.f, 120},  // the pause page stops game time; real-time delays go on
      {false, 0.f, 0},
      {false, 0.5f, 240},  // two seconds of game time at half speed
      {true, 0.5f, 120},
  };
  for (const DelayedCase& c : cases) {
    World::Reset();
    // Set after the reset, so that it holds for the row about to run.
    Time::SetTimeScale(c.timeScale);
    int calls = 0;
    TweenHandle h = Tween::DelayedCall(2.f, [&] { ++calls; }, c.realTime);
    // Stop one frame short of the expected one, so that firing early is caught as well as firing
    // late. Rows that must not fire get 600 frames, far past the 120 a running clock would need.
    const int before = c.firesOnFrame > 0 ? c.firesOnFrame - 1 : 600;
    Run(before);
    EXPECT_EQ(calls, 0) << "real " << c.realTime << " scale " << c.timeScale;
    // Waiting counts as playing, even while the game clock stands still.
    EXPECT_EQ(h.IsPlaying(), true);
    if (c.firesOnFrame == 0) continue;
    Run(1);
    EXPECT_EQ(calls, 1) << "real " << c.realTime << " scale " << c.timeScale;
    EXPECT_FALSE(h.IsPlaying());
    // Another two seconds, to show that the call does not repeat.
    Run(120);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(DelayedCallTest, SetUpdateSwitchesADelayedCallToRealTime) {
  Time::SetTimeScale(0.f);
  int calls = 0;
  // With the game clock stopped the call can come only if the switch to real time took effect.
  Tween::DelayedCall(1.f, [&] { ++calls; }).SetUpdate(true);
  RunSeconds(1.0);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, KillStopsItAndCompleteCallsItAtOnce) {
  int a = 0;
  int b = 0;
  TweenHandle ha = Tween::DelayedCall(1.f, [&] { ++a; });
  TweenHandle hb = Tween::DelayedCall(1.f, [&] { ++b; });
  Run(10);
  ha.Kill();
  // Kill with true makes the call there and then, before another frame runs; the plain Kill above
  // drops it.
  hb.Kill(true);
  EXPECT_EQ(b, 1);
  // Well past the one-second delay, so a call that was still pending would show up.
  RunSeconds(2.0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(ha.IsActive());
  EXPECT_FALSE(hb.IsActive());
}

TEST_F(DelayedCallTest, ZeroDelayFiresOnTheNextFrame) {
  int calls = 0;
  Tween::DelayedCall(0.f, [&] { ++calls; });
  // The callback must not run inside DelayedCall itself, even with no delay to wait for.
  EXPECT_EQ(calls, 0);
  Run(1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
