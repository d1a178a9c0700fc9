/*
 * Drives coroutines, linked tweens, scene switches and fixed steps by running World frames of
 * known length. Waiter writes to its own log on each side of a wait, so the log shows how far a
 * routine has come. Three influences on time are told apart: the time scale, which slows game time
 * only, the hold, which also stops real time for scene objects, and the cap on fixed steps after a
 * long frame. World is reset around each test, so no routine or scene carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace {
class Waiter : public Component {
 public:
  std::vector<std::string> log;
  // The line before the wait is written inside StartCoroutine, the one after it in a later frame.
  Routine GameWait(double s) {
    log.push_back("begin");
    co_await WaitSeconds(s);
    log.push_back("after game wait");
  }
  Routine RealWait(double s) {
    co_await WaitRealtime(s);
    log.push_back("after real wait");
  }
  Routine Inner() {
    log.push_back("inner");
    co_await WaitFrame();
    log.push_back("inner done");
  }
  // Awaiting another routine runs it as part of this one: Outer continues only when Inner has
  // finished.
  Routine Outer() {
    log.push_back("outer");
    co_await Inner();
    log.push_back("outer done");
  }
  Routine StopsItself() {
    co_await WaitFrame();
    // The routine is on the stack while it asks to be stopped, so it cannot be torn down right
    // here; it ends at its next co_await.
    StopAllCoroutines();
    log.push_back("still runs to the next wait");
    co_await WaitFrame();
    log.push_back("never");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) World::Get().Frame(1.0 / 60.0);
  }
};

TEST_F(RoutineTest, GameWaitCountsScaledTime) {
  auto* w = GameObject::Create("W")->AddComponent<Waiter>();
  w->StartCoroutine(w->GameWait(0.5));
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
  // 29 frames are 0.483 s, just short of the wait; the thirtieth reaches 0.5 s.
  Step(29);
  EXPECT_EQ(w->log.size(), 1u);
  Step(1);
  EXPECT_EQ(w->log.back(), "after game wait");
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameWaitsNotRealOnes) {
  auto* w = GameObject::Create("W")->AddComponent<Waiter>();
  w->StartCoroutine(w->GameWait(0.1));
  w->StartCoroutine(w->RealWait(0.1));
  Time::SetTimeScale(0.f);
  // 30 frames are 0.5 s of real time, well past the 0.1 s real wait, while game time has not moved
  // at all.
  Step(30);
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "after real wait"}));
  Time::SetTimeScale(1.f);
  // Seven frames are 0.117 s. Six would land exactly on 0.1 s, where rounding could decide the
  // result.
  Step(7);
  EXPECT_EQ(w->log.back(), "after game wait");
}

// A held scene stands still on every clock of its own; what outlives scenes runs on. The hold
// begins at once and ends with the frame it is lifted in, so no frame is half held.
TEST_F(RoutineTest, AHeldSceneStopsItsRealTimeWaitsAndTweensWhileObjectsThatOutliveScenesRunOn) {
  // Both objects get the same tween and the same real-time wait, so a difference between them can
  // only come from DontDestroyOnLoad.
  auto* inScene = GameObject::Create("InScene")->AddComponent<Waiter>();
  GameObject* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  auto* kept = keeper->AddComponent<Waiter>();
  int sceneCalls = 0, keptCalls = 0;
  // The link ties the tween to the component, and with it to the clock of that component's object.
  Tween::DelayedCall(0.1f, [&] { ++sceneCalls; }, /*realTime=*/true).SetLink(inScene);
  Tween::DelayedCall(0.1f, [&] { ++keptCalls; }, /*realTime=*/true).SetLink(kept);
  inScene->StartCoroutine(inScene->RealWait(0.1));
  kept->StartCoroutine(kept->RealWait(0.1));
  const double gameTime = Time::timeAsDouble();

  Time::SetHeld(true);
  Step(30);
  // Exact comparison is meant: held game time must not move by even the smallest amount.
  EXPECT_EQ(Time::timeAsDouble(), gameTime);
  EXPECT_EQ(Time::unscaledDeltaTimeFor(inScene->gameObject()), 0.f);
  EXPECT_GT(Time::unscaledDeltaTimeFor(keeper), 0.f);
  EXPECT_EQ(sceneCalls, 0);
  EXPECT_TRUE(inScene->log.empty());
  EXPECT_EQ(keptCalls, 1);
  EXPECT_EQ(kept->log, (std::vector<std::string>{"after real wait"}));
  EXPECT_EQ(Time::timeScale(), 1.f) << "the time scale (the pause page's) is left alone";

  Time::SetHeld(false);
  EXPECT_EQ(Time::unscaledDeltaTimeFor(inScene->gameObject()), 0.f) << "the rest of this frame stays held";
  // The first of these frames counts in full, since the hold ended with the previous one; six of
  // them give 0.1 s.
  Step(6);
  EXPECT_EQ(sceneCalls, 1) << "0.1 s of its own time after the hold";
  EXPECT_EQ(inScene->log, (std::vector<std::string>{"after real wait"}));
  EXPECT_GT(Time::timeAsDouble(), gameTime);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
  auto* w = GameObject::Create("W")->AddComponent<Waiter>();
  w->StartCoroutine(w->Outer());
  EXPECT_EQ(w->log, (std::vector<std::string>{"outer", "inner"}));
  Step();
  // Inner's end and Outer's next line fall in the same frame, so returning from a nested routine
  // costs no extra frame.
  EXPECT_EQ(w->log, (std::vector<std::string>{"outer", "inner", "inner done", "outer done"}));
}

