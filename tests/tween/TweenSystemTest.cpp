/*
 * Tests how running tweens share a world with the objects they move and with callbacks that change
 * the set of tweens while it is being stepped. One group destroys or disables objects and checks
 * that their tweens go with them. The others kill, complete, replace or start tweens from inside
 * callbacks, or act on many at once. ActiveCount shows whether anything was left behind. A tween
 * started by a callback first moves on the next frame.
 */
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tween/TweenFixture.h"

namespace {

class TweenSystemTest : public TweenFixture {};

// A component that keeps its tween in a field and stops it when disabled, as game code does.
class Mover : public Component {
 public:
  // Runs each time the component is enabled, and the new tween starts from the current x: after a
  // stop at 5 it takes a full second for the rest. The lambda holds this, so OnDisable has to end
  // the tween before the component goes.
  void OnEnable() override {
    tween = Tween::LocalMoveX(transform(), 10.f, 1.f).SetEase(Ease::Linear).OnComplete([this] { ++arrived; });
  }
  // A plain kill, so arrived does not count an interrupted move.
  void OnDisable() override { tween.Kill(); }
  TweenHandle tween;
  int arrived = 0;
};

// Writes into its own fields from tween callbacks: touching it after it is freed is a fault.
class Counter : public Component {
 public:
  float value = 0.f;
  int updates = 0;
  int completes = 0;
};

TEST_F(TweenSystemTest, ATweenOnATransformDiesWithItsObjectWithoutCallbacks) {
  // Lives on an object of its own, so it can go on counting after the tween's target is gone.
  Counter* counter = GameObject::Create("Counter")->AddComponent<Counter>();
  Transform* t = NewObject("Doomed");
  // There is no SetLink here: a tween on a transform is tied to that object by itself.
  TweenHandle h = Tween::LocalMoveX(t, 10.f, 1.f)
                      .OnUpdate([counter] { ++counter->updates; })
                      .OnComplete([counter] { ++counter->completes; });
  RunSeconds(0.25);
  Destroy(t->gameObject());
  Run(1);  // the object lives to the end of this frame, then it is deleted
  // Read after that frame because an update may still run in it; from then on the count must not
  // grow.
  const int updates = counter->updates;
  RunSeconds(1.5);
  EXPECT_EQ(counter->updates, updates);
  EXPECT_EQ(counter->completes, 0);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenSystemTest, ALinkedTweenDiesWithItsOwnerAndNeverTouchesItAgain) {
  Counter* counter = GameObject::Create("Counter")->AddComponent<Counter>();
  // Every callback here writes into the counter; ASan reports any call after it is freed.
  TweenHandle value = Tween::Float(0.f, 1.f, 1.f, [counter](float v) { counter->value = v; }).SetLink(counter);
  // A link takes a game object as well as a component.
  TweenHandle call = Tween::DelayedCall(0.5f, [counter] { ++counter->completes; }).SetLink(counter->gameObject());
  TweenHandle unrelated = Tween::DelayedCall(0.5f, [] {});
  RunSeconds(0.25);
  // The call is due at 0.5 s, so its owner goes while it is still pending.
  Destroy(counter->gameObject());
  RunSeconds(1.0);
  EXPECT_FALSE(value.IsActive());
  EXPECT_FALSE(call.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_FALSE(unrelated.IsActive());  // it simply finished
}

TEST_F(TweenSystemTest, ADestroyedChildTakesItsTweensAlongWhenTheParentGoes) {
  Transform* parent = NewObject("Parent");
  Transform* child = NewObject("Child");
  child->SetParent(parent);
  // These tweens last two seconds but just ten frames are run, so they can vanish only by going
  // with the object.
  Tween::ShakePosition(child, 2.f);
  Tween::Scale(child, 2.f, 2.f);
  Run(5);
  Destroy(parent->gameObject());
  Run(5);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenSystemTest, AComponentThatKillsItsTweenOnDisableLeavesNothingBehind) {
  GameObject* go = GameObject::Create("Lift");
  Mover* mover = go->AddComponent<Mover>();
  RunSeconds(0.5);
  go->SetActive(false);
  EXPECT_FALSE(mover->tween.IsActive());
  const float x = go->transform()->localPosition().x;
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, x);
  go->SetActive(true);  // a fresh tween from where it stood
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10.f);
  // Two tweens ran, but the first was killed half way and never completed.
  EXPECT_EQ(mover->arrived, 1);
  Destroy(go);  // OnDisable kills the finished handle again: harmless
  Run(1);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenSystemTest, ATweenMayKillItselfFromAnyOfItsCallbacks) {
  // callback names the hook that kills, and complete is the argument it kills with. A plain kill
  // ends the events on the spot: from step, that is after 30 updates, at the end of the first
  // loop. Killing with completion from start adds one update, then both steps and done; from
  // update it adds a second update to the one already running.
  struct Case {
    const char* callback;
    bool complete;
    const char* expected;  // runs of updates written once
    int updates;
  };
  // Two loops of half a second, 30 frames each.
  const Case cases[] = {
      {"start", false, "start;", 0},
      {"update", false, "start;update;", 1},
      {"step", false, "start;update;step;", 30},
      {"done", false, "start;update;step;update;step;done;", 60},
      {"start", true, "start;update;step;step;done;", 1},
      {"update", true, "start;update;step;step;done;", 2},
      {"done", true, "start;update;step;update;step;done;", 60},
  };
  for (const Case& c : cases) {
    World::Reset();
    std::string events;
    int updates = 0;
    // Declared before the chain because the hooks hold it by reference and use it once the
    // assignment is done.
    TweenHandle h;
    // name is copied because the parameter is gone once hook returns; the rest lives as long as
    // this pass and is held by reference.
    auto hook = [&](std::string name) {
      return [&events, &updates, &h, &c, name] {
        if (name == "update") ++updates;
        // Drops an update that directly follows another, so sixty frames shrink to a short string
        // while updates keeps the true count.
        if (name != "update" || !events.ends_with("update;")) events += name + ";";
        // With completion this sets off more callbacks while still inside this one. From update,
        // the nested update calls Kill again, and that second call must do nothing.
        if (name == c.callback) h.Kill(c.complete);
      };
    };
    float value = 0.f;
    h = Tween::Float(0.f, 1.f, 0.5f, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(2)
            .OnStart(hook("start"))
            .OnUpdate(hook("update"))
            .OnStepComplete(hook("step"))
            .OnComplete(hook("done"));
    Run(1);
    // The start and update hooks run in the first frame, so the value must already be at its end.
    // done is left out because it comes only after 60 frames.
    if (c.complete && c.callback != std::string("done")) {
      EXPECT_FLOAT_EQ(value, 1.f) << "completed at once from " << c.callback;
    }
    // Twice the tween's length, so a late extra callback would show in events.
    RunSeconds(2.0);
    EXPECT_EQ(events, c.expected) << c.callback << (c.complete ? " complete" : " kill");
    EXPECT_EQ(updates, c.updates) << c.callback << (c.complete ? " complete" : " kill");
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
  }
}

TEST_F(TweenSystemTest, ACallbackMayReplaceItselfAndKillOrCompleteOtherTweens) {
  int first = 0;
  int second = 0;
  int otherCompletes = 0;
  TweenHandle other = Tween::DelayedCall(5.f, [&] { ++otherCompletes; });
  TweenHandle victim = Tween::DelayedCall(5.f, [&] { FAIL() << "a killed call ran"; });
  TweenHandle h = Tween::Float(0.f, 1.f, 1.f, [](float) {});
  // h is copied into the callback and the rest held by reference. The lines after the replacement
  // still use this lambda's captures, so the running callback has to stay alive until it returns.
  h.OnUpdate([&, h] {
    ++first;
    h.OnUpdate([&] { ++second; });
    victim.Kill();
    other.Complete();
  });
  Run(3);
  EXPECT_EQ(first, 1);
  // Frame one runs the first callback, frames two and three its replacement.
  EXPECT_EQ(second, 2);
  EXPECT_EQ(otherCompletes, 1);
  EXPECT_FALSE(victim.IsActive());
}

TEST_F(TweenSystemTest, TweensStartedByACallbackBeginOnTheNextFrame) {
  Transform* t = NewObject();
  TweenHandle second;
  Tween::LocalMoveX(t, 1.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    second = Tween::LocalMoveX(t, 3.f, 0.5f).SetEase(Ease::Linear);
  });
  // Ends the first tween on the 30th frame. The one it starts is not stepped in that same frame,
  // so x stays at 1.
  Run(30);
  EXPECT_FLOAT_EQ(t->localPosition().x, 1.f);
  EXPECT_TRUE(second.IsActive());
  Run(15);  // it read its start (1) on its first frame, the 31st
  EXPECT_NEAR(t->localPosition().x, 2.f, 1e-3f);
  Run(14);
  EXPECT_TRUE(second.IsActive());
  Run(1);
  EXPECT_FALSE(second.IsActive());
  EXPECT_FLOAT_EQ(t->localPosition().x, 3.f);
}

