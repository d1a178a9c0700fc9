#pragma once
// Small physics scenes for the ball's tests: static boxes for ground, slopes, walls and
// ceilings, the ball from its prefab, and a clock stepped like the headless game does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "ball/BallCollider.h"
#include "ball/BallMove.h"
#include "ball/BoundCS.h"
#include "core/EventDispatcher.h"
#include "core/EventStruct.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace balltest {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kRadius = 0.5f;  // the prefab's ball

// Everything the ball reported through its cue hook, in order.
struct CueLog {
  std::vector<Ball::Cue> cues;
  std::vector<Vector2> points;
  int Count(Ball::Cue c) const {
    int n = 0;
    for (Ball::Cue x : cues) n += x == c;
    return n;
  }
};

class BallScene : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    PrefabLibrary::Clear();
    // A running level has its tweens from the first frame on; made here, the first tween is
    // not what creates the system in the middle of a step.
    World::Get().System<TweenSystem>();
  }
  void TearDown() override {
    World::Reset();
    PrefabLibrary::Clear();
  }

  // Runs the game for `seconds` of frames of 1/60 s.
  void Run(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) World::Get().Frame(kFrame);
  }
  // Runs until `done` holds (checked after every frame) or `seconds` have passed.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      World::Get().Frame(kFrame);
      if (done()) return true;
    }
    return false;
  }

  // A static box centred on `center`, turned by `degrees`.
  GameObject* Box(const std::string& name, Vector2 center, Vector2 size, float degrees = 0.f, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({center.x, center.y, 0.f});
    go->transform()->SetLocalEulerAngles({0.f, 0.f, degrees});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
  }
  // Flat ground whose top is at y = 0, from x = -half to x = +half.
  GameObject* Ground(float half = 50.f) { return Box("Ground", {0.f, -0.5f}, {2.f * half, 1.f}); }

  // The ball from its prefab, with its centre at `center`, reporting its cues to `cues`.
  Ball* MakeBall(Vector2 center) {
    GameObject* go = PrefabLibrary::Instantiate("ball", nullptr, {center.x, center.y, 0.f});
    EXPECT_NE(go, nullptr) << "the ball prefab did not load";
    if (!go) return nullptr;
    Ball* ball = go->GetComponent<Ball>();
    EXPECT_NE(ball, nullptr);
    if (ball) {
      ball->onCue = [this](Ball::Cue c, Vector2 p) {
        cues.cues.push_back(c);
        cues.points.push_back(p);
      };
    }
    return ball;
  }
  // A ball resting on flat ground (settled for a moment).
  Ball* BallOnGround(float x = 0.f) {
    Ground();
    Ball* ball = MakeBall({x, kRadius});
    Run(0.5);
    return ball;
  }

  static Rigidbody2D* BodyOf(Ball* b) { return b->Body(); }
  static Vector2 PosOf(Ball* b) { return b->transform()->position().xy(); }

  CueLog cues;
};

// Counts the hits the bus announces, standing in for the level flow.
class AttackRecorder {
 public:
  AttackRecorder() {
    EventDispatcher::AddListener(EventCallback<EventStruct::EventInGame>(this, &AttackRecorder::OnEvent));
  }
  ~AttackRecorder() {
    EventDispatcher::RemoveListener(EventCallback<EventStruct::EventInGame>(this, &AttackRecorder::OnEvent));
  }
  AttackRecorder(const AttackRecorder&) = delete;
  AttackRecorder& operator=(const AttackRecorder&) = delete;

  std::vector<EventStruct::EventInGame> events;
  std::function<void(const EventStruct::EventInGame&)> onEvent;

 private:
  void OnEvent(const EventStruct::EventInGame& e) {
    events.push_back(e);
    if (onEvent) onEvent(e);
  }
};

}  // namespace balltest
