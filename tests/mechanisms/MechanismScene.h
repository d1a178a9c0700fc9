#pragma once
// Small scenes for the switches and platforms: a fixture tree loaded from JSON text, bodies
// that stand in for whatever presses a switch, devices that note every on and off they
// get, and a clock stepped like the headless game does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "ball/BallMove.h"
#include "ball/BoundCS.h"
#include "core/ICinematicCamera.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "mechanisms/IOnOffSwitch.h"

namespace mechtest {

constexpr double kFrame = 1.0 / 60.0;

// A device that writes down what it was told and when (seconds of game time).
class RecordingDevice : public Component, public IOnOffSwitch {
 public:
  struct Call {
    bool on;
    double at;
  };
  std::vector<Call> calls;
  void OnOff(bool On) override { calls.push_back({On, Time::timeAsDouble()}); }
  int Count(bool on) const {
    int n = 0;
    for (const Call& c : calls) n += c.on == on;
    return n;
  }
};

// The level camera as a lever sees it.
class RecordingCamera : public Component, public ICinematicCamera {
 public:
  std::vector<std::pair<Transform*, float>> travels;
  void MoveToTarget(Transform* target, float seconds) override { travels.emplace_back(target, seconds); }
};

class MechanismScene : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    PrefabLibrary::Clear();
    World::Get().System<TweenSystem>();
  }
  void TearDown() override {
    World::Reset();
    PrefabLibrary::Clear();
  }

  GameObject* Load(const std::string& json) {
    LoadResult r = ContentLoader::LoadText(json, "fixture.json");
    EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "no root" : r.errors.front());
    root = r.root;
    return root;
  }
  GameObject* Find(const std::string& path) const {
    Transform* t = root ? root->transform()->Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : nullptr;
  }
  template <class T>
  T* Get(const std::string& path) const {
    GameObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  RecordingDevice* Device(const std::string& path) const { return Find(path)->AddComponent<RecordingDevice>(); }

  // A weightless round body, far from everything until put somewhere.
  GameObject* Presser(const std::string& name = "Presser", float radius = 0.2f) {
    GameObject* p = GameObject::Create(name);
    p->transform()->SetPosition({100.f + 10.f * static_cast<float>(pressers++), 100.f, 0.f});
    p->AddComponent<Rigidbody2D>()->SetGravityScale(0.f);
    p->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return p;
  }
  static void Put(GameObject* o, Vector2 at) { o->transform()->SetPosition({at.x, at.y, 0.f}); }
  static void Away(GameObject* o) { Put(o, {-100.f, 100.f + o->transform()->position().x}); }

  static void Run(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) World::Get().Frame(kFrame);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
  }
  static bool RunUntil(const std::function<bool()>& done, double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      World::Get().Frame(kFrame);
      if (done()) return true;
    }
    return false;
  }

  GameObject* root = nullptr;
  int pressers = 0;
};

}  // namespace mechtest