TEST_F(TweenSystemTest, ACallbackThatStartsHundredsOfTweensWhileSteppingIsSafe) {
  // More than one page of entries is added while the system walks them.
  std::vector<float> values(600, 0.f);
  // Each tween holds the vector by reference and its own index by value, which works because the
  // vector is never resized.
  Tween::DelayedCall(0.1f, [&] {
    for (size_t i = 0; i < values.size(); ++i)
      Tween::Float(0.f, 1.f, 0.5f, [&values, i](float v) { values[i] = v; }).SetEase(Ease::Linear);
  });
  RunSeconds(0.1);
  // The delayed call is over and no longer counts, which leaves the 600 it started.
  EXPECT_EQ(Tween::ActiveCount(), 600);
  RunSeconds(0.25);
  EXPECT_NEAR(values.front(), 0.5f, 1e-3f);
  // The last one started is as far along as the first, so they began on the same frame.
  EXPECT_NEAR(values.back(), 0.5f, 1e-3f);
  RunSeconds(0.25);
  for (float v : values) ASSERT_FLOAT_EQ(v, 1.f);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenSystemTest, KillByTargetStopsEveryTweenOnThatObjectOnly) {
  Transform* a = NewObject("A");
  Transform* b = NewObject("B");
  Counter* counter = b->gameObject()->AddComponent<Counter>();
  int completes = 0;
  Tween::LocalMoveX(a, 5.f, 1.f).OnComplete([&] { ++completes; });
  Tween::Scale(a, 2.f, 1.f).OnComplete([&] { ++completes; });
  TweenHandle onB = Tween::LocalMoveX(b, 5.f, 1.f);
  TweenHandle linked = Tween::Float(0.f, 1.f, 1.f, [](float) {}).SetLink(counter);
  Run(10);
  // Returns how many tweens it ended: the move and the scale on a, not those on b.
  EXPECT_EQ(Tween::Kill(a, true), 2);
  EXPECT_EQ(completes, 2);
  EXPECT_FLOAT_EQ(a->localScale().x, 2.f);
  EXPECT_TRUE(onB.IsActive());
  // Matches the link to this component alone; the move on the same object stays.
  EXPECT_EQ(Tween::Kill(counter), 1);
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(Tween::Kill(b->gameObject()), 1);  // the game object stands for its transform
  EXPECT_FALSE(onB.IsActive());
  EXPECT_EQ(Tween::Kill(nullptr), 0);
}

