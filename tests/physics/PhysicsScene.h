#pragma once
// Small scenes for the physics tests: ground, balls and boxes built in code, a component that
// writes down every contact event it receives, and stepping by physics steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

inline PhysicsSystem& Physics() { return World::Get().System<PhysicsSystem>(); }

// Runs frames of 1/60 s until `n` more physics steps (0.02 s each) have happened.
inline void StepPhysics(int n = 1) {
  const uint64_t target = Physics().stepCount() + static_cast<uint64_t>(n);
  while (Physics().stepCount() < target) World::Get().Frame(1.0 / 60.0);
}

// A static box whose top face is at `topY`, 40 m wide.
inline GameObject* MakeGround(float topY = 0.f, int layer = 0, const char* name = "Ground") {
  GameObject* g = GameObject::Create(name);
  g->layer = layer;
  g->transform()->SetPosition({0.f, topY - 0.5f, 0.f});
  g->AddComponent<BoxCollider2D>()->SetSize({40.f, 1.f});
  return g;
}

inline GameObject* MakeBall(Vector2 at, float radius = 0.5f, const char* name = "Ball",
                            RigidbodyType2D type = RigidbodyType2D::Dynamic) {
  GameObject* b = GameObject::Create(name);
  b->transform()->SetPosition({at.x, at.y, 0.f});
  b->AddComponent<CircleCollider2D>()->SetRadius(radius);
  b->AddComponent<Rigidbody2D>()->SetBodyType(type);
  return b;
}

inline GameObject* MakeBox(Vector2 at, Vector2 size, const char* name = "Box",
                           RigidbodyType2D type = RigidbodyType2D::Dynamic) {
  GameObject* b = GameObject::Create(name);
  b->transform()->SetPosition({at.x, at.y, 0.f});
  b->AddComponent<BoxCollider2D>()->SetSize(size);
  b->AddComponent<Rigidbody2D>()->SetBodyType(type);
  return b;
}

inline std::string NameOf(const Collider2D* c) { return c ? c->gameObject()->name : std::string("null"); }

// Writes "<label> <event> <other object>" for every event, into a shared list.
class ContactRecorder : public Component {
 public:
  std::string label;
  std::vector<std::string>* out = nullptr;
  std::vector<Collision2D> collisions;  // every collision event, in order
  std::vector<Collider2D*> triggerOthers;

  void OnCollisionEnter2D(const Collision2D& c) override { Write("enter", c); }
  void OnCollisionStay2D(const Collision2D& c) override { Write("stay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Write("exit", c); }
  void OnTriggerEnter2D(Collider2D* other) override { WriteTrigger("trigger-enter", other); }
  void OnTriggerStay2D(Collider2D* other) override { WriteTrigger("trigger-stay", other); }
  void OnTriggerExit2D(Collider2D* other) override { WriteTrigger("trigger-exit", other); }

  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : *out)
      if (l == label + " " + line) ++n;
    return n;
  }

 private:
  void Write(const char* what, const Collision2D& c) {
    collisions.push_back(c);
    out->push_back(label + " " + what + " " + NameOf(c.collider));
  }
  void WriteTrigger(const char* what, Collider2D* other) {
    triggerOthers.push_back(other);
    out->push_back(label + " " + what + " " + NameOf(other));
  }
};

inline ContactRecorder* Record(GameObject* g, std::vector<std::string>& out, std::string label = {}) {
  auto* r = g->AddComponent<ContactRecorder>();
  r->label = label.empty() ? g->name : std::move(label);
  r->out = &out;
  return r;
}

class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
};

}  // namespace physics_test