TEST_F(RoutineTest, StopsWithItsOwner) {
  auto* go = GameObject::Create("W");
  auto* w = go->AddComponent<Waiter>();
  w->StartCoroutine(w->GameWait(0.1));
  // Enabling again straight away does not bring the routine back; it has to be started anew.
  w->SetEnabled(false);
  w->SetEnabled(true);
  Step(20);
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin"})) << "disabling stops the routine for good";
  w->StartCoroutine(w->GameWait(0.1));
  Destroy(go);
  Step(20);
  // The count checks that World itself has let go of the routine, which the log of a destroyed
  // component could not tell.
  EXPECT_EQ(World::Get().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppingFromInsideIsSafe) {
  auto* w = GameObject::Create("W")->AddComponent<Waiter>();
  w->StartCoroutine(w->StopsItself());
  Step(5);
  EXPECT_EQ(w->log, (std::vector<std::string>{"still runs to the next wait"}));
  EXPECT_EQ(World::Get().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveOwnerIsRefused) {
  auto* go = GameObject::Create("W");
  auto* w = go->AddComponent<Waiter>();
  go->SetActive(false);
  EXPECT_FALSE(w->StartCoroutine(w->GameWait(0.1)));
  // Calling GameWait only creates the routine; its body starts inside StartCoroutine. After a
  // refusal not even "begin" is logged.
  EXPECT_TRUE(w->log.empty());
}

class Marker : public Component {};

// Reuses the world reset and Step under a suite name of its own.
class SceneTest : public RoutineTest {};

TEST_F(SceneTest, LoadCompletesOnALaterFrameAndKeepsPersistentObjects) {
  auto& scenes = World::Get().Scenes();
  int built = 0;
  scenes.RegisterScene(0, "Loading", [](const Scene&) { GameObject::Create("LoadingThing"); });
  scenes.RegisterScene(1, "Home", [&](const Scene&) {
    ++built;
    GameObject::Create("HomeThing");
  });
  // This load takes effect immediately, so Loading is the active scene before the keeper is made.
  scenes.LoadSceneNow(0);
  auto* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  std::vector<std::string> loaded;
  // Added after the first load, so only Home is expected in the list.
  scenes.AddSceneLoaded([&](const Scene& s, LoadSceneMode) { loaded.push_back(s.name); });

  // Requested from a frame step, as the game does.
  struct Requester : Component {
    std::shared_ptr<AsyncOperation> op;
    // Asks once and keeps the operation. It sits on the keeper, because an object of the Loading
    // scene would be gone after the switch, and its op with it.
    void Update() override {
      if (!op) op = World::Get().Scenes().LoadSceneAsync(1);
    }
  };
  auto* req = keeper->AddComponent<Requester>();
  Step();
  // Our own shared pointer keeps the operation readable in the following frames.
  auto op = req->op;
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone) << "the switch never completes in the requesting frame";
  EXPECT_NE(World::Get().FindObjectByName("LoadingThing"), nullptr);
  // The request came in the first frame; the switch is complete by the end of the second.
  Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(scenes.GetActiveScene().name, "Home");
  EXPECT_EQ(World::Get().FindObjectByName("LoadingThing"), nullptr);
  EXPECT_NE(World::Get().FindObjectByName("HomeThing"), nullptr);
  EXPECT_EQ(World::Get().FindObjectByName("Keeper"), keeper);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Home"}));
}

TEST_F(SceneTest, FindByPathReachesNestedActiveObjects) {
  auto* canvas = GameObject::Create("Canvas");
  auto* page = GameObject::Create("Home", canvas->transform());
  auto* btn = GameObject::Create("btn_Start", page->transform());
  EXPECT_EQ(World::Get().FindObjectByPath("Canvas/Home/btn_Start"), btn);
  EXPECT_EQ(btn->transform()->Path(), "Canvas/Home/btn_Start");
  // Switching off a parent in the middle of the path is enough to hide the button, although its
  // own flag is still on.
  page->SetActive(false);
  EXPECT_EQ(World::Get().FindObjectByPath("Canvas/Home/btn_Start"), nullptr);
}

TEST_F(SceneTest, FixedStepsFollowScaledTime) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* c = GameObject::Create("C")->AddComponent<Counter>();
  Step(60);  // one second
  // 1 s divided by 0.02 s gives 50 steps, although there were 60 frames.
  EXPECT_EQ(c->fixed, 50);
  Time::SetTimeScale(0.f);
  Step(60);
  EXPECT_EQ(c->fixed, 50);
  Time::SetTimeScale(0.5f);
  Step(60);
  // At half speed one real second is 0.5 s of game time, so 25 steps are added to the 50.
  EXPECT_EQ(c->fixed, 75);
  // A long hitch owes at most a few steps, not a burst that would freeze the game.
  Time::SetTimeScale(1.f);
  World::Get().Frame(2.0);
  // 2 s would owe 100 steps; a count of at most 80 allows no more than five for this frame.
  EXPECT_LE(c->fixed, 80);
}
}  // namespace