TEST_F(TweenSystemTest, KillAllWithCompletionRunsEveryCompletionOnceAndSparesTheirFollowUps) {
  int completes = 0;
  TweenHandle followUp;
  Tween::DelayedCall(1.f, [&] {
    ++completes;
    followUp = Tween::DelayedCall(1.f, [] {});
  });
  // Loops for ever, so its completion comes from the kill and not from time.
  Tween::Float(0.f, 1.f, 1.f, [](float) {}).SetLoops(-1).OnComplete([&] { ++completes; });
  // No frame has run, so both are completed before they have started. The count leaves out the
  // follow-up made during the walk, which must not be ended in turn.
  EXPECT_EQ(Tween::KillAll(true), 2);
  EXPECT_EQ(completes, 2);
  EXPECT_TRUE(followUp.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 1);
}

TEST_F(TweenSystemTest, AThousandTweensAllArrive) {
  std::vector<Transform*> objects;
  for (int i = 0; i < 1000; ++i) {
    Transform* t = NewObject("Dot", {static_cast<float>(i), 0.f});
    objects.push_back(t);
    // The lengths are 1, 1.25, 1.5 and 1.75 s, within the two seconds run below. The curves take
    // turns, so the overshooting ones have to settle on the target too.
    Tween::Move(t, {static_cast<float>(i), 10.f}, 1.f + (i % 4) * 0.25f).SetEase(static_cast<Ease>(i % Easing::kCount));
  }
  EXPECT_EQ(Tween::ActiveCount(), 1000);
  RunSeconds(2.0);
  for (int i = 0; i < 1000; ++i) {
    // Start and target share the same x, so it must come out unchanged. ASSERT stops at the first
    // miss instead of reporting up to two thousand.
    ASSERT_FLOAT_EQ(objects[i]->position().x, static_cast<float>(i));
    ASSERT_FLOAT_EQ(objects[i]->position().y, 10.f);
  }
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
